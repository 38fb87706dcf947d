/*
 * Runs two modal-style dialogs that edit the envelope weight and the deviation weights and codes
 * kept in state::affr(), one for the ordinary envelope and one for C4. Both build on
 * EcranDeviation, which holds the common look, the Annuler button, the load steps and the envelope
 * check. On load the stored values are copied into the boxes, and the minus and plus pictures then
 * change box text alone. Valider_Click checks the envelope weight before it writes anything back
 * and unloads. Which rows appear depends on the machine's deviation count and on whether a
 * feeder's code description holds "DV".
 */
#include "franking/commun.h"
#include "franking/deviations.h"
#include "franking/poids.h"
#include "platform/basic.h"
#include "platform/runtime.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "startup/routines.h"
#include "state/affranchissement.h"
#include "state/codes.h"
#include "state/dialogue.h"
#include "state/machine.h"
#include "state/marges.h"
#include "state/systeme.h"

namespace franking {

namespace {

const std::string& ui(int n) { return state::TexteIHM(n); }

// The holder is a function-local static, built at the first call, so it does not depend on the
// initialisation order of globals in other sources.
startup::EcranFrais<DefDeviation>& instance() {
  static startup::EcranFrais<DefDeviation> e;
  return e;
}
startup::EcranFrais<DefDeviationC4>& instanceC4() {
  static startup::EcranFrais<DefDeviationC4> e;
  return e;
}

// n must not be negative: the cast to size_t would turn it into an enormous length.
std::string blancs(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// A value box with its place, and its minus and plus pictures beside it.
void PlacerLigne(const LigneDeviation& l, double gaucheBoite, double hautBoite, double hautImages, double gaucheMoins,
                 double gauchePlus) {
  l.boite->move(gaucheBoite, hautBoite, 800, 435);
  l.boite->setAlignment(platform::kAlignCenter);
  l.boite->setFont(platform::makeFont("Times New Roman", 15.75));
  // Stretching makes the picture take the 615 by 375 size given below instead of its own.
  for (platform::Image* i : {l.moins, l.plus}) i->setStretch(true);
  l.moins->move(gaucheMoins, hautImages, 615, 375);
  l.plus->move(gauchePlus, hautImages, 615, 375);
}

// A row of whole numbers stepped by one between its guards.
void Pas(const LigneDeviation& l, int minimum, int garde) {
  // The row is captured by value because the handler outlives this call; the copied pointers still
  // reach the same controls. The last argument is the limit on the side of the step, the lower one
  // for -1 and the upper one for +1.
  l.moins->onMouseUp = [l, minimum](int, int, double, double) { PasEntier(*l.boite, -1, minimum); };
  l.plus->onMouseUp = [l, garde](int, int, double, double) { PasEntier(*l.boite, 1, garde); };
}

void ChargerImages(const LigneDeviation& l) {
  l.moins->setPicture(startup::ImageBouton("MOINS.gif"));
  l.plus->setPicture(startup::ImageBouton("PLUS.gif"));
}

// An integer box's value, an exact half to the even number; false when it
// holds no number (the stored value then stays).
bool LireEntierBoite(const platform::TextBox& boite, int& v) {
  double d = 0;
  // 32767 is the top of a signed 16-bit integer. v is written only after both tests pass, so
  // callers can hand in a state field directly and keep its old value on failure.
  if (!ArrondirTexte(boite.text(), 0, d) || d > 32767) return false;
  v = static_cast<int>(d);
  return true;
}

void SelectionnerDebut(platform::TextBox& boite) {
  boite.setSelStart(0);
}

}  // namespace

// Shows or hides a whole row at once: its captions, its box and both pictures. The casts give the
// braced list one element type, which the loop needs. The pointers are used unchecked, so a row
// must be complete before this is called.
void LigneDeviation::montrer(bool v) const {
  for (platform::Label* l : legendes) l->setVisible(v);
  for (platform::Control* c : {static_cast<platform::Control*>(boite), static_cast<platform::Control*>(moins),
                               static_cast<platform::Control*>(plus)})
    c->setVisible(v);
}

// Looks through feeders 1 to dernierMargeur for a "DV" entry in their code description. It only
// ever raises DevParCode to 1, so the caller has to clear it first, as Ouvrir does.
void ChercherDeviationParCode(int dernierMargeur) {
  const auto& mg = state::marges();
  const auto& m = state::machine();
  auto& c = state::codes();
  for (int i = 1; i <= dernierMargeur; ++i) {
    const auto n = static_cast<std::size_t>(i);
    // Feeders count when their mode is 3 or 5 and their type is not 0.
    if ((mg.ModeMarg[n] != 3 && mg.ModeMarg[n] != 5) || m.TypeMarg[n] == 0) continue;
    // The shared LongSaisieCB is overwritten on the way: after the loop it holds the length of the
    // last feeder that passed the test above.
    c.LongSaisieCB = c.LongDescCB[n];
    const int longueur = std::min(c.LongSaisieCB, 55);
    // A zero length must stop here, since longueur - 1 would become a huge unsigned bound in the
    // search loop below.
    if (longueur <= 0) continue;
    std::string code;
    // Description positions count from 1, while the string built from them counts from 0.
    for (int p = 1; p <= longueur; ++p) code += c.DescCB[n][static_cast<std::size_t>(p)];
    // "DV" is looked for at every third offset: a longueur of 4 tries 0, 3, 6 and 9, and a "DV" at
    // offset 1 is not a match. The size test matters because compare throws when its start lies
    // beyond the end of the string.
    for (std::size_t debut = 0; debut <= 3 * static_cast<std::size_t>(longueur - 1); debut += 3)
      if (debut < code.size() && code.compare(debut, 2, "DV") == 0) state::affr().DevParCode = 1;
  }
}

// Sets what both dialogs share, leaving positions to the derived constructors. With no control
// box, the user leaves through Valider or Annuler. The first code box is locked, so its value
// changes through the pictures and not by typing.
EcranDeviation::EcranDeviation(const std::string& nom, double largeur, double hauteur) : Form(nom) {
  setClientSize(largeur, hauteur);
  setBorderStyle(platform::kBorderFixedDialog);
  setControlBox(false);
  setShowInTaskbar(false);
  setBackColor(0xC0C0C0);
  setCaption("Définition des déviations");
  PoidsEnvVide.setMaxLength(4);
  ListCodeDev1.setLocked(true);
  PreparerBoitePoids(PoidsEnvVide);
  // Annuler copies no box into state; it raises Annulation before unloading so that the flag is
  // already set when the dialog goes away.
  DefDevAnnuler.onClick = [this] {
    state::dlg().Annulation = 1;
    unload();
  };
}

// Must be called from the body of the derived constructor: the labels declared by the derived
// class do not exist yet while the base constructor runs, and would be missed by the walk over
// allControls().
void EcranDeviation::Terminer(std::initializer_list<const LigneDeviation*> lignes) {
  for (platform::Control* c : allControls())
    if (c->kind() == platform::Kind::Label) static_cast<platform::Label*>(c)->setTransparent(true);
  // The rows given here start hidden and Form_Load shows those that apply. The envelope row is not
  // passed in, so it stays visible.
  for (const LigneDeviation* l : lignes) l->montrer(false);
}

// The load steps common to both dialogs. dernierMargeur bounds the search for deviation codes, 7
// for the ordinary dialog and 2 for C4.
void EcranDeviation::Ouvrir(std::initializer_list<const LigneDeviation*> lignes, int dernierMargeur, float poids) {
  startup::ChargerBoutonsStandard(&DefDevValider, &DefDevAnnuler, nullptr);
  ChargerImages(enveloppe_);
  for (const LigneDeviation* l : lignes) ChargerImages(*l);
  startup::PeindreFondStandard(*this);
  // Cleared before the search, which can set the flag but not reset it; otherwise a "DV" found at
  // an earlier opening would linger.
  state::affr().DevParCode = 0;
  ChercherDeviationParCode(dernierMargeur);
  TxtPoidsEnveloppe.setCaption(ui(248));
  Label1.setCaption(ui(65));
  TextPoidsDev1.setCaption(ui(67));
  txtgrammeDev1.setCaption(ui(65));
  textCodeDev1.setCaption(ui(68));
  PoidsEnvVide.setText(TexteRegional(poids, 7));
}

// Closes up the dialog when lower rows are hidden: the form gets shorter and the buttons move up,
// keeping their left positions.
void EcranDeviation::PlacerBoutons(std::initializer_list<platform::CommandButton*> boutons, double hauteur,
                                   double haut) {
  setHeight(hauteur);
  for (platform::CommandButton* b : boutons) b->setTop(haut);
}

// The limit itself is accepted: with 12, a weight of 12 passes. On failure the message appears in
// French and English and the dialog stays open; poids should then not be used.
bool EcranDeviation::ControlerEnveloppe(double limite, const std::string& francais, const std::string& anglais,
                                        double& poids) {
  if (ArrondirBoitePoids(PoidsEnvVide, poids) && poids <= limite) return true;
  const std::string nl = "\r\n";
  platform::MsgBox(nl + nl + francais + nl + nl + anglais + nl + nl, platform::kOkOnly, "");
  return false;
}

DefDeviation::DefDeviation() : EcranDeviation("DefDeviation", 8940, 5700) {
  TxtPoidsEnveloppe.move(45, 135, 3075, 375);
  Label1.move(5835, 180, 1050, 375);
  PlacerLigne(enveloppe_, 4980, 90, 135, 7050, 7860);
  TextDev1.move(45, 1125, 1455, 375);
  TextPoidsDev1.move(1920, 1125, 2895, 375);
  txtgrammeDev1.move(5835, 1170, 1050, 375);
  PlacerLigne(poids1_, 4980, 1080, 1125, 7050, 7860);
  textCodeDev1.move(255, 2070, 4590, 375);
  PlacerLigne(code1_, 4980, 2025, 2070, 7050, 7860);
  TextDev2.move(45, 3150, 1455, 375);
  TextPoidsDev2.move(1920, 3120, 2895, 375);
  txtgrammedev2.move(5835, 3150, 960, 375);
  PlacerLigne(poids2_, 4980, 3060, 3150, 7050, 7860);
  textCodeDev2.move(255, 4095, 4590, 375);
  PlacerLigne(code2_, 4965, 4050, 4095, 7050, 7860);
  DefDevValider.move(120, 4830, 2300, 720);
  DefDevAnnuler.move(3240, 4830, 2295, 720);
  DefDevAide.move(6360, 4830, 2295, 720);
  // These boxes change through their pictures only. The C4 dialog leaves PoidsDev1 open to typing,
  // which is why this lock is not in the base constructor.
  for (platform::TextBox* b : {&PoidsDev1, &PoidsDev2, &ListCodeDev2}) b->setLocked(true);
  Terminer({&poids1_, &code1_, &poids2_, &code2_});

  onLoad = [this] { Form_Load(); };
  onActivate = [this] { DefDevAide.setFocus(); };
  // Image2 is the minus and Image1 the plus of the envelope row. The steps are of 0.1 here,
  // against 1 in the C4 dialog.
  Image2.onMouseUp = [this](int, int, double, double) { PasDecimal(PoidsEnvVide, -0.1, 2); };
  Image1.onMouseUp = [this](int, int, double, double) { PasDecimal(PoidsEnvVide, 0.1, 11); };
  Pas(poids1_, 1, 100);
  Pas(code1_, 1, 29);
  Pas(poids2_, 1, 100);
  Pas(code2_, 1, 2);
  DefDevValider.onClick = [this] { Valider_Click(); };
  DefDevAide.onClick = [this] { startup::AideClic(DefDevAide, ""); };
}

void DefDeviation::Form_Load() {
  // 1. and 2. Pictures, background, deviation by code.
  Ouvrir({&poids1_, &code1_, &poids2_, &code2_}, 7, state::affr().PdsEnveloppeV);
  // Ouvrir passes no help button because C4 has none, so this dialog loads its own in a second
  // call.
  startup::ChargerBoutonsStandard(nullptr, nullptr, &DefDevAide);
  // 3. to 5.
  auto& a = state::affr();
  TextDev1.setCaption(ui(66) + " 1 : ");
  TextDev2.setCaption(ui(66) + " 2 : ");
  TextPoidsDev2.setCaption(ui(67));
  txtgrammedev2.setCaption(ui(65));
  textCodeDev2.setCaption(ui(68));
  // Envelope-only use: the deviation rows stay hidden, and the early return leaves the stored
  // codes untouched.
  if (a.PoidsEnvSeul == 1) {
    setCaption(" ");
    PlacerBoutons({&DefDevValider, &DefDevAnnuler, &DefDevAide}, 2600, 1200);
    SelectionnerDebut(PoidsEnvVide);
    return;
  }
  const auto& m = state::machine();
  const bool nouveau = state::marges().ModifAppli == 0;
  // Settles the codes before they are displayed. For a new application with two deviations, codes
  // 0 and 0 become 1 and 2, while codes already set are kept. A machine without two deviations
  // gets a second code of 0, and without deviation by code both become 0.
  if (a.DevParCode == 1) {
    if (nouveau) {
      if (a.CodeDev[1] == 0) a.CodeDev[1] = 1;
      if (m.NbDeviations == 2) {
        if (a.CodeDev[2] == 0) a.CodeDev[2] = 2;
      } else {
        a.CodeDev[2] = 0;
      }
    } else if (m.NbDeviations != 2) {
      a.CodeDev[2] = 0;
    }
  } else {
    a.CodeDev[1] = a.CodeDev[2] = 0;
  }
  setCaption(ui(63));
  if (m.DevSimple == 1) TextDev1.setCaption(ui(322));
  const bool codes = a.DevParCode == 1;
  // DevSimple wins over the count: NbDeviations 2 with DevSimple 1 gives one row. Counts other
  // than 1 and 2 give none unless DevSimple is set. Valider_Click repeats this expression and must
  // stay in step, or it would read boxes that were never filled.
  const int nombre = m.NbDeviations == 1 || m.DevSimple == 1 ? 1 : m.NbDeviations == 2 ? 2 : 0;
  if (nombre >= 1) {
    poids1_.montrer(true);
    PoidsDev1.setText(TexteSimple(a.PoidsDev[1]));
    code1_.montrer(codes);
    ListCodeDev1.setText(TexteSimple(a.CodeDev[1]));
  }
  if (nombre == 2) {
    poids2_.montrer(true);
    PoidsDev2.setText(TexteSimple(a.PoidsDev[2]));
    code2_.montrer(codes);
    ListCodeDev2.setText(TexteSimple(a.CodeDev[2]));
  }
  if (nombre == 1) PlacerBoutons({&DefDevValider, &DefDevAnnuler, &DefDevAide}, 4500, 3200);
  // 6.
  SelectionnerDebut(PoidsEnvVide);
}

void DefDeviation::Valider_Click() {
  double poids = 0;
  if (!ControlerEnveloppe(12, "Poids Enveloppe incorrect." + blancs(36), "Envelope Weight wrong", poids)) return;
  auto& a = state::affr();
  a.PdsEnveloppeV = EnSimple(poids);
  if (a.PoidsEnvSeul != 1) {
    const auto& m = state::machine();
    const int nombre = m.NbDeviations == 1 || m.DevSimple == 1 ? 1 : m.NbDeviations == 2 ? 2 : 0;
    // Slot 0 is a placeholder so that d indexes the boxes and the state arrays alike, both from 1.
    const platform::TextBox* poidsDev[3] = {nullptr, &PoidsDev1, &PoidsDev2};
    const platform::TextBox* codeDev[3] = {nullptr, &ListCodeDev1, &ListCodeDev2};
    for (int d = 1; d <= nombre; ++d) {
      LireEntierBoite(*poidsDev[d], a.PoidsDev[static_cast<std::size_t>(d)]);
      // Codes are stored only when deviation is by code; a box without a readable number leaves
      // the stored value as it was.
      if (a.DevParCode == 1) LireEntierBoite(*codeDev[d], a.CodeDev[static_cast<std::size_t>(d)]);
    }
  }
  unload();
}

DefDeviationC4::DefDeviationC4() : EcranDeviation("DefDeviationC4", 7710, 4350) {
  TxtPoidsEnveloppe.move(0, 45, 3075, 375);
  Label1.move(4470, 135, 1050, 375);
  PlacerLigne(enveloppe_, 3585, 90, 0, 5565, 6375);
  TextDev1.move(0, 990, 1455, 375);
  TextPoidsDev1.move(1680, 990, 1815, 375);
  txtgrammeDev1.move(4470, 1035, 1050, 375);
  PlacerLigne(poids1_, 3585, 990, 990, 5565, 6375);
  textCodeDev1.move(1680, 1920, 1950, 375);
  PlacerLigne(code1_, 3585, 1935, 1935, 5565, 6375);
  DefDevValider.move(330, 3510, 2300, 720);
  DefDevAnnuler.move(5040, 3510, 2295, 720);
  // Three characters are enough for the ceiling of 500.
  PoidsDev1.setMaxLength(3);
  Terminer({&poids1_, &code1_});

  onLoad = [this] { Form_Load(); };
  onActivate = [this] { DefDevAnnuler.setFocus(); };
  PoidsDev1.onKeyPress = [](int& touche) { FiltrerToucheDecimale(touche); };
  // Caps typed weights: "501" turns into "500". Setting that text cannot cap again, because 500 is
  // not above 500. An empty box is left alone while the user types.
  PoidsDev1.onChange = [this] {
    double v = 0;
    if (!PoidsDev1.text().empty() && LireRegional(PoidsDev1.text(), v) && v > 500) PoidsDev1.setText("500");
  };
  Image2.onMouseUp = [this](int, int, double, double) { PasDecimal(PoidsEnvVide, -1, 2); };
  Image1.onMouseUp = [this](int, int, double, double) { PasDecimal(PoidsEnvVide, 1, 20); };
  Image4.onMouseUp = [this](int, int, double, double) { PasDecimal(PoidsDev1, -1, 1); };
  Image3.onMouseUp = [this](int, int, double, double) { PasDecimal(PoidsDev1, 1, 500); };
  Pas(code1_, 1, 29);
  DefDevValider.onClick = [this] { Valider_Click(); };
}

void DefDeviationC4::Form_Load() {
  // 1. and 2. Pictures, background, deviation by code from M1 and M2.
  auto& a = state::affr();
  Ouvrir({&poids1_, &code1_}, 2, a.PdsEnveloppeVC4);
  // 3.
  setCaption("C4   :  " + ui(63));
  TextDev1.setCaption(ui(322));
  if (a.PoidsEnvSeulC4 == 1) {
    // 4.
    PlacerBoutons({&DefDevValider, &DefDevAnnuler}, 2600, 1300);
  } else {
    // 5.
    if (state::marges().ModifAppli == 0) {
      if (a.DevParCode == 1 && a.CodeDevC4 == 0) a.CodeDevC4 = 1;
      if (a.DevParCode == 0) a.CodeDevC4 = 0;
    }
    poids1_.montrer(true);
    PoidsDev1.setText(TexteSimple(a.PoidsDevC4));
    code1_.montrer(a.DevParCode == 1);
    ListCodeDev1.setText(TexteSimple(a.CodeDevC4));
    PlacerBoutons({&DefDevValider, &DefDevAnnuler}, 4500, 3200);
  }
  // 6.
  SelectionnerDebut(PoidsEnvVide);
}

void DefDeviationC4::Valider_Click() {
  double poids = 0;
  if (!ControlerEnveloppe(40, "Poids Enveloppe C4 incorrect." + blancs(45), "C4 Envelope Weight wrong", poids)) return;
  auto& a = state::affr();
  a.PdsEnveloppeVC4 = EnSimple(poids);
  if (a.PoidsEnvSeulC4 != 1) {
    // An emptied box means weight 0. Without this, LireEntierBoite would fail and the previous
    // weight would silently remain.
    if (PoidsDev1.text().empty()) PoidsDev1.setText("0");
    LireEntierBoite(PoidsDev1, a.PoidsDevC4);
    if (a.DevParCode == 1) LireEntierBoite(ListCodeDev1, a.CodeDevC4);
  }
  unload();
}

DefDeviation& defDeviation() { return instance().get(); }
DefDeviationC4& defDeviationC4() { return instanceC4().get(); }

}  // namespace franking
