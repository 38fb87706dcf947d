/*
 * Prepares a barcode or RFID reader test for the target found in nummarg, then starts the read
 * loop at the first activation. Loading must come first: it clears the stop flag, opens the
 * machine link, picks the caption and may rewrite the target. While the test runs, the two reader
 * options change its code length and read command through the shared diagnostics state, and the
 * cancel button ends it by raising flags there.
 */
#include "diagnostics/testcb_enveloppe.h"

#include "diagnostics/commun.h"
#include "platform/basic.h"
#include "pockets/liaison_machine.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "startup/routines.h"
#include "state/codes.h"
#include "state/diagnostics.h"
#include "state/dialogue.h"
#include "state/machine.h"
#include "state/marges.h"
#include "state/systeme.h"

namespace diagnostics {

namespace {
startup::EcranFrais<TestCb_Enveloppe>& instance() {
  static startup::EcranFrais<TestCb_Enveloppe> e;
  return e;
}
}  // namespace

// Targets 9 and 10 stand for feeders 5 and 6, so 9 gives slot 5, command 11, feeder 5. A target
// without a case serves as its own slot and feeder: 3 gives 3, 11, 3.
ParametresLecture ParametresDeCible(int cible) {
  switch (cible) {
    case 5: return {8, 17, 0};
    case 14: return {9, 17, 0};
    case 16: return {8, 26, 0};
    case 9: return {5, 11, 5};
    case 10: return {6, 11, 6};
    default: return {cible, 11, cible};
  }
}

// A length of 0 counts as not set, so the result is 0 only when slot 0 holds 0 too.
int LongueurCode(int emplacement) {
  const auto& l = state::codes().LongDescCB;
  const int n = Element(l, emplacement);
  return n != 0 ? n : l[0];
}

TestCb_Enveloppe::TestCb_Enveloppe() : Form("TestCb_Enveloppe") {
  setClientSize(13380, 2445);
  setBorderStyle(platform::kBorderFixedDialog);
  setControlBox(false);
  setShowInTaskbar(false);
  setCaption("Test de lecture Code à Barres");

  TxtF.move(120, 240, 2280, 450);
  TxtF.setCaption("Code à Barres :");
  TxtF.setFont(platform::makeFont("Times New Roman", 14.25));
  TxtF.setTransparent(true);
  Fib.move(2400, 240, 10860, 450);
  Fib.setFont(platform::makeFont("Arial", 14.25, true));
  Fib.setTransparent(true);
  Fib.setForeColor(0);

  const platform::Font times = platform::makeFont("Times New Roman", 14.25);
  const platform::Font timesGras = platform::makeFont("Times New Roman", 14.25, true);
  FrameLecteur.move(120, 840, 3000, 1080);
  FrameLecteur.setCaption("Lecteur :");
  FrameLecteur.setBackColor(0x00FFF4B5);
  FrameLecteur.setFont(times);
  FrameLecteur.setVisible(false);
  OptionLecteur1.move(240, 420, 1080, 495);
  OptionLecteur1.setCaption("1");
  OptionLecteur2.move(1560, 420, 1080, 495);
  OptionLecteur2.setCaption("2");
  for (platform::OptionButton* o : {&OptionLecteur1, &OptionLecteur2}) {
    o->setFont(timesGras);
    o->setBackColor(0x00FFF4B5);
  }
  IdentApplAnnuler.move(5482, 1080, 2415, 720);
  IdentApplAnnuler.setFont(platform::makeFont("MS Sans Serif", 12, true));

  onLoad = [this] { Form_Load(); };
  onActivate = [this] {
    // Activation can happen again while the loop runs. The flag is raised before the call, so a
    // nested activation cannot start a second loop.
    if (boucleLancee_) return;
    boucleLancee_ = true;
    BoucleLecture();
  };
  IdentApplAnnuler.onClick = [this] { IdentApplAnnuler_Click(); };
  OptionLecteur1.onClick = [this] { OptionLecteur1_Click(); };
  OptionLecteur2.onClick = [this] { OptionLecteur2_Click(); };
}

void TestCb_Enveloppe::Form_Load() {
  auto& g = state::marges();
  const auto& m = state::machine();
  const auto& c = state::codes();
  auto& d = state::diagnostics();
  d.FinTestLecture = 0;
  // The machine link carries the tests' requests: opened here when it is not
  // open yet.
  pockets::liaisonMachine().ouvrir();

  IdentApplAnnuler.setPicture(startup::ImageBouton("annuler.gif"));
  startup::PeindreFondStandard(*this);

  // The target is copied because case 15 below changes nummarg to 5; the caption follows the copy,
  // while the later checks read the new value.
  const int cible = g.nummarg;
  if ((state::OptionMachine(51) || d.OptionRFID != 0) && c.LectureCodeEnv != 0 && cible == 99) {
    setCaption("Lecture RFID Insertion C5C6");
  } else {
    switch (cible) {
      case 999: setCaption("Machine C4"); break;
      case 14: setCaption("Insertion C4"); break;
      case 15:
        setCaption("Insertion C5C6");
        g.nummarg = 5;
        break;
      case 16: setCaption("Tables."); break;
      case 100: setCaption("Insertion C5C6"); break;
      case 9:
      // Shows the feeder number rather than the target: 9 gives 5 and 10 gives 6.
      case 10: setCaption(state::TexteIHM(216) + platform::Str(cible - 4)); break;
      default: setCaption(state::TexteIHM(216) + platform::Str(cible)); break;
    }
    const int n = g.nummarg;
    // The choice of reader is offered only for feeders 1 and 2, and only when bit 0x8 of that
    // feeder's options is set.
    if (d.ChoixLecteur == 1 && n < 12 && Element(d.ChoixLecteurMarg, n) == 1 &&
        ((n == 1 && (m.OptionMarg[1] & 0x8) != 0) || (n == 2 && (m.OptionMarg[2] & 0x8) != 0))) {
      FrameLecteur.setVisible(true);
      OptionLecteur1.setValue(true);
    }
  }
  FrameLecteur.setCaption(state::TexteIHM(85));
  IdentApplAnnuler.setCaption(state::TexteIHM(18));
  TxtF.setCaption(state::TexteIHM(245));
}

void TestCb_Enveloppe::IdentApplAnnuler_Click() {
  const auto& s = state::sys();
  auto& d = state::diagnostics();
  try {
    setMouseIcon(platform::loadPicture(s.CheminAppli + "\\" + s.RepImages + "\\wait01.cur").hostPath);
  } catch (...) {
    // A cursor that cannot be loaded leaves the pointer without a picture.
  }
  setMousePointer(platform::kPointerCustom);
  // The flags are raised before the sansBoucle_ test, so they are already set when Terminer() is
  // called directly.
  d.FinTestLecture = 1;
  state::dlg().FinDialogue = 1;
  d.AnnulTestLecture = 1;
  // No loop runs to see the flag: the screen ends here, sending nothing.
  if (sansBoucle_) Terminer();
}

void TestCb_Enveloppe::OptionLecteur1_Click() {
  auto& d = state::diagnostics();
  const int n = state::marges().nummarg;
  // Target 15 has become 5 by now, so it takes this branch: slot 8, command 17. These targets fall
  // back on slot 0 for the length, whereas the direct read below can give 0.
  if (n == 5 || n == 14 || n == 16) {
    const ParametresLecture p = ParametresDeCible(n);
    d.LongCodeLecture = LongueurCode(p.emplacement);
    d.CmdLecture = p.commande;
    return;
  }
  d.LongCodeLecture = Element(state::codes().LongDescCB, n);
  d.CmdLecture = 11;
}

void TestCb_Enveloppe::OptionLecteur2_Click() {
  auto& d = state::diagnostics();
  const int n = state::marges().nummarg;
  if (n == 5 || n == 14 || n == 16) {
    // For these targets both options give the same length and command.
    OptionLecteur1_Click();
    return;
  }
  const auto& l = state::codes().LongDescCB;
  // The second reader's length lies nine slots after the first's: feeder 2 uses slot 11. When the
  // first reader's length is 0, slot 0 is used instead.
  d.LongCodeLecture = Element(l, n) == 0 ? l[0] : Element(l, n + 9);
  // The length is sent twice, 0.1 s apart, and the read command becomes 12 only after both sends
  // and their pauses.
  TrameCarte(n, 48, d.LongCodeLecture);
  Pause(0.1);
  TrameCarte(n, 48, d.LongCodeLecture);
  Pause(0.1);
  d.CmdLecture = 12;
}

TestCb_Enveloppe& testCbEnveloppe() { return instance().get(); }

}  // namespace diagnostics
