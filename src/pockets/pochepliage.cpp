#include "pockets/pochepliage.h"

#include <tuple>

#include "platform/basic.h"
#include "platform/runtime.h"
#include "platform/variables.h"
#include "pockets/attente.h"
#include "pockets/brushless.h"
#include "pockets/fichier_poche.h"
#include "pockets/nombres.h"
#include "pockets/param_cartes.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "startup/routines.h"
#include "state/applis.h"
#include "state/machine.h"
#include "state/marges.h"
#include "state/poches.h"
#include "state/priorites.h"
#include "state/systeme.h"

namespace pockets {

using platform::Str;
using startup::Attente;

namespace {

startup::EcranFrais<PochePliage>& instance() {
  static startup::EcranFrais<PochePliage> e;
  return e;
}

const std::string& T(int n) { return state::TexteIHM(n); }
state::Poches& P() { return state::poches(); }
bool trace() { return state::sys().NiveauTrace == 16; }
void debug(const std::string& texte) {
  if (trace()) startup::EcrireJournal(texte, 0);
}

// A number shown in a box, read back as the runtime's Val does.
double valeur(const platform::TextBox& b) { return platform::Val(b.text()); }

std::string texteOctets(int adresse, int commande, const std::vector<int>& donnees) {
  std::string s = "[" + std::to_string(adresse) + ", " + std::to_string(commande) + ", " +
                  std::to_string(donnees.size());
  for (int v : donnees) s += ", " + std::to_string(v);
  return s + "]";
}

constexpr int kR = 'R';
constexpr int kI = 'I';
// The filler byte of the older pocket unit's command 9 frames.
constexpr int kF = 0;

const char* const kPortNonOuvert =
    "\r\n\r\nPort de communication non ouvert.                                         "
    "\r\n\r\nNo communication with the machine (COM)\r\n\r\n";

}  // namespace

PochePliage::PochePliage() : Form("PochePliage"), port_([this](const TrameRecue& t) { recu(t); }) {
  setClientSize(14520, 9660);
  setBorderStyle(platform::kBorderFixedSingle);
  setControlBox(false);

  platform::Font grand = platform::makeFont("MS Sans Serif", 12, true);
  platform::Font boutons = platform::makeFont("MS Sans Serif", 9.75, true);

  // The pocket values.
  TxtPh.move(240, 300, 1800, 375);
  TxtPh.setFont(grand);
  TxtPh.setTransparent(true);
  TxtPh.setCaption("Poche du Haut :");
  VPh.move(2100, 240, 975, 435);
  VPh.setLocked(true);
  VPh.setFont(grand);
  MoinsPH.move(3240, 120, 1215, 675);
  PlusPH.move(4560, 120, 1215, 675);
  RegFinPH.move(5880, 120, 1815, 675);
  Pb.move(240, 1080, 1800, 375);
  Pb.setFont(grand);
  Pb.setTransparent(true);
  Pb.setCaption("Poche du bas :");
  VPb.move(2100, 1020, 975, 435);
  VPb.setLocked(true);
  VPb.setFont(grand);
  MoinsPB.move(3240, 900, 1215, 675);
  PlusPB.move(4560, 900, 1215, 675);
  RegFinPB.move(5880, 900, 1815, 675);
  for (platform::CommandButton* b : {&MoinsPH, &PlusPH, &RegFinPH, &MoinsPB, &PlusPB, &RegFinPB}) b->setFont(boutons);

  // The fold.
  Typepliage.move(120, 1800, 6000, 6000);
  Typepliage.setCaption("Type de pliage");
  Typepliage.setFont(boutons);
  PapierStandard.move(240, 1800, 1800, 375);
  PapierStandard.setCaption("Standard");
  PapierSpecial.move(240, 4000, 1800, 375);
  PapierSpecial.setCaption("Spécial");
  ImageEnv.move(2160, 1760, 1500, 1500);
  typeplidoc.move(3960, 1800, 1500, 1500);
  TypepliDocDemi.move(3960, 1800, 1500, 1500);
  PocheHaut.move(240, 2400, 1800, 300);
  PocheHaut.setCaption("Pli du Haut :");
  Longueur.move(240, 2760, 900, 375);
  Longueur.setLocked(true);
  Longueur.setText("9.9");
  Longueur.setForeColor(platform::rgb(128, 0, 0));
  cM0.move(1200, 2800, 600, 300);
  cM0.setCaption("mm");
  PocheBas.move(240, 3300, 1800, 300);
  PocheBas.setCaption("Pli du Bas :");
  Haut.move(240, 3660, 900, 375);
  Haut.setLocked(true);
  Haut.setText("9.9");
  Haut.setForeColor(platform::rgb(0, 0, 255));
  Cm1.move(1200, 3700, 600, 300);
  Cm1.setCaption("mm");
  for (platform::Label* l : {&PocheHaut, &cM0, &PocheBas, &Cm1}) l->setTransparent(true);
  PH.move(2400, 2300, 2310, 2940);
  PH.setBackColor(platform::rgb(192, 192, 192));
  PliHautFeu.setEnds(120, 1480, 2228, 1480);
  PliHautFeu.setBorderColor(platform::rgb(128, 0, 0));
  PliBasFeu.setEnds(120, 1230, 2228, 1230);
  PliBasFeu.setBorderColor(platform::rgb(0, 0, 255));
  LAsSpec.move(4860, 2300, 255, 2940);
  LAsSpec.setMax(235);
  HAsSpec.move(5280, 2300, 255, 2940);
  HAsSpec.setMax(180);
  for (platform::Control* c : std::initializer_list<platform::Control*>{
           &PocheHaut, &Longueur, &cM0, &PocheBas, &Haut, &Cm1, &PH, &LAsSpec, &HAsSpec})
    c->setVisible(false);

  // The feeders' jog rows.
  Frame1.move(6360, 1800, 4575, 3000);
  Frame1.setFont(boutons);
  rangees_ = {Rangee{1, 1, &MarcheM1, &alimM1, &ArretM1}, Rangee{2, 2, &MarcheM2, &alimM2, &ArretM2},
              Rangee{7, 11, &MarcheM7, &alimM7, &ArretM7}};
  const double hauts[3] = {360, 1320, 2160};
  for (std::size_t i = 0; i < rangees_.size(); ++i) {
    const Rangee& r = rangees_[i];
    r.marche->move(120, hauts[i], 4215, 720);
    r.alim->move(120, hauts[i], 2295, 720);
    r.arret->move(2520, hauts[i], 1815, 720);
    for (platform::CommandButton* b : {r.marche, r.alim, r.arret}) {
      b->setFont(boutons);
      b->setVisible(false);
    }
    const Rangee copie = r;
    r.marche->onClick = [this, copie] { Marche_Click(copie); };
    r.alim->onClick = [this, copie] { Alim_Click(copie); };
    r.arret->onClick = [this, copie] { Arret_Click(copie); };
  }

  // The document count of the test run.
  FrameNbreDoc.move(6360, 4920, 4575, 1560);
  FrameNbreDoc.setVisible(false);
  for (int i = 0; i < 12; ++i) {
    auto& o = add<platform::OptionButton>(&FrameNbreDoc, "OptionxDoc", i);
    o.move(120 + (i % 6) * 735, 360 + (i / 6) * 600, 700, 375);
    o.setCaption(i < 9 ? std::to_string(i + 1) + " " : std::to_string(i + 1));
    OptionxDoc[static_cast<std::size_t>(i)] = &o;
  }

  Command1.move(11160, 1800, 3000, 1095);
  PriseOrigine.move(11160, 3000, 3000, 720);
  PriseOrigine.setVisible(false);
  TestPoche.move(11160, 3840, 3000, 720);
  for (platform::CommandButton* b : {&Command1, &PriseOrigine, &TestPoche}) b->setFont(boutons);
  CheckBoxPoche14P.move(11160, 4680, 3000, 375);
  CheckBoxPoche14P.setCaption("14P");
  CheckBoxPoche14P.setVisible(false);
  affichCBTest.move(6360, 6600, 7800, 375);
  affichCBTest.setFont(boutons);
  affichCBTest.setVisible(false);
  LabelBrushless.move(6360, 7020, 7800, 375);
  LabelBrushless.setFont(boutons);
  LabelBrushless.setVisible(false);

  IdentApplValider.move(240, 8040, 2295, 720);
  IdentApplAnnuler.move(2760, 8040, 2295, 720);
  IdentApplAide.move(5280, 8040, 2295, 720);
  for (platform::CommandButton* b : {&IdentApplValider, &IdentApplAnnuler, &IdentApplAide}) b->setFont(boutons);

  // The service panel, hidden.
  Labelhaut.move(8400, 7800, 1560, 255);
  Labelhaut.setCaption("Réglage Haut :");
  Texthaut.move(8400, 8100, 900, 375);
  Labelbas.move(10080, 7800, 1560, 255);
  Labelbas.setCaption("Réglalge bas :");
  Textbas.move(10080, 8100, 900, 375);
  CommandEcritureFichierPoche.move(11760, 7980, 2400, 600);
  CommandEcritureFichierPoche.setCaption("Ecriture Fichier");
  for (platform::TextBox* b : {&Texthaut, &Textbas}) b->setMaxLength(4);
  for (platform::Control* c : std::initializer_list<platform::Control*>{&Labelhaut, &Texthaut, &Labelbas, &Textbas,
                                                                        &CommandEcritureFichierPoche})
    c->setVisible(false);
  Labelhaut.setTransparent(true);
  Labelbas.setTransparent(true);

  onLoad = [this] { Form_Load(); };
  onUnload = [this] { port_.fermer(); };
  IdentApplAide.onClick = [this] { startup::AideClic(IdentApplAide, state::sys().DocsAide["DocAidePoche"]); };
  IdentApplAide.onKeyDown = [this](int& code, int shift) { ToucheEnfonceePoche(code, shift); };
  IdentApplValider.onClick = [this] { Valider_Click(); };
  IdentApplAnnuler.onClick = [this] { Annuler_Click(); };
  Command1.onClick = [this] { Command1_Click(); };
  PriseOrigine.onClick = [this] { PriseOrigine_Click(); };
  TestPoche.onClick = [this] { TestPoche_Click(); };
  MoinsPH.onMouseDown = [this](int, int, double, double) { Pas(MoinsPH); };
  PlusPH.onMouseDown = [this](int, int, double, double) { Pas(PlusPH); };
  MoinsPB.onMouseDown = [this](int, int, double, double) { Pas(MoinsPB); };
  PlusPB.onMouseDown = [this](int, int, double, double) { Pas(PlusPB); };
  RegFinPH.onClick = [this] { RegFin(true); };
  RegFinPB.onClick = [this] { RegFin(false); };
  PapierStandard.onClick = [this] { PapierStandard_Click(); };
  PapierSpecial.onClick = [this] { PapierSpecial_Click(); };
  ImageEnv.onMouseUp = [this](int, int, double, double) { ImageEnv_MouseUp(); };
  typeplidoc.onMouseUp = [this](int, int, double, double) { typeplidoc_MouseUp(); };
  TypepliDocDemi.onMouseUp = [this](int, int, double, double) { TypepliDocDemi_MouseUp(); };
  LAsSpec.onChange = [this] { LAsSpec_Change(); };
  HAsSpec.onChange = [this] { HAsSpec_Change(); };
  VPh.onChange = [this] { VPhVPb_Change(); };
  VPb.onChange = [this] { VPhVPb_Change(); };
  CheckBoxPoche14P.onClick = [this] { CheckBoxPoche14P_Click(); };
  for (platform::TextBox* b : {&Texthaut, &Textbas})
    b->onKeyPress = [](int& k) {
      if (k != 8 && k != '-' && (k < '0' || k > '9')) k = 0;
    };
  Texthaut.onChange = [this] { Correction_Change(Texthaut, true); };
  Textbas.onChange = [this] { Correction_Change(Textbas, false); };
  CommandEcritureFichierPoche.onClick = [this] { EcritureFichier_Click(); };
}

void PochePliage::variablesPubliques(platform::Variables& v) {
  v("PosPocheH", PosPocheH);
  v("PosPocheB", PosPocheB);
  v("valPH", valPH);
  v("ValPB", ValPB);
  v("PasModifCheckBox", PasModifCheckBox);
  v("MouseAppGH", MouseAppGH);
  v("MouseAppDH", MouseAppDH);
  v("MouseAppGB", MouseAppGB);
  v("MouseAppDB", MouseAppDB);
}

// ---- Opening ----------------------------------------------------------------------

void PochePliage::Form_Load() {
  auto& p = P();
  tramesRefusees_ = 0;
  p.PochePliageOuverte = 1;
  ChargerImages();
  startup::PeindreFondStandard(*this);
  p.TabPli[9] = 999;
  LireFichierPoche();
  debug("Entrée dans Poches de pliage ");
  LAsSpec.setMax(p.LongMaxPliHaut);
  HAsSpec.setMax(p.LongMaxPliBas);
  if (p.DecalPocheH14P < -20 && state::marges().ModifAppli != 0 && p.CochePoche14P > 0) {
    LAsSpec.setMax(p.LongMaxPliHaut14P);
    HAsSpec.setMax(p.LongMaxPliBas14P);
  }
  SauverPli();
  LireParamCartes();
  port_.ouvrir(state::sys().PortCom, state::sys().VitesseCom);
  SequenceOuverture();
  Legendes();

  // The fold: lengths in cm, or a fold code.
  const float pli = p.TabPli[1];
  if (pli < 500 || pli > 503) {
    Longueur.setText(platform::StrSingle(pli * 10.0f));
    Haut.setText(platform::StrSingle(p.TabPli[2] * 10.0f));
    try {
      LAsSpec.setValue(Arrondi(pli * 10.0f));
    } catch (...) {
    }
    try {
      HAsSpec.setValue(Arrondi(p.TabPli[2] * 10.0f));
    } catch (...) {
    }
    PapierSpecial.setValue(true);
  } else {
    PapierStandard.setValue(true);
  }

  MiseEnServiceMargeurs();
  if (state::priorites().TypeDocTables[2] == 1) p.TabParamCartes[6][2] = p.TabParamCartes[6][10];
  EnvoyerBloc(6, 6, 34);
  Attente(0.3);
  PositionsDepart();
  if (state::marges().ModifAppli != 0) {
    p.TabPli[7] = p.TabPli[1];
    p.TabPli[8] = p.TabPli[2];
  } else {
    p.TabPli[7] = p.TabPli[8] = 0;
  }
  RegFinPH.setEnabled(false);
  RegFinPB.setEnabled(false);
  PapierStandard.setTop(1800);
  ImageEnv.setTop(1760);
  TypepliDocDemi.setTop(1800);
  typeplidoc.setTop(1800);
  PapierSpecial.setTop(4000);
  if (PapierSpecial.value()) {
    PapierStandard.setTop(270);
    ImageEnv.setTop(180);
    TypepliDocDemi.setTop(226);
    PapierSpecial.setTop(1500);
  }
  CaseEtCorrections();
  Brushless();
  debug("Fin Load Poches de pliage ");
}

void PochePliage::ChargerImages() {
  IdentApplValider.setPicture(startup::ImageBouton("valider.gif"));
  IdentApplAnnuler.setPicture(startup::ImageBouton("annuler.gif"));
  IdentApplAide.setPicture(startup::ImageBouton("aide.gif"));
  RegFinPH.setPicture(startup::ImageBouton("reglages4.gif"));
  RegFinPB.setPicture(startup::ImageBouton("reglages4.gif"));
  Command1.setPicture(startup::ImageBouton("paramétrage4.gif"));
  PH.setPicture(startup::ImageBouton("docpoches.jpg"));
}

void PochePliage::SequenceOuverture() {
  const auto& typeMarg = state::machine().TypeMarg;
  auto margeurs = [&](std::initializer_list<int> ks, int commande) {
    for (int k : ks)
      if (typeMarg[static_cast<std::size_t>(k)] != 0) Envoyer(AdresseMargeur(k), commande);
  };
  const bool module = state::sys().ModuleOptionPresent != 0;
  const int x = P().AdresseModule;

  Envoyer(0, 85);
  Attente(0.2);
  margeurs({1, 2}, 81);
  Attente(0.1);
  port_.viderEntree();
  margeurs({3, 4}, 81);
  Attente(0.1);
  port_.viderEntree();
  margeurs({5, 6, 7}, 81);
  Attente(0.1);
  Envoyer(0, 129);
  Envoyer(5, 90);
  Envoyer(6, 85);
  Attente(0.3);
  Envoyer(7, 90);
  port_.viderEntree();
  Attente(0.2);
  port_.viderEntree();
  if (module) {
    Envoyer(x, 90);
    Envoyer(x, 90);
  }
  Attente(0.4);
  Envoyer(0, 129);
  margeurs({1, 2, 3}, 8);
  Attente(0.1);
  margeurs({4, 5, 6, 7}, 8);
  port_.viderEntree();
  EnvoyerBloc(5, 5, 32);
  Attente(0.3);
  EnvoyerBloc(6, 6, 34);
  if (module) {
    Attente(0.2);
    EnvoyerBloc(x, 8, 11);
    Attente(0.3);
    Envoyer(x, 69);
    Envoyer(x, 69);
    Attente(0.2);
    Envoyer(x, 70);
    Envoyer(x, 70);
    Attente(0.1);
    Envoyer(x, 1);
    Envoyer(x, 1);
    debug("parametrage securité dans Poche pliage");
  }
  port_.viderEntree();
  Attente(1.5);
  Envoyer(5, 8);
  Envoyer(6, 8);
  margeurs({1, 2, 3, 4}, 8);
  Attente(0.1);
  margeurs({5, 6, 7}, 8);
  if (P().NouvellesPoches != 0) {
    Envoyer(6, 50, {kI, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Attente(0.4);
    Envoyer(6, 19);
  }
}

void PochePliage::Legendes() {
  IdentApplValider.setCaption(T(10));
  IdentApplAide.setCaption(T(9));
  IdentApplAnnuler.setCaption(T(18));
  setCaption(T(28));
  Typepliage.setCaption(T(116));
  PapierStandard.setCaption(T(92));
  PapierSpecial.setCaption(T(93));
  PocheHaut.setCaption(T(117));
  TxtPh.setCaption(T(117));
  PocheBas.setCaption(T(118));
  Pb.setCaption(T(118));
  RegFinPH.setCaption(T(212));
  RegFinPB.setCaption(T(212));
  Command1.setCaption("Initialisation " + T(28));
  PriseOrigine.setCaption("Initialisation");
  for (const Rangee& r : rangees_) {
    const std::string chiffre = std::to_string(r.feeder);
    r.alim->setCaption(T(207) + chiffre);
    r.arret->setCaption(T(208) + chiffre);
    r.marche->setCaption(T(209) + chiffre);
  }
  TestPoche.setCaption(T(27));
  MoinsPH.setCaption(T(210));
  MoinsPB.setCaption(T(210));
  PlusPH.setCaption(T(211));
  PlusPB.setCaption(T(211));
  Frame1.setCaption(T(74));
}

void PochePliage::MiseEnServiceMargeurs() {
  const auto& m = state::marges();
  const auto& machine = state::machine();
  auto doublement = [&](int k) {
    if ((m.FormatMarg[static_cast<std::size_t>(k)] & 0x10) && machine.TypeMarg[static_cast<std::size_t>(k)] == 2) {
      DoublerParamMargeur(k);
      Envoyer(k, 71);
      Envoyer(k, 71);
    }
  };
  if (m.ModeMarg[1] != 0) {
    MarcheM1.setVisible(true);
    Envoyer(1, 9, {1});
    doublement(1);
  }
  if (m.ModeMarg[2] != 0) {
    Envoyer(2, 9, {1});
    MarcheM2.setVisible(true);
    doublement(2);
  }
  if (m.ModeMarg[7] != 0) {
    MarcheM7.setVisible(true);
    Envoyer(AdresseMargeur(7), 9, {1});
  }
}

void PochePliage::PositionsDepart() {
  auto& p = P();
  int h = 0, b = 0;
  const float pli = p.TabPli[1];
  if (pli == 500 || pli == 501 || pli == 502 || pli == 503) {
    std::tie(h, b) = PositionsCode(pli);
  } else {
    h = Arrondi(pli * 10.0f);
    b = Arrondi(p.TabPli[2] * 10.0f);
  }
  PosPocheH = p.PosInitPocheH = h;
  PosPocheB = p.PosInitPocheB = b;
  VPb.setText(std::to_string(b));
  VPh.setText(std::to_string(h));
  valPH = h;
  ValPB = b;
  PointeurNormal();
}

void PochePliage::CaseEtCorrections() {
  auto& p = P();
  if (!T(733).empty()) CheckBoxPoche14P.setCaption(T(733));
  auto corrections = [this](float haut, float bas) {
    Texthaut.setText(TexteSimple(haut));
    Textbas.setText(TexteSimple(bas));
  };
  if (p.OptionsPoche & 2) {
    CheckBoxPoche14P.setVisible(true);
    CheckBoxPoche14P.setValue(p.CochePoche14P > 0 ? platform::kChecked : platform::kUnchecked);
  } else if (p.DecalPocheH14P >= -20) {
    corrections(p.DecalPocheH, p.DecalPocheB);
  } else {
    CheckBoxPoche14P.setVisible(true);
    if (state::marges().ModifAppli != 0 && p.CochePoche14P > 0) {
      CheckBoxPoche14P.setValue(platform::kChecked);
      corrections(p.DecalPocheH14P, p.DecalPocheB14P);
      LAsSpec.setMax(p.LongMaxPliHaut14P);
      HAsSpec.setMax(p.LongMaxPliBas14P);
    } else {
      CheckBoxPoche14P.setValue(platform::kUnchecked);
      corrections(p.DecalPocheH, p.DecalPocheB);
    }
  }
}

void PochePliage::Brushless() {
  if (!LireConfigurationBrushless()) return;
  if (P().ValidationBrushless > 0) {
    FrameNbreDoc.setVisible(true);
    PriseOrigine.setVisible(true);
  }
  const double h = valeur(VPh), b = valeur(VPb);
  const bool regle = (b < 10 && h > 100) || (h < 10 && b > 100);
  for (int i = 8; i <= 11; ++i) OptionxDoc[static_cast<std::size_t>(i)]->setEnabled(regle);
}

// ---- Frames ------------------------------------------------------------------------

void PochePliage::recu(const TrameRecue& t) {
  if (t.adresse <= 0 || t.adresse >= 12) return;
  auto& p = P();
  const bool francais = state::sys().Langue == 0;
  if (t.adresse == 7) {
    platform::DoEvents();
    return;
  }
  if (t.adresse != 6) return;
  switch (t.commande) {
    case 5:
      p.OriginePocheAttendue = 0;
      break;
    case 50:
      if (const auto b = t.octet(0); b && francais) affichCBTest.setCaption("Réception données Poches (50) " + Str(*b));
      break;
    case 51:
    case 52: {
      const auto b = t.octet(0);
      if (!b) break;
      const bool haut = t.commande == 51;
      int& etat = haut ? p.EtatPocheH : p.EtatPocheB;
      const std::string poche = haut ? "Poche du Haut." : "Poche du Bas.";
      etat = *b == 0 ? 1 : 2;
      if (francais) {
        affichCBTest.setCaption((*b == 0 ? "Prise d'origine " : "Fin Positionnement ") + poche);
        affichCBTest.setVisible(true);
      }
      break;
    }
    default:
      break;
  }
}

bool PochePliage::EnvoyerOctets(const std::optional<std::string>& trame, const std::string& quoi) {
  if (!trame) {
    ++tramesRefusees_;
    debug("Trame non envoyée, valeur hors limites : " + quoi);
    return false;
  }
  return port_.ecrire(*trame);
}

bool PochePliage::Envoyer(int adresse, int commande, const std::vector<int>& donnees) {
  return EnvoyerOctets(Trame(adresse, commande, donnees), texteOctets(adresse, commande, donnees));
}

bool PochePliage::EnvoyerBloc(int adresse, int ligne, int n) {
  return EnvoyerOctets(BlocParametres(adresse, ligne, n),
                       "bloc de paramètres [" + std::to_string(adresse) + ", 20, " + std::to_string(2 * n) + "]");
}

bool PochePliage::PortOuvertOuMessage() {
  if (port_.ouvert()) return true;
  platform::MsgBox(kPortNonOuvert, platform::kOkOnly, "");
  return false;
}

void PochePliage::SignalerTramesRefusees() {
  if (tramesRefusees_ == 0) return;
  tramesRefusees_ = 0;
  platform::MsgBox("\r\n\r\nUne trame n'a pas été envoyée : une valeur dépasse ce qu'elle peut porter.\r\n\r\n",
                   platform::kOkOnly, "");
}

// ---- Pointer and run buttons ------------------------------------------------------

void PochePliage::PointeurAttente() {
  const auto& s = state::sys();
  try {
    setMouseIcon(platform::loadPicture(s.CheminAppli + "\\" + s.RepImages + "\\wait01.cur").hostPath);
  } catch (...) {
  }
  setMousePointer(platform::kPointerCustom);
}

void PochePliage::PointeurNormal() { setMousePointer(platform::kPointerDefault); }

std::vector<platform::CommandButton*> PochePliage::boutonsMarche() {
  return {&Command1, &IdentApplValider, &IdentApplAnnuler, &IdentApplAide, &TestPoche, &alimM1,  &alimM2,
          &MarcheM1, &MarcheM2,         &MoinsPH,          &MoinsPB,       &PlusPH,    &PlusPB, &PriseOrigine};
}

void PochePliage::DesactiverBoutonsMarche() {
  for (platform::CommandButton* b : boutonsMarche()) b->setEnabled(false);
}

void PochePliage::ActiverBoutonsMarche() {
  for (platform::CommandButton* b :
       {&IdentApplValider, &IdentApplAnnuler, &IdentApplAide, &TestPoche, &alimM1, &alimM2, &MarcheM1, &MarcheM2,
        &MoinsPH, &MoinsPB, &PlusPH, &PlusPB, &Command1, &PriseOrigine})
    b->setEnabled(true);
}

// ---- Initialisation -----------------------------------------------------------------

bool PochePliage::UnePoche() const {
  return CheckBoxPoche14P.value() == platform::kChecked && (P().OptionsPoche & 2);
}

void PochePliage::Command1_Click() {
  tramesRefusees_ = 0;
  if (!PortOuvertOuMessage()) return;
  if (!startup::ClicAutorise(10)) return;
  P().TabPli[9] = 999;
  PointeurAttente();
  DesactiverBoutonsMarche();
  if (P().NouvellesPoches == 0)
    InitAnciennes();
  else
    InitNouvelles();
  ActiverBoutonsMarche();
  PointeurNormal();
  SignalerTramesRefusees();
}

void PochePliage::InitAnciennes() {
  auto& p = P();
  auto somme = [](int valeur, float decalage) { return Entier16(static_cast<float>(valeur) + decalage); };
  if (UnePoche()) {
    p.ConsignePH = 0;
  } else {
    const int t = p.TypePoche;
    double attente = 3;
    if (t >= 21 && t <= 29) attente = 4;
    if (t >= 31 && t <= 39) attente = 5;
    if (t >= 41 && t <= 49) attente = 6;
    if (t >= 51 && t <= 59) attente = 7;
    if (t >= 61 && t <= 69) attente = 8;
    if (t >= 71 && t <= 79) attente = 12;
    Envoyer(6, 9, {kR, kF, t, kF});
    Attente(0.3);
    Envoyer(6, 19);
    Attente(attente);
    if (const auto v = somme(valPH, p.DecalPocheH)) p.ConsignePH = *v;
  }
  if (const auto v = somme(ValPB, p.DecalPocheB)) p.ConsignePB = *v;
  if (p.ConsignePH <= 0) p.ConsignePH = 1;
  if (p.ConsignePB < 0) p.ConsignePB = 0;
  if (p.PosInitPocheH <= 0) p.ConsignePH = 0;
  debug("INITIALISATION Poches de pliage " + std::to_string(p.ConsignePB) + "  " + std::to_string(p.ConsignePH));
  Envoyer(6, 9, {kI, p.ConsignePB, p.ConsignePH, 0});
  Attente(0.5);
  Envoyer(6, 19);
  Attente(26);
}

void PochePliage::InitNouvelles() {
  auto& p = P();
  if (state::sys().Langue == 0) affichCBTest.setVisible(true);
  if (const auto v = Entier16(static_cast<float>(valPH) + p.DecalPocheH)) p.ConsignePH = *v;
  if (const auto v = Entier16(static_cast<float>(ValPB) + p.DecalPocheB)) p.ConsignePB = *v;
  if (p.ConsignePH <= 0) p.ConsignePH = 0;
  if (p.ConsignePB < 0) p.ConsignePB = 0;
  if (p.PosInitPocheH <= 0) p.ConsignePH = 0;
  if (p.PosInitPocheH == 0 && p.PosInitPocheB == 0) {
    platform::MsgBox(" " + T(700) + "\r\n\r\n", platform::kOkOnly, "");
    return;
  }
  debug("INITIALISATION Nouvelles Poches de pliage " + std::to_string(p.ConsignePB) + "  " +
        std::to_string(p.ConsignePH));
  int selecteur = 'A';
  if (p.ConsignePB == 0 && UnePoche()) {
    p.EtatPocheH = 0;
    p.EtatPocheB = 2;
    return;
  }
  if (p.ConsignePB == 0) {
    selecteur = 'C';
    p.EtatPocheH = 0;
    p.EtatPocheB = 2;
  } else if ((p.ConsignePH == 0 || p.ConsignePH == 1) && state::EntierEnregAppli(834) != 5020) {
    selecteur = 'B';
    p.EtatPocheH = 2;
    p.EtatPocheB = 0;
  } else if (UnePoche()) {
    selecteur = 'B';
    p.EtatPocheH = 2;
    p.EtatPocheB = 0;
    p.ConsignePH = 0;
  } else {
    p.EtatPocheH = 0;
    p.EtatPocheB = 0;
  }
  Envoyer(6, 50, {selecteur, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  Attente(0.5);
  Envoyer(6, 19);
  const auto positionnees = [] { return P().EtatPocheH == 2 && P().EtatPocheB == 2; };
  AttendreQue(35, positionnees);
  Envoyer(6, 51, {1});
  if (!positionnees()) MessageEchecInit();
}

void PochePliage::MessageEchecInit() {
  const auto& p = P();
  const bool haut = p.EtatPocheH == 2, bas = p.EtatPocheB == 2;
  std::string texte = "\r\n\r\n";
  texte += T(682).empty() ? "Un problème est survenu avec " : T(682) + " ";
  if (!T(683).empty()) {
    texte += (!haut && !bas) ? T(683) : (haut ? T(684) : T(685));
    texte += " " + T(686) + "\r\n\r\n" + T(687) + "\r\n\r\n";
  } else {
    texte += (!haut && !bas) ? "les poches du haut et du bas" : (haut ? "la poche du bas" : "la poche du haut");
    texte += " lors de l'initialisation.\r\n\r\nRefaire une initialisation ou vérifier les poches.\r\n\r\n";
  }
  platform::MsgBox(texte, platform::kOkOnly, "");
}

// ---- Positioning and fine adjustment -------------------------------------------------

void PochePliage::Pas(platform::CommandButton& bouton) {
  const bool haut = &bouton == &MoinsPH || &bouton == &PlusPH;
  const bool plus = &bouton == &PlusPH || &bouton == &PlusPB;
  (haut ? (plus ? MouseAppDH : MouseAppGH) : (plus ? MouseAppDB : MouseAppGB)) = 1;
  int& v = haut ? valPH : ValPB;
  const int reference = haut ? PosPocheH : PosPocheB;
  if (plus) {
    v += 1;
    if (v - reference > 70) v = reference + 70;
    const int max = haut ? P().LongMaxPliHaut : P().LongMaxPliBas;
    if (v > max) v = max;
  } else {
    v -= 1;
    if (reference - v > 70) v = reference - 70;
    if (v < 0) v = 0;
  }
  const std::string texte = std::to_string(v);
  (haut ? VPh : VPb).setText(texte);
  (haut ? Longueur : Haut).setText(texte);
  (haut ? RegFinPH : RegFinPB).setEnabled(true);
}

void PochePliage::RegFin(bool haut) {
  tramesRefusees_ = 0;
  auto& p = P();
  p.TabPli[9] = 999;
  if (PortOuvertOuMessage()) {
    PointeurAttente();
    const int d = Arrondi(valeur(haut ? VPh : VPb) - (haut ? PosPocheH : PosPocheB));
    const std::string nom = haut ? "Haut" : "Bas";
    if (p.NouvellesPoches != 0) {
      debug("Réglage fin " + nom + " nouvelles Poches de pliage " + std::to_string(p.ConsignePB) + "  " +
            std::to_string(p.ConsignePH));
      if (!haut) Attente(0.5);
      Envoyer(6, 19);
    } else {
      const int code = d > 0 ? d : (d < 0 ? -d + 128 : kF);
      (haut ? p.ConsignePH : p.ConsignePB) = code;
      debug("Réglage fin " + nom + " Poches de pliage " + std::to_string(p.ConsignePB) + "  " +
            std::to_string(p.ConsignePH));
      if (haut)
        Envoyer(6, 9, {kR, kF, code, kF});
      else
        Envoyer(6, 9, {kR, code, kF, kF});
      Attente(0.5);
      Envoyer(6, 19);
    }
    (haut ? PosPocheH : PosPocheB) = haut ? valPH : ValPB;
    PointeurNormal();
  }
  (haut ? RegFinPH : RegFinPB).setEnabled(false);
  SignalerTramesRefusees();
}

// ---- Origin homing and test run --------------------------------------------------------

void PochePliage::Statut(int texte, const char* francais) {
  LabelBrushless.setCaption(T(texte).empty() ? std::string(francais) : T(texte));
}

void PochePliage::AttendreOrigine() {
  AttendreQue(7, [] { return P().OriginePocheAttendue != 1; });
}

void PochePliage::PriseOrigine_Click() {
  tramesRefusees_ = 0;
  if (!PortOuvertOuMessage()) return;
  auto& p = P();
  DesactiverBoutonsMarche();
  PointeurAttente();
  Envoyer(6, 1);
  Attente(1.5);
  p.OriginePocheAttendue = 1;
  Statut(552, "Prise Origine Demandée.");
  LabelBrushless.setVisible(true);
  Envoyer(6, 21);
  AttendreOrigine();
  if (p.OriginePocheAttendue == 1)
    Statut(553, "Défaut de Prise Origine.");
  else
    Statut(554, "Validation de la Prise Origine.");
  Attente(1);
  Envoyer(6, 8);
  LabelBrushless.setVisible(false);
  ActiverBoutonsMarche();
  PointeurNormal();
  SignalerTramesRefusees();
}

void PochePliage::TestPoche_Click() {
  tramesRefusees_ = 0;
  if (!PortOuvertOuMessage()) return;
  auto& p = P();
  auto& t = p.TabParamCartes[6];
  DesactiverBoutonsMarche();
  PointeurAttente();
  Envoyer(6, 8);
  Attente(2);
  if (state::marges().ModeMarg[7] != 0 && p.ValidationBrushless == 0)
    t[11] = t[32];
  else
    t[11] = t[42];
  if (TypepliDocDemi.visible()) {
    Envoyer(6, 76);
    t[2] = t[10];
  } else {
    t[2] = t[40];
  }
  EnvoyerBloc(6, 6, 34);
  Attente(0.4);
  Envoyer(6, 1);
  Attente(1.2);
  Envoyer(6, 3, {0});
  if (p.OptionTestPoche != 0) {
    Envoyer(6, 73);
    Envoyer(6, 73);
  }
  Attente(0.7);
  if (p.ValidationBrushless < 1) {
    Envoyer(6, 4, {0});
  } else {
    p.OriginePocheAttendue = 1;
    Statut(555, "Vérification Prise Origine.");
    LabelBrushless.setVisible(true);
    Envoyer(6, 22);
    Attente(0.5);
    if (p.OriginePocheAttendue == 1) {
      Statut(552, "Prise Origine Demandée.");
      Envoyer(6, 21);
      AttendreOrigine();
      if (p.OriginePocheAttendue == 1)
        Statut(553, "Défaut de Prise Origine.");
      else
        Statut(554, "Validation de la Prise Origine.");
    } else {
      Statut(556, "Prise Origine validée.");
    }
    int n = 1;  // no option selected: one document
    for (int i = 0; i < 12; ++i)
      if (OptionxDoc[static_cast<std::size_t>(i)]->value()) {
        n = i + 1;
        break;
      }
    Attente(1);
    const double h = valeur(VPh), b = valeur(VPb);
    const bool demiPli = (h < 10 && b > 100) || (b < 10 && h > 100);
    if (n >= 9 && !demiPli) {
      debug("Test poches : " + std::to_string(n) + " documents sans demi-pli, nombre de documents non envoyé");
    } else {
      const int masque = p.MasqueDocsPoche[static_cast<std::size_t>(demiPli ? n + 9 : n)];
      Envoyer(6, 4, {masque});
    }
    LabelBrushless.setCaption(T(24));
    if (n > 1) Attente(3.5);
  }
  Attente(0.7);
  if (state::machine().VarianteMachine == 1) {
    Envoyer(6, 3, {0});
    Attente(0.35);
    Envoyer(6, 3, {0});
    Attente(0.35);
    Envoyer(6, 3, {0});
    Attente(0.5);
  } else {
    Envoyer(6, 3, {0});
    Attente(0.6);
  }
  Envoyer(6, 8);
  PointeurNormal();
  LabelBrushless.setCaption("");
  LabelBrushless.setVisible(false);
  ActiverBoutonsMarche();
  PointeurNormal();
  SignalerTramesRefusees();
}

// ---- Fold ------------------------------------------------------------------------------

void PochePliage::SauverPli() {
  auto& t = P().TabPli;
  t[3] = t[1];
  t[4] = t[2];
}

void PochePliage::RestaurerPli() {
  auto& t = P().TabPli;
  t[1] = t[3];
  t[2] = t[4];
}

std::pair<int, int> PochePliage::PositionsCode(float code) const {
  const auto& p = P();
  if (code == 501) return {p.PocheHDemi, p.PocheBDemi};
  if (code == 502) return {p.PocheHPliZ, p.PocheBPliZ};
  if (code == 503) return {p.PocheBDemi, p.PocheHDemi};
  return {p.PocheHNormal, p.PocheBNormal};
}

void PochePliage::AfficherPli() {
  const float code = P().TabPli[1];
  if (code != 500 && code != 501 && code != 502 && code != 503) return;
  const auto [h, b] = PositionsCode(code);
  PliHautFeu.setEnds(120, h / 10.0 * 100 + 280, 2228, h / 10.0 * 100 + 280);
  PliBasFeu.setEnds(120, b / 10.0 * 100 + 280, 2228, b / 10.0 * 100 + 280);
  Haut.setText(Str(b));
  Longueur.setText(Str(h));
  VPh.setText(Str(h));
  VPb.setText(Str(b));
  valPH = h;
  ValPB = b;
}

void PochePliage::PositionsDepartCode() {
  const auto& t = P().TabPli;
  if (t[1] == 500 || t[1] == 501 || t[1] == 502 || t[1] == 503) {
    std::tie(PosPocheH, PosPocheB) = PositionsCode(t[1]);
  } else {
    PosPocheH = Arrondi(t[1] * 10.0f);
    PosPocheB = Arrondi(t[2] * 10.0f);
  }
}

void PochePliage::ImagePli(platform::Image& image, int code, bool formeD) {
  const char* base = code == 502 ? "pliz" : code == 501 ? "demib" : code == 503 ? "demih" : "normal";
  std::string suffixe;
  switch (state::sys().Langue) {
    case 1:
    case 4: suffixe = "_e"; break;
    case 2: suffixe = formeD ? "_d" : "_D"; break;
    case 3: suffixe = "_i"; break;
    case 5: suffixe = "_es"; break;
    default: break;
  }
  const auto& s = state::sys();
  try {
    image.setPicture(platform::loadPicture(s.CheminAppli + "\\" + s.RepImages + "\\" + base + suffixe + ".jpg"));
  } catch (...) {
    image.setPicture({});
  }
}

void PochePliage::ImageEnveloppe(const char* nom) {
  const auto& s = state::sys();
  try {
    ImageEnv.setPicture(platform::loadPicture(s.CheminAppli + "\\" + s.RepImages + "\\" + nom));
  } catch (...) {
    ImageEnv.setPicture({});
  }
}

void PochePliage::PapierStandard_Click() {
  for (platform::Control* c :
       std::initializer_list<platform::Control*>{&PH, &PocheHaut, &PocheBas, &Longueur, &cM0, &Cm1, &Haut})
    c->setVisible(false);
  PapierStandard.setTop(1800);
  ImageEnv.setTop(1760);
  TypepliDocDemi.setTop(1800);
  typeplidoc.setTop(1800);
  PapierSpecial.setTop(4000);
  ImageEnv.setVisible(true);
  LAsSpec.setVisible(false);
  HAsSpec.setVisible(false);
  auto& pli = P().TabPli[1];
  if (pli == 501 || pli == 503) {
    ImageEnveloppe("c5.gif");
    typeplidoc.setVisible(false);
    ImagePli(TypepliDocDemi, static_cast<int>(pli), false);
    TypepliDocDemi.setVisible(true);
    AfficherPli();
    return;
  }
  ImageEnveloppe("c6c5.gif");
  if (pli == 500 || pli == 502) {
    ImagePli(typeplidoc, static_cast<int>(pli), false);
  } else {
    pli = 500;
    ImagePli(typeplidoc, 500, true);
  }
  typeplidoc.setVisible(true);
  TypepliDocDemi.setVisible(false);
  AfficherPli();
}

void PochePliage::PapierSpecial_Click() {
  PapierStandard.setTop(270);
  ImageEnv.setTop(180);
  TypepliDocDemi.setTop(226);
  PapierSpecial.setTop(1500);
  for (platform::Control* c :
       std::initializer_list<platform::Control*>{&PH, &PocheHaut, &PocheBas, &Longueur, &cM0, &Cm1, &Haut})
    c->setVisible(true);
  ImageEnv.setVisible(false);
  typeplidoc.setVisible(false);
  TypepliDocDemi.setVisible(false);
  LAsSpec.setVisible(true);
  HAsSpec.setVisible(true);
  // A length that is not a whole number in the scroll bar's range leaves it
  // where it is.
  auto prendre = [](platform::ScrollBar& barre, const platform::TextBox& boite) {
    const auto v = Nombre(boite.text());
    const auto i = v ? Entier16(*v) : std::nullopt;
    if (!i) return;
    try {
      barre.setValue(*i);
    } catch (...) {
    }
  };
  prendre(HAsSpec, Haut);
  prendre(LAsSpec, Longueur);
  if ((P().OptionsPoche & 2) && CheckBoxPoche14P.value() == platform::kChecked)
    for (platform::Control* c : std::initializer_list<platform::Control*>{&PocheHaut, &Longueur, &LAsSpec, &cM0})
      c->setVisible(false);
}

void PochePliage::ImageEnv_MouseUp() {
  auto& pli = P().TabPli[1];
  if (pli == 502) pli = 500;
  if (pli == 503) pli = 501;
  pli += 1;
  if (pli > 501) pli = 500;
  if (pli == 500) {
    ImageEnveloppe("c6c5.gif");
    ImagePli(typeplidoc, 500, true);
    typeplidoc.setVisible(true);
    TypepliDocDemi.setVisible(false);
  } else if (pli == 501) {
    ImageEnveloppe("c5.gif");
    typeplidoc.setVisible(false);
    ImagePli(TypepliDocDemi, 501, true);
    TypepliDocDemi.setVisible(true);
  }
  AfficherPli();
  PositionsDepartCode();
}

void PochePliage::typeplidoc_MouseUp() {
  auto& pli = P().TabPli[1];
  if (pli == 500)
    pli = 502;
  else if (pli == 502)
    pli = 500;
  if (pli == 500 || pli == 502) ImagePli(typeplidoc, static_cast<int>(pli), true);
  AfficherPli();
  PositionsDepartCode();
}

void PochePliage::TypepliDocDemi_MouseUp() {
  if (P().TabPli[1] == 501) ImagePli(TypepliDocDemi, 501, true);
  AfficherPli();
  PositionsDepartCode();
}

// A pocket's length bar moved: its figures, the fold line at its place and
// the pocket's position (index 1 the top pocket, 2 the bottom one).
void PochePliage::LongueurPoche(int v, platform::TextBox& figure, platform::TextBox& saisie, int& valeur,
                                std::size_t indice, platform::Line& pli, int& position) {
  auto& t = P().TabPli;
  figure.setText(std::to_string(v));
  saisie.setText(std::to_string(v));
  valeur = v;
  t[indice] = static_cast<float>(v) / 10.0f;
  pli.setEnds(120, t[indice] * 100.0 + 280, 2228, t[indice] * 100.0 + 280);
  position = Arrondi(t[indice] * 10.0f);
}

void PochePliage::LAsSpec_Change() { LongueurPoche(LAsSpec.value(), Longueur, VPh, valPH, 1, PliHautFeu, PosPocheH); }

void PochePliage::HAsSpec_Change() { LongueurPoche(HAsSpec.value(), Haut, VPb, ValPB, 2, PliBasFeu, PosPocheB); }

void PochePliage::VPhVPb_Change() {
  if (VPh.text().empty() || VPb.text().empty()) return;
  const double h = valeur(VPh), b = valeur(VPb);
  const bool regle = (h < 10 && b > 100) || (b < 10 && h > 100);
  for (int i = 8; i <= 11; ++i) OptionxDoc[static_cast<std::size_t>(i)]->setEnabled(regle);
}

void PochePliage::CheckBoxPoche14P_Click() {
  if (PasModifCheckBox == 1) return;
  auto& p = P();
  const bool coche = CheckBoxPoche14P.value() == platform::kChecked;
  if (p.OptionsPoche & 2) {
    PasModifCheckBox = 1;
    if (!coche) {
      CheckBoxPoche14P.setValue(platform::kUnchecked);
      for (platform::Control* c :
           std::initializer_list<platform::Control*>{&VPh, &MoinsPH, &PlusPH, &RegFinPH, &TxtPh})
        c->setVisible(true);
      if (PapierSpecial.value())
        for (platform::Control* c : std::initializer_list<platform::Control*>{&PocheHaut, &Longueur, &LAsSpec, &cM0})
          c->setVisible(true);
    } else {
      CheckBoxPoche14P.setValue(platform::kChecked);
      for (platform::Control* c : std::initializer_list<platform::Control*>{
               &LAsSpec, &Longueur, &VPh, &MoinsPH, &PlusPH, &RegFinPH, &TxtPh, &PocheHaut, &cM0})
        c->setVisible(false);
    }
  } else if (p.DecalPocheH14P < 0) {
    PasModifCheckBox = 1;
    if (!coche) {
      Texthaut.setText(TexteSimple(p.DecalPocheH));
      Textbas.setText(TexteSimple(p.DecalPocheB));
      CheckBoxPoche14P.setValue(platform::kUnchecked);
      LAsSpec.setMax(p.LongMaxPliHaut);
      HAsSpec.setMax(p.LongMaxPliBas);
    } else {
      Texthaut.setText(TexteSimple(p.DecalPocheH14P));
      Textbas.setText(TexteSimple(p.DecalPocheB14P));
      LAsSpec.setMax(p.LongMaxPliHaut14P);
      HAsSpec.setMax(p.LongMaxPliBas14P);
      CheckBoxPoche14P.setValue(platform::kChecked);
    }
  }
  PasModifCheckBox = 0;
}

// ---- Leaving -----------------------------------------------------------------------

bool PochePliage::DebutSortie() {
  if (!startup::ClicAutorise(0.7)) return false;
  for (platform::CommandButton* b : {&Command1,   &IdentApplValider, &IdentApplAnnuler, &IdentApplAide, &TestPoche,
                                     &alimM1,     &alimM2,           &alimM7,           &MarcheM1,      &MarcheM2,
                                     &MarcheM7,   &MoinsPH,          &MoinsPB,          &PlusPH,        &PlusPB,
                                     &ArretM1,    &ArretM2,          &ArretM7,          &PriseOrigine,  &RegFinPH,
                                     &RegFinPB})
    b->setEnabled(false);
  return true;
}

void PochePliage::ArretsM5M7() {
  const auto& present = state::machine().MargPresent;
  for (int k = 5; k <= 7; ++k)
    if (present[static_cast<std::size_t>(k)] != 0) Envoyer(AdresseMargeur(k), 8);
}

void PochePliage::ArretsModule() {
  if (state::sys().ModuleOptionPresent == 0) return;
  const int x = P().AdresseModule;
  Envoyer(x, 8);
  Attente(0.1);
  Envoyer(x, 8);
  Attente(0.3);
  Envoyer(0, 84);
  Attente(0.2);
}

void PochePliage::ArretsValider() {
  for (int a : {1, 2, 3, 4}) Envoyer(a, 8);
  Attente(0.1);
  Envoyer(5, 8);
  Envoyer(6, 8);
  Attente(0.1);
  ArretsM5M7();
  Attente(0.1);
  ArretsM5M7();
  ArretsModule();
}

void PochePliage::ArretsAnnuler() {
  for (int a : {1, 2, 1, 2, 3, 4}) Envoyer(a, 8);
  Attente(0.1);
  Envoyer(7, 8);
  Envoyer(7, 16);
  Envoyer(5, 8);
  Envoyer(6, 8);
  Attente(0.1);
  ArretsM5M7();
  ArretsModule();
}

void PochePliage::Valider_Click() {
  if (!DebutSortie()) return;
  auto& p = P();
  p.CochePoche14P = CheckBoxPoche14P.value() == platform::kChecked ? 1 : 0;
  const auto t = Nombre(Longueur.text());
  const auto b = Nombre(Haut.text());
  if (!t || !b) {
    debug("VALIDER Poches de pliage : longueur illisible (" + Longueur.text() + " / " + Haut.text() +
          "), pli inchangé");
  } else if (*t == p.PocheHNormal && *b == p.PocheBNormal) {
    p.TabPli[1] = 500;
  } else if (*t == p.PocheHDemi && *b == p.PocheBDemi) {
    p.TabPli[1] = 501;
  } else if (*t == p.PocheHPliZ && *b == p.PocheBPliZ) {
    p.TabPli[1] = 502;
  } else {
    p.TabPli[1] = static_cast<float>(*t / 10);
    p.TabPli[2] = static_cast<float>(*b / 10);
  }
  p.TabParamCartes[6][11] = p.TabParamCartes[6][42];
  ArretsValider();
  debug("VALIDER Poches de pliage " + platform::StrSingle(p.TabPli[1]) + "  " + platform::StrSingle(p.TabPli[2]));
  Attente(0.1);
  p.PochePliageOuverte = 0;
  unload();
}

void PochePliage::Annuler_Click() {
  if (!DebutSortie()) return;
  auto& p = P();
  p.TabParamCartes[6][11] = p.TabParamCartes[6][42];
  RestaurerPli();
  ArretsAnnuler();
  Attente(0.1);
  debug("Annuler Poches de pliage ");
  p.PochePliageOuverte = 0;
  unload();
}

// ---- Service panel ------------------------------------------------------------------

void PochePliage::ToucheEnfonceePoche(int codeTouche, int shiftCode) {
  if (codeTouche != kToucheService || shiftCode != kShiftService) return;
  for (platform::Control* c : std::initializer_list<platform::Control*>{&Labelhaut, &Labelbas, &Texthaut, &Textbas,
                                                                        &CommandEcritureFichierPoche})
    c->setVisible(true);
}

void PochePliage::Correction_Change(platform::TextBox& boite, bool haut) {
  if (PasModifCheckBox == 1) return;
  auto& p = P();
  const bool coche = CheckBoxPoche14P.value() == platform::kChecked;
  float& cible = coche ? (haut ? p.DecalPocheH14P : p.DecalPocheB14P) : (haut ? p.DecalPocheH : p.DecalPocheB);
  const std::string texte = boite.text();
  if (texte.empty() || texte == "-") return;
  const auto premier = texte.find('-');
  if (premier == std::string::npos) return;  // a correction is taken only with its minus sign
  if (texte.find('-', premier + 1) == std::string::npos) {
    const auto v = Nombre(texte);
    if (const auto f = v ? Simple(*v) : std::nullopt) cible = *f;
    return;
  }
  const auto v = Nombre(texte.substr(0, haut ? 3 : 2));
  if (const auto f = v ? Simple(*v) : std::nullopt) cible = *f;
  boite.setText(TexteSimple(cible));
}

void PochePliage::EcritureFichier_Click() {
  if (!EcrireFichierPoche()) platform::MsgBox("Ecriture Fichier poche.dat impossible.", platform::kOkOnly, "");
}

// ---- Jog ------------------------------------------------------------------------------

void PochePliage::Marche_Click(const Rangee& r) {
  tramesRefusees_ = 0;
  if (!PortOuvertOuMessage()) return;
  PointeurAttente();
  EnvoyerBloc(r.adresse, r.adresse, 18);
  Attente(r.feeder == 7 ? 0.3 : 0.5);
  Envoyer(r.adresse, 1);
  Attente(1);
  PointeurNormal();
  r.marche->setVisible(false);
  r.alim->setVisible(true);
  r.arret->setVisible(true);
  SignalerTramesRefusees();
}

void PochePliage::Alim_Click(const Rangee& r) {
  if (r.feeder == 1) {
    if (!PortOuvertOuMessage()) return;
    if (!startup::ClicAutorise(0.7)) return;
  } else {
    if (!startup::ClicAutorise(0.7)) return;
    if (!PortOuvertOuMessage()) return;
  }
  PointeurAttente();
  Envoyer(r.adresse, 4, {1});
  Attente(0.6);
  PointeurNormal();
}

void PochePliage::Arret_Click(const Rangee& r) {
  if (!PortOuvertOuMessage()) return;
  PointeurAttente();
  Envoyer(r.adresse, 8);
  Attente(0.5);
  PointeurNormal();
  r.alim->setVisible(false);
  r.arret->setVisible(false);
  r.marche->setVisible(true);
}

PochePliage& pochePliage() { return instance().get(); }
void oublierPochePliage() { instance().oublier(); }

}  // namespace pockets
