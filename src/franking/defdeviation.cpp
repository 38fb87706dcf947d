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

startup::EcranFrais<DefDeviation>& instance() {
  static startup::EcranFrais<DefDeviation> e;
  return e;
}
startup::EcranFrais<DefDeviationC4>& instanceC4() {
  static startup::EcranFrais<DefDeviationC4> e;
  return e;
}

std::string blancs(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

std::string MessagePoids(const std::string& francais, const std::string& anglais) {
  const std::string nl = "\r\n";
  return nl + nl + francais + nl + nl + anglais + nl + nl;
}

// A value box with its place, and its minus and plus pictures beside it.
void PlacerLigne(const LigneDeviation& l, double gaucheBoite, double hautBoite, double hautImages, double gaucheMoins,
                 double gauchePlus) {
  l.boite->move(gaucheBoite, hautBoite, 800, 435);
  l.boite->setAlignment(platform::kAlignCenter);
  l.boite->setFont(platform::makeFont("Times New Roman", 15.75));
  for (platform::Image* i : {l.moins, l.plus}) i->setStretch(true);
  l.moins->move(gaucheMoins, hautImages, 615, 375);
  l.plus->move(gauchePlus, hautImages, 615, 375);
}

// A row of whole numbers stepped by one between its guards.
void Pas(const LigneDeviation& l, int minimum, int garde) {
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
  if (!ArrondirTexte(boite.text(), 0, d) || d > 32767) return false;
  v = static_cast<int>(d);
  return true;
}

// The envelope weight box at Valider: false when the weight is refused.
bool ControlerEnveloppe(platform::TextBox& boite, double limite, const std::string& message, double& valeur) {
  if (ArrondirBoitePoids(boite, valeur) && valeur <= limite) return true;
  platform::MsgBox(message, platform::kOkOnly, "");
  return false;
}

void SelectionnerDebut(platform::TextBox& boite) {
  boite.setSelStart(0);
}

}  // namespace

void LigneDeviation::montrer(bool v) const {
  for (platform::Label* l : legendes) l->setVisible(v);
  for (platform::Control* c : {static_cast<platform::Control*>(boite), static_cast<platform::Control*>(moins),
                               static_cast<platform::Control*>(plus)})
    c->setVisible(v);
}

void ChercherDeviationParCode(int dernierMargeur) {
  const auto& mg = state::marges();
  const auto& m = state::machine();
  auto& c = state::codes();
  for (int i = 1; i <= dernierMargeur; ++i) {
    const auto n = static_cast<std::size_t>(i);
    if ((mg.ModeMarg[n] != 3 && mg.ModeMarg[n] != 5) || m.TypeMarg[n] == 0) continue;
    c.LongSaisieCB = c.LongDescCB[n];
    const int longueur = std::min(c.LongSaisieCB, 55);
    if (longueur <= 0) continue;
    std::string code;
    for (int p = 1; p <= longueur; ++p) code += c.DescCB[n][static_cast<std::size_t>(p)];
    for (std::size_t debut = 0; debut <= 3 * static_cast<std::size_t>(longueur - 1); debut += 3)
      if (debut < code.size() && code.compare(debut, 2, "DV") == 0) state::affr().DevParCode = 1;
  }
}

DefDeviation::DefDeviation() : Form("DefDeviation") {
  move(0, 0, 8940, 5700);
  setBorderStyle(platform::kBorderFixedDialog);
  setControlBox(false);
  setShowInTaskbar(false);
  setBackColor(0xC0C0C0);
  setCaption("Définition des déviations");

  poids1_ = {{&TextDev1, &TextPoidsDev1, &txtgrammeDev1}, &PoidsDev1, &Image4, &Image3};
  code1_ = {{&textCodeDev1}, &ListCodeDev1, &Image5, &Image6};
  poids2_ = {{&TextDev2, &TextPoidsDev2, &txtgrammedev2}, &PoidsDev2, &Image8, &Image7};
  code2_ = {{&textCodeDev2}, &ListCodeDev2, &Image10, &Image9};
  TxtPoidsEnveloppe.move(45, 135, 3075, 375);
  Label1.move(5835, 180, 1050, 375);
  PlacerLigne({{}, &PoidsEnvVide, &Image2, &Image1}, 4980, 90, 135, 7050, 7860);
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
  PoidsEnvVide.setMaxLength(4);
  for (platform::TextBox* b : {&PoidsDev1, &ListCodeDev1, &PoidsDev2, &ListCodeDev2}) b->setLocked(true);
  for (platform::Control* c : allControls())
    if (c->kind() == platform::Kind::Label) static_cast<platform::Label*>(c)->setTransparent(true);
  for (const LigneDeviation* l : {&poids1_, &code1_, &poids2_, &code2_}) l->montrer(false);

  onLoad = [this] { Form_Load(); };
  onActivate = [this] { DefDevAide.setFocus(); };
  PreparerBoitePoids(PoidsEnvVide);
  Image2.onMouseUp = [this](int, int, double, double) { PasDecimal(PoidsEnvVide, -0.1, 2); };
  Image1.onMouseUp = [this](int, int, double, double) { PasDecimal(PoidsEnvVide, 0.1, 11); };
  Pas(poids1_, 1, 100);
  Pas(code1_, 1, 29);
  Pas(poids2_, 1, 100);
  Pas(code2_, 1, 2);
  DefDevValider.onClick = [this] { Valider_Click(); };
  DefDevAnnuler.onClick = [this] {
    state::dlg().Annulation = 1;
    unload();
  };
  DefDevAide.onClick = [this] { startup::AideClic(DefDevAide, ""); };
}

