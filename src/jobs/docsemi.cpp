/*
 * Lets the operator choose the document format of two tables, or, in the C4 case, answer a yes or
 * no question on sub-groups in the same window. Loading fills the controls from the priorities
 * section and shows the set that fits the case. Clicks on the pictures step only the form's own
 * copies, and validation writes them back to the section. Both loading and validation decide by
 * the same C4 test, so what is stored matches what was shown as long as the machine state holds
 * still. Cancelling raises a mark in the dialogue state and closes without storing the choices.
 */
#include "jobs/docsemi.h"

#include "jobs/commun.h"
#include "platform/errors.h"
#include "platform/variables.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "startup/routines.h"
#include "state/dialogue.h"
#include "state/machine.h"
#include "state/marges.h"
#include "state/priorites.h"
#include "state/systeme.h"

namespace jobs {

namespace {
// Built at the first call and kept for the rest of the program, so nothing is created before the
// screen is first asked for.
startup::EcranFrais<Docsemi>& instance() {
  static startup::EcranFrais<Docsemi> e;
  return e;
}

bool CasC4() {
  const auto& mc = state::machine();
  return mc.ModeC4 == 2 && mc.PresenceC4 > 0;
}

// A picture of the picture folder; none when it cannot be loaded.
platform::Picture ImageDocument(const char* nom) {
  const auto& s = state::sys();
  try {
    return platform::loadPicture(s.CheminAppli + "\\" + s.RepImages + nom);
  } catch (const platform::RuntimeError&) {
    return {};
  }
}

// The upper table's picture for its type (none for another value).
void ImageTS(platform::Image& im, int type) {
  // A type other than 0 or 1 leaves the picture control untouched.
  if (type == 0 || type == 1) im.setPicture(ImageDocument(type == 0 ? "\\A4.gif" : "\\A5.gif"));
}
// Type 0 is a third of A4 here but a whole A4 on the upper table, so the two functions are not
// interchangeable.
void ImageTI(platform::Image& im, int type) {
  if (type == 0 || type == 1) im.setPicture(ImageDocument(type == 0 ? "\\A43.gif" : "\\A5.gif"));
}
}  // namespace

Docsemi::Docsemi() : Form("Docsemi") {
  setClientSize(7440, 4920);
  setBorderStyle(platform::kBorderFixedSingle);
  setControlBox(false);
  platform::Font gras;
  gras.size = 10;
  gras.bold = true;
  TextNbrMaxTS.move(360, 360, 4200, 600);
  ImageDocTS.move(4920, 300, 960, 735);
  TxtNbrMaxTI.move(360, 1440, 4200, 600);
  ImageDocTI.move(4920, 1380, 960, 735);
  TextCpM.move(4440, 2280, 2640, 300);
  TextCpM.setCaption("Cliquez pour modifier");
  for (platform::Label* l : {&TextNbrMaxTS, &TxtNbrMaxTI, &TextCpM}) {
    l->setTransparent(true);
    l->setFont(gras);
  }
  TextCpM.setAlignment(platform::kAlignCenter);
  SSGRPC4.move(360, 360, 4200, 1320);
  SSGRPC4.setVisible(false);
  SSGRPC4.setTransparent(true);
  SSGRPC4.setFont(gras);
  OUISSGRPC4.move(240, 420, 1800, 330);
  NONSSGRPC4.move(240, 840, 1800, 330);
  NbrMaxTSValider.move(360, 3240, 2040, 840);
  NbrMaxTSAnnuler.move(2640, 3240, 2040, 840);
  NbrMaxTSAide.move(4920, 3240, 2040, 840);
  for (platform::CommandButton* b : {&NbrMaxTSValider, &NbrMaxTSAnnuler, &NbrMaxTSAide}) b->setFont(gras);

  onLoad = [this] { Form_Load(); };
  ImageDocTS.onMouseUp = [this](int, int, double, double) { ImageDocTS_Relache(); };
  ImageDocTI.onMouseUp = [this](int, int, double, double) { ImageDocTI_Relache(); };
  NbrMaxTSValider.onClick = [this] { NbrMaxTSValider_Click(); };
  NbrMaxTSAnnuler.onClick = [this] {
    // Set before the unload, so the mark already stands when the form closes.
    state::dlg().Annulation = 1;
    unload();
  };
  NbrMaxTSAide.onClick = [this] { startup::AideClic(NbrMaxTSAide, DocAide("DocAideTables")); };
}

void Docsemi::variablesPubliques(platform::Variables& v) {
  v("TypeDocTs", TypeDocTs);
  v("TypeDocTi", TypeDocTi);
  v("TypeDocTc", TypeDocTc);
}

void Docsemi::Form_Load() {
  auto& p = state::priorites();
  // 1.
  startup::ChargerBoutonsStandard(&NbrMaxTSValider, &NbrMaxTSAnnuler, &NbrMaxTSAide);
  setCaption(state::TexteIHM(80));
  TextNbrMaxTS.setCaption(state::TexteIHM(424));
  TxtNbrMaxTI.setCaption(state::TexteIHM(426));
  SSGRPC4.setCaption(state::TexteIHM(241));
  OUISSGRPC4.setCaption(state::TexteIHM(88));
  NONSSGRPC4.setCaption(state::TexteIHM(89));
  if (CasC4()) {
    // 2.
    (p.SsGrpC4 == 1 ? OUISSGRPC4 : NONSSGRPC4).setValue(true);
    for (platform::Control* c :
         std::initializer_list<platform::Control*>{&ImageDocTS, &ImageDocTI, &TxtNbrMaxTI, &TextNbrMaxTS, &TextCpM})
      c->setVisible(false);
    SSGRPC4.setVisible(true);
  } else {
    // 3.
    if (p.TSUtilisee != 1) {
      TextNbrMaxTS.setVisible(false);
      ImageDocTS.setVisible(false);
    }
    // A negative type has no picture. When an application is being modified it becomes 0 before
    // the picture is chosen, so A4 is shown.
    if (state::marges().ModifAppli != 0 && p.TypeDocTables[1] < 0) p.TypeDocTables[1] = 0;
    ImageTS(ImageDocTS, p.TypeDocTables[1]);
    TypeDocTs = p.TypeDocTables[1];
    ImageTI(ImageDocTI, p.TypeDocTables[2]);
    TypeDocTi = p.TypeDocTables[2];
    // The picture clicks do not step this one, so it keeps its 0 unless it is set through the
    // public variable.
    TypeDocTc = 0;
  }
  // 4.
  startup::PeindreFondStandard(*this);
}

void Docsemi::ImageDocTS_Relache() {
  // Goes 0, 1, 0. A negative type of -1 becomes 0 at the first click, which brings the picture up.
  if (++TypeDocTs > 1) TypeDocTs = 0;
  ImageTS(ImageDocTS, TypeDocTs);
}

void Docsemi::ImageDocTI_Relache() {
  if (++TypeDocTi > 1) TypeDocTi = 0;
  ImageTI(ImageDocTI, TypeDocTi);
}

void Docsemi::NbrMaxTSValider_Click() {
  auto& p = state::priorites();
  if (CasC4()) {
    p.SsGrpC4 = OUISSGRPC4.value() ? 1 : 0;
  } else {
    // Entry 1 is the upper table and entry 2 the lower one, as in Form_Load; entry 3 is written
    // here but not read back on loading.
    p.TypeDocTables[1] = TypeDocTs;
    p.TypeDocTables[2] = TypeDocTi;
    p.TypeDocTables[3] = TypeDocTc;
  }
  unload();
}

Docsemi& docsemi() { return instance().get(); }

}  // namespace jobs
