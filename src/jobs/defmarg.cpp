// The feeder definition screens: their controls and layout, the wiring of
// their handlers, Valider and Annuler. The load is in defmarg_chargement.cpp,
// the mode choices in defmarg_modes.cpp, the paper in defmarg_papier.cpp, the
// counts, detection, cutter and tempo in defmarg_comptes.cpp.
#include "jobs/defmarg.h"

#include "jobs/commun.h"
#include "jobs/marges_commun.h"
#include "platform/runtime.h"
#include "platform/variables.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "state/machine.h"
#include "state/marges.h"
#include "state/poches.h"
#include "state/systeme.h"

namespace jobs {

using platform::kChecked;
using platform::kUnchecked;
using state::OptionMachine;

namespace {
// The full and the reduced screen each have their own holder, built on first use, so they never
// share controls.
startup::EcranFrais<Defmarg>& instanceComplet() {
  static startup::EcranFrais<Defmarg> e;
  return e;
}
startup::EcranFrais<DefMID_TIER>& instanceReduit() {
  static startup::EcranFrais<DefMID_TIER> e;
  return e;
}

// Writes the whole label anew, which drops a " Stop" or detector name added by an earlier Valider.
// ValiderBouton_Click therefore calls it before it appends those parts.
void LibelleDouble(int n, bool oui) {
  state::marges().LibDoubleMarg[static_cast<std::size_t>(n)] =
      state::TexteIHM(90) + " " + state::TexteIHM(oui ? 88 : 89);
}
}  // namespace

// Both screens run the same base class code; the flag passed here decides which layout, handlers
// and Valider path they get.
Defmarg::Defmarg() : EcranMarg("defmarg", true) {}
DefMID_TIER::DefMID_TIER() : EcranMarg("defMID_TIER", false) {}

Defmarg& defmarg() { return instanceComplet().get(); }
DefMID_TIER& defMID_TIER() { return instanceReduit().get(); }

// The layout comes first because it also sets starting values: with no handler attached yet, none
// of them can run a Change or Click handler and write into the feeder settings.
EcranMarg::EcranMarg(std::string nom, bool complet) : platform::Form(std::move(nom)), complet_(complet) {
  Disposer();
  Relier();
}

void EcranMarg::variablesPubliques(platform::Variables& v) {
  v("PasCheck_Reconnaissance_bac", PasCheck_Reconnaissance_bac);
}

void EcranMarg::Disposer() {
  setBorderStyle(platform::kBorderFixedSingle);
  setControlBox(false);
  setShowInTaskbar(false);
  setBackColor(0xE0E0E0);
  setCaption(complet_ ? "Définition margeur" : "Définition MID TIER");
  const platform::Font police = platform::makeFont("Times New Roman", 9.75);
  setFont(police);
  // Goes over all the controls, so it must come before the bold font of Num_marg, which it would
  // otherwise replace.
  for (platform::Control* c : allControls()) c->setFont(police);
  // The feeder's name, in the strip of the window that the tab page leaves.
  platform::Font gras = police;
  gras.bold = true;
  Num_marg.setFont(gras);
  Num_marg.setAlignment(platform::kAlignCenter);
  Num_marg.move(14520, 240, 780, 900);

  if (complet_) {
    setClientSize(15465, 10005);
    TabControlPage.move(0, 0, 14475, 10155);
  } else {
    setClientSize(13755, 7410);
    TabControlPage.move(0, 0, 13875, 8355);
  }

  // Paper: the picture of the standard format, or the special sizes in its
  // place; the weights below.
  Frame2.move(120, 600, 7800, 2760);
  PapierStandard.move(240, 360, 2160, 330);
  PapierSpecial.move(240, 780, 2160, 330);
  TypeA3.move(240, 1260, 2160, 1020);
  TypeA3.setVisible(false);
  OuiTypeA3.move(120, 300, 1800, 300);
  NonTypeA3.move(120, 630, 1800, 300);
  TextCpM.move(2640, 300, 2640, 255);
  TextCpM.setTransparent(true);
  ImageDoc.move(2640, 600, 960, 735);
  // The full screen starts with both document pictures hidden, the reduced one with ImageDoc
  // showing.
  ImageDoc.setVisible(!complet_);
  DocLH.move(6600, 1080, 960, 735);
  DocLH.setVisible(false);
  SpecialLong.move(2640, 420, 360, 285);
  SpecialLong.setCaption("L :");
  Longueur.move(3000, 360, 840, 345);
  cM0.move(3900, 420, 420, 285);
  cM0.setCaption("cm");
  LAsSpec.move(4380, 405, 3180, 255);
  SpecialHaut.move(2640, 900, 360, 285);
  SpecialHaut.setCaption("H :");
  Haut.move(3000, 840, 840, 345);
  Cm1.move(3900, 900, 420, 285);
  Cm1.setCaption("cm");
  HAsSpec.move(4380, 885, 3180, 255);
  for (platform::Label* l : {&SpecialLong, &cM0, &SpecialHaut, &Cm1}) l->setTransparent(true);
  // Standard paper is the design's choice: the special sizes' bars and units
  // are hidden, their labels and boxes only by the load.
  PapierStandard.setValue(true);
  for (platform::Control* c : std::initializer_list<platform::Control*>{&LAsSpec, &HAsSpec, &cM0, &Cm1})
    c->setVisible(false);
  // Both bars start at their lowest value, 50 for the length and 40 for the height; an arrow click
  // moves them by 1, a click beside the thumb by 10.
  LAsSpec.setMin(50);
  LAsSpec.setMax(500);
  LAsSpec.setValue(50);
  HAsSpec.setMin(40);
  HAsSpec.setMax(400);
  HAsSpec.setValue(40);
  for (platform::ScrollBar* b : {&LAsSpec, &HAsSpec}) {
    b->setSmallChange(1);
    b->setLargeChange(10);
  }
  Label1.move(2640, 2100, 1560, 285);
  Label1.setTransparent(true);
  Image5.move(4200, 2040, 480, 480);
  PoidsPapier.move(4740, 2100, 720, 375);
  PoidsPapier.setText("80");
  Image6.move(5520, 2040, 480, 480);
  CalPdsDoc.move(6180, 2100, 1200, 375);

  // Feeding mode: the choices on the left, the count fields sharing one
  // place between one minus and one plus picture (set again by the load).
  if (complet_) {
    // The controls reached with -> are used without a null test only where complet_ is true, so
    // they must all exist on the full screen. Code that runs for both screens tests the pointer
    // first.
    Frame1.move(120, 5160, 7800, 4650);
    mono.move(105, 360, 2160, 330);
    multi.move(105, 1080, 2160, 330);
    AppelSelec.move(105, 1800, 2160, 330);
    Lecture.move(105, 2640, 2160, 330);
    LectureSortie->move(105, 3120, 2160, 330);
    SemiAuto.move(105, 3600, 2160, 330);
    SousGrpMarg->move(105, 4080, 2160, 330);
    CodeAppel.move(6300, 1920, 560, 375);
  } else {
    Frame1.move(120, 3480, 7800, 3690);
    mono.move(105, 480, 2160, 330);
    multi.move(5160, 840, 2160, 330);
    AppelSelec.move(105, 1560, 2160, 330);
    Lecture.move(105, 2760, 2160, 330);
    SemiAuto.move(105, 3240, 2160, 330);
    CodeAppel.move(6360, 1920, 495, 375);
  }
  // Multi-sheet feeding is offered from the start on the full screen only.
  multi.setVisible(complet_);
  SemiAuto.setVisible(false);
  if (LectureSortie) LectureSortie->setVisible(false);
  TxtMultiF.move(2600, 1920, 3100, 300);
  TextAppel.move(2600, 1920, 3100, 300);
  ComParGrp.move(2300, 1920, 3400, 300);
  ComNbFeuille.move(2300, 2640, 3400, 300);
  // These labels overlap (three of them start at the same height), so all are hidden here and must
  // be shown according to the mode.
  for (platform::Label* l : {&TxtMultiF, &TextAppel, &ComParGrp, &ComNbFeuille}) {
    l->setTransparent(true);
    l->setVisible(false);
  }
  // Three minus pictures lie on one spot and three plus pictures on another. The pairs, as Relier
  // wires them, are Image1 and Image2 for Multifeul, Image3 and Image4 for CodeAppel, Image10 and
  // Image9 for TxtParGrp; Image8 and Image7, lower down, serve TxtNbFeuille. Showing a field means
  // showing its own pair and hiding the others.
  Image1.move(5775, 1880, 480, 480);
  Multifeul.move(6420, 1920, 400, 375);
  Multifeul.setText("2");
  Image2.move(6840, 1880, 480, 480);
  Image3.move(5775, 1880, 480, 480);
  CodeAppel.setText("1");
  Image4.move(6840, 1880, 480, 480);
  Image10.move(5775, 1880, 480, 480);
  TxtParGrp.move(6405, 1920, 400, 375);
  TxtParGrp.setText("1");
  Image9.move(6840, 1880, 480, 480);
  Image8.move(5775, 2600, 480, 480);
  TxtNbFeuille.move(6405, 2640, 400, 375);
  TxtNbFeuille.setText("1");
  Image7.move(6840, 2600, 480, 480);
  for (platform::TextBox* t : {&Multifeul, &CodeAppel, &TxtParGrp, &TxtNbFeuille}) t->setAlignment(platform::kAlignCenter);
  BoutonDefCB.move(2400, 2520, 2760, 495);
  CheckBoxMultiMemeDoc.move(2400, 3600, 5160, 330);
  CheckBoxMultiMemeDoc.setVisible(false);
  if (Check_Reconnaissance_bac) {
    Check_Reconnaissance_bac->move(2400, 3120, 5160, 330);
    Check_Reconnaissance_bac->setVisible(false);
  }

  if (FrameImpEncart) {
    // Takes the top left corner and width of Frame1 on the full screen, so only one of the two
    // frames should be visible at a time.
    FrameImpEncart->move(120, 5160, 7800, 2400);
    FrameImpEncart->setCaption("Mode de fonctionnement");
    FrameImpEncart->setVisible(false);
    OptionMonoImpsanslecture->move(240, 420, 4200, 330);
    OptionMonoImpsanslecture->setCaption("Mono-feuillet");
    OptionMonoImpAveclecture->move(240, 900, 4200, 330);
    OptionMonoImpAveclecture->setCaption("Mono-feuillet avec Lecture");
    Check_AvecImpression->move(240, 1500, 4200, 330);
    Check_AvecImpression->setCaption("Avec Impression");
    Check_AvecImpression->setVisible(false);
  }

  // Document type, then the right-hand groups.
  Frametypedoc.move(8040, 600, complet_ ? 6300 : 5400, 780);
  Optiona413.move(120, 360, 1800, 300);
  Optiona413.setCaption("A4 /3");
  OptionA5.move(complet_ ? 2070 : 2040, 360, 1200, 300);
  OptionA5.setCaption("A5");
  Optiona414.move(3480, 360, 1560, 300);
  Optiona414.setCaption("3 pouces");
  if (complet_) {
    Frame4->move(8040, 1500, 3000, 780);
    OuiDouble->move(240, 360, 1200, 300);
    NonDouble->move(1560, 360, 1200, 300);
    FrameTypedouble->move(11160, 1500, 3180, 1680);
    FrameTypedouble->setVisible(false);
    OptionTypeDoubleNormal->move(240, 420, 2800, 330);
    OptionTypeDoubleUltrason->move(240, 960, 2800, 330);
    Frame5->move(8040, 2400, 3000, 780);
    arretMDO->move(240, 360, 1200, 300);
    arretMDN->move(1560, 360, 1200, 300);
    Massicot->move(8040, 3300, 3000, 780);
    Massicot->setVisible(false);
    OuiMassicot->move(120, 360, 1740, 300);
    NonMassicot->move(1920, 360, 1020, 300);
    ChoixVitesseMargeur->move(8040, 4200, 6300, 1080);
    ChoixVitesseMargeur->setVisible(false);
    VitesseMarg1->move(240, 360, 1860, 300);
    VitesseMarg2->move(2160, 360, 1860, 300);
    VitesseMarg3->move(4080, 360, 1860, 300);
    CheckBoxBoost->move(240, 690, 3000, 300);
  }
  // On the full screen this group goes below FrameTypedouble, which ends at 1500 + 1680 = 3180;
  // the reduced screen lacks that group, so it moves up to 1500 in the left column.
  FrameSpeBrushless.move(complet_ ? 11160 : 8040, complet_ ? 3300 : 1500, 3180, 780);
  FrameSpeBrushless.setVisible(false);
  OptionBrushLent.move(240, 360, 1260, 300);
  OptionBruskRapide.move(1620, 360, 1260, 300);
  tempo.move(8040, complet_ ? 5400 : 2400, 2760, 600);
  tempo.setCaption("&Temporisations");
  // Hidden on the reduced screen, where Relier gives it no handler either.
  tempo.setVisible(complet_);
  if (complet_) {
    Frame3.move(8040, 6240, 6300, 1260);
    ValiderBouton.move(120, 300, 1920, 840);
    AnnulerBouton.move(2190, 300, 1920, 840);
    AideBouton.move(4260, 300, 1920, 840);
  } else {
    Frame3.move(8040, 5640, 5400, 1260);
    ValiderBouton.move(120, 300, 1680, 840);
    AnnulerBouton.move(1860, 300, 1680, 840);
    AideBouton.move(3600, 300, 1680, 840);
  }
  Frame3.setBorderStyle(0);
  // Runs after the layout and picks controls by type, so a frame, option button or check box added
  // to the form is covered without a line of its own. The tab page is left out and keeps its
  // background; labels are not handled here and need their own setTransparent call.
  for (platform::Control* c : allControls()) {
    if (auto* f = dynamic_cast<platform::Frame*>(c); f && c != &TabControlPage) f->setTransparent(true);
    if (auto* o = dynamic_cast<platform::OptionButton*>(c)) o->setTransparent(true);
    if (auto* b = dynamic_cast<platform::CheckBox*>(c)) b->setTransparent(true);
  }
}

// Connects the controls to the methods spread over the other sources. Handlers read the settings
// and limits when they run, not now, so they follow the feeder that is current at that moment.
void EcranMarg::Relier() {
  onLoad = [this] { Form_Load(); };
  ValiderBouton.onClick = [this] { ValiderBouton_Click(); };
  AnnulerBouton.onClick = [this] { AnnulerBouton_Click(); };
  AideBouton.onClick = [this] { startup::AideClic(AideBouton, DocAide("DocAideMarg")); };

  mono.onClick = [this] { mono_Click(); };
  multi.onClick = [this] { multi_Click(); };
  Multifeul.onChange = [this] { Multifeul_Change(); };
  SemiAuto.onClick = [this] { SemiAuto_Click(); };
  AppelSelec.onClick = [this] { AppelSelec_Click(); };
  CodeAppel.onChange = [this] { CodeAppel_Change(); };
  Lecture.onClick = [this] { Lecture_Click(); };
  // Lecture reacts to the button press as well as to the click, through two separate methods.
  Lecture.onMouseDown = [this](int, int, double, double) { Lecture_Pointeur(); };
  BoutonDefCB.onClick = [this] { BoutonDefCB_Click(); };
  if (complet_) {
    SousGrpMarg->onClick = [this] { SousGrpMarg_Click(); };
    // One method serves both events; the flag tells it whether it was called by the click (true)
    // or by the press (false).
    LectureSortie->onClick = [this] { LectureSortie_Choix(true); };
    LectureSortie->onMouseDown = [this](int, int, double, double) { LectureSortie_Choix(false); };
    OptionMonoImpsanslecture->onClick = [this] { OptionMonoImpsanslecture_Click(); };
    OptionMonoImpAveclecture->onMouseDown = [this](int, int, double, double) { OptionMonoImpAveclecture_Pointeur(); };
    Check_Reconnaissance_bac->onClick = [this] { Check_Reconnaissance_bac_Click(); };
    OuiDouble->onClick = [this] { OuiDouble_Click(); };
    NonDouble->onClick = [this] { NonDouble_Click(); };
    // Stored at the click, without waiting for Valider: 1 for yes, 0 for no. nummarg is read
    // inside the handler, so the value goes to the feeder being defined then.
    OuiMassicot->onClick = [] { state::marges().MassicotMarg[static_cast<std::size_t>(state::marges().nummarg)] = 1; };
    NonMassicot->onClick = [] { state::marges().MassicotMarg[static_cast<std::size_t>(state::marges().nummarg)] = 0; };
    tempo.onClick = [this] { tempo_Click(); };
  }

  PapierStandard.onClick = [this] { PapierStandard_Click(); };
  PapierSpecial.onClick = [this] { PapierSpecial_Click(); };
  ImageDoc.onMouseUp = [this](int, int, double, double) { ImageDoc_Relache(); };
  LAsSpec.onChange = [this] { LAsSpec_Change(); };
  HAsSpec.onChange = [this] { HAsSpec_Change(); };
  OuiTypeA3.onClick = [this] { OuiTypeA3_Click(); };
  NonTypeA3.onClick = [this] { NonTypeA3_Click(); };
  // The number passed is the document type: 0 for A4 /3, 1 for A5, 2 for 3 pouces.
  Optiona413.onClick = [this] { TypeDoc_Click(0); };
  OptionA5.onClick = [this] { TypeDoc_Click(1); };
  Optiona414.onClick = [this] { TypeDoc_Click(2); };
  Image5.onMouseUp = [this](int, int, double, double) { FlechePoids(-1); };
  Image6.onMouseUp = [this](int, int, double, double) { FlechePoids(1); };
  PoidsPapier.onKeyPress = [this](int& k) {
    // Notes which weight box is being typed in, 2 for this one and 1 for CalPdsDoc. It is set
    // before the filter, so a refused key counts too.
    SaisiePoids_ = 2;
    if (!(k >= '0' && k <= '9') && k != 8) k = 0;
  };
  PoidsPapier.onChange = [this] { PoidsPapier_Change(); };
  CalPdsDoc.onKeyPress = [this](int& k) {
    SaisiePoids_ = 1;
    // The point becomes a comma before the filter runs, since the filter lets only the comma
    // through; in the other order a typed "." would be lost.
    if (k == '.') k = ',';
    if (!(k >= '0' && k <= '9') && k != 8 && k != ',') k = 0;
  };
  CalPdsDoc.onChange = [this] { CalPdsDoc_Change(); };

  // The arguments are the step, then the lowest and highest value allowed. Multi-sheet starts at
  // 2, and its upper limit is asked for at each click because it comes from a method, not a
  // constant.
  Image1.onMouseUp = [this](int, int, double, double) { PasChamp(Multifeul, -1, 2, MaxMulti()); };
  Image2.onMouseUp = [this](int, int, double, double) { PasChamp(Multifeul, 1, 2, MaxMulti()); };
  Image10.onMouseUp = [this](int, int, double, double) {
    PasChamp(TxtParGrp, -1, 1, state::poches().NbMaxFeuilles);
  };
  Image9.onMouseUp = [this](int, int, double, double) { PasChamp(TxtParGrp, 1, 1, state::poches().NbMaxFeuilles); };
  // This count runs from 1 to 7, a fixed limit, unlike the one per group, which follows
  // NbMaxFeuilles.
  Image8.onMouseUp = [this](int, int, double, double) { PasChamp(TxtNbFeuille, -1, 1, 7); };
  Image7.onMouseUp = [this](int, int, double, double) { PasChamp(TxtNbFeuille, 1, 1, 7); };
  Image3.onMouseUp = [this](int, int, double, double) { PasCodeAppel(false); };
  Image4.onMouseUp = [this](int, int, double, double) { PasCodeAppel(true); };
  TxtParGrp.onChange = [this] { TxtParGrp_Change(); };
  TxtNbFeuille.onChange = [this] { TxtNbFeuille_Change(); };
}

// ---- Valider and Annuler --------------------------------------------------------------------

void EcranMarg::ValiderBouton_Click() {
  // The reduced screen must leave here: the steps below follow pointers to controls that belong to
  // the full screen.
  if (!complet_) {
    // Every choice is already stored; only the paper label gets its
    // document-type part back, as on the full screen.
    RemettreTypeDocLibelle();
    unload();
    return;
  }
  auto& m = state::marges();
  const auto& mc = state::machine();
  const int n = m.nummarg;
  const auto i = static_cast<std::size_t>(n);
  // 1, 2. Speeds of M1 and M2.
  for (int k : {1, 2}) {
    const auto ik = static_cast<std::size_t>(k);
    // Option 78 stands for feeder 1 and 79 for feeder 2. A feeder without its option has its speed
    // cleared whichever feeder is shown; one with it is written only when it is the feeder on
    // screen.
    if (!OptionMachine(77 + k)) {
      m.ChoixVitesseMarg[ik] = 0;
    } else if (n == k) {
      // The speed is 0, 1 or 2, and 0 when no button is chosen; boost adds 4. The third speed with
      // boost gives 2 + 4 = 6.
      int v = VitesseMarg1->value() ? 0 : VitesseMarg2->value() ? 1 : VitesseMarg3->value() ? 2 : 0;
      if (CheckBoxBoost->value() == kChecked) v += 4;
      m.ChoixVitesseMarg[ik] = v;
    }
  }
  // 3. Brushless speed.
  if (state::poches().ValidationBrushless > 0 && (n == 1 || n == 2 || n == 7))
    m.VitesseLenteMarg[i] = OptionBrushLent.value() ? 1 : 0;
  // 4. Multi same document.
  if (OptionMachine(76) && n > 2) m.MultiMemeDocMarg[i] = CheckBoxMultiMemeDoc.value() == kUnchecked ? 0 : 1;
  // 5. Tray recognition.
  m.RecoBacMarg[i] = 0;
  // The option number follows the feeder: 52 for feeder 1, 53 for feeder 2. Recognition was
  // cleared just above, so it stays 0 without the option, without the tick or in a mode from 3 up.
  if (OptionMachine(51 + n)) {
    const bool coche = Check_Reconnaissance_bac->value() == kChecked;
    if (coche && m.ModeMarg[i] < 3) {
      m.RecoBacMarg[i] = 1;
      m.LibModeMarg[i] += " Reco.Bac";
    }
    // Call code 9999 is accepted only with tray recognition ticked. The message ends Valider
    // before the unload, so the screen stays open for a correction; what the steps above stored
    // remains stored.
    if (m.CodeAppelMarg[i] == 9999 && !coche) {
      platform::MsgBox(
          "\r\r             Code d'appel incorrect.                     \r\r"
          "             Pas de reconnaissance de bac.                                 \r\r",
          platform::kOkOnly, "");
      return;
    }
  }
  // 6. Double detection.
  if (NonDouble->value()) {
    // DetectDoubleMarg is built up in steps: 1 means no detection, 0 detection, 2 detection with a
    // stop, and 4 is added for the second detector. When neither button is chosen, the earlier
    // value and label stay.
    m.DetectDoubleMarg[i] = 1;
    LibelleDouble(n, false);
  } else if (OuiDouble->value()) {
    m.DetectDoubleMarg[i] = 0;
    LibelleDouble(n, true);
  }
  // 7. Stop on a double.
  if (arretMDO->value() && m.DetectDoubleMarg[i] == 0) {
    // Only a value of 0 becomes 2, so choosing the stop has no effect on a feeder without
    // detection, whose value is 1.
    m.DetectDoubleMarg[i] = 2;
    m.LibDoubleMarg[i] += " Stop";
  } else if (arretMDN->value() && (m.DetectDoubleMarg[i] == 0 || m.DetectDoubleMarg[i] == 2)) {
    // Turns a stored stop (2) back into plain detection; a value of 1 does not get here.
    m.DetectDoubleMarg[i] = 0;
  }
  // 8. Second detector.
  if (OuiDouble->value() && mc.DetecteurMarg4096[i] == 4096 && OptionTypeDoubleUltrason->value()) {
    // With OuiDouble chosen, step 6 has just set the value to 0 and step 7 may have made it 2, so
    // the sum is 4 or 6 and does not grow when Valider is used again.
    m.DetectDoubleMarg[i] += 4;
    // Bit n of LaserDouble gives the kind of detector for feeder n: with the value 8, feeder 3
    // reads (8 >> 3) & 1 = 1 and gets " Laser", the others " US".
    const std::string detecteur = (mc.LaserDouble >> n) & 1 ? " Laser" : " US";
    if (m.LibDoubleMarg[i].find(detecteur) == std::string::npos) m.LibDoubleMarg[i] += detecteur;
  }
  // 9. Insert printing: without option 14 always cleared; with it, cleared
  // only when its box is shown and not ticked.
  if (!OptionMachine(14) || (Check_AvecImpression->shown() && Check_AvecImpression->value() != kChecked))
    m.ImpressionMarg[i] = 0;
  // Comes after the clearing, so it can set the value again: without option 14, a ticked box still
  // gives 1 when one of the four options is present and the feeder is of type 5.
  if (Check_AvecImpression->value() == kChecked &&
      (OptionMachine(82) || OptionMachine(71) || OptionMachine(70) || OptionMachine(31)) && mc.TypeMarg[i] == 5)
    m.ImpressionMarg[i] = 1;
  // 10. The paper label's document-type part.
  RemettreTypeDocLibelle();
  unload();
}

void EcranMarg::AnnulerBouton_Click() {
  // Some choices are stored as soon as they are clicked, so closing the window would not undo
  // them. The settings are restored first, so that the document-type part is then put on the
  // restored paper label.
  RestaurerReglagesMarg();
  RemettreTypeDocLibelle();
  unload();
}

}  // namespace jobs
