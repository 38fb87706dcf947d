/*
 * Starts and stops a cutter, or the paper path of M1 or M2, by writing short command frames to one
 * card. Loading the form settles the card address and whether there is a card at all; the button
 * handlers then send their commands in a fixed order with a pause between, and swap the visible
 * buttons. The visibility of Arret_decoupeuse doubles as the running state: the activity bar loops
 * inside the start click for as long as that button shows, so hiding it is what ends the loop.
 * Leaving the panel sends the stop command before unloading.
 */
#include "franking/inmassi.h"

#include <cstdint>

#include "platform/basic.h"
#include "platform/runtime.h"
#include "platform/variables.h"
#include "pockets/liaison_machine.h"
#include "pockets/trame.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "startup/routines.h"
#include "state/affranchissement.h"
#include "state/machine.h"
#include "state/systeme.h"

namespace franking {

namespace {

startup::EcranFrais<InMassi>& instance() {
  static startup::EcranFrais<InMassi> e;
  return e;
}

const std::string& ui(int n) { return state::TexteIHM(n); }

// Writes only when the trace level is exactly 16; a higher level does not include these messages.
void Debug(const std::string& texte) {
  if (state::sys().NiveauTrace == 16) startup::EcrireJournal(texte, 0);
}

constexpr double kPause = 0.3;
constexpr std::int64_t kPasBarreMs = 500;
// Left edge of each bar block. The gaps are uneven (225, then 210), hence a table; it needs one
// entry per element of Evolu.
constexpr double kGauchesEvolu[21] = {2760, 2985, 3195, 3405, 3615, 3825, 4035, 4245, 4455, 4680, 4905,
                                      5130, 5355, 5580, 5805, 6030, 6255, 6465, 6675, 6885, 7080};

}  // namespace

InMassi::InMassi() : Form("InMassi") {
  setClientSize(9945, 5790);
  setBorderStyle(platform::kBorderFixedDialog);
  setControlBox(false);
  setShowInTaskbar(false);
  setCaption("Découpeuse");

  Marche_Decoupeuse.move(3000, 840, 3870, 720);
  // Same place as Marche_Decoupeuse: the two replace each other, so only one of them should be
  // visible at a time.
  Arret_decoupeuse.move(3000, 840, 3915, 720);
  Arrettemporaire_Decoupeuse.move(360, 1800, 3915, 720);
  Red_decoupeuse.move(5640, 1800, 3915, 720);
  Sortir_Form.move(3000, 4440, 3915, 780);
  for (platform::CommandButton* b : {&Marche_Decoupeuse, &Arret_decoupeuse, &Arrettemporaire_Decoupeuse, &Red_decoupeuse,
                                     &Sortir_Form})
    b->setFont(platform::makeFont("MS Sans Serif", 12, true));
  for (platform::CommandButton* b : {&Arret_decoupeuse, &Arrettemporaire_Decoupeuse, &Red_decoupeuse}) b->setVisible(false);
  TxtDefIns.move(1320, 2520, 7335, 390);
  TxtDefIns.setBorderStyle(1);
  TxtDefIns.setBackColor(platform::rgb(185, 248, 255));
  TxtDefIns.setVisible(false);
  Label3.move(2640, 3240, 4695, 495);
  Label3.setBorderStyle(1);
  Label3.setTransparent(true);
  // The blocks are created here, not in the header, so Evolu holds null pointers until this loop
  // has run.
  for (std::size_t i = 0; i < Evolu.size(); ++i) {
    Evolu[i] = &add<platform::Label>("Evolu", static_cast<int>(i));
    Evolu[i]->move(kGauchesEvolu[i], 3360, 150, 240);
    Evolu[i]->setBackColor(0xFF0000);
    Evolu[i]->setVisible(false);
  }

  onLoad = [this] { Form_Load(); };
  Marche_Decoupeuse.onClick = [this] { Marche_Click(); };
  Arret_decoupeuse.onClick = [this] { Arret_Click(); };
  Arrettemporaire_Decoupeuse.onClick = [this] { ArretTemporaire_Click(); };
  Red_decoupeuse.onClick = [this] { Reprise_Click(); };
  Sortir_Form.onClick = [this] { Sortir_Click(); };
}

void InMassi::variablesPubliques(platform::Variables& v) { v("ad", ad); }

void InMassi::Form_Load() {
  // 1. and 2. Pictures and captions.
  Arrettemporaire_Decoupeuse.setPicture(startup::ImageBouton("play.gif"));
  Arret_decoupeuse.setPicture(startup::ImageBouton("stop.gif"));
  Marche_Decoupeuse.setPicture(startup::ImageBouton("start.gif"));
  Red_decoupeuse.setPicture(startup::ImageBouton("start2.gif"));
  const std::optional<int>& margeur = state::affr().MargeurDecoupeuse;
  // Without a feeder the captions simply end without a number.
  const std::string numero = margeur ? platform::Str(*margeur) : "";
  Sortir_Form.setCaption(ui(8));
  Arrettemporaire_Decoupeuse.setCaption(ui(207) + numero);
  Arret_decoupeuse.setCaption(ui(208) + numero);
  Marche_Decoupeuse.setCaption(ui(209) + numero);
  Red_decoupeuse.setCaption(ui(128) + " M " + numero);
  // 3. and 4.
  startup::PeindreFondStandard(*this);
  TxtDefIns.setCaption("");
  Marche_Decoupeuse.setVisible(true);
  Arret_decoupeuse.setVisible(false);
  Arrettemporaire_Decoupeuse.setVisible(false);
  TxtDefIns.setCaption("");
  // 5. The feeder's card: feeder n is the card of feeder n (n up to 4, n + 4
  // above), as every card frame addresses it.
  const int n = margeur.value_or(0);
  // A missing feeder becomes 0, which fails this test and turns EnvoyerCarte into a logged no-op.
  carte_ = n >= 1 && n <= 7;
  ad = carte_ ? pockets::AdresseMargeur(n) : n;
  setCaption(ui(176) + "    M" + numero);
  // 6. The paper-path control of M1 or M2.
  const auto& options = state::machine().OptionMarg;
  // The paper path takes over the panel whatever the feeder, replacing the address found above. M1
  // is tested first, so if both options are 2 the panel drives card 1.
  if (options[1] == 2) {
    ad = 1;
  } else if (options[2] == 2) {
    ad = 2;
  } else {
    return;
  }
  // Needed because the feeder may have been absent or out of range, which would have left the
  // panel mute.
  carte_ = true;
  setCaption("Contrôle Cheminement Papier");
  Marche_Decoupeuse.setCaption("Démarrage");
  Arret_decoupeuse.setCaption("Arrêt");
  Arret_decoupeuse.setLeft(1920);
  Arrettemporaire_Decoupeuse.setVisible(false);
  Red_decoupeuse.setVisible(false);
}

// Only the sending is guarded: the handlers still swap their buttons when there is no card.
void InMassi::EnvoyerCarte(int commande) {
  if (!carte_) {
    Debug("Découpeuse : pas de margeur 1 à 7 (MargeurDecoupeuse), commande " + std::to_string(commande) +
          " non envoyée");
    return;
  }
  Envoyer(ad, commande);
}

// Does not look at carte_, which lets Sortir_Click reach cards other than the panel's. A frame
// that cannot be built is logged and dropped.
void InMassi::Envoyer(int adresse, int commande) {
  const auto trame = pockets::Trame(adresse, commande);
  if (!trame) {
    Debug("Découpeuse : trame [" + std::to_string(adresse) + ", " + std::to_string(commande) + ", 0] impossible");
    return;
  }
  // Without the machine link's card port the frame is skipped.
  pockets::liaisonMachine().ecrire(pockets::LiaisonMachine::kPortCartesDecoupeuse, *trame);
}

void InMassi::Marche_Click() {
  TxtDefIns.setCaption("");
  EnvoyerCarte(76);
  EnvoyerCarte(76);
  startup::Attente(kPause);
  EnvoyerCarte(74);
  EnvoyerCarte(74);
  // The buttons must be swapped before the bar starts: BarreActivite tests that Arret_decoupeuse
  // is visible and would otherwise return at once.
  Marche_Decoupeuse.setVisible(false);
  Arret_decoupeuse.setVisible(true);
  Arrettemporaire_Decoupeuse.setVisible(false);
  // Does not return until the stop button is hidden or the form is unloaded, so code placed after
  // it would run only then.
  BarreActivite();
}

void InMassi::BarreActivite() {
  // One more block every half second while the cutter runs; after the last
  // one the bar empties and starts again.
  auto& rt = platform::rt();
  std::int64_t t = rt.clock().steadyMs();
  std::size_t i = 0;
  // Both tests are needed: Arret_Click hides the button, but Sortir_Click leaves it visible and
  // only unloads the form.
  auto marche = [this] { return Arret_decoupeuse.visible() && loaded(); };
  while (marche()) {
    // One millisecond past the step, because the test below needs strictly more than 500: from t =
    // 1000 it waits until 1501, and 501 passes.
    rt.runUntil(t + kPasBarreMs + 1);
    // Stop or exit may have been clicked during the wait; without this second test a block would
    // light up on a bar already emptied.
    if (!marche()) break;
    if (rt.clock().steadyMs() - t <= kPasBarreMs) continue;
    Evolu[i]->setVisible(true);
    platform::DoEvents();
    // Evolu has indexes 0 to 20, so 21 wraps to 0 before it can be used.
    if (++i > 20) {
      i = 0;
      ViderBarre();
    }
    // The next half second counts from the end of the drawing, so a slow pass delays the bar
    // instead of causing a burst of steps.
    t = rt.clock().steadyMs();
  }
}

void InMassi::ViderBarre() {
  for (platform::Label* bloc : Evolu) {
    bloc->setVisible(false);
    platform::DoEvents();
  }
}

// While the bar moves, this click is handled inside BarreActivite's wait; hiding Arret_decoupeuse
// makes that loop end once control returns to it.
void InMassi::Arret_Click() {
  EnvoyerCarte(75);
  startup::Attente(kPause);
  EnvoyerCarte(8);
  Marche_Decoupeuse.setVisible(true);
  Arret_decoupeuse.setVisible(false);
  Arrettemporaire_Decoupeuse.setVisible(false);
  Red_decoupeuse.setVisible(false);
  TxtDefIns.setCaption("");
  TxtDefIns.setVisible(false);
  ViderBarre();
}

void InMassi::ArretTemporaire_Click() {
  EnvoyerCarte(75);
  startup::Attente(kPause);
  EnvoyerCarte(7);
  Red_decoupeuse.setVisible(true);
  Arrettemporaire_Decoupeuse.setVisible(false);
}

// BarreActivite is not started again: the temporary stop leaves Arret_decoupeuse visible, so the
// loop of the start click is still going.
void InMassi::Reprise_Click() {
  EnvoyerCarte(6);
  startup::Attente(kPause);
  EnvoyerCarte(74);
  TxtDefIns.setCaption("");
  Marche_Decoupeuse.setVisible(false);
  Arret_decoupeuse.setVisible(true);
  Arrettemporaire_Decoupeuse.setVisible(true);
  Red_decoupeuse.setVisible(false);
}

void InMassi::Sortir_Click() {
  // The feeder's card, then the cards of M1 and M2 whatever the feeder.
  EnvoyerCarte(8);
  // Sent through Envoyer so that both cards get the command even when the panel has no card. With
  // the paper path of M1, card 1 receives it twice.
  Envoyer(1, 8);
  Envoyer(2, 8);
  unload();
}

InMassi& inMassi() { return instance().get(); }

}  // namespace franking