void DefDeviation::Form_Load() {
  // 1. Pictures and background.
  startup::ChargerBoutonsStandard(&DefDevValider, &DefDevAnnuler, &DefDevAide);
  ChargerImages({{}, &PoidsEnvVide, &Image2, &Image1});
  for (const LigneDeviation* l : {&poids1_, &code1_, &poids2_, &code2_}) ChargerImages(*l);
  startup::PeindreFondStandard(*this);
  // 2. Deviation by code.
  auto& a = state::affr();
  a.DevParCode = 0;
  ChercherDeviationParCode(7);
  // 3. to 5.
  TxtPoidsEnveloppe.setCaption(ui(248));
  Label1.setCaption(ui(65));
  TextDev1.setCaption(ui(66) + " 1 : ");
  TextPoidsDev1.setCaption(ui(67));
  txtgrammeDev1.setCaption(ui(65));
  textCodeDev1.setCaption(ui(68));
  TextDev2.setCaption(ui(66) + " 2 : ");
  TextPoidsDev2.setCaption(ui(67));
  txtgrammedev2.setCaption(ui(65));
  textCodeDev2.setCaption(ui(68));
  PoidsEnvVide.setText(TexteRegional(a.PdsEnveloppeV, 7));
  auto placerBoutons = [this](double hauteur, double haut) {
    setHeight(hauteur);
    for (platform::CommandButton* b : {&DefDevValider, &DefDevAnnuler, &DefDevAide}) b->setTop(haut);
  };
  if (a.PoidsEnvSeul == 1) {
    setCaption(" ");
    placerBoutons(2600, 1200);
    SelectionnerDebut(PoidsEnvVide);
    return;
  }
  const auto& m = state::machine();
  const bool nouveau = state::marges().ModifAppli == 0;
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
  if (m.NbDeviations == 1 || m.DevSimple == 1) {
    poids1_.montrer(true);
    PoidsDev1.setText(TexteSimple(a.PoidsDev[1]));
    if (codes) {
      code1_.montrer(true);
      ListCodeDev1.setText(TexteSimple(a.CodeDev[1]));
    }
    placerBoutons(4500, 3200);
  } else if (m.NbDeviations == 2) {
    poids1_.montrer(true);
    poids2_.montrer(true);
    PoidsDev1.setText(TexteSimple(a.PoidsDev[1]));
    PoidsDev2.setText(TexteSimple(a.PoidsDev[2]));
    if (codes) {
      code1_.montrer(true);
      code2_.montrer(true);
      ListCodeDev1.setText(TexteSimple(a.CodeDev[1]));
      ListCodeDev2.setText(TexteSimple(a.CodeDev[2]));
    }
  }
  // 6.
  SelectionnerDebut(PoidsEnvVide);
}

void DefDeviation::Valider_Click() {
  double poids = 0;
  if (!ControlerEnveloppe(PoidsEnvVide, 12,
                          MessagePoids("Poids Enveloppe incorrect." + blancs(36), "Envelope Weight wrong"), poids))
    return;
  auto& a = state::affr();
  a.PdsEnveloppeV = EnSimple(poids);
  if (a.PoidsEnvSeul != 1) {
    const auto& m = state::machine();
    const int nombre = m.NbDeviations == 1 || m.DevSimple == 1 ? 1 : m.NbDeviations == 2 ? 2 : 0;
    const platform::TextBox* poidsDev[3] = {nullptr, &PoidsDev1, &PoidsDev2};
    const platform::TextBox* codeDev[3] = {nullptr, &ListCodeDev1, &ListCodeDev2};
    for (int d = 1; d <= nombre; ++d) {
      LireEntierBoite(*poidsDev[d], a.PoidsDev[static_cast<std::size_t>(d)]);
      if (a.DevParCode == 1) LireEntierBoite(*codeDev[d], a.CodeDev[static_cast<std::size_t>(d)]);
    }
  }
  unload();
}

