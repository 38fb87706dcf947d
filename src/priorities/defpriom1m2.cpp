/*
 * Lets the operator choose the order in which M1, M2 and M7 feed, and plays that order with moving
 * documents. Twelve option buttons stand for the order codes 0 to 11 by their place in options_.
 * Form_Load turns the stored PrioMarg[1] into a selected button and shows the frame that fits the
 * feeders in use; Valider_Click turns the button of that frame back into a code. Timer1_Timer
 * moves the documents and marks arrivals in AnimDoc1 to AnimDoc3, which Reinitialiser clears to
 * start again. The constructor fills options_, which Form_Load then indexes.
 */
#include "priorities/defpriom1m2.h"

#include "priorities/commun.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "state/dialogue.h"
#include "state/machine.h"
#include "state/priorites.h"
#include "state/systeme.h"

namespace priorities {

namespace {

// The holder is a local static, built at the first call and kept afterwards; defPrioM1M2() takes
// the form from it.
startup::EcranFrais<DefPrioM1M2>& instance() {
  static startup::EcranFrais<DefPrioM1M2> e;
  return e;
}

const std::string& ui(int n) { return state::TexteIHM(n); }

// Home places of the three document pictures.
constexpr double kDocM1Gauche = 1065, kDocM1Haut = 2655;
constexpr double kDocM2Gauche = 3585, kDocM2Haut = 2610;
constexpr double kDocM7Gauche = 2400, kDocM7Haut = 900;
// Where each arrives on the upper table.
constexpr double kArriveeM1M2 = 2450, kArriveeM7 = 2650;
// Shift right and down for a document that lands after another, so that it does not cover the
// earlier one exactly.
constexpr double kDecalage = 50;

// The values index the arrays docs and drapeaux in Timer1_Timer, so the three must keep the same
// order.
enum Doc { kM1 = 0, kM2 = 1, kM7 = 2 };

// Modes: 3 reads; 1 and 2 are normal and selective call.
bool Lit(int n) { return Mode(n) == 3; }
// False for mode 0 as well, so a feeder out of use counts neither as normal nor as reading.
bool NormalOuAppel(int n) { return Mode(n) == 1 || Mode(n) == 2; }

}  // namespace

DefPrioM1M2::DefPrioM1M2() : Form("DefPrioM1M2") {
  setBorderStyle(platform::kBorderFixedSingle);
  setControlBox(false);
  setClientSize(14400, 7740);
  TabControlPage.move(45, 0, 14370, 7755);

  // The four order frames overlap on the form. They are hidden below, and Form_Load shows the one
  // it retains.
  FrameM1M2.move(5085, 2025, 6700, 1590);
  M1avantM2.move(240, 420, 6300, 435);
  M1apresM2.move(240, 960, 6300, 435);
  FrameM1M7.move(5085, 2070, 6700, 1590);
  M1avantM7.move(240, 420, 6300, 435);
  M1apresM7.move(240, 960, 6300, 435);
  FrameM2M7.move(5085, 2115, 6700, 1635);
  M2avantM7.move(240, 420, 6300, 435);
  M2apresM7.move(240, 960, 6300, 435);
  FrameM1M2M7.move(5085, 360, 6700, 4425);
  platform::OptionButton* trois[] = {&OptionM1M2M7, &OptionM1M7M2, &OptionM2M1M7,
                                     &OptionM2M7M1, &OptionM7M1M2, &OptionM7M2M1};
  // The rows are 630 apart: the first button is at 420 and the sixth at 420 + 5 * 630 = 3570,
  // inside the frame's height of 4425.
  for (int i = 0; i < 6; ++i) trois[i]->move(240, 420 + i * 630, 6300, 435);
  OptionM1M2M7.setCaption("Margeur M1 alimente puis  M2 puis M7");
  OptionM1M7M2.setCaption("Margeur M1 alimente puis M7 puis M2");
  OptionM2M1M7.setCaption("Margeur M2 alimente puis M1 puis M7");
  OptionM2M7M1.setCaption("Margeur M2 alimente puis M7 puis M1");
  OptionM7M1M2.setCaption("Margeur M7 alimente puis M1 puis M2");
  OptionM7M2M1.setCaption("Margeur M7 alimente puis M2 puis M1");
  FrameM1M7.setCaption("Priorité");
  FrameM2M7.setCaption("Priorité");
  FrameM1M2M7.setCaption("Priorité");
  FMelange.move(11160, 5655, 2610, 1830);
  ONormal.move(240, 480, 2200, 435);
  OMelange.move(240, 1080, 2200, 435);
  TypeAlimM1M2SurTS.move(5670, 5655, 5295, 1830);
  AlimEnsembleOui.move(240, 480, 4800, 435);
  AlimEnsembleNon.move(240, 1080, 4800, 435);
  Check_NonLectureEnsemble.move(1035, 6525, 4515, 510);
  // The casts give the braced list a single element type; pointers to different control classes
  // would leave the loop nothing to deduce.
  for (platform::Control* c : {static_cast<platform::Control*>(&FrameM1M2), static_cast<platform::Control*>(&FrameM1M7),
                               static_cast<platform::Control*>(&FrameM2M7), static_cast<platform::Control*>(&FrameM1M2M7),
                               static_cast<platform::Control*>(&FMelange),
                               static_cast<platform::Control*>(&TypeAlimM1M2SurTS),
                               static_cast<platform::Control*>(&Check_NonLectureEnsemble)})
    c->setVisible(false);

  DefPrioValider.move(11999, 135, 2300, 720);
  DefPrioAnnuler.move(11999, 2040, 2300, 720);
  DefPrioAide.move(11999, 3960, 2300, 720);

  TABS.move(2220, 2070, 1365, 2605);
  margeur1.move(855, 2295, 1380, 1800);
  margeur2.move(3435, 2205, 1380, 1800);
  margeur7.move(1845, 585, 2040, 1440);
  PreparerEtiquette(messageM1, 720, 1845);
  PreparerEtiquette(messageM2, 3915, 1845);
  PreparerEtiquette(messageM7, 2340, 225);
  messageM7.setCaption("Margeur M7");
  // These places differ a little from the home constants, which take over at the first
  // Reinitialiser.
  DocM1.move(1080, 2610, 870, 1230);
  DocM2.move(3690, 2565, 915, 1335);
  DocM7.move(2430, 855, 870, 1230);
  for (platform::PictureBox* d : {&DocM1, &DocM2, &DocM7}) {
    d->setBorderStyle(0);
    d->setAutoSize(true);
  }
  Timer1.setInterval(kIntervalleAnimation);

  // The position here is the code stored in PrioMarg[1]: 0 is M1avantM2, 6 is OptionM1M2M7, 11 is
  // OptionM7M2M1. Moving an entry would change the meaning of orders already stored, and the code
  // tests in Form_Load would no longer match.
  options_ = {&M1avantM2,    &M1apresM2,    &M1avantM7,    &M1apresM7,    &M2avantM7,    &M2apresM7,
              &OptionM1M2M7, &OptionM1M7M2, &OptionM2M1M7, &OptionM2M7M1, &OptionM7M1M2, &OptionM7M2M1};
  // The button is captured by value, since the loop variable is gone by the time a click arrives.
  for (platform::OptionButton* o : options_) o->onClick = [this, o] { Reinitialiser(o); };

  onLoad = [this] { Form_Load(); };
  DefPrioValider.onClick = [this] { Valider_Click(); };
  // Closes without reading the options, so the choices on the screen are not stored.
  DefPrioAnnuler.onClick = [this] {
    state::dlg().Annulation = 1;
    unload();
  };
  DefPrioAide.onClick = [this] {
    startup::AideClic(DefPrioAide, state::sys().DocsAide["DocAidePrioM1M2"]);
  };
  AlimEnsembleNon.onClick = [this] { RegleCaseNonLecture(); };
  margeur1.onClick = [this] { margeur_Click(1); };
  margeur2.onClick = [this] { margeur_Click(2); };
  margeur7.onClick = [this] { margeur_Click(7); };
  margeur1.onMouseMove = [this](int, int, double, double) { messageM1.setVisible(true); };
  margeur2.onMouseMove = [this](int, int, double, double) { messageM2.setVisible(true); };
  margeur7.onMouseMove = [this](int, int, double, double) { messageM7.setVisible(true); };
  FrameM1M2.onMouseMove = [this](int, int, double, double) {
    for (platform::Label* l : {&messageM1, &messageM2, &messageM7}) l->setVisible(false);
  };
  Timer1.onTimer = [this] { Timer1_Timer(); };
}

// The numbered steps are not interchangeable: step 6 removes the orders that need an absent M7
// before step 7 picks a frame and adjusts the order to the reading modes.
void DefPrioM1M2::Form_Load() {
  const auto& machine = state::machine();
  const auto& s = state::sys();
  auto& p = state::priorites();

  // 1. Pictures.
  TABS.setPicture(ImageProgramme("\\JPG_GIF_PNG\\TS_prio.jpg"));
  startup::ChargerBoutonsStandard(&DefPrioValider, &DefPrioAnnuler, &DefPrioAide);
  if (machine.TypeMarg[1] == 3) {
    margeur1.setPicture(ImageProgramme("\\JPG_GIF_PNG\\StreamFeeder_M1prio_d.jpg"));
    // This picture sits 200 lower, at 2495 instead of 2295. Step 5 passes the current top back to
    // move, so the shift survives the resizing.
    margeur1.setTop(margeur1.top() + 200);
  } else {
    margeur1.setPicture(ImageProgramme("\\JPG_GIF_PNG\\Margeur1prio.jpg"));
  }
  margeur2.setPicture(ImageProgramme("\\JPG_GIF_PNG\\Margeur2prio.jpg"));
  margeur7.setPicture(ImageProgramme("\\JPG_GIF_PNG\\Margeur7prio.jpg"));
  DocM1.setPicture(ImageProgramme("\\JPG_GIF_PNG\\DocA4_Bleu.jpg"));
  DocM2.setPicture(ImageProgramme("\\JPG_GIF_PNG\\DocA4_Rouge.jpg"));
  DocM7.setPicture(ImageProgramme("\\JPG_GIF_PNG\\docm7.jpg"));
  TabControlPage.setPicture(ImageRepertoire("defpriom1m2_fond_bleu.jpg"));

  // 2. Feeding of M1 and M2 on the upper table.
  if (s.OptionAlimM1M2SurTS == 0) {
    // The frame stays hidden here, and Valider_Click stores AlimSepareeM1M2 as 0 in this case
    // whatever the buttons say.
    AlimEnsembleOui.setValue(true);
  } else {
    TypeAlimM1M2SurTS.setVisible(true);
    if (p.AlimSepareeM1M2 == 0)
      AlimEnsembleOui.setValue(true);
    else
      AlimEnsembleNon.setValue(true);  // its click applies the check box rule
  }

  // 3. Mixing.
  if (machine.OptionMelange == 0) {
    // Clears a stored mixing choice as soon as the form loads, without waiting for validation.
    p.Melange = 0;
  } else {
    const int m1 = Mode(1), m2 = Mode(2);
    // Mixing is offered for modes 1 and 3 in either order, or 1 and 1. Two reading feeders, or a
    // feeder in mode 2, leave the frame hidden.
    if ((m1 == 1 && m2 == 3) || (m1 == 3 && m2 == 1) || (m1 == 1 && m2 == 1)) {
      FMelange.setVisible(true);
      ONormal.setVisible(true);
      OMelange.setVisible(true);
      if (p.Melange != 0)
        OMelange.setValue(true);
      else
        ONormal.setValue(true);
    }
  }

  // 4. Captions.
  setCaption(EnService(7) ? ui(53) : ui(52));
  FrameM1M2.setCaption(ui(56));
  // The first number brings its own trailing space: ordre("1 ", 54, "2") gives text 23, "1 ", text
  // 54, a space, text 23 and "2".
  auto ordre = [](const char* a, int texte, const char* b) { return ui(23) + a + ui(texte) + " " + ui(23) + b; };
  M1avantM2.setCaption(ordre("1 ", 54, "2"));
  M1apresM2.setCaption(ordre("1 ", 55, "2"));
  M1avantM7.setCaption(ordre("1 ", 54, "7"));
  M1apresM7.setCaption(ordre("1 ", 55, "7"));
  M2avantM7.setCaption(ordre("2 ", 54, "7"));
  M2apresM7.setCaption(ordre("2 ", 55, "7"));
  FMelange.setCaption(ui(429));
  ONormal.setCaption(ui(430));
  OMelange.setCaption(ui(431));
  TypeAlimM1M2SurTS.setCaption(ui(412));
  AlimEnsembleOui.setCaption(ui(413));
  AlimEnsembleNon.setCaption(ui(414));
  Check_NonLectureEnsemble.setCaption(ui(673));
  messageM1.setCaption(ui(23) + "1");
  messageM2.setCaption(ui(23) + "2");

  // 5. Sizes.
  margeur1.setStretch(false);
  // The move follows the picture and the stretch setting so that the fixed size has the last word.
  margeur1.move(margeur1.left(), margeur1.top(), 1380, 1800);
  margeur2.setStretch(false);
  margeur2.move(margeur2.left(), margeur2.top(), 1380, 1800);
  TABS.setStretch(false);
  TABS.move(TABS.left(), TABS.top(), 1365, 2605);

  // 6. The stored order; without M7 a three-feeder order keeps only the
  // order of M1 and M2.
  int& ordreMarg = p.PrioMarg[1];
  if (!EnService(7)) {
    // In codes 6, 7 and 10 M1 comes before M2, which is what code 0 says; in 8, 9 and 11 M2 comes
    // first, as in code 1. For example 9, M2 then M7 then M1, becomes 1.
    if (ordreMarg == 6 || ordreMarg == 7 || ordreMarg == 10) ordreMarg = 0;
    if (ordreMarg == 8 || ordreMarg == 9 || ordreMarg == 11) ordreMarg = 1;
  }
  // A stored code outside 0 to 11 selects no button rather than indexing past the array.
  if (ordreMarg >= 0 && ordreMarg <= 11) options_[static_cast<std::size_t>(ordreMarg)]->setValue(true);

  // 7. The group of the feeders in use, and the orders their modes allow:
  // M1 or M2 goes ahead of M7 only when it reads.
  const bool u1 = EnService(1), u2 = EnService(2), u7 = EnService(7);
  auto cacher = [](platform::Image& margeur, platform::PictureBox& doc, platform::Label& message) {
    margeur.setVisible(false);
    doc.setVisible(false);
    message.setVisible(false);
  };
  if (u1 && u2 && u7) {
    groupeMontre_ = &FrameM1M2M7;
    const bool lecture = Lit(1) || Lit(2);
    // These four orders start with M1 or M2. One reading feeder among the two is enough to enable
    // them all.
    for (platform::OptionButton* o : {&OptionM1M2M7, &OptionM1M7M2, &OptionM2M1M7, &OptionM2M7M1})
      o->setEnabled(lecture);
    if (lecture) {
      // Code 0 names just M1 and M2, so the button that adds M7 behind them is selected; the
      // stored code changes at validation.
      if (ordreMarg == 0) OptionM1M2M7.setValue(true);
    } else if (ordreMarg != 10 && ordreMarg != 11) {
      // With neither feeder reading, M7 has to go first. A stored 10 or 11 already says so and is
      // kept; any other code becomes 10.
      ordreMarg = 10;
      OptionM7M1M2.setValue(true);
    }
  } else if (u1 && u2) {
    groupeMontre_ = &FrameM1M2;
    cacher(margeur7, DocM7, messageM7);
  } else if (u1 && u7) {
    groupeMontre_ = &FrameM1M7;
    cacher(margeur2, DocM2, messageM2);
    // When M1 reads, code 3 keeps M7 first and any other code selects M1 first. When it does not,
    // M1 first is disabled and code 3 is imposed.
    if (Lit(1)) {
      M1avantM7.setEnabled(true);
      (ordreMarg == 3 ? M1apresM7 : M1avantM7).setValue(true);
    } else {
      M1avantM7.setEnabled(false);
      if (ordreMarg != 3) ordreMarg = 3;
      M1apresM7.setValue(true);
    }
  } else if (u2 && u7) {
    groupeMontre_ = &FrameM2M7;
    cacher(margeur1, DocM1, messageM1);
    // Same rule as for M1 and M7, with code 5 for M7 ahead of M2.
    if (Lit(2)) {
      M2avantM7.setEnabled(true);
      (ordreMarg == 5 ? M2apresM7 : M2avantM7).setValue(true);
    } else {
      M2avantM7.setEnabled(false);
      if (ordreMarg != 5) ordreMarg = 5;
      M2apresM7.setValue(true);
    }
  }
  // With fewer than two of these feeders in use no branch chooses a group, hence the test for
  // null.
  if (groupeMontre_) groupeMontre_->setVisible(true);
}

// The check box of the non-reading feeders fed together: offered when one of
// M1 and M2 reads while M7 and the other feeder feed normally.
void DefPrioM1M2::RegleCaseNonLecture() {
  // With modes M1 = 3, M2 = 1 and M7 = 2 the box appears. With M1 and M2 both at 3 it does not,
  // because no other feeder feeds normally. A stored 2 is the value Valider_Click writes for a
  // ticked box.
  const bool lecture = Lit(1) || Lit(2);
  if (lecture && NormalOuAppel(7) && (NormalOuAppel(1) || NormalOuAppel(2))) {
    Check_NonLectureEnsemble.setVisible(true);
    if (state::priorites().NonLectureEnsemble == 2) Check_NonLectureEnsemble.setValue(platform::kChecked);
  }
}

void DefPrioM1M2::Valider_Click() {
  auto& p = state::priorites();
  const auto& s = state::sys();
  // Only the group shown counts: an option the load left selected in a
  // hidden group never outranks the operator's choice.
  if (groupeMontre_) {
    // The index of the selected button is the code itself. If no button of the group is selected,
    // PrioMarg[1] keeps its value.
    for (std::size_t v = 0; v < options_.size(); ++v)
      if (options_[v]->parent() == groupeMontre_ && options_[v]->value()) p.PrioMarg[1] = static_cast<int>(v);
  }
  p.Melange = state::machine().OptionMelange != 0 && OMelange.value() ? 1 : 0;
  // Zero comes first, so a box that is hidden or unticked clears an earlier 2.
  p.NonLectureEnsemble = 0;
  if (s.OptionAlimM1M2SurTS != 0 && Check_NonLectureEnsemble.visible() &&
      Check_NonLectureEnsemble.value() == platform::kChecked)
    p.NonLectureEnsemble = 2;
  // 1 means fed separately; it needs both the machine option and Oui not selected.
  p.AlimSepareeM1M2 = s.OptionAlimM1M2SurTS != 0 && !AlimEnsembleOui.value() ? 1 : 0;
  unload();
}

// Puts the documents back at home and stacks them so that the document of
// the feeder that feeds first lies lowest.
void DefPrioM1M2::Reinitialiser(platform::OptionButton* option) {
  // Places and flags must be reset together. A document sent home with its flag still at 1 would
  // no longer move, would not count as arrived, and would hold back those behind it in
  // Timer1_Timer.
  DocM1.move(kDocM1Gauche, kDocM1Haut);
  DocM2.move(kDocM2Gauche, kDocM2Haut);
  DocM7.move(kDocM7Gauche, kDocM7Haut);
  auto& p = state::priorites();
  p.AnimDoc1 = 0;
  p.AnimDoc2 = 0;
  p.AnimDoc3 = 0;
  // A null option resets the places and flags but leaves the stacking as it was.
  if (!option) return;
  // A two-feeder option shares a stacking with a three-feeder one because the third document is
  // hidden. M2apresM7, for instance, needs just DocM7 below DocM2, which this order gives.
  if (option == &M1avantM2 || option == &M1avantM7 || option == &M2apresM7 || option == &OptionM1M7M2)
    Empiler({&DocM1, &DocM7, &DocM2});
  else if (option == &M1apresM2 || option == &M1apresM7 || option == &OptionM7M2M1)
    Empiler({&DocM7, &DocM2, &DocM1});
  else if (option == &M2avantM7 || option == &OptionM1M2M7)
    Empiler({&DocM1, &DocM2, &DocM7});
  else if (option == &OptionM2M1M7)
    Empiler({&DocM2, &DocM1, &DocM7});
  else if (option == &OptionM2M7M1)
    Empiler({&DocM2, &DocM7, &DocM1});
  else if (option == &OptionM7M1M2)
    Empiler({&DocM7, &DocM1, &DocM2});
}

// A feeder's picture: with exactly two feeders in use, the clicked feeder's
// order is chosen; the animation starts again in every case.
void DefPrioM1M2::margeur_Click(int margeur) {
  // Where M7 is paired with M1 or M2, a click on M7 puts it first, while a click on its partner
  // selects nothing and restarts the animation.
  const bool u1 = EnService(1), u2 = EnService(2), u7 = EnService(7);
  platform::OptionButton* choisie = nullptr;
  if (u1 && u2 && !u7 && margeur == 1) choisie = &M1avantM2;
  if (u1 && u2 && !u7 && margeur == 2) choisie = &M1apresM2;
  if (u1 && u7 && !u2 && margeur == 7) choisie = &M1apresM7;
  if (u2 && u7 && !u1 && margeur == 7) choisie = &M2apresM7;
  if (choisie) choisie->setValue(true);
  Reinitialiser(nullptr);
  // DocM1 is hidden in this case, so what counts is DocM7 lying under DocM2, as Reinitialiser
  // would also stack them.
  if (choisie == &M2apresM7)
    Empiler({&DocM7, &DocM1, &DocM2});
  else if (choisie)
    Reinitialiser(choisie);
}

void DefPrioM1M2::Timer1_Timer() {
  const bool u1 = EnService(1), u2 = EnService(2), u7 = EnService(7);
  std::vector<Doc> ordre;
  // The first selected option wins, as later calls find ordre filled. If none is selected, or
  // fewer than two feeders are in use, ordre stays empty and the tick moves nothing.
  auto choisir = [&ordre](platform::OptionButton& o, std::initializer_list<Doc> docs) {
    if (ordre.empty() && o.value()) ordre = docs;
  };
  if (u1 && u2 && u7) {
    choisir(OptionM1M2M7, {kM1, kM2, kM7});
    choisir(OptionM1M7M2, {kM1, kM7, kM2});
    choisir(OptionM2M1M7, {kM2, kM1, kM7});
    choisir(OptionM2M7M1, {kM2, kM7, kM1});
    choisir(OptionM7M1M2, {kM7, kM1, kM2});
    choisir(OptionM7M2M1, {kM7, kM2, kM1});
  } else if (u1 && u2) {
    choisir(M1avantM2, {kM1, kM2});
    choisir(M1apresM2, {kM2, kM1});
  } else if (u1 && u7) {
    choisir(M1avantM7, {kM1, kM7});
    choisir(M1apresM7, {kM7, kM1});
  } else if (u2 && u7) {
    choisir(M2avantM7, {kM2, kM7});
    choisir(M2apresM7, {kM7, kM2});
  }

  auto& p = state::priorites();
  const std::array<int*, 3> drapeaux = {&p.AnimDoc1, &p.AnimDoc2, &p.AnimDoc3};
  const std::array<platform::PictureBox*, 3> docs = {&DocM1, &DocM2, &DocM7};
  // Documents travel one after the other: those that have arrived are passed over, and the first
  // still under way ends the tick.
  for (std::size_t i = 0; i < ordre.size(); ++i) {
    platform::PictureBox& doc = *docs[ordre[i]];
    int& drapeau = *drapeaux[ordre[i]];
    // Flag 0 means still travelling: M1 moves right, M2 left and M7 down, one step per tick.
    if (drapeau == 0) {
      if (ordre[i] == kM1) doc.setLeft(doc.left() + kPas);
      if (ordre[i] == kM2) doc.setLeft(doc.left() - kPas);
      if (ordre[i] == kM7) doc.setTop(doc.top() + kPas);
    }
    // From home, M1 needs 14 ticks (1065 to 2465), M2 needs 12 (3585 to 2385) and M7 needs 18 (900
    // to 2700). The tests use >= and <= because steps of 100 do not land exactly on the limits.
    const bool arrive = ordre[i] == kM1   ? doc.left() >= kArriveeM1M2
                        : ordre[i] == kM2 ? doc.left() <= kArriveeM1M2
                                          : doc.top() >= kArriveeM7;
    if (!arrive) return;
    // Done once, on arrival, and not for the first document. The shift must leave the arrival test
    // true: M2 goes from 2385 to 2435, still within 2450. A larger kDecalage could push it back
    // over the limit with its flag set, and the documents after it would wait for good.
    if (i > 0 && drapeau == 0) doc.move(doc.left() + kDecalage, doc.top() + kDecalage);
    // Freezes the document. Once the whole order has arrived the picture stays still until
    // Reinitialiser clears the flags.
    drapeau = 1;
  }
}

DefPrioM1M2& defPrioM1M2() { return instance().get(); }

}  // namespace priorities
