/*
 * Edits the settings of the feeder's tower: working mode, state and weight of up to six stations,
 * document length, conveyor speed and air pump. Disposer builds the controls, the constructor
 * wires them, and Form_Load fills them from state::affr(), replacing unusable values with
 * defaults. Because the load itself writes to that state, the settings are memorised first and
 * Annuler_Click restores them. Valider_Click checks the three numeric boxes, then writes the
 * weights, the station bits and the summary texts for the feeder in nummarg.
 */
#include "franking/definitiontour.h"

#include <algorithm>
#include <cmath>

#include "franking/commun.h"
#include "platform/basic.h"
#include "platform/runtime.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "startup/routines.h"
#include "state/affranchissement.h"
#include "state/machine.h"
#include "state/marges.h"
#include "state/poches.h"
#include "state/systeme.h"

namespace franking {

namespace {

startup::EcranFrais<DefinitionTour>& instance() {
  static startup::EcranFrais<DefinitionTour> e;
  return e;
}

const std::string& ui(int n) { return state::TexteIHM(n); }

// A caption from the UI text table when that text is not empty.
void LegendeSiTexte(platform::Control& c, int texte, const std::string& suite = "") {
  // An empty table entry keeps the French caption that Disposer gave the control.
  if (ui(texte).empty()) return;
  const std::string legende = ui(texte) + suite;
  // The cast finds which kind of control was passed; one that is neither frame, option button nor
  // label is left unchanged.
  if (auto* f = dynamic_cast<platform::Frame*>(&c)) f->setCaption(legende);
  if (auto* o = dynamic_cast<platform::OptionButton*>(&c)) o->setCaption(legende);
  if (auto* l = dynamic_cast<platform::Label*>(&c)) l->setCaption(legende);
}

// A value the bar can show.
void Placer(platform::ScrollBar& barre, int v) {
  // std::clamp needs its lower bound first, and a bar's min can exceed its max: a machine maximum
  // of 65 set on the conveyor bar, whose min is 70, gives such a range. On a bar from 70 to 150,
  // 60 is placed at 70.
  barre.setValue(std::clamp(v, std::min(barre.min(), barre.max()), std::max(barre.min(), barre.max())));
}

// A box's text read as a whole number; false when it holds none.
bool LireEntier(const platform::TextBox& boite, long& v) {
  const std::string t = platform::Trim(boite.text());
  // Digits only, so "-5" and "1.5" are refused. At most nine digits keeps the number below
  // 2147483647, so stol cannot overflow even where long has 32 bits.
  if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || t.size() > 9) return false;
  v = std::stol(t);
  return true;
}

// n must not be negative, as it is cast to an unsigned size.
std::string blancs(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Upper end of the conveyor bar until Form_Load puts the machine's own maximum in its place.
constexpr int kVitesseMaxDessin = 150;

}  // namespace

DefinitionTour::DefinitionTour() : Form("DefinitionTour") {
  // Has to come first: it fills the control pointers in postes, and some handlers below capture a
  // copy of the Poste. Wired earlier, those copies would not hold the created controls.
  Disposer();

  onLoad = [this] { Form_Load(); };
  for (int k = 1; k <= 6; ++k) {
    Poste& p = postes[static_cast<std::size_t>(k)];
    p.PSel->onClick = [this, k] { ChoisirEtatPoste(k, true); };
    p.Pnon->onClick = [this, k] { ChoisirEtatPoste(k, false); };
    // Station 1 cannot be linked, so its option is disabled and gets no handler.
    if (k >= 2) p.PLie->onClick = [this, k] { ChoisirEtatPoste(k, false); };
    // The bar counts tenths: position 45 is shown as 4.5, written in the regional format.
    p.asc_poids->onChange = [p] { p.Aff_Poids->setText(TexteRegional(p.asc_poids->value() / 10.0)); };
    p.Plus->onClick = [p] {
      p.TexteAppel->setText(TexteSimple(CodePostePlus(static_cast<int>(platform::Val(p.TexteAppel->text())))));
    };
    p.Moins->onClick = [p] {
      p.TexteAppel->setText(TexteSimple(CodePosteMoins(static_cast<int>(platform::Val(p.TexteAppel->text())))));
    };
  }
  // Each bar and its box are tied both ways: moving the bar rewrites the text, and typing moves
  // the bar through TexteVersBarre. The array is local, but the handlers copy the pointers, which
  // lead to members of the form.
  const std::pair<platform::ScrollBar*, platform::TextBox*> paires[] = {
      {&Asc_LgDoc, &Aff_LgDoc}, {&Asc_VitConv, &Aff_vitConv}, {&Asc_PompeAir, &Aff_PompeAir}};
  for (auto [barre, boite] : paires) {
    barre->onChange = [barre, boite] { boite->setText(TexteSimple(barre->value())); };
    boite->onChange = [this, barre, boite] { TexteVersBarre(*boite, *barre); };
    boite->onKeyPress = [](int& touche) { FiltrerToucheChiffres(touche); };
  }
  mono.onClick = [this] { Mono_Click(); };
  multi.onClick = [this] { Multi_Click(); };
  AppelSelec.onClick = [this] { AppelSelec_Click(); };
  // The sheet count rises by one up to NbMaxFeuilles; the handler for Image1 stops at 2, the least
  // for several sheets.
  Image2.onMouseUp = [this](int, int, double, double) {
    const long n = static_cast<long>(platform::Val(Multifeul.text()));
    if (n + 1 <= state::poches().NbMaxFeuilles) Multifeul.setText(TexteSimple(n + 1));
  };
  Image1.onMouseUp = [this](int, int, double, double) {
    const long n = static_cast<long>(platform::Val(Multifeul.text()));
    if (n - 1 >= 2) Multifeul.setText(TexteSimple(n - 1));
  };
  // The call code moves through 1, 2 and 4 rather than by one: this handler takes 1 to 2 and
  // anything else to 4, while the one for Image3 takes 4 to 2 and anything else to 1.
  Image4.onMouseUp = [this](int, int, double, double) {
    CodeAppel.setText(platform::Val(CodeAppel.text()) == 1 ? "2" : "4");
  };
  Image3.onMouseUp = [this](int, int, double, double) {
    CodeAppel.setText(platform::Val(CodeAppel.text()) == 4 ? "2" : "1");
  };
  ValiderBouton.onClick = [this] { Valider_Click(); };
  AnnulerBouton.onClick = [this] { Annuler_Click(); };
}

// Creates and places the controls with French captions, many of which Form_Load replaces. What
// depends on the mode or the machine starts hidden.
void DefinitionTour::Disposer() {
  setClientSize(14400, 8700);
  setBorderStyle(platform::kBorderFixedSingle);
  setControlBox(false);
  setCaption("Définition de la Tour.");

  Frame1.move(120, 120, 5640, 2400);
  Frame1.setCaption("Mode de fonctionnement");
  mono.move(120, 360, 2200, 400);
  mono.setCaption("Mono-feuillet");
  multi.move(120, 900, 2200, 400);
  multi.setCaption("Multi-feuillets");
  AppelSelec.move(120, 1440, 2200, 400);
  AppelSelec.setCaption("Appel");
  TxtMultiF.move(2400, 940, 1200, 375);
  TxtMultiF.setCaption("Nombre :");
  Multifeul.move(3600, 880, 600, 420);
  Image1.move(4300, 900, 615, 375);
  Image2.move(4950, 900, 615, 375);
  TextAppel.move(2400, 1480, 1200, 375);
  TextAppel.setCaption("Code d'appel :");
  CodeAppel.move(3600, 1420, 600, 420);
  Image3.move(4300, 1440, 615, 375);
  Image4.move(4950, 1440, 615, 375);
  for (platform::TextBox* b : {&Multifeul, &CodeAppel}) {
    b->setLocked(true);
    b->setAlignment(platform::kAlignCenter);
  }
  for (platform::Control* c : {static_cast<platform::Control*>(&TxtMultiF), static_cast<platform::Control*>(&Image1),
                               static_cast<platform::Control*>(&Image2), static_cast<platform::Control*>(&TextAppel),
                               static_cast<platform::Control*>(&Image3), static_cast<platform::Control*>(&Image4)})
    c->setVisible(false);
  txtappel.move(120, 2640, 5640, 720);
  txtappel.setCaption(" En Mode Code d'Appel mettre la valeur 0 pour que le poste soit toujours appelé.");
  txtappel.setBorderStyle(1);
  txtappel.setBackColor(0x0080FFFF);
  txtappel.setVisible(false);

  // One line per numeric setting, giving its caption, bar, box and the range of the bar. The loop
  // stacks them at tops 3500, 4500 and 5500.
  struct Ligne {
    platform::Label* legende;
    platform::ScrollBar* barre;
    platform::TextBox* boite;
    const char* texte;
    int min, max;
  };
  const Ligne lignes[] = {{&TxtLong, &Asc_LgDoc, &Aff_LgDoc, "Taille du plus petit document.", 140, 250},
                          {&Label1, &Asc_VitConv, &Aff_vitConv, "Vitesse du Convoyeur", 70, kVitesseMaxDessin},
                          {&Label2, &Asc_PompeAir, &Aff_PompeAir, "Pompe à Air", 0, 50}};
  double haut = 3500;
  for (const Ligne& l : lignes) {
    l.legende->move(120, haut, 5640, 375);
    l.legende->setCaption(l.texte);
    l.barre->move(120, haut + 420, 4200, 300);
    l.barre->setMin(l.min);
    l.barre->setMax(l.max);
    l.barre->setValue(l.min);
    l.boite->move(4500, haut + 360, 700, 420);
    l.boite->setMaxLength(3);
    l.boite->setAlignment(platform::kAlignCenter);
    haut += 1000;
  }
  Asc_VitConv.setSmallChange(5);
  Asc_VitConv.setLargeChange(10);

  Frame3.move(120, 6700, 5640, 1200);
  ValiderBouton.move(240, 300, 2300, 720);
  AnnulerBouton.move(3000, 300, 2300, 720);
  AnnulerBouton.setCaption("&Annuler");

  // Stations: station 6 in the top row, station 1 in the bottom one.
  const char* etiquettesAppel[7] = {"", "Label8", "Label7", "Label6", "Label5", "Label4", "Label3"};
  // These names run against the station numbers: station 1 uses "Label8" and "Text6", station 6
  // "Label3" and "Text1". Entry 0 is unused because stations count from 1.
  const char* textesAppel[7] = {"", "Text6", "Text5", "Text4", "Text3", "Text2", "Text1"};
  for (int k = 1; k <= 6; ++k) {
    Poste& p = postes[static_cast<std::size_t>(k)];
    const std::string n = std::to_string(k);
    // Station 6 lands at 120 and station 1 at 120 + 5 * 1400 = 7120, so the rows climb like the
    // tower.
    const double y = 120 + (6 - k) * 1400;
    p.FramePoste = &add<platform::Frame>("FramePoste" + n);
    p.FramePoste->move(6000, y, 3000, 1320);
    p.FramePoste->setCaption("Poste " + n);
    // Controls added with a frame as parent are placed relative to that frame, hence the same
    // coordinates for each station.
    p.Pnon = &add<platform::OptionButton>(p.FramePoste, "P" + n + "non");
    p.Pnon->move(120, 240, 2760, 320);
    p.Pnon->setCaption("Non Sélectionné");
    p.PSel = &add<platform::OptionButton>(p.FramePoste, "P" + n + "Sel");
    p.PSel->move(120, 600, 2760, 320);
    p.PSel->setCaption("Sélectioné");
    p.PLie = &add<platform::OptionButton>(p.FramePoste, "P" + n + "Lie");
    p.PLie->move(120, 960, 2760, 320);
    p.PLie->setCaption("Lié");
    if (k == 1) p.PLie->setEnabled(false);
    p.FramePoids = &add<platform::Frame>("FramePoidsP" + n);
    p.FramePoids->move(9120, y, 5040, 1320);
    p.FramePoids->setCaption(k == 1 ? "Poste 1 Poids du document." : "Poste " + n + "  Poids du document.");
    p.asc_poids = &add<platform::ScrollBar>(p.FramePoids, "asc_poids" + n, true);
    p.asc_poids->move(120, 300, 3000, 300);
    // In tenths, so 3.0 to 10.0 grams.
    p.asc_poids->setMin(30);
    p.asc_poids->setMax(100);
    p.asc_poids->setValue(30);
    p.Aff_Poids = &add<platform::TextBox>(p.FramePoids, "Aff_Poids" + n);
    p.Aff_Poids->move(3300, 240, 700, 420);
    p.Aff_Poids->setLocked(true);
    p.Aff_Poids->setMaxLength(3);
    p.LabelAppel = &add<platform::Label>(p.FramePoids, etiquettesAppel[k]);
    p.LabelAppel->move(120, 820, 1500, 375);
    p.LabelAppel->setCaption("Code d'appel :");
    p.TexteAppel = &add<platform::TextBox>(p.FramePoids, textesAppel[k]);
    p.TexteAppel->move(1700, 760, 700, 420);
    p.TexteAppel->setLocked(true);
    p.TexteAppel->setAlignment(platform::kAlignCenter);
    // Station 1 gets "Image15" and "Image16", station 6 "Image5" and "Image6". The numbers stop
    // short of Image1 to Image4, which the mode frame uses.
    p.Moins = &add<platform::Image>(p.FramePoids, "Image" + std::to_string(17 - 2 * k));
    p.Moins->move(2600, 780, 615, 375);
    p.Plus = &add<platform::Image>(p.FramePoids, "Image" + std::to_string(18 - 2 * k));
    p.Plus->move(3300, 780, 615, 375);
    for (platform::Control* c : {static_cast<platform::Control*>(p.FramePoste), static_cast<platform::Control*>(p.FramePoids),
                                 static_cast<platform::Control*>(p.LabelAppel), static_cast<platform::Control*>(p.TexteAppel),
                                 static_cast<platform::Control*>(p.Moins), static_cast<platform::Control*>(p.Plus)})
      c->setVisible(false);
    // The weight controls start disabled and are opened by ChoisirEtatPoste once the station is
    // selected.
    for (platform::Control* c : {static_cast<platform::Control*>(p.FramePoids), static_cast<platform::Control*>(p.asc_poids),
                                 static_cast<platform::Control*>(p.Aff_Poids)})
      c->setEnabled(false);
  }
}

// The order matters: MemoriserReglagesTour runs before the later steps write defaults into
// state::affr(). Moved below them, it would see the defaults instead of the settings that
// Annuler_Click should bring back.
void DefinitionTour::Form_Load() {
  // 1. Pictures.
  ValiderBouton.setPicture(startup::ImageBouton("valider.gif"));
  AnnulerBouton.setPicture(startup::ImageBouton("annuler.gif"));
  for (platform::Image* i : {&Image2, &Image4}) i->setPicture(startup::ImageBouton("PLUS.gif"));
  for (platform::Image* i : {&Image1, &Image3}) i->setPicture(startup::ImageBouton("MOINS.gif"));
  for (int k = 1; k <= 6; ++k) {
    postes[static_cast<std::size_t>(k)].Plus->setPicture(startup::ImageBouton("PLUS.gif"));
    postes[static_cast<std::size_t>(k)].Moins->setPicture(startup::ImageBouton("MOINS.gif"));
  }
  // 2. Captions.
  Frame1.setCaption(ui(175));
  mono.setCaption(ui(37));
  multi.setCaption(ui(38));
  AppelSelec.setCaption(ui(84));
  TxtMultiF.setCaption(ui(86));
  TextAppel.setCaption(ui(87));
  for (int k = 1; k <= 6; ++k) postes[static_cast<std::size_t>(k)].LabelAppel->setCaption(ui(87));
  setCaption(ui(488));
  ValiderBouton.setCaption(ui(10));
  for (int k = 1; k <= 6; ++k) {
    Poste& p = postes[static_cast<std::size_t>(k)];
    LegendeSiTexte(*p.FramePoste, 469, " " + std::to_string(k));
    LegendeSiTexte(*p.Pnon, 470);
    LegendeSiTexte(*p.PSel, 471);
    LegendeSiTexte(*p.PLie, 472);
    LegendeSiTexte(*p.FramePoids, 473, " " + std::to_string(k));
  }
  LegendeSiTexte(TxtLong, 474);
  LegendeSiTexte(Label1, 475);
  LegendeSiTexte(Label2, 476);
  // 3. The feeder's settings as they stand.
  MemoriserReglagesTour();
  // 4. The stations of the tower under this feeder.
  const auto& m = state::machine();
  const int nummarg = state::marges().nummarg;
  // The machine gives a station count for feeders 1 and 2; another feeder gets 0. A count outside
  // 1 to 6 also shows no station, so 7 is not cut down to 6.
  const int n = nummarg == 1 ? m.NbPostesTourM1 : nummarg == 2 ? m.NbPostesTourM2 : 0;
  nbPostesVisibles_ = n >= 1 && n <= 6 ? n : 0;
  for (int k = 1; k <= nbPostesVisibles_; ++k) {
    postes[static_cast<std::size_t>(k)].FramePoste->setVisible(true);
    postes[static_cast<std::size_t>(k)].FramePoids->setVisible(true);
  }
  // 5. Their states.
  auto& a = state::affr();
  for (int k = 1; k <= 6; ++k) {
    Poste& p = postes[static_cast<std::size_t>(k)];
    // PostesTour packs both states: bits 0 to 5 mark stations 1 to 6 as selected, bits 6 to 10
    // mark stations 2 to 6 as linked. A value of 65, bits 0 and 6, means station 1 selected and
    // station 2 linked. If both bits of a station are set, selected wins.
    if (a.PostesTour & (1 << (k - 1))) {
      p.PSel->setValue(true);
      ChoisirEtatPoste(k, true);
    } else if (k >= 2 && (a.PostesTour & (1 << (k + 4)))) {
      p.PLie->setValue(true);
    } else {
      p.Pnon->setValue(true);
    }
  }
  // 6. to 9. Length, conveyor and air pump.
  if (a.LgDocTour < 160) a.LgDocTour = 210;
  Placer(Asc_LgDoc, a.LgDocTour);
  // A speed under 60 counts as unset and takes the machine's maximum; if that is under 60 too, the
  // next line falls back to 100.
  if (a.VitConvTour < 60) a.VitConvTour = m.VitMaxConvoyeur;
  if (a.VitConvTour < 60) a.VitConvTour = 100;
  Placer(Asc_VitConv, a.VitConvTour);
  if (m.VitMaxConvoyeur >= 60) {
    Asc_VitConv.setMax(m.VitMaxConvoyeur);
    // The new maximum may lie below the position just set: with 120 from the machine, a bar
    // standing at 140 is brought back to 120.
    Placer(Asc_VitConv, Asc_VitConv.value());
  } else if (state::sys().NiveauTrace == 16) {
    startup::EcrireJournal("DefinitionTour : VitMaxConvoyeur " + TexteSimple(m.VitMaxConvoyeur) +
                             " sous 60, vitesse du convoyeur jusqu'à 150", 0);
  }
  if (a.PompeAirTour < 0) a.PompeAirTour = 0;
  Placer(Asc_PompeAir, a.PompeAirTour);
  // The boxes get the stored numbers after the bars are placed, so a value beyond a bar's range
  // still shows: a length of 255 reads 255 while its bar stands at 250.
  Aff_LgDoc.setText(TexteSimple(a.LgDocTour));
  Aff_vitConv.setText(TexteSimple(a.VitConvTour));
  Aff_PompeAir.setText(TexteSimple(a.PompeAirTour));
  // 10. The station weights.
  for (int k = 1; k <= 6; ++k) {
    // poidsPoste gives a reference, so the default is written into the state itself. A stored 0
    // becomes 50, that is 5.0 grams.
    int& poids = a.poidsPoste(k);
    if (poids < 30) poids = 50;
    Poste& p = postes[static_cast<std::size_t>(k)];
    Placer(*p.asc_poids, poids);
    p.Aff_Poids->setText(TexteRegional(p.asc_poids->value() / 10.0));
  }
  // 11. to 13.
  AfficherMode();
  SansAppel();
  startup::PeindreFondStandard(*this);
}

// Opens or closes the weight controls only. The station's state lives in its option buttons, which
// Valider_Click reads.
void DefinitionTour::ChoisirEtatPoste(int k, bool selectionne) {
  Poste& p = postes[static_cast<std::size_t>(k)];
  p.FramePoids->setEnabled(selectionne);
  p.asc_poids->setEnabled(selectionne);
  p.Aff_Poids->setEnabled(selectionne);
}

// Follows typing without disturbing it. On the way to "210" in the length box, "2" and "21" lie
// outside the bar's range and leave it still; "210" moves it. Empty or non-numeric text does
// nothing.
void DefinitionTour::TexteVersBarre(platform::TextBox& boite, platform::ScrollBar& barre) {
  boite.setText(platform::Trim(boite.text()));
  long v = 0;
  if (!LireEntier(boite, v)) return;
  if (v >= std::min(barre.min(), barre.max()) && v <= std::max(barre.min(), barre.max()))
    barre.setValue(static_cast<int>(v));
}

void DefinitionTour::Valider_Click() {
  // The three ranges are checked before anything is written.
  long longueur = 0, vitesse = 0, pompe = 0;
  // The box is read, not the bar, so a typed length of 255 is accepted although the bar ends at
  // 250. A failed test returns with the form open and the state unchanged.
  if (!LireEntier(Aff_LgDoc, longueur) || longueur < 140 || longueur > 260) {
    platform::MsgBox("\r\nLa longueur du document doit être comprise entre 140 et 260 mm." + blancs(11) + "\r\n",
                     platform::kOkOnly, "Erreur longueur Document.");
    return;
  }
  // The upper limit follows the bar, which carries the machine's maximum, or 150 when the machine
  // gives less than 60.
  if (!LireEntier(Aff_vitConv, vitesse) || vitesse < 60 || vitesse > Asc_VitConv.max()) {
    platform::MsgBox("\r\nLa vitesse du convoyeur doit être comprise entre 60 et " + platform::Str(Asc_VitConv.max()) +
                         blancs(10) + "\r\n",
                     platform::kOkOnly, "Erreur vitesse convoyeur.");
    return;
  }
  // No lower test is needed: LireEntier accepts digits alone, so the value cannot be negative.
  if (!LireEntier(Aff_PompeAir, pompe) || pompe > 50) {
    platform::MsgBox("La pompe à air doit être comprise entre 0 et 50.", platform::kOkOnly, "Erreur pompe à air.");
    return;
  }
  auto& a = state::affr();
  auto& mg = state::marges();
  // 1. to 3. Weights, stations and the second and third summary lines.
  for (int k = 1; k <= 6; ++k) a.poidsPoste(k) = postes[static_cast<std::size_t>(k)].asc_poids->value();
  // Cleared before the loop, which only adds bits; a station now unselected would otherwise keep
  // its old one.
  a.PostesTour = 0;
  // These are references into the feeder's summary texts, so the loop below builds the shared
  // strings in place.
  std::string& libMode = Element(mg.LibModeMarg, mg.nummarg);
  std::string& libPoids = Element(mg.LibPoidsMarg, mg.nummarg);
  libMode = "Poste:";
  libPoids = "Poids:";
  for (int k = 1; k <= 6; ++k) {
    const Poste& p = postes[static_cast<std::size_t>(k)];
    // With station 1 selected at 45 and station 2 linked, PostesTour becomes 1 + 64 = 65, the mode
    // text "Poste:P1", and the weight text gains 4.5 followed by "g". A linked station adds its
    // bit but no text.
    if (p.PSel->value()) {
      a.PostesTour |= 1 << (k - 1);
      libPoids += platform::StrDouble(a.poidsPoste(k) / 10.0) + "g";
      libMode += "P" + std::to_string(k);
    } else if (k >= 2 && p.PLie->value()) {
      a.PostesTour |= 1 << (k + 4);
    }
  }
  // 4. to 6.
  a.LgDocTour = static_cast<int>(longueur);
  a.VitConvTour = static_cast<int>(vitesse);
  a.PompeAirTour = static_cast<int>(pompe);
  // 7. and 8.
  ValiderMode();
  unload();
}

void DefinitionTour::Annuler_Click() {
  // Also takes back defaults written during the load, so it must run even if the user changed
  // nothing.
  RestaurerReglagesTour();
  unload();
}

DefinitionTour& definitionTour() { return instance().get(); }

}  // namespace franking