DefDeviationC4::DefDeviationC4() : Form("DefDeviationC4") {
  move(0, 0, 7710, 4350);
  setBorderStyle(platform::kBorderFixedDialog);
  setControlBox(false);
  setShowInTaskbar(false);
  setBackColor(0xC0C0C0);
  setCaption("Définition des déviations");

  poids_ = {{&TextDev1, &TextPoidsDev1, &txtgrammeDev1}, &PoidsDev1, &Image4, &Image3};
  code_ = {{&textCodeDev1}, &ListCodeDev1, &Image5, &Image6};
  TxtPoidsEnveloppe.move(0, 45, 3075, 375);
  Label1.move(4470, 135, 1050, 375);
  PlacerLigne({{}, &PoidsEnvVide, &Image2, &Image1}, 3585, 90, 0, 5565, 6375);
  TextDev1.move(0, 990, 1455, 375);
  TextPoidsDev1.move(1680, 990, 1815, 375);
  txtgrammeDev1.move(4470, 1035, 1050, 375);
  PlacerLigne(poids_, 3585, 990, 990, 5565, 6375);
  textCodeDev1.move(1680, 1920, 1950, 375);
  PlacerLigne(code_, 3585, 1935, 1935, 5565, 6375);
  DefDevValider.move(330, 3510, 2300, 720);
  DefDevAnnuler.move(5040, 3510, 2295, 720);
  PoidsEnvVide.setMaxLength(4);
  PoidsDev1.setMaxLength(3);
  ListCodeDev1.setLocked(true);
  for (platform::Control* c : allControls())
    if (c->kind() == platform::Kind::Label) static_cast<platform::Label*>(c)->setTransparent(true);
  poids_.montrer(false);
  code_.montrer(false);

  onLoad = [this] { Form_Load(); };
  onActivate = [this] { DefDevAnnuler.setFocus(); };
  PreparerBoitePoids(PoidsEnvVide);
  PoidsDev1.onKeyPress = [](int& touche) { FiltrerToucheDecimale(touche); };
  PoidsDev1.onChange = [this] {
    double v = 0;
    if (!PoidsDev1.text().empty() && LireRegional(PoidsDev1.text(), v) && v > 500) PoidsDev1.setText("500");
  };
  Image2.onMouseUp = [this](int, int, double, double) { PasDecimal(PoidsEnvVide, -1, 2); };
  Image1.onMouseUp = [this](int, int, double, double) { PasDecimal(PoidsEnvVide, 1, 20); };
  poids_.moins->onMouseUp = [this](int, int, double, double) { PasDecimal(PoidsDev1, -1, 1); };
  poids_.plus->onMouseUp = [this](int, int, double, double) { PasDecimal(PoidsDev1, 1, 500); };
  Pas(code_, 1, 29);
  DefDevValider.onClick = [this] { Valider_Click(); };
  DefDevAnnuler.onClick = [this] {
    state::dlg().Annulation = 1;
    unload();
  };
}

void DefDeviationC4::Form_Load() {
  // 1. Pictures and background.
  startup::ChargerBoutonsStandard(&DefDevValider, &DefDevAnnuler, nullptr);
  ChargerImages({{}, &PoidsEnvVide, &Image2, &Image1});
  ChargerImages(poids_);
  ChargerImages(code_);
  startup::PeindreFondStandard(*this);
  // 2. Deviation by code, from the codes of M1 and M2.
  auto& a = state::affr();
  a.DevParCode = 0;
  ChercherDeviationParCode(2);
  // 3.
  setCaption("C4   :  " + ui(63));
  TxtPoidsEnveloppe.setCaption(ui(248));
  Label1.setCaption(ui(65));
  TextDev1.setCaption(ui(322));
  TextPoidsDev1.setCaption(ui(67));
  txtgrammeDev1.setCaption(ui(65));
  textCodeDev1.setCaption(ui(68));
  PoidsEnvVide.setText(TexteRegional(a.PdsEnveloppeVC4, 7));
  auto placerBoutons = [this](double hauteur, double haut) {
    setHeight(hauteur);
    for (platform::CommandButton* b : {&DefDevValider, &DefDevAnnuler}) b->setTop(haut);
  };
  if (a.PoidsEnvSeulC4 == 1) {
    // 4.
    placerBoutons(2600, 1300);
  } else {
    // 5.
    if (state::marges().ModifAppli == 0) {
      if (a.DevParCode == 1 && a.CodeDevC4 == 0) a.CodeDevC4 = 1;
      if (a.DevParCode == 0) a.CodeDevC4 = 0;
    }
    poids_.montrer(true);
    PoidsDev1.setText(TexteSimple(a.PoidsDevC4));
    if (a.DevParCode == 1) {
      code_.montrer(true);
      ListCodeDev1.setText(TexteSimple(a.CodeDevC4));
    }
    placerBoutons(4500, 3200);
  }
  // 6.
  SelectionnerDebut(PoidsEnvVide);
}

void DefDeviationC4::Valider_Click() {
  double poids = 0;
  if (!ControlerEnveloppe(PoidsEnvVide, 40,
                          MessagePoids("Poids Enveloppe C4 incorrect." + blancs(45), "C4 Envelope Weight wrong"), poids))
    return;
  auto& a = state::affr();
  a.PdsEnveloppeVC4 = EnSimple(poids);
  if (a.PoidsEnvSeulC4 != 1) {
    if (PoidsDev1.text().empty()) PoidsDev1.setText("0");
    LireEntierBoite(PoidsDev1, a.PoidsDevC4);
    if (a.DevParCode == 1) LireEntierBoite(ListCodeDev1, a.CodeDevC4);
  }
  unload();
}

DefDeviation& defDeviation() { return instance().get(); }
DefDeviationC4& defDeviationC4() { return instanceC4().get(); }

}  // namespace franking
