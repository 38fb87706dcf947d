/*
 * Runs the two screens, one for the normal line and one for the C4 line, that edit a stop setting
 * packed into a single float: a count in the low 16 bits and flags above it. Loading unpacks the
 * count into a locked box, the arrow pictures change it there, and validation packs it again with
 * the flags into the shared franking state. The common class holds the layout and this flow, while
 * the normal screen adds marking and a kept copy through virtual hooks. The word is written only
 * on validation, so cancelling leaves it as it was.
 */
#include "franking/arretmachine.h"

#include <cmath>

#include "franking/commun.h"
#include "platform/basic.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "state/affranchissement.h"
#include "state/dialogue.h"
#include "state/machine.h"
#include "state/systeme.h"

namespace franking {

namespace {

const std::string& ui(int n) { return state::TexteIHM(n); }

// Bits 16, 17 and 18, just above the count, so the parts combine with OR without touching each
// other. A full word is at most 0x7FFFF, below 2^24, so a float holds it exactly; a flag at bit 24
// or above would start to cost low bits of the count.
constexpr long kArret = 0x10000, kSansRejet = 0x20000, kMarquage = 0x40000;

// The integer value of a stop word (0 when it holds none).
long MotEntier(float mot) {
  const double v = std::nearbyint(static_cast<double>(mot));
  // Converting a NaN or an out-of-range double to an integer is undefined in C++, so such words
  // are turned into 0 first, which reads as no count and no flags.
  if (!std::isfinite(v) || v < -2147483648.0 || v > 2147483647.0) return 0;
  return static_cast<long>(v);
}

}  // namespace

// The mask drops the flags: 65786 is 65536 + 250 and gives 250.
int CompteMotArret(float mot) { return static_cast<int>(MotEntier(mot) & 0xFFFF); }

// The handlers set here call virtual methods, but only when an event arrives after construction,
// so a click on Yes or No reaches the derived screen's override.
EcranArret::EcranArret(const std::string& nom, bool c4) : Form(nom), c4_(c4) {
  setClientSize(7530, c4 ? 5595 : 5835);
  setBorderStyle(platform::kBorderFixedSingle);
  setControlBox(false);
  setCaption("Arrêt Machine");
  TabControlPage.move(0, 0, scaleWidth(), scaleHeight());

  const double decalage = c4 ? -495 : 0;  // the C4 screen has no stop-or-marking row
  const double milieu = c4 ? 3240 : 3360;
  Lect_Tab.move(225, 135, c4 ? 7080 : 7035, c4 ? 2190 : 2100);
  Lect_Tab.setCaption("Stop Machine");
  OuiLect.move(135, 315, 3000, 495);
  NonLect.move(milieu, 315, 3000, 495);
  Frame1.move(45, 900, 6960, c4 ? 1230 : 1110);
  OptionOuiRejet.move(135, 180, 3000, 495);
  OptionNonRejet.move(milieu, 180, 3000, 495);
  TextNbrMaxTS.move(135, 3915 + decalage, 3900, 375);
  TextNbrMaxTS.setTransparent(true);
  ListNbrMaxTs.move(c4 ? 4320 : 4200, 3900 + decalage, c4 ? 1020 : 975, 420);
  ListNbrMaxTs.setLocked(true);
  ListNbrMaxTs.setAlignment(platform::kAlignCenter);
  ListNbrMaxTs.setFont(platform::makeFont("Times New Roman", 15.75, true));
  const double gauche = c4 ? 5655 : 5490, droite = c4 ? 6555 : 6390;
  Image3.move(gauche, 3570 + decalage, 615, 375);
  Image4.move(droite, 3570 + decalage, 615, 375);
  Image2.move(gauche, 4260 + decalage, 615, 375);
  Image1.move(droite, 4260 + decalage, 615, 375);
  const double basBoutons = c4 ? 4740 : 4995;
  NbrMaxTSValider.move(240, basBoutons, 2300, 720);
  NbrMaxTSAnnuler.move(4960, basBoutons, 2300, 720);
  // The count row starts hidden because the screen opens on No; MontrerCompte shows it once Yes is
  // clicked.
  for (platform::Control* c : {static_cast<platform::Control*>(&TextNbrMaxTS), static_cast<platform::Control*>(&ListNbrMaxTs),
                               static_cast<platform::Control*>(&Image1), static_cast<platform::Control*>(&Image2),
                               static_cast<platform::Control*>(&Image3), static_cast<platform::Control*>(&Image4)})
    c->setVisible(false);

  onLoad = [this] { Form_Load(); };
  OuiLect.onClick = [this] { OuiLect_Click(); };
  NonLect.onClick = [this] { NonLect_Click(); };
  // The upper pair of pictures moves the count by 1 and the lower pair by 100. Pas tells the
  // buttons apart by these exact values, so a new step size needs its own case there.
  Image3.onClick = [this] { Pas(-1); };
  Image4.onClick = [this] { Pas(1); };
  Image2.onMouseUp = [this](int, int, double, double) { Pas(-100); };
  Image1.onMouseUp = [this](int, int, double, double) { Pas(100); };
  NbrMaxTSValider.onClick = [this] { Valider_Click(); };
  NbrMaxTSAnnuler.onClick = [this] {
    auto& d = state::dlg();
    d.ReponseChoix = 5;
    d.AnnulDialogue = 1;
    d.FinDialogue = 1;
    unload();
  };
}

// Returns a reference into the shared state, so assigning to Mot() in Valider_Click changes the
// job's word directly.
float& EcranArret::Mot() const { return c4_ ? state::affr().MotArretC4 : state::affr().MotArret; }

void EcranArret::Form_Load() {
  // 1. Pictures and captions.
  startup::ChargerBoutonsStandard(&NbrMaxTSValider, &NbrMaxTSAnnuler, nullptr);
  Image3.setPicture(startup::ImageBouton("MOINS.gif"));
  Image4.setPicture(startup::ImageBouton("PLUS.gif"));
  Image2.setPicture(startup::ImageBouton("MOINS12.gif"));
  Image1.setPicture(startup::ImageBouton("PLUS12.gif"));
  TabControlPage.setPicture(ImageRepertoire("defpriom1m2_fond_bleu.jpg"));
  setCaption(ui(c4_ ? 426 : 122));
  OuiLect.setCaption(ui(88));
  NonLect.setCaption(ui(89));
  OptionOuiRejet.setCaption(ui(467));
  OptionNonRejet.setCaption(ui(468));
  TextNbrMaxTS.setCaption(ui(c4_ ? 427 : 123));
  // 2. to 5. The word stays as the job has it; the screen opens on No with
  // its count.
  NonLect.setValue(true);
  ListNbrMaxTs.setText(TexteSimple(CompteMotArret(Mot())));
  // Forced rejection is bit 1 of OptionsRejetArret for the normal line and bit 2 for the C4 line.
  // When it is set, the choice of no rejection is disabled.
  if (state::machine().OptionsRejetArret & BitRejetForce()) {
    OptionOuiRejet.setValue(true);
    OptionNonRejet.setEnabled(false);
  }
}

void EcranArret::MontrerCompte(bool montrer) {
  for (platform::Control* c : {static_cast<platform::Control*>(&TextNbrMaxTS), static_cast<platform::Control*>(&ListNbrMaxTs),
                               static_cast<platform::Control*>(&Image1), static_cast<platform::Control*>(&Image2),
                               static_cast<platform::Control*>(&Image3), static_cast<platform::Control*>(&Image4),
                               static_cast<platform::Control*>(&OptionOuiRejet),
                               static_cast<platform::Control*>(&OptionNonRejet), static_cast<platform::Control*>(&Frame1)})
    c->setVisible(montrer);
}

// The rejection choice left here has no effect on the stored word, since Valider_Click reads it
// only when No is not selected.
void EcranArret::NonLect_Click() {
  MontrerCompte(false);
  OptionNonRejet.setValue(true);
}

void EcranArret::OuiLect_Click() {
  MontrerCompte(true);
  OptionOuiRejet.setValue(true);
  if (state::machine().OptionsRejetArret & BitRejetForce()) {
    OptionOuiRejet.setValue(true);
    OptionNonRejet.setEnabled(false);
  }
}

void EcranArret::Pas(int pas) {
  const long n = static_cast<long>(platform::Val(ListNbrMaxTs.text()));
  long nouveau = n;
  // Steps down end at 2, so 50 less 100 gives 2, while a count already at 0 or 1 stays as it is.
  // Steps up end at 60000, which keeps the count inside its 16 bits and clear of the flags.
  if (pas < 0 && n >= 2) nouveau = std::max(n + pas, 2L);
  if (pas == 1 && n < 60000) nouveau = std::min(n + 1, 60000L);
  if (pas == 100) nouveau = std::min(n + 100, 60000L);
  ListNbrMaxTs.setText(TexteSimple(nouveau));
}

void EcranArret::Valider_Click() {
  auto& d = state::dlg();
  d.FinDialogue = 1;
  d.ValideDialogue = 1;
  const long n = static_cast<long>(platform::Val(ListNbrMaxTs.text()));
  // With No selected the word is the bare count, so the number is kept for the next opening
  // although no stop is requested.
  long mot = n;
  if (!NonLect.value()) {
    // A stop after 250 documents without rejection gives 250 + 65536 + 131072 = 196858; marking
    // adds 262144 more.
    mot = n | kArret;
    if (OptionNonRejet.value()) mot |= kSansRejet;
    mot |= BitMarquage();
  }
  Mot() = static_cast<float>(mot);
  // Must follow the assignment to Mot(), because the normal screen's override copies the word just
  // stored.
  GarderCopie();
  unload();
}

ArretMachine::ArretMachine() : EcranArret("ArretMachine", false) {
  FrameMarquageArret.move(225, 2340, 7035, 990);
  FrameMarquageArret.setVisible(false);
  OptionArret.move(135, 180, 3000, 495);
  OptionMarquage.move(3360, 180, 3000, 495);
  // Choosing marking also selects no rejection, so the two choices are stored together.
  OptionMarquage.onClick = [this] { OptionNonRejet.setValue(true); };
  // Form_Load is private to the base class, so its handler is saved and called from the new one.
  // Without that call the count, the pictures and the other captions would not be loaded.
  const auto chargement = onLoad;
  onLoad = [this, chargement] {
    OptionArret.setCaption(ui(122));
    OptionMarquage.setCaption(ui(240));
    chargement();
  };
}

void ArretMachine::NonLect_Click() {
  EcranArret::NonLect_Click();
  FrameMarquageArret.setVisible(false);
  OptionArret.setValue(true);
}

void ArretMachine::OuiLect_Click() {
  EcranArret::OuiLect_Click();
  // The earlier choices come from the kept copy, not from MotArret, so whatever writes
  // SauvMotArret decides what Yes preselects.
  const long copie = MotEntier(state::affr().SauvMotArret);
  // The marking frame appears only when this option is exactly 8; with other values the marking
  // bit of the copy is not looked at.
  if (state::sys().OptionMarquageArret == 8) {
    FrameMarquageArret.setVisible(true);
    OptionArret.setValue(true);
    if (copie & kMarquage) OptionMarquage.setValue(true);
  }
  OptionOuiRejet.setValue(true);
  if (copie & kSansRejet) OptionNonRejet.setValue(true);
}

// Called by Valider_Click only for a stop, so a word without a stop does not carry the marking
// bit.
long ArretMachine::BitMarquage() const { return OptionMarquage.value() ? kMarquage : 0; }

void ArretMachine::GarderCopie() { state::affr().SauvMotArret = state::affr().MotArret; }

// Keeps the base hooks as they are: no marking bit and no copy of the word.
ArretMachineC4::ArretMachineC4() : EcranArret("ArretMachineC4", true) {}

namespace {
// The static inside the function is built on the first call, not at program start, and then serves
// all later calls.
startup::EcranFrais<ArretMachine>& instanceNormale() {
  static startup::EcranFrais<ArretMachine> e;
  return e;
}
startup::EcranFrais<ArretMachineC4>& instanceC4() {
  static startup::EcranFrais<ArretMachineC4> e;
  return e;
}
}  // namespace

ArretMachine& arretMachine() { return instanceNormale().get(); }
ArretMachineC4& arretMachineC4() { return instanceC4().get(); }

}  // namespace franking
