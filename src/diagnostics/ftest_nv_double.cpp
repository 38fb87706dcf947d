/*
 * Drives up to seven feeders from rows of buttons that start, feed and stop a feeder and teach its
 * optical double detector, through frames written to the cards' port. Loading the form decides
 * which rows appear, and the first activation then closes up the space of hidden ones. A command
 * resets the reply fields in the shared liaison state, sends its frames, then waits for one of
 * those fields to change or for the time to run out. Row buttons are locked or hidden meanwhile,
 * because clicks are still handled during the pauses. Starting a feeder reveals its feed and stop
 * buttons and locks Valider until a stop.
 */
#include "diagnostics/ftest_nv_double.h"

#include "diagnostics/commun.h"
#include "dialogs/boitedial.h"
#include "platform/basic.h"
#include "pockets/attente.h"
#include "pockets/liaison_machine.h"
#include "pockets/trame.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "startup/routines.h"
#include "state/diagnostics.h"
#include "state/dialogue.h"
#include "state/liaison.h"
#include "state/machine.h"
#include "state/marges.h"
#include "state/priorites.h"
#include "state/systeme.h"

namespace diagnostics {

namespace {

startup::EcranFrais<FTest_NV_Double>& instance() {
  static startup::EcranFrais<FTest_NV_Double> e;
  return e;
}

constexpr const char* kPourcents = "%%%%%%%%%%%%%%%%%%%%%%%%%";

// The flip-flop partners of each feeder: (feeder in use, bit, partner).
struct Partenaire {
  int margeur;
  int bit;
  int partenaire;
};
// Each pair is listed from both sides, so either feeder in use can bring in the other; a new pair
// needs two entries. With OptionsBascul at 0x9 and feeder 1 in use, rows 2 and 7 are considered.
constexpr Partenaire kPartenaires[] = {{1, 0x1, 2},  {1, 0x8, 7},  {2, 0x1, 1}, {2, 0x10, 7}, {3, 0x2, 4},
                                       {4, 0x2, 3},  {5, 0x4, 6},  {6, 0x4, 5}, {7, 0x8, 1},  {7, 0x10, 2}};

// Frames are addressed to the feeder's card, not to its number k, so k goes through here before
// each Trame call that names a feeder.
int a(int k) { return pockets::AdresseMargeur(k); }
std::size_t u(int k) { return static_cast<std::size_t>(k); }

}  // namespace

FTest_NV_Double::FTest_NV_Double() : Form("FTest_NV_Double") {
  setClientSize(18855, 10755);
  setBorderStyle(platform::kBorderFixedSingle);
  setControlBox(false);
  setCaption("Tests  double");

  // Row k starts at 240 + 1080 * (k - 1), so row 3 sits at 2400. Slot 0 of the button arrays is
  // not filled here, hence the loops that start at 1.
  for (int k = 1; k <= 7; ++k) {
    const double haut = 240 + 1080.0 * (k - 1);
    auto bouton = [&](const char* nom, double gauche, double largeur) {
      platform::CommandButton& b = add<platform::CommandButton>(nom, k);
      b.move(gauche, haut, largeur, 855);
      b.setVisible(false);
      return &b;
    };
    Command_Teach_Double_Optique[u(k)] = bouton("Command_Teach_Double_Optique", 240, 5595);
    Command_DemarrageMargeur[u(k)] = bouton("Command_DemarrageMargeur", 6000, 4100);
    Command_ArretMargeur[u(k)] = bouton("Command_ArretMargeur", 10320, 4095);
    Command_AlimentationMargeur[u(k)] = bouton("Command_AlimentationMargeur", 14640, 4095);
    Command_Teach_Double_Optique[u(k)]->onClick = [this, k] { Command_Teach_Double_Optique_Click(k); };
    Command_DemarrageMargeur[u(k)]->onClick = [this, k] { Command_DemarrageMargeur_Click(k); };
    Command_ArretMargeur[u(k)]->onClick = [this, k] { Command_ArretMargeur_Click(k); };
    Command_AlimentationMargeur[u(k)]->onClick = [this, k] { Command_AlimentationMargeur_Click(k); };
  }

  BValiderParam.move(6480, 9600, 5640, 900);
  PanneauGIF.move(2520, 8040, 1200, 1200);
  PanneauGIF.setVisible(false);
  PanneauGIF.letStretch(2);
  PanneauGIF.letDelayAnimation(0);
  LabelDefautMarg.move(5760, 7920, 10335, 495);
  LabelDefautMarg.setVisible(false);

  const platform::Font times = platform::makeFont("Times New Roman", 11.25, true);
  FrameTypedouble.move(16440, 7920, 1900, 1695);
  FrameTypedouble.setCaption("Type de double");
  FrameTypedouble.setBackColor(0xFFE4A0);
  FrameTypedouble.setFont(times);
  FrameTypedouble.setVisible(false);
  OptionTypeDoubleNormal.move(120, 360, 1620, 330);
  OptionTypeDoubleNormal.setCaption("Normal");
  OptionTypeDoubleUltrason.move(120, 960, 1620, 510);
  OptionTypeDoubleUltrason.setCaption("UltraSon");
  for (platform::OptionButton* o : {&OptionTypeDoubleNormal, &OptionTypeDoubleUltrason}) {
    o->setBackColor(0xFFE4A0);
    o->setFont(times);
  }
  LineFichier.setEnds(18840, 5160, 18840, 7200);
  LineFichier.setBorderWidth(2);

  onLoad = [this] { Form_Load(); };
  onActivate = [this] { Form_Activate(); };
  BValiderParam.onClick = [this] { BValiderParam_Click(); };
}

void FTest_NV_Double::Form_Load() {
  const auto& s = state::sys();
  auto& d = state::diagnostics();
  BValiderParam.setPicture(startup::ImageBouton("valider.gif"));
  PanneauGIF.LoadAnimatedGIF_Remote(s.CheminAppli + "\\JPG_GIF_PNG\\animes\\ANI_Indicator64.gif");
  PanneauGIF.setVisible(false);
  setCaption(state::TexteIHM(761));
  BValiderParam.setCaption(state::TexteIHM(8));
  PanneauGIF.letAction(0);
  // Rearms the layout work that Form_Activate does once per load.
  d.ActivationTestDouble = 0;

  const auto& m = state::machine();
  const auto& g = state::marges();
  const int bascul = state::priorites().OptionsBascul;
  for (int i = 1; i <= 7; ++i) {
    if (g.ModeMarg[u(i)] < 1) continue;
    if (m.TypeCarteMarg[u(i)] == 1 && (g.DetectDoubleMarg[u(i)] & 1) == 0 && (m.DetecteurOptiqueMarg[u(i)] & 1) != 0)
      MontrerLigne(i);
    // A partner is shown on its card type and optical detector alone: its ModeMarg and
    // DetectDoubleMarg are not looked at, so a feeder not in use can get a row. A row reached
    // twice just receives the same settings again.
    for (const Partenaire& p : kPartenaires) {
      if (p.margeur != i || (bascul & p.bit) == 0) continue;
      if (m.TypeCarteMarg[u(p.partenaire)] == 1 && (m.DetecteurOptiqueMarg[u(p.partenaire)] & 1) != 0)
        MontrerLigne(p.partenaire);
    }
  }
  startup::PeindreFondStandard(*this);
  d.ActivationTestDouble = 0;
  // The machine link is the tests' way to the cards: opened here when it is
  // not open yet.
  pockets::liaisonMachine().ouvrir();
}

void FTest_NV_Double::MontrerLigne(int k) {
  const std::string m = " M" + std::to_string(k);
  struct {
    platform::CommandButton* bouton;
    const char* image;
    int texte;
    bool visible;
  } const boutons[] = {{Command_Teach_Double_Optique[u(k)], "codeB.gif", 760, true},
                       {Command_DemarrageMargeur[u(k)], "marche_MAP.gif", 127, true},
                       {Command_AlimentationMargeur[u(k)], "avancer_MAP.gif", 54, false},
                       {Command_ArretMargeur[u(k)], "arret_MAP.gif", 77, false}};
  // Feed and stop get their picture and caption now but stay hidden until
  // Command_DemarrageMargeur_Click reveals them.
  for (const auto& b : boutons) {
    b.bouton->setPicture(startup::ImageBouton(b.image));
    b.bouton->setCaption(state::TexteIHM(b.texte) + m);
    if (b.visible) b.bouton->setVisible(true);
  }
}

void FTest_NV_Double::Form_Activate() {
  auto& d = state::diagnostics();
  // A second activation would shift the already moved controls again.
  if (d.ActivationTestDouble != 0) return;
  d.ActivationTestDouble = 1;
  auto montree = [this](int k) { return Command_Teach_Double_Optique[u(k)]->visible(); };
  // s is how far the bottom controls rise and the form shrinks, h how far rows 3 to 7 rise. Hidden
  // rows are counted from 7 upwards until a shown one. With rows 1, 2 and 5 shown, s is 1200 and h
  // is 0; with row 1 alone, s is 3000 + 400 = 3400 and h is 600.
  double s = 0, h = 0;
  if (!montree(7)) {
    s = 600;
    if (!montree(6)) {
      s = 1200;
      for (int r = 5; r >= 3 && !montree(r); --r) s += 600;
    }
  }
  // Row 1 is tested only when row 2 is hidden too, so a hidden row 1 above a shown row 2 keeps its
  // space.
  if (!montree(2)) {
    h = 600;
    s += 400;
    if (!montree(1)) {
      h = 1200;
      s += 600;
    }
  }
  if (s > 0) {
    for (platform::Control* c : std::initializer_list<platform::Control*>{&BValiderParam, &PanneauGIF, &LabelDefautMarg})
      c->setTop(c->top() - s);
    setHeight(height() - s);
  }
  for (int k = 3; k <= 7; ++k)
    for (const Ligne* l : {&Command_Teach_Double_Optique, &Command_DemarrageMargeur, &Command_ArretMargeur,
                           &Command_AlimentationMargeur})
      (*l)[u(k)]->setTop((*l)[u(k)]->top() - h);
}

// This click can arrive during the first pause of a teach, which is why that method tests loaded()
// before going on.
void FTest_NV_Double::BValiderParam_Click() {
  auto& d = state::dlg();
  d.FinDialogue = 1;
  d.ValideDialogue = 1;
  d.Annulation = 0;
  unload();
}

void FTest_NV_Double::Boutons(bool actifs) {
  for (int k = 1; k <= 7; ++k)
    for (const Ligne* l : {&Command_Teach_Double_Optique, &Command_DemarrageMargeur, &Command_ArretMargeur,
                           &Command_AlimentationMargeur})
      (*l)[u(k)]->setEnabled(actifs);
}

void FTest_NV_Double::Animation(bool joue) {
  PanneauGIF.letAction(joue ? 1 : 0);
  PanneauGIF.setVisible(joue);
}

// False means either that the values fit no frame or that the port refused the write; the trace
// line tells which.
bool FTest_NV_Double::Trame(int adresse, int commande, const std::vector<int>& donnees) {
  const auto t = pockets::Trame(adresse, commande, donnees);
  if (!t) {
    Trace("Trame non envoyée, valeur hors limites : carte " + std::to_string(adresse) + " commande " +
          std::to_string(commande));
    return false;
  }
  return Trame(*t, pockets::TexteTrame(*t));
}

bool FTest_NV_Double::Trame(const std::string& octets, const std::string& quoi) {
  if (pockets::liaisonMachine().ecrire(pockets::LiaisonMachine::kPortCartes, octets)) return true;
  Trace("Trame non envoyée, port des cartes fermé : " + quoi);
  return false;
}

void FTest_NV_Double::PortNonOuvert() {
  LabelDefautMarg.setCaption(kPortNonOuvert);
  LabelDefautMarg.setVisible(true);
}

// ---- The commands ----------------------------------------------------------------

void FTest_NV_Double::Command_AlimentationMargeur_Click(int k) {
  auto& l = state::liaison();
  Boutons(false);
  LabelDefautMarg.setCaption("");
  LabelDefautMarg.setVisible(false);
  l.ReponseCarte.clear();
  // Reset before the frame goes out: the wait below ends on a non-empty ReponseCarte or a non-zero
  // CRAlimentation, so leftovers would end it at once.
  l.CRDemarrage = l.CRAlimentation = l.CRArret = 0;
  Animation(true);
  const bool envoyee = Trame(a(k), 4, {1});
  if (envoyee) pockets::AttendreQue(3, [&l] { return !l.ReponseCarte.empty() || l.CRAlimentation != 0; });
  if (!l.ReponseCarte.empty()) {
    LabelDefautMarg.setCaption(l.ReponseCarte);
    LabelDefautMarg.setVisible(true);
  }
  Animation(false);
  if (!envoyee) PortNonOuvert();
  // Only this row's stop and feed buttons come back; the other row buttons stay locked until the
  // feeder is stopped.
  Command_ArretMargeur[u(k)]->setEnabled(true);
  Command_AlimentationMargeur[u(k)]->setEnabled(true);
}

void FTest_NV_Double::Command_ArretMargeur_Click(int k) {
  auto& l = state::liaison();
  for (int r = 1; r <= 7; ++r) {
    Command_DemarrageMargeur[u(r)]->setEnabled(false);
    Command_Teach_Double_Optique[u(r)]->setEnabled(false);
    Command_AlimentationMargeur[u(r)]->setVisible(false);
    Command_ArretMargeur[u(r)]->setVisible(false);
  }
  l.CRDemarrage = l.CRAlimentation = l.CRArret = 0;
  l.ReponseCarte.clear();
  LabelDefautMarg.setCaption("");
  LabelDefautMarg.setVisible(false);
  bool envoyee = Trame(a(k), 8);
  Pause(0.3);
  // Trame stands left of && so that the second stop frame is sent even when the first failed;
  // envoyee stays true only if both went out.
  envoyee = Trame(a(k), 8) && envoyee;
  if (envoyee) pockets::AttendreQue(1, [&l] { return l.CRArret != 0; });
  LabelDefautMarg.setCaption("");
  LabelDefautMarg.setVisible(false);
  l.ReponseCarte.clear();
  if (!envoyee) PortNonOuvert();
  for (int r = 1; r <= 7; ++r) {
    Command_DemarrageMargeur[u(r)]->setEnabled(true);
    Command_Teach_Double_Optique[u(r)]->setEnabled(true);
  }
  // Lifts the lock set when the feeder was started.
  BValiderParam.setEnabled(true);
}

// Sends up to three commands in order: 49 (twice) when the normal double type is chosen on a
// feeder whose DetecteurMarg4096 is 4096, then 9, then 1. Valider is disabled throughout and stays
// so until a stop, so the form is not left through it with a feeder started.
void FTest_NV_Double::Command_DemarrageMargeur_Click(int k) {
  auto& l = state::liaison();
  LabelDefautMarg.setCaption("");
  LabelDefautMarg.setVisible(false);
  Boutons(false);
  Animation(true);
  BValiderParam.setEnabled(false);
  bool envoyee = true;
  if (state::machine().DetecteurMarg4096[u(k)] == 4096 && FrameTypedouble.visible() &&
      OptionTypeDoubleNormal.value()) {
    envoyee = Trame(a(k), 49);
    Pause(0.1);
    envoyee = Trame(a(k), 49) && envoyee;
    Pause(0.1);
  }
  l.CRDemarrage = l.CRAlimentation = l.CRArret = 0;
  l.ReponseCarte.clear();
  envoyee = Trame(a(k), 9, {1, 1}) && envoyee;
  Pause(0.3);
  const bool derniere = Trame(a(k), 1);
  // Only the last frame decides whether to wait for a reply; a failure of an earlier one still
  // brings up the port message.
  if (derniere) pockets::AttendreQue(3, [&l] { return !l.ReponseCarte.empty() || l.CRDemarrage != 0; });
  Animation(false);
  if (!l.ReponseCarte.empty()) {
    LabelDefautMarg.setCaption(l.ReponseCarte);
    LabelDefautMarg.setVisible(true);
  }
  if (!envoyee || !derniere) PortNonOuvert();
  Trace(std::string(kPourcents) + " Démarrage margeur M" + platform::Str(k) + " / CR30 " + platform::Str(l.CR30));
  // Shown whatever the outcome, so a stop can be sent even when the start brought no reply.
  Command_ArretMargeur[u(k)]->setEnabled(true);
  Command_ArretMargeur[u(k)]->setVisible(true);
  Command_AlimentationMargeur[u(k)]->setEnabled(true);
  Command_AlimentationMargeur[u(k)]->setVisible(true);
}

// Works in two phases. Command 81 goes out first, with only this row's teach and start buttons
// locked for half a second; the user is then asked to confirm, and only an answer of 1 locks the
// screen, sends the parameter block and launches the teach.
void FTest_NV_Double::Command_Teach_Double_Optique_Click(int k) {
  auto& l = state::liaison();
  auto& d = state::dlg();
  const int posManu = state::machine().PosManu[u(k)];
  // The parameters as they stand now; none goes out when one of them has no
  // two-byte form.
  const auto bloc = pockets::BlocParametres(a(k), a(k), 18);

  l.ReponseCarte2.clear();
  Command_Teach_Double_Optique[u(k)]->setEnabled(false);
  Command_DemarrageMargeur[u(k)]->setEnabled(false);
  Trame(a(k), 81);
  Pause(0.5);
  Command_Teach_Double_Optique[u(k)]->setEnabled(true);
  Command_DemarrageMargeur[u(k)]->setEnabled(true);
  if (!loaded()) return;  // left through Valider meanwhile

  // No question is asked here: the failure is reported directly. The screen is locked first
  // because Resultat unlocks it once its box has been answered.
  if (!bloc) {
    Trace("Trame non envoyée, valeur hors limites : paramètres 0 à 17 de la carte " + std::to_string(a(k)));
    Animation(true);
    Boutons(false);
    BValiderParam.setEnabled(false);
    Resultat(false);
    return;
  }

  std::string question = "\r" + state::TexteIHM(753) + " " + platform::Str(k);
  if (posManu == 1)
    question += "\r\r\r" + state::TexteIHM(640);
  else
    question += "\r\r" + state::TexteIHM(754) + "\r\r" + state::TexteIHM(755);
  d.TexteClignotant.clear();
  if (dialogs::boiteDial().loaded()) dialogs::boiteDial().unload();
  // Nothing is locked yet at this point, so a refusal can return without restoring anything.
  if (dialogs::DemanderBoite(55, question) != 1) return;

  Animation(true);
  Boutons(false);
  BValiderParam.setEnabled(false);
  // Cleared before the teach command, since the wait below ends as soon as CR30 is non-zero.
  l.CR30 = 0;
  Trace(std::string(kPourcents) + " Demande de paramétrage double manuel M" + platform::Str(k) + " / CR30 " +
        platform::Str(l.CR30) + " /  PosManu " + platform::Str(posManu));
  Trame(*bloc, "paramètres de la carte " + std::to_string(a(k)));
  Pause(0.5);
  // A PosManu of 1 selects command 31, other values command 30. If the frame is not sent there is
  // no wait, and CR30 at 0 leads to the failure text.
  if (Trame(a(k), posManu == 1 ? 31 : 30)) pockets::AttendreQue(5, [&l] { return l.CR30 != 0; });
  Trace(std::string(kPourcents) + " Fin Demande de paramétrage double manuel M" + platform::Str(k) + " / CR30 " +
        platform::Str(l.CR30));
  // Only a CR30 of exactly 1 counts as learnt; a wait that runs out leaves 0 and reports failure
  // like other codes.
  Resultat(l.CR30 == 1);
}

// Closes a box that is still open before asking its own, then unlocks the row buttons and Valider
// and stops the animation, undoing what the teach set up.
void FTest_NV_Double::Resultat(bool appris) {
  std::string texte = "\r" + state::TexteIHM(appris ? 759 : 758) + "\r\r" + state::TexteIHM(757);
  if (dialogs::boiteDial().loaded()) dialogs::boiteDial().unload();
  dialogs::DemanderBoite(6, texte);
  Boutons(true);
  BValiderParam.setEnabled(true);
  Animation(false);
}

FTest_NV_Double& fTestNVDouble() { return instance().get(); }

}  // namespace diagnostics
