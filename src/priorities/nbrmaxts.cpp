/*
 * Edits the document limits of the tables together with the answers on ejection, separator sheets,
 * subgroups and insertion. The count pictures go through Compter, while the document-type pictures
 * and the ejection options change ejectionsys and the upper table's limit MaxAutoTs, and show or
 * hide the frames that depend on them. Valider_Click reads the controls back into the shared
 * priorities and margins, packing the upper table's count and its ejection flags into one integer.
 * Since it reads many options without looking at their visibility, the handlers that hide a frame
 * often reset its answer too.
 */
#include "priorities/nbrmaxts.h"

#include <algorithm>
#include <cmath>

#include "dialogs/boitedial.h"
#include "platform/basic.h"
#include "platform/variables.h"
#include "priorities/commun.h"
#include "priorities/vitesses.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "state/dialogue.h"
#include "state/machine.h"
#include "state/marges.h"
#include "state/poches.h"
#include "state/priorites.h"
#include "state/systeme.h"

namespace priorities {

namespace {

startup::EcranFrais<NbrMaxTS>& instance() {
  static startup::EcranFrais<NbrMaxTS> e;
  return e;
}

const std::string& ui(int n) { return state::TexteIHM(n); }

int O(int n) { return state::machine().OptionMarg[static_cast<std::size_t>(n)]; }
int K(int n) { return state::machine().TypeMarg[static_cast<std::size_t>(n)]; }
// Modes 3 and 5 are the reading modes tested for separator sheets; several tests elsewhere accept
// mode 3 alone, so the two are not interchangeable.
bool LitOuLitEnSortie(int n) { return Mode(n) == 3 || Mode(n) == 5; }

// Needs both settings, one held as text and the other as a number.
bool C4Seul() {
  const auto& m = state::machine();
  return m.OptionC4SeulS == "1" && m.OptionC4Seul == 1;
}

// A feeder of the upper table works in a mode that allows the ejection.
bool EjectionPermise() {
  // Mode 2 or above on feeder 1 or 2 is enough. Mode 1 counts only if that feeder's option is 4:
  // option 4 with mode 1 passes, option 3 with mode 1 does not unless the other feeder qualifies.
  return Mode(1) >= 2 || Mode(2) >= 2 || (O(2) == 4 && Mode(2) == 1) || (O(1) == 4 && Mode(1) == 1);
}

void Placer(platform::Control& c, double gauche, double haut, double largeur, double hauteur, bool visible) {
  c.move(gauche, haut, largeur, hauteur);
  c.setVisible(visible);
}

void Afficher(platform::TextBox& boite, int n) { boite.setText(std::to_string(n)); }

}  // namespace

// Reads a box as a number held within the signed 16-bit range, with decimals cut off: 12.7 gives
// 12 and 40000 gives 32767. The bounds are applied before the cast, because converting an
// out-of-range double to int is undefined. The first test is written as a negation so that a NaN
// also ends at the lower bound.
int LireCompte(const platform::TextBox& boite) {
  const double v = platform::Val(boite.text());
  if (!(v >= -32768)) return -32768;
  if (v > 32767) return 32767;
  return static_cast<int>(v);
}

void NbrMaxTS::variablesPubliques(platform::Variables& v) {
  v("TypeDocTs", TypeDocTs);
  v("TypeDocTi", TypeDocTi);
  v("TypeDocTc", TypeDocTc);
  v("MaxAutoTs", MaxAutoTs);
  v("ejectionsys", ejectionsys);
}

NbrMaxTS::NbrMaxTS() : Form("NbrMaxTS") {
  setBorderStyle(platform::kBorderFixedSingle);
  setControlBox(false);
  move(1035, 3360, width(), height());
  setClientSize(13800, 9480);

  // The last argument is the visibility the control starts with. The upper table's count starts
  // hidden, while the two rows for TI and TC start visible.
  Placer(TextNbrMaxTS, 45, 45, 5595, 645, false);
  Placer(ListNbrMaxTs, 6465, 10, 510, 480, false);
  Placer(Image1, 5850, 0, 615, 375, false);
  Placer(Image2, 7065, 0, 615, 375, false);
  Placer(TextCpM0, 7935, 0, 1200, 255, true);
  Placer(TextTypeDocTS, 7875, 270, 2085, 420, false);
  Placer(ImageDocTS, 9960, 45, 960, 735, true);
  Placer(textgroupTs, 45, 855, 5595, 690, false);
  Placer(valTextGroupTS, 6465, 800, 510, 480, false);
  Placer(Image10, 5850, 810, 615, 375, false);
  Placer(Image9, 7065, 810, 615, 375, false);
  Placer(TxtTaquage, 7830, 855, 2010, 555, false);
  Placer(ValeurTaquage, 9855, 945, 510, 420, false);
  Placer(MoinsTaquage, 10395, 945, 615, 375, false);
  Placer(PlusTaquage, 11160, 945, 615, 375, false);
  Placer(TxtNbrMaxTI, 45, 1710, 5640, 735, true);
  Placer(ListnbrMaxTI, 6465, 1615, 510, 480, true);
  Placer(Image3, 5850, 1620, 615, 375, true);
  Placer(Image4, 7065, 1620, 615, 375, true);
  Placer(TextTypeDocTI, 7920, 1815, 2040, 420, true);
  Placer(ImageDocTI, 9990, 1635, 1005, 690, true);
  Placer(TxtNbrMaxTC, 45, 2565, 5640, 690, true);
  Placer(ListNbrMaxTC, 6465, 2480, 510, 480, true);
  Placer(Image5, 5850, 2475, 615, 375, true);
  Placer(Image6, 7065, 2475, 615, 375, true);
  Placer(MaxDocTabC4, 45, 3420, 5640, 690, false);
  Placer(TxtTabC4, 6465, 3340, 510, 480, false);
  Placer(Image8, 5850, 3330, 615, 375, false);
  Placer(Image7, 7065, 3330, 615, 375, false);
  // The boxes are locked against typing, so their counts change through Compter or from code, and
  // the bounds have to be applied there.
  for (platform::TextBox* b : {&ListNbrMaxTs, &valTextGroupTS, &ValeurTaquage, &ListnbrMaxTI, &ListNbrMaxTC, &TxtTabC4}) {
    b->setLocked(true);
    b->setAlignment(platform::kAlignCenter);
  }
  for (platform::Image* i : {&ImageDocTS, &ImageDocTI}) i->setStretch(true);
  for (platform::Label* l : {&TextNbrMaxTS, &TextCpM0, &TextTypeDocTS, &textgroupTs, &TxtTaquage, &TxtNbrMaxTI,
                             &TextTypeDocTI, &TxtNbrMaxTC, &MaxDocTabC4})
    l->setTransparent(true);

  Placer(MixteTI, 7965, 2475, 3750, 915, false);
  Placer(Lect_Tab, 11925, 2475, 1770, 915, false);
  Placer(PosLect, 11175, 1395, 2595, 1005, false);
  Placer(FrameSpeBrushless, 11175, 0, 2595, 870, false);
  Placer(F_sousgrp, 45, 4230, 3300, 1000, false);
  Placer(FrameInsertionOuiNon, 3600, 4230, 3300, 1000, false);
  Placer(EjectionDoc, 7110, 4230, 3300, 1260, false);
  Placer(FrameTraitementDefaut, 50, 675, 3220, 555, false);
  Placer(ContM1M2, 10665, 4230, 3100, 1000, false);
  Placer(F_sousgrpTI, 45, 5520, 3300, 1000, false);
  Placer(FrameRejetCaseConvoyeur, 3600, 5520, 3300, 1000, false);
  Placer(EjectSyst, 7110, 5520, 3300, 1000, false);
  Placer(ContM2M4, 10665, 5520, 3100, 1000, false);
  Placer(SSGRPC4, 45, 6795, 3300, 1000, false);
  Placer(FrameRjetSiSousGrpTC, 3600, 6795, 3300, 1000, false);
  Placer(FeuilleInter, 7110, 6795, 3300, 1000, false);
  FrameInsertionOuiNon.setCaption("Insertion EnveloppeC4");
  EjectSyst.setCaption("Ejection Systématique");
  FrameRjetSiSousGrpTC.setCaption("Rejet si plusieurs Enveloppes");
  FrameTraitementDefaut.setBorderStyle(0);
  // Each frame's two options side by side: the first, then the second.
  const std::pair<platform::OptionButton*, platform::OptionButton*> paires[] = {
      {&MixteOUI, &MixteNON}, {&OuiLect, &NonLect}, {&Droite, &Gauche}, {&OptionBrushLent, &OptionBruskRapide},
      {&oui_ssgrp, &Non_ssgrp}, {&OuiInsertionDansEnC4, &NonPasInsertionDansEnC4}, {&OuiEject, &NonEject},
      {&OptionEjectionDefaut, &OptionRejetDefaut}, {&ContM1M2Oui, &ContM1M2Non}, {&oui_ssgrpTI, &non_ssgrpTI},
      {&OptionOuiRejetCase, &OptionNonRejetCase}, {&OuiEjectSyst, &NonEjectSyst}, {&ContM2M4Oui, &ContM2M4Non},
      {&OUISSGRPC4, &NONSSGRPC4}, {&OptionOuiRejetSSGRPTC, &OptionNonRejetSSGRPTC}, {&Oui_sep, &Non_sep}};
  // The frames must be placed before this loop, which reads their widths. Three margins of 120 are
  // left: a frame 3300 wide gives options of 1470, the first from 120 to 1590 and the second from
  // 1710 to 3180.
  for (auto [premiere, seconde] : paires) {
    const double largeur = (premiere->parent()->width() - 360) / 2;
    // FrameTraitementDefaut is only 555 high: an option 375 high fits from 120, ending at 495, but
    // from 360 it would end at 735.
    const double haut = premiere == &OptionEjectionDefaut ? 120 : 360;
    premiere->move(120, haut, largeur, 375);
    seconde->move(240 + largeur, haut, largeur, 375);
    premiere->setCaption("Oui");
    seconde->setCaption("Non");
  }

  NbrMaxTSValider.move(1320, 8505, 2295, 720);
  NbrMaxTSAnnuler.move(5760, 8520, 2295, 720);
  NbrMaxTSAide.move(10200, 8520, 2295, 720);

  onLoad = [this] { Form_Load(); };
  // Activation can happen more than once for a loaded form, but Form_Activate may take 500 off the
  // height of a frame, so the flag lets it run a single time.
  onActivate = [this] {
    if (activee_) return;
    activee_ = true;
    Form_Activate();
  };
  NbrMaxTSValider.onClick = [this] { Valider_Click(); };
  NbrMaxTSAnnuler.onClick = [this] {
    state::dlg().Annulation = 1;
    unload();
  };
  NbrMaxTSAide.onClick = [this] { startup::AideClic(NbrMaxTSAide, state::sys().DocsAide["DocAideTables"]); };

  // The count pictures: the first eight act when any mouse button is
  // released over them, the others on a click.
  auto relache = [](platform::Image& image, std::function<void()> f) {
    image.onMouseUp = [f = std::move(f)](int, int, double, double) { f(); };
  };
  // The limits passed as MaxAutoTs and NbMaxFeuilles are read when the picture is used, not now,
  // so a limit changed meanwhile by LimiteTS applies at once.
  const auto& pc = state::poches();
  relache(Image1, [this] { Compter(ListNbrMaxTs, -1, 2); });
  relache(Image2, [this] { Compter(ListNbrMaxTs, +1, MaxAutoTs); });
  relache(Image3, [this] { Compter(ListnbrMaxTI, -1, 2); });
  relache(Image4, [this] { Compter(ListnbrMaxTI, +1, 60); });
  relache(Image5, [this] { Compter(ListNbrMaxTC, -1, 2); });
  relache(Image6, [this] { Compter(ListNbrMaxTC, +1, 60); });
  relache(Image8, [this] { Compter(TxtTabC4, -1, 2); });
  relache(Image7, [this] { Compter(TxtTabC4, +1, 80); });
  Image10.onClick = [this] { Compter(valTextGroupTS, -1, 2); };
  Image9.onClick = [this, &pc] { Compter(valTextGroupTS, +1, pc.NbMaxFeuilles); };
  MoinsTaquage.onClick = [this] { Compter(ValeurTaquage, -1, 1); };
  PlusTaquage.onClick = [this] { Compter(ValeurTaquage, +1, MaxAutoTs); };
  relache(ImageDocTS, [this] { ImageDocTS_MouseUp(); });
  relache(ImageDocTI, [this] { ImageDocTI_MouseUp(); });

  // Valider_Click stores this value as the document type of table 3: 4 for Droite, 2 for Gauche, 0
  // once NonLect is chosen.
  Droite.onClick = [this] { TypeDocTc = 4; };
  Gauche.onClick = [this] { TypeDocTc = 2; };
  OuiLect.onClick = [this] { PosLect.setVisible(true); };
  NonLect.onClick = [this] {
    TypeDocTc = 0;
    PosLect.setVisible(false);
  };
  MixteOUI.onClick = [this] {
    if (state::machine().OptionA414 == 0) TypeDocTi = 0;
  };
  // SsGrpTC is stored at the click itself, whereas SsGrpTI waits for Valider_Click.
  oui_ssgrp.onClick = [this] {
    state::priorites().SsGrpTC = 1;
    NonEject.setValue(false);
    EjectionDoc.setVisible(false);
  };
  Non_ssgrp.onClick = [this] { Non_ssgrp_Click(); };
  oui_ssgrpTI.onClick = [this] {
    // One feeder in a mode above 2 is enough to offer the two frames, so the search stops at the
    // first.
    for (int n = 1; n <= 7; ++n)
      if (Mode(n) > 2) {
        FrameRjetSiSousGrpTC.setVisible(true);
        F_sousgrp.setVisible(true);
        break;
      }
  };
  // Hiding the frames is not enough: Valider_Click reads OptionOuiRejetSSGRPTC whether it is
  // visible or not, so the answers are also put back to no.
  non_ssgrpTI.onClick = [this] {
    FrameRjetSiSousGrpTC.setVisible(false);
    F_sousgrp.setVisible(false);
    OptionNonRejetSSGRPTC.setValue(true);
    Non_ssgrp.setValue(true);
  };
  NonEject.onClick = [this] { NonEject_Click(); };
  OuiEject.onClick = [this] { OuiEject_Click(); };
  NonEjectSyst.onClick = [this] { NonEjectSyst_Click(); };
  OuiEjectSyst.onClick = [this] { OuiEjectSyst_Click(); };
}

// The cap matters at validation, where the count shares an integer with flags that start at bit
// 0x40.
void NbrMaxTS::LimiteTS(int n) { MaxAutoTs = std::min(n, kMaxCompteTS); }
void NbrMaxTS::AfficherTS(int n) { Afficher(ListNbrMaxTs, std::min(n, kMaxCompteTS)); }

// Used for both tables' pictures: whichever was clicked last decides ejectionsys and the upper
// table's limit. The count already shown is left to the caller.
void NbrMaxTS::TypeA4(platform::Image& image, const char* nom) {
  image.setPicture(ImageRepertoire(nom));
  ejectionsys = 0;
  LimiteTS(state::poches().MaxDocTSA4);
}

void NbrMaxTS::TypeAutre(platform::Image& image, const char* nom) {
  image.setPicture(ImageRepertoire(nom));
  ejectionsys = 1;
  LimiteTS(state::poches().MaxDocTSAutre);
}

// ---- Count and document-type pictures ------------------------------------------------------

void NbrMaxTS::Compter(platform::TextBox& boite, int pas, int limite) {
  const int n = LireCompte(boite);
  // The two directions treat the limit differently. Going down, a count equal to the limit still
  // drops, so a limit of 2 ends at 1; going up, the limit is the highest count reached, so 59
  // becomes 60 and 60 stays.
  if (pas < 0 && n >= limite) Afficher(boite, n - 1);
  if (pas > 0 && n < limite) Afficher(boite, n + 1);
}

void NbrMaxTS::ImageDocTS_MouseUp() {
  const int a4 = state::poches().MaxDocTSA4;
  // The type runs 0, 1, 2 and back to 0.
  TypeDocTs = TypeDocTs + 1 > 2 ? 0 : TypeDocTs + 1;
  if (TypeDocTs == 0) {
    TypeA4(ImageDocTS, "A4.gif");
    // Back on type 0 the limit may be lower than the count on show, which is then brought down to
    // it; a smaller count is kept.
    if (LireCompte(ListNbrMaxTs) > a4) AfficherTS(a4);
  } else {
    TypeAutre(ImageDocTS, TypeDocTs == 1 ? "A5.gif" : "A43.gif");
  }
}

// The lower table's type also sets the upper table's limit.
void NbrMaxTS::ImageDocTI_MouseUp() {
  const int a4 = state::poches().MaxDocTSA4;
  TypeDocTi = TypeDocTi + 1 > 1 ? 0 : TypeDocTi + 1;
  if (TypeDocTi == 0) {
    TypeA4(ImageDocTI, "A43.gif");
    // The upper count is corrected only when that table is used, the same condition under which
    // Valider_Click stores it.
    if (state::priorites().TSUtilisee == 1 && LireCompte(ListNbrMaxTs) > a4) AfficherTS(a4);
  } else {
    TypeAutre(ImageDocTI, "A5.gif");
  }
}

// ---- Options -------------------------------------------------------------------------------

void NbrMaxTS::Non_ssgrp_Click() {
  // NonEject_Click writes MaxDocTSA4 into this box. The text is therefore saved before NonEject is
  // set and put back afterwards, which keeps the user's count.
  const std::string compte = ListNbrMaxTs.text();
  auto& p = state::priorites();
  if (p.SsGrpTC == 1) p.SsGrpTC = 0;
  if ((Mode(2) == 3 || Mode(1) == 3) && O(4) != 0 && O(4) != 4) EjectionDoc.setVisible(true);
  NonEject.setValue(true);
  ListNbrMaxTs.setText(compte);
}

void NbrMaxTS::NonEject_Click() {
  const auto& pc = state::poches();
  // Choosing no ejection returns to the A4 limit and also replaces the count on show, even if it
  // was lower.
  ejectionsys = 0;
  LimiteTS(pc.MaxDocTSA4);
  AfficherTS(pc.MaxDocTSA4);
  FeuilleInter.setVisible(false);
  // The hidden questions go back to their neutral answers, because Valider_Click reads Oui_sep and
  // NonPasInsertionDansEnC4 without testing whether their frames are visible.
  Non_sep.setValue(true);
  OuiInsertionDansEnC4.setValue(true);
  FrameInsertionOuiNon.setVisible(false);
}

void NbrMaxTS::RefusEjection() {
  // Answer 1 switches the ejection to no; any other answer leaves the option untouched.
  if (dialogs::DemanderBoite(9, "\r\n" + ui(321)) == 1) NonEject.setValue(true);
}

void NbrMaxTS::OuiEject_Click() {
  // Three outcomes: a mode of feeder 1 or 2 allows the ejection and the follow-up questions may
  // appear; it does not and feeder 3 or 4 is working, so the choice is refused; or neither holds
  // and the limit for other documents applies.
  if (EjectionPermise()) {
    // Only a reading feeder with a free neighbour that can give a
    // separator sheet goes further.
    const bool separateur = (LitOuLitEnSortie(2) && Mode(1) == 0 && K(1) != 0) ||
                            (LitOuLitEnSortie(1) && Mode(2) == 0 && K(2) != 0);
    if (!separateur) return;
    if (!(C4Seul() && state::machine().ModeC4 > 0)) FeuilleInter.setVisible(true);
    // No is set first as the default, and the stored answer may turn it into yes below.
    Non_sep.setValue(true);
    if (O(4) == 2 || O(4) == 3) {
      if (!C4Seul()) FrameInsertionOuiNon.setVisible(true);
      OuiInsertionDansEnC4.setValue(true);
    }
    // The sheet comes from the idle neighbour, so its index is not that of the reading feeder:
    // with feeder 1 in mode 3 and feeder 2 in mode 0, FeuilleSepMarg[2] decides.
    const auto& p = state::priorites();
    if (LitOuLitEnSortie(1) && Mode(2) == 0) {
      if (p.FeuilleSepMarg[2] == 1) Oui_sep.setValue(true);
    } else if (LitOuLitEnSortie(2) && Mode(1) == 0) {
      if (p.FeuilleSepMarg[1] == 1) Oui_sep.setValue(true);
    }
  } else if (Mode(4) != 0 || Mode(3) != 0) {
    RefusEjection();
  } else {
    ejectionsys = 1;
    LimiteTS(state::poches().MaxDocTSAutre);
    if (O(4) == 2 || O(4) == 3) {
      if (!C4Seul()) FrameInsertionOuiNon.setVisible(true);
      OuiInsertionDansEnC4.setValue(true);
    }
  }
}

void NbrMaxTS::NonEjectSyst_Click() {
  const auto& m = state::machine();
  const auto& pc = state::poches();
  ejectionsys = 0;
  // While ordinary ejection is still chosen, its limit and its insertion answer are kept.
  if (!OuiEject.value()) {
    LimiteTS(pc.MaxDocTSA4);
    AfficherTS(pc.MaxDocTSA4);
    OuiInsertionDansEnC4.setValue(true);
    FrameInsertionOuiNon.setVisible(false);
  }
  // An invisible Image1 shows that the upper count row is hidden, as OuiEjectSyst_Click leaves it
  // when feeder 4's option is 3. The row comes back with a count of 5.
  if ((Mode(2) == 3 || Mode(1) == 3) && O(4) == 3 && !Image1.visible()) {
    AfficherTS(5);
    for (platform::Control* c : std::initializer_list<platform::Control*>{&Image1, &Image2, &TextTypeDocTS,
                                                                         &ImageDocTS, &TextCpM0})
      c->setVisible(true);
  }
  // The TI and TC rows return unless ModeC4 is 2, or machine option 36 is set while PresenceC4 is
  // 2.
  if ((!state::OptionMachine(36) || m.PresenceC4 != 2) && m.ModeC4 != 2) {
    for (platform::Control* c : std::initializer_list<platform::Control*>{
             &TxtNbrMaxTI, &TxtNbrMaxTC, &ListnbrMaxTI, &ListNbrMaxTC, &Image3, &Image4, &Image5, &Image6,
             &TextTypeDocTI, &ImageDocTI})
      c->setVisible(true);
  }
  if (O(4) > 0 && m.PresenceC4 == 0 && m.OptionC4Seul == 0) EjectionDoc.setVisible(true);
  // With feeders 3 and 4 idle, or feeder 4's option below 2, the usual permission decides.
  // Otherwise systematic ejection is withdrawn altogether, and only a mode of 2 or more on feeder
  // 1 or 2 keeps the ordinary ejection question.
  if ((Mode(4) == 0 && Mode(3) == 0) || O(4) < 2) {
    if (EjectionPermise()) return;
  } else {
    NonEjectSyst.setValue(true);
    EjectSyst.setVisible(false);
    if (Mode(2) >= 2 || Mode(1) >= 2) return;
  }
  // Reached when neither branch returned: ejection is answered no before its frame disappears.
  NonEject.setValue(true);
  EjectionDoc.setVisible(false);
}

void NbrMaxTS::OuiEjectSyst_Click() {
  const int m1 = Mode(1), m2 = Mode(2);
  // Goes on only if both feeders are below mode 2, or one is in mode 3 and the other below 4.
  // Modes 3 and 2 pass; modes 2 and 0 stop here, with nothing changed by this handler.
  if (!((m1 < 2 && m2 < 2) || (m2 == 3 && m1 < 4) || (m1 == 3 && m2 < 4))) return;
  if (Mode(3) != 0 || Mode(4) != 0) {
    RefusEjection();
    // A refused systematic ejection is not left chosen.
    NonEjectSyst.setValue(true);
    return;
  }
  if (O(4) == 2 || O(4) == 3) {
    if (!C4Seul()) FrameInsertionOuiNon.setVisible(true);
    OuiInsertionDansEnC4.setValue(true);
    for (platform::Control* c : std::initializer_list<platform::Control*>{
             &TxtNbrMaxTI, &TxtNbrMaxTC, &ListnbrMaxTI, &ListNbrMaxTC, &Image3, &Image4, &Image5, &Image6,
             &TextTypeDocTI, &ImageDocTI})
      c->setVisible(false);
  }
  ejectionsys = 1;
  LimiteTS(50);
  EjectionDoc.setVisible(false);
  // The count is imposed from NbDocTSEjectSyst, so the pictures that would change it are hidden;
  // NonEjectSyst_Click shows them again.
  if (state::machine().OptionC4SeulS != "1" && (m2 == 3 || m1 == 3) && O(4) == 3) {
    AfficherTS(state::sys().NbDocTSEjectSyst);
    for (platform::Control* c :
         std::initializer_list<platform::Control*>{&Image1, &Image2, &TextTypeDocTS, &ImageDocTS, &TextCpM0})
      c->setVisible(false);
  }
}

// ---- Activation ----------------------------------------------------------------------------

// The default treatment of ejected documents, offered while feeder 1 or 2
// reads; otherwise the ejection frame loses its row.
void NbrMaxTS::Form_Activate() {
  const auto& p = state::priorites();
  if (p.OptionTraitDefaut > 0 && EjectionDoc.visible()) {
    // Either feeder can bring up the frame, provided its own entry in OptionTraitDefMarg is set.
    // The option shown follows the stored treatment, which Valider_Click writes as exactly 0 or 1,
    // so comparing the float for equality works.
    for (int n = 1; n <= 2; ++n)
      if (Mode(n) == 3 && p.OptionTraitDefMarg[static_cast<std::size_t>(n)] != 0) {
        FrameTraitementDefaut.setVisible(true);
        (p.TraitementDefaut == 1.0f ? OptionEjectionDefaut : OptionRejetDefaut).setValue(true);
      }
  } else {
    // Relative to the current height: the constructor's 1260 would become 760, and a second run
    // would take off another 500.
    EjectionDoc.setHeight(EjectionDoc.height() - 500);
  }
}

// ---- Valider -------------------------------------------------------------------------------

void NbrMaxTS::Valider_Click() {
  const auto& m = state::machine();
  auto& p = state::priorites();
  auto& mg = state::marges();
  const bool c4Seul = C4Seul();

  p.Taquage = LireCompte(ValeurTaquage);
  // Mixing needs both feeders, so with exactly one of them in service it is cleared; in the other
  // cases the stored value stays.
  if (EnService(1) != EnService(2)) p.Melange = 0;
  // The conditional operator binds more loosely than &&, so the whole test yields the 1 or 0. In
  // this and the next lines an answer counts only if the machine offers the option.
  mg.VitesseLenteMarg[0] = state::poches().ValidationBrushless > 0 && OptionBrushLent.value() ? 1 : 0;
  p.VitesseLenteTI = p.OptionVitesseTI == "1" && Gauche.value() ? 1 : 0;
  p.RejetCase = p.OptionRejetCase != 0 && OptionOuiRejetCase.value() ? 1 : 0;
  p.SsGrpTI = m.OptionSsGrpTI != 0 && oui_ssgrpTI.value() ? 1 : 0;
  p.RejetSsGrpTC = OptionOuiRejetSSGRPTC.value() ? 1 : 0;
  p.TableInfMixte = 0;
  if (MixteOUI.value()) {
    // Repeated from the MixteOUI click, since a later click on ImageDocTI can have changed the
    // type. It must come before the types are stored below.
    if (m.OptionA414 == 0) TypeDocTi = 0;
    p.TableInfMixte = 1;
  }
  p.TypeDocTables[1] = TypeDocTs;
  p.TypeDocTables[2] = TypeDocTi;
  p.TypeDocTables[3] = TypeDocTc;
  p.LimitesTables[3] = LireCompte(ListNbrMaxTC);
  p.LimitesTables[2] = LireCompte(ListnbrMaxTI);
  p.ControleM1M2 = ContM1M2Oui.value() ? 1 : 0;
  p.ControleM2M4 = ContM2M4Oui.value() ? 1 : 0;

  // The group for the ejection onto the C4 table.
  auto groupe = [this] {
    // An empty box is given an explicit 0 before it is read.
    if (valTextGroupTS.text().empty()) valTextGroupTS.setText("0");
    return LireCompte(valTextGroupTS);
  };
  if (!c4Seul) {
    // Without C4Seul, element 5 receives a group only if a C4 table is present, ModeC4 is 1, and
    // option 36 is not combined with PresenceC4 equal to 2.
    if (m.PresenceC4 != 0 && m.ModeC4 != 2 && (!state::OptionMachine(36) || m.PresenceC4 != 2))
      p.LimitesTables[5] = m.ModeC4 == 1 ? groupe() : 0;
    else
      p.LimitesTables[5] = 0;
  } else if (m.ModeC4 == 2) {
    p.LimitesTables[5] = 0;
    // In C4Seul operation the C4 mode dictates the ejection. The option has to be set here, before
    // the flags of LimitesTables[1] are built from it.
    OuiEjectSyst.setValue(true);
  } else if (m.ModeC4 == 1) {
    p.LimitesTables[5] = groupe();
    OuiEject.setValue(true);
  } else {
    p.LimitesTables[5] = 0;
  }

  // Both entries are cleared first, so a sheet chosen earlier does not survive a change of
  // feeders.
  p.FeuilleSepMarg[1] = 0;
  p.FeuilleSepMarg[2] = 0;
  if (LitOuLitEnSortie(1) && !EnService(2) && K(2) != 0 && OuiEject.value() && Oui_sep.value())
    p.FeuilleSepMarg[2] = 1;
  if (LitOuLitEnSortie(2) && !EnService(1) && K(1) != 0 && Oui_sep.value()) p.FeuilleSepMarg[1] = 1;

  if (p.TSUtilisee == 1) {
    // The low six bits hold the count, 0x40 systematic ejection, 0x80 ordinary ejection, and 0x100
    // is settled last. A count of 20 (0x14) becomes 0x54 with systematic ejection alone, 0x94 with
    // ordinary ejection alone, and 0x194 if insertion into the C4 is also declined.
    int& e1 = p.LimitesTables[1];
    e1 = std::clamp(LireCompte(ListNbrMaxTs), 0, kMaxCompteTS);
    e1 = NonEjectSyst.value() ? (e1 & 0x3F) : (e1 | 0x40);
    if (NonEjectSyst.value() && NonEject.value())
      e1 &= 0x3F;
    else if (OuiEject.value())
      e1 |= (c4Seul && m.ModeC4 == 0) ? 0x100 : 0x80;
    // This test has the final word on 0x100. It repeats the C4Seul condition used just above,
    // because the else branch would otherwise clear the bit set there.
    if (NonPasInsertionDansEnC4.value() || (c4Seul && m.ModeC4 == 0 && OuiEject.value()))
      e1 |= 0x100;
    else
      e1 &= ~0x100;
    // When the condition fails, element 4 keeps its earlier value, whereas SsGrpC4 is reset to 0
    // first.
    if ((c4Seul || m.PresenceC4 > 0) && m.C4Inhibe == 0) p.LimitesTables[4] = LireCompte(TxtTabC4);
    p.SsGrpC4 = 0;
    if ((c4Seul || m.PresenceC4 > 0) && OUISSGRPC4.value()) p.SsGrpC4 = 1;
  }

  p.TraitementDefaut = 0.0f;
  // Visibility is part of the answer here, so this has to be read before the form is unloaded.
  if (p.OptionTraitDefaut > 0 && EjectionDoc.visible() && OptionEjectionDefaut.value()) {
    if ((LitOuLitEnSortie(1) && p.OptionTraitDefMarg[1] != 0) || (Mode(2) == 3 && p.OptionTraitDefMarg[2] != 0))
      p.TraitementDefaut = 1.0f;
  }
  unload();
}

NbrMaxTS& nbrMaxTS() { return instance().get(); }

}  // namespace priorities
