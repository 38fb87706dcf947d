// The feeding-mode choices of the feeder definition screens: mono, multi,
// sub-groups, semi-automatic, insert printing, selective call with its code
// and the tray recognition, the reading modes and the code definition. Each
// writes the mode and its companions at once into the feeder section.
#include "dialogs/boitedial.h"
#include "jobs/defmarg.h"
#include "jobs/marges_commun.h"
#include "platform/basic.h"
#include "state/codes.h"
#include "state/machine.h"
#include "state/marges.h"
#include "state/systeme.h"

namespace jobs {

using platform::kChecked;
using platform::kUnchecked;
using platform::Str;
using state::OptionMachine;
using state::TexteIHM;

namespace {
// The option number follows the feeder: 52 for feeder 1, 53 for feeder 2, and so on.
bool OptionBac() { return OptionMachine(51 + state::marges().nummarg); }
}  // namespace

// ---- Shared steps ---------------------------------------------------------------------------

void EcranMarg::GroupesUsuels(bool detection) {
  // Frame2 belongs to both kinds of screen. Massicot, Frame4 and Frame5 are pointers used only
  // past the complet_ test, so that test has to stay ahead of them.
  Frame2.setVisible(true);
  if (!complet_) return;
  const auto& mc = state::machine();
  const int n = state::marges().nummarg;
  const int o = mc.OptionMarg[IndiceMarge()];
  // Feeders 1 and 2 go by their OptionMarg value, while feeders 3 and 4 each have a machine option
  // of their own.
  if ((o == 1 && n < 3) || (mc.OptionMassicotM3 == 1 && n == 3) || (mc.OptionMassicotM4 == 1 && n == 4)) {
    Massicot->setVisible(true);
  } else if (o == 2 && n < 3) {
    // Value 2 uses the same control for another function, hence the new caption.
    Massicot->setVisible(true);
    Massicot->setCaption("Contrôle Fibres");
  }
  if (!detection) return;
  Frame4->setVisible(true);
  Frame5->setVisible(true);
}

// The two counts, their labels and their pictures are shown or hidden as one set, so no picture
// stays on screen without its field.
void EcranMarg::MontrerSousGroupes(bool v) {
  for (platform::Control* c : std::initializer_list<platform::Control*>{
           &ComNbFeuille, &TxtNbFeuille, &Image8, &Image7, &ComParGrp, &TxtParGrp, &Image10, &Image9})
    c->setVisible(v);
}

void EcranMarg::MasquerSousGroupes() { MontrerSousGroupes(false); }

// Returns true when recognition is on, either from the box or from the stored RecoBacMarg, and
// then also shows BoutonDefCB. A caller that hides this button must do so before the call, as mono
// and multi do, or apply the result afterwards, as selective call does.
bool EcranMarg::EtapeReconnaissanceBac() {
  if (!complet_ || !OptionBac()) return false;
  Check_Reconnaissance_bac->setVisible(true);
  if (Check_Reconnaissance_bac->value() != kChecked && state::marges().RecoBacMarg[IndiceMarge()] != 1) return false;
  Check_Reconnaissance_bac->setValue(kChecked);
  BoutonDefCB.setVisible(true);
  return true;
}

// Only empty labels are filled, so a format or weight chosen earlier survives a change of mode.
// Semi-automatic empties all three labels, so the next mode starts again from these defaults. The
// double detection value is reset together with its label, never alone.
void EcranMarg::DefautsResume(bool avecDouble) {
  auto& m = state::marges();
  const auto i = IndiceMarge();
  if (avecDouble && m.LibDoubleMarg[i].empty()) {
    m.LibDoubleMarg[i] = TexteIHM(90) + " " + TexteIHM(88);
    m.DetectDoubleMarg[i] = 0;
  }
  if (m.LibFormatMarg[i].empty()) m.LibFormatMarg[i] = TexteIHM(111);
  if (m.LibPoidsMarg[i].empty()) m.LibPoidsMarg[i] = "80 g/m² ";
}

void EcranMarg::MasquerComptes() {
  for (platform::Control* c :
       std::initializer_list<platform::Control*>{&Image1, &Image2, &Image3, &Image4, &TextAppel, &Multifeul, &TxtMultiF,
                                                 &CodeAppel})
    c->setVisible(false);
}

// ---- Mono, multi, sub-groups, semi-automatic, insert printing --------------------------------

void EcranMarg::mono_Click() {
  // ModeMarg 1 set below is shared with multi, sub-groups and insert printing without reading, so
  // the mode number alone does not tell mono from them; the sheet count of 1 goes with it.
  auto& m = state::marges();
  const auto i = IndiceMarge();
  CheckBoxMultiMemeDoc.setVisible(false);
  RazLectureCode(true, true, true);
  for (platform::Control* c : std::initializer_list<platform::Control*>{&Image1, &Image2, &Image3, &Image4, &BoutonDefCB})
    c->setVisible(false);
  // Comes after BoutonDefCB has been hidden, because this step shows it again when tray
  // recognition is on.
  EtapeReconnaissanceBac();
  GroupesUsuels();
  MasquerSousGroupes();
  for (platform::Control* c : std::initializer_list<platform::Control*>{&TextAppel, &Multifeul, &CodeAppel, &TxtMultiF})
    c->setVisible(false);
  m.ModeMarg[i] = 1;
  m.FeuillesParCycleMarg[i] = 1;
  m.LibModeMarg[i] = TexteIHM(complet_ ? 37 : 749);
  m.LectureMarg[i] = 0;
  m.SemiAutoMarg[i] = 0;
  DefautsResume(complet_);
  m.CodeAppelMarg[i] = 0;
}

void EcranMarg::multi_Click() {
  auto& m = state::marges();
  const auto i = IndiceMarge();
  RazLectureCode(true, false, false);
  m.NbFeuillesSsGrpMarg[i] = 0;
  MasquerSousGroupes();
  m.CodeAppelMarg[i] = 0;
  BoutonDefCB.setVisible(false);
  EtapeReconnaissanceBac();
  GroupesUsuels();
  m.SousGroupeMarg[i] = 0;
  // Multi means two sheets at least.
  if (m.FeuillesParCycleMarg[i] < 2) m.FeuillesParCycleMarg[i] = 2;
  // The field is filled after the count has been raised, so its change handling stores the same
  // number again. A stored 1 becomes 2 in both places; a stored 5 stays 5.
  Multifeul.setText(std::to_string(m.FeuillesParCycleMarg[i]));
  for (platform::Control* c : std::initializer_list<platform::Control*>{&Image1, &Image2, &TxtMultiF, &Multifeul})
    c->setVisible(true);
  for (platform::Control* c : std::initializer_list<platform::Control*>{&Image3, &Image4, &CodeAppel, &TextAppel})
    c->setVisible(false);
  // Written here as well as in Multifeul_Change, so the label is right even when the field already
  // showed this number.
  m.LibModeMarg[i] = TexteIHM(38) + " " + Str(m.FeuillesParCycleMarg[i]);
  m.ModeMarg[i] = 1;
  m.LectureMarg[i] = 0;
  m.SemiAutoMarg[i] = 0;
  DefautsResume(complet_);
  // The same-document box is offered only on the complete screen, with option 76, from feeder 3
  // up. Its state comes from the stored value, any non-zero value meaning checked.
  if (complet_ && OptionMachine(76) && m.nummarg > 2) {
    CheckBoxMultiMemeDoc.setVisible(true);
    CheckBoxMultiMemeDoc.setValue(m.MultiMemeDocMarg[i] != 0 ? kChecked : kUnchecked);
  }
}

void EcranMarg::Multifeul_Change() {
  // Text that is no Integer is not taken.
  const auto v = EntierSaisi(Multifeul.text());
  if (!v) return;
  auto& m = state::marges();
  m.FeuillesParCycleMarg[IndiceMarge()] = *v;
  m.LibModeMarg[IndiceMarge()] = TexteIHM(38) + " " + Str(*v);
}

void EcranMarg::SousGrpMarg_Click() {
  auto& m = state::marges();
  const auto i = IndiceMarge();
  CheckBoxMultiMemeDoc.setVisible(false);
  RazLectureCode(false, true, false);
  MontrerSousGroupes(true);
  m.SousGroupeMarg[i] = 1;
  GroupesUsuels();
  // Multi and the reading modes leave 0 here, so coming from them the sub-group starts at one
  // sheet. This must precede the fill of the field below, which would otherwise show 0.
  if (m.NbFeuillesSsGrpMarg[i] == 0) m.NbFeuillesSsGrpMarg[i] = 1;
  TxtNbFeuille.setText(std::to_string(m.NbFeuillesSsGrpMarg[i]));
  TxtParGrp.setText(std::to_string(m.FeuillesParCycleMarg[i]));
  for (platform::Control* c : std::initializer_list<platform::Control*>{
           &Image1, &Image2, &Image3, &Image4, &TxtMultiF, &CodeAppel, &TextAppel, &BoutonDefCB, &Multifeul})
    c->setVisible(false);
  // Rebuilt from the stored counts once both are settled, whether or not filling the fields raised
  // a change.
  LibelleSousGroupes();
  m.ModeMarg[i] = 1;
  m.LectureMarg[i] = 0;
  m.SemiAutoMarg[i] = 0;
  DefautsResume(true);
}

// Without the machine option the click has no effect at all. Otherwise this mode takes everything
// away: paper, detection, counts and code controls are hidden and the summary labels emptied.
void EcranMarg::SemiAuto_Click() {
  auto& m = state::marges();
  const auto i = IndiceMarge();
  const int n = m.nummarg;
  if (state::machine().OptionSemiAuto == 0) return;
  // The check comes first: a refusal changes nothing.
  const std::size_t partenaire = n == 1 ? 2 : n == 2 ? 1 : 0;
  // A mode above 1 is selective call (2), reading (3 or 5) or semi-automatic (4). One of them on
  // feeder 3, feeder 4 or the partner brings up the question, and answer 1 leaves before anything
  // is written.
  if (m.ModeMarg[4] > 1 || m.ModeMarg[3] > 1 || m.ModeMarg[partenaire] > 1) {
    if (dialogs::DemanderBoite(9, "\r\n" + TexteIHM(373) + "\r\n" + TexteIHM(374)) == 1) return;
  }
  CheckBoxMultiMemeDoc.setVisible(false);
  RazLectureCode(false, true, true);
  MasquerSousGroupes();
  m.SousGroupeMarg[i] = 0;
  // Massicot, Frame4 and Frame5 may be null, hence the test in the loop.
  for (platform::Control* c : std::initializer_list<platform::Control*>{
           &Frame2, Massicot, Frame4, Frame5, &Image1, &Image2, &Image3, &Image4, &BoutonDefCB, &TextAppel, &Multifeul,
           &CodeAppel, &TxtMultiF})
    if (c) c->setVisible(false);
  m.ModeMarg[i] = 4;
  m.FeuillesParCycleMarg[i] = 1;
  m.LectureMarg[i] = 0;
  m.LibModeMarg[i] = TexteIHM(324);
  // DefautsResume is not called in this mode, so the three labels stay empty until another mode
  // fills them.
  m.LibDoubleMarg[i].clear();
  m.LibFormatMarg[i].clear();
  m.LibPoidsMarg[i].clear();
  m.SemiAutoMarg[i] = 1;
}

// Differs from mono in leaving double detection alone: the detection groups are not shown and
// DefautsResume gets false, so an empty double label remains empty.
void EcranMarg::OptionMonoImpsanslecture_Click() {
  auto& m = state::marges();
  const auto i = IndiceMarge();
  CheckBoxMultiMemeDoc.setVisible(false);
  RazLectureCode(false, true, true);
  for (platform::Image* im : {&Image1, &Image2, &Image3, &Image4}) im->setVisible(false);
  // The paper group, and the cutter's rule; not the detection groups.
  GroupesUsuels(false);
  MasquerSousGroupes();
  for (platform::Control* c :
       std::initializer_list<platform::Control*>{&BoutonDefCB, &TextAppel, &Multifeul, &CodeAppel, &TxtMultiF})
    c->setVisible(false);
  m.ModeMarg[i] = 1;
  m.FeuillesParCycleMarg[i] = 1;
  m.LibModeMarg[i] = TexteIHM(37);
  m.LectureMarg[i] = 0;
  m.SemiAutoMarg[i] = 0;
  DefautsResume(false);
}

// ---- Selective call and tray recognition ----------------------------------------------------

void EcranMarg::AppelSelec_Click() {
  // The order matters here: old reading data goes first, then the code is settled, and only then
  // is the label built from it.
  auto& m = state::marges();
  const auto i = IndiceMarge();
  state::codes().ParamLectMargL[i] = 0;
  CheckBoxMultiMemeDoc.setVisible(false);
  m.EtatEcranMarg = 3;
  RazLectureCode(false, true, true);
  MasquerSousGroupes();
  m.SousGroupeMarg[i] = 0;
  GroupesUsuels();
  m.FeuillesParCycleMarg[i] = 1;
  // The result is kept because BoutonDefCB gets its final state near the end, once the other
  // controls have been set.
  const bool boutonMontre = EtapeReconnaissanceBac();
  // The field shows the stored code; its change handling stores what it
  // shows. Without a code it shows 1, and 1 is stored with it even when the
  // field showed 1 already.
  const int c = m.CodeAppelMarg[i];
  if (c == 0) {
    CodeAppel.setText("1");
    m.CodeAppelMarg[i] = 1;
  } else if (c == 1 || c == 2 || c == 4 || c == 8) {
    CodeAppel.setText(std::to_string(c));
  } else if (c == 9999) {
    // 9999 is the stored form of "BAC". If the feeder no longer has the option, the code falls
    // back to 1 in the field and in the section alike.
    if (OptionBac()) {
      CodeAppel.setText("BAC");
    } else {
      CodeAppel.setText("1");
      m.CodeAppelMarg[i] = 1;
    }
  }
  for (platform::Control* x : std::initializer_list<platform::Control*>{&TextAppel, &Image3, &Image4, &CodeAppel})
    x->setVisible(true);
  for (platform::Control* x : std::initializer_list<platform::Control*>{&Image1, &Image2, &Multifeul, &TxtMultiF})
    x->setVisible(false);
  BoutonDefCB.setVisible(boutonMontre);
  m.ModeMarg[i] = 2;
  // Reads the stored code, so it has to come after the block that settles it.
  LibelleAppel();
  m.LectureMarg[i] = 0;
  m.SemiAutoMarg[i] = 0;
  DefautsResume(complet_);
}

// The word BAC needs both the option and code 9999; in any other case the number itself is shown.
void EcranMarg::LibelleAppel() {
  auto& m = state::marges();
  const auto i = IndiceMarge();
  if (OptionBac() && m.CodeAppelMarg[i] == 9999)
    m.LibModeMarg[i] = TexteIHM(87) + " BAC";
  else
    m.LibModeMarg[i] = TexteIHM(87) + Str(m.CodeAppelMarg[i]);
}

// Runs for typed text, for the minus and plus pictures and for texts set by the other handlers, so
// this is where the field turns into a stored code. The label is rebuilt from what was stored.
void EcranMarg::CodeAppel_Change() {
  auto& m = state::marges();
  const auto i = IndiceMarge();
  const std::string& t = CodeAppel.text();
  if (t != "BAC") {
    // A number beyond an Integer is not taken.
    const auto v = EntierEnTete(t);
    if (!v) return;
    m.CodeAppelMarg[i] = *v;
  } else if (OptionBac()) {
    m.CodeAppelMarg[i] = 9999;
  } else {
    // Setting the text can bring this handler in again with "1", which takes the number branch and
    // stores 1 too, so both passes agree.
    CodeAppel.setText("1");
    m.CodeAppelMarg[i] = 1;
  }
  LibelleAppel();
}

void EcranMarg::Check_Reconnaissance_bac_Click() {
  // The guard serves once: it is taken down here, and the next click counts as the operator's.
  if (PasCheck_Reconnaissance_bac == 1) {
    PasCheck_Reconnaissance_bac = 0;
    return;
  }
  if (Check_Reconnaissance_bac->value() == kChecked) return;
  BoutonDefCB.setVisible(false);
  auto& m = state::marges();
  // Without recognition "BAC" is no longer a valid code, so selective call goes back to 1. A
  // numeric code is kept, and in other modes the code is not touched.
  if (m.ModeMarg[IndiceMarge()] == 2 && CodeAppel.text() == "BAC") {
    CodeAppel.setText("1");
    m.CodeAppelMarg[IndiceMarge()] = 1;
  }
}

// ---- Reading modes and code definition -----------------------------------------------------

void EcranMarg::SansSousGroupes() {
  // Zeroing the count also makes SousGrpMarg_Click start again at 1 when the operator returns to
  // sub-groups.
  auto& m = state::marges();
  m.NbFeuillesSsGrpMarg[IndiceMarge()] = 0;
  MasquerSousGroupes();
  m.SousGroupeMarg[IndiceMarge()] = 0;
}

// The common end of the reading modes. LectureMarg is 1 for each of them, and mode tells which: 3
// for reading, 5 for LectureSortie. One sheet per cycle is forced, so the count controls are
// hidden and the code button takes their place.
void EcranMarg::ModeLecture(int mode, bool avecDouble) {
  auto& m = state::marges();
  const auto i = IndiceMarge();
  m.FeuillesParCycleMarg[i] = 1;
  MasquerComptes();
  BoutonDefCB.setVisible(true);
  m.ModeMarg[i] = mode;
  m.LectureMarg[i] = 1;
  m.SemiAutoMarg[i] = 0;
  DefautsResume(avecDouble);
}

void EcranMarg::Lecture_Click() {
  auto& m = state::marges();
  const auto i = IndiceMarge();
  // The call code is dropped only when coming from states 1 to 3; selective call, for one, sets 3.
  // Once the state is 4, a second click leaves the code alone. The test therefore has to precede
  // the assignment of 4.
  if (m.EtatEcranMarg >= 1 && m.EtatEcranMarg <= 3) m.CodeAppelMarg[i] = 0;
  m.EtatEcranMarg = 4;
  CheckBoxMultiMemeDoc.setVisible(false);
  m.CodeADefinir = 1;
  SansSousGroupes();
  GroupesUsuels();
  // Tray recognition off; clearing the box from here is not the operator's
  // click, which the guard tells its handler.
  if (complet_) {
    // Tested before the box is cleared further down, since afterwards its value would no longer
    // tell whether recognition was on.
    if (Check_Reconnaissance_bac->value() == kChecked) state::codes().LongDescCB[i] = 0;
    Check_Reconnaissance_bac->setVisible(false);
    m.RecoBacMarg[i] = 0;
    PasCheck_Reconnaissance_bac = 1;
    Check_Reconnaissance_bac->setValue(kUnchecked);
  } else {
    m.RecoBacMarg[i] = 0;
  }
  ModeLecture(3, true);
}

// Sets the same reading mode as the click, but leaves the call code, the screen state,
// CodeADefinir and the tray recognition as they are.
void EcranMarg::Lecture_Pointeur() {
  SansSousGroupes();
  GroupesUsuels();
  ModeLecture(3, true);
  if (complet_) {
    Lecture.setEnabled(false);
    Lecture.setEnabled(true);
  }
}

// Only a real click drops the call code, moves the screen state to 4 and records the choice.
// Called with clic false, it just sets up the mode and the controls again.
void EcranMarg::LectureSortie_Choix(bool clic) {
  auto& m = state::marges();
  if (clic) {
    if (m.EtatEcranMarg >= 1 && m.EtatEcranMarg <= 3) m.CodeAppelMarg[IndiceMarge()] = 0;
    m.EtatEcranMarg = 4;
    m.LectureSortieChoisie = 1;
  }
  m.CodeADefinir = 1;
  SansSousGroupes();
  GroupesUsuels();
  BoutonDefCB.move(2745, 2745);
  ModeLecture(5, true);
}

// The paper and detection groups are not called for here, and the double label is not given a
// default either.
void EcranMarg::OptionMonoImpAveclecture_Pointeur() {
  SansSousGroupes();
  ModeLecture(3, false);
  Lecture.setEnabled(false);
  Lecture.setEnabled(true);
}

void EcranMarg::BoutonDefCB_Click() {
  // Lecture_Click and LectureSortie_Choix raise this mark; pressing the code button takes it down.
  state::marges().CodeADefinir = 0;
  if (complet_) {
    BoutonDefCB.setEnabled(false);
    BoutonDefCB.setEnabled(true);
  }
}

}  // namespace jobs
