/*
 * Runs the M3/M4 and M5/M6 screens with one body of code: a Reglage gives each its positions,
 * digits, help document and the element of PrioMarg it edits. Form_Load turns the stored 0 or 1
 * into a chosen option, and the validation button writes the choice back before unloading. In
 * between, a click calls Reinitialiser, which resets the pictures and the flags AnimDoc4 and
 * AnimDoc5, and Timer1_Timer moves the pictures for the option chosen. The flags live in the
 * shared priorities, not in the form.
 */
#include "priorities/defpriopaire.h"

#include "priorities/commun.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "state/dialogue.h"
#include "state/priorites.h"
#include "state/systeme.h"

namespace priorities {

namespace {

const std::string& ui(int n) { return state::TexteIHM(n); }

// Where the clicks put the documents, and where they meet.
constexpr double kDepartM3 = 1400, kDepartM4 = 3800, kDepartHaut = 900;
// The left position where both documents meet, halfway between the two starts: 1400 + 1200 and
// 3800 - 1200 both give 2600.
constexpr double kColonne = 2600;
constexpr double kDecalage = 50;

}  // namespace

// The values are matched to Reglage by position alone. Nearly all are doubles, so one added or
// left out would shift those after it without a compile error.
const DefPrioPaire::Reglage DefPrioPaire::kM3M4 = {
    "DefPrioM3M4", 2, "3", "4", "DocAidePrioM3M4", 8085, 5790, 8115, 5775,
    1395, 900, 3915, 900,              // documents
    2520, 90,                          // table
    1185, 412, 3645, 495,              // feeders
    240, 1920, 7560, 2280,             // group
    120, 480, 7335, 645, 90, 1320, 7365, 690,
    420, 2295,                         // Valider's left, Aide's width
    360, 135, 4770, 135,               // labels
};

const DefPrioPaire::Reglage DefPrioPaire::kM5M6 = {
    "DefPrioM5M6", 4, "5", "6", "DocAidePrioM5M6", 8025, 5835, 8115, 5895,
    1650, 810, 4170, 810,
    2415, 45,
    1080, 360, 3540, 450,
    135, 2160, 7800, 2010,
    135, 480, 7440, 555, 135, 1320, 7500, 555,
    360, 2300,
    270, 90, 4665, 180,
};

DefPrioPaire::DefPrioPaire(const Reglage& r) : Form(r.nom), r_(r) {
  setBorderStyle(platform::kBorderFixedDialog);
  setControlBox(false);
  setShowInTaskbar(false);
  setCaption(std::string("Définition de la priorité des margeurs M") + r.premier + " M" + r.second);
  setClientSize(r.largeur, r.hauteur);
  TabControlPage.move(0, 0, r.pageLargeur, r.pageHauteur);
  Margeur3.move(r.margeur3Gauche, r.margeur3Haut, 1335, 855);
  Margeur4.move(r.margeur4Gauche, r.margeur4Haut, 1335, 870);
  Picture1.move(r.picture1Gauche, r.picture1Haut, 1095, 2400);
  DocM3.move(r.docM3Gauche, r.docM3Haut, 960, 600);
  DocM4.move(r.docM4Gauche, r.docM4Haut, 960, 600);
  for (platform::PictureBox* p : {&Margeur3, &Margeur4, &Picture1, &DocM3, &DocM4}) {
    p->setBorderStyle(0);
    // Four of the pictures take the size of their image on both screens. Picture1 does so only for
    // M5/M6 (element 4); for M3/M4 it keeps the 1095 by 2400 given above.
    p->setAutoSize(p != &Picture1 || r.element == 4);
  }
  Priorite.move(r.prioriteGauche, r.prioriteHaut, r.prioriteLargeur, r.prioriteHauteur);
  M3avantM4.move(r.avantGauche, r.avantHaut, r.avantLargeur, r.avantHauteur);
  M3apresM4.move(r.apresGauche, r.apresHaut, r.apresLargeur, r.apresHauteur);
  PreparerEtiquette(messageM3, r.message3Gauche, r.message3Haut);
  PreparerEtiquette(messageM4, r.message4Gauche, r.message4Haut);
  messageM3.setCaption(std::string("Margeur M") + r.premier);
  messageM4.setCaption(std::string("Margeur M") + r.second);
  prioM3M4valider.move(r.validerGauche, 4920, 2295, 720);
  prioM3M4Annuler.move(2880, 4920, 2295, 720);
  PrioM3M4Aide.move(5400, 4920, r.aideLargeur, 720);
  Timer1.setInterval(kIntervalleAnimation);

  onLoad = [this] { Form_Load(); };
  M3avantM4.onClick = [this] { Reinitialiser(true); };
  M3apresM4.onClick = [this] { Reinitialiser(false); };
  // A click on a feeder's picture equals choosing its option: the documents go back to their start
  // and the option is set, since Timer1_Timer looks at the options to know which way to play.
  Margeur3.onClick = [this] {
    Reinitialiser(true);
    M3avantM4.setValue(true);
  };
  Margeur4.onClick = [this] {
    Reinitialiser(false);
    M3apresM4.setValue(true);
  };
  Margeur3.onMouseMove = [this](int, int, double, double) { messageM3.setVisible(true); };
  Margeur4.onMouseMove = [this](int, int, double, double) { messageM4.setVisible(true); };
  // A label shown by moving over a feeder stays up until the mouse crosses Picture1 or the option
  // frame, which share this handler.
  auto cacher = [this](int, int, double, double) {
    messageM3.setVisible(false);
    messageM4.setVisible(false);
  };
  Picture1.onMouseMove = cacher;
  Priorite.onMouseMove = cacher;
  prioM3M4valider.onClick = [this] {
    // 0 means the first feeder goes first, 1 the second. With neither option chosen the element
    // keeps its value.
    int& element = state::priorites().PrioMarg[static_cast<std::size_t>(r_.element)];
    if (M3avantM4.value())
      element = 0;
    else if (M3apresM4.value())
      element = 1;
    unload();
  };
  prioM3M4Annuler.onClick = [this] {
    state::dlg().Annulation = 1;
    unload();
  };
  PrioM3M4Aide.onClick = [this] { startup::AideClic(PrioM3M4Aide, state::sys().DocsAide[r_.documentAide]); };
  Timer1.onTimer = [this] { Timer1_Timer(); };
}

void DefPrioPaire::Form_Load() {
  startup::ChargerBoutonsStandard(&prioM3M4valider, &prioM3M4Annuler, &PrioM3M4Aide);
  Picture1.setPicture(ImageProgramme("\\JPG_GIF_PNG\\TI_Prio.jpg"));
  Margeur3.setPicture(ImageProgramme("\\JPG_GIF_PNG\\Margeur3Prio.jpg"));
  Margeur4.setPicture(ImageProgramme("\\JPG_GIF_PNG\\Margeur4Prio.jpg"));
  TabControlPage.setPicture(ImageRepertoire("defpriom1m2_fond_bleu.jpg"));
  DocM3.setPicture(ImageProgramme("\\JPG_GIF_PNG\\DocA5_Bleu.jpg"));
  DocM4.setPicture(ImageProgramme("\\JPG_GIF_PNG\\DocA5_rouge.jpg"));

  setCaption(ui(53));
  messageM3.setCaption(ui(23) + r_.premier);
  messageM4.setCaption(ui(23) + r_.second);
  // The two halves surround the middle text: for M3/M4 the first option reads ui(23) + "3 " +
  // ui(54) + " " + ui(23) + "4". The spaces are added here, around the middle text.
  const std::string premier = ui(23) + r_.premier + " ";
  const std::string second = " " + ui(23) + r_.second;
  M3avantM4.setCaption(premier + ui(54) + second);
  M3apresM4.setCaption(premier + ui(55) + second);
  Priorite.setCaption(ui(56));

  // A stored value other than 0 or 1 selects no option here.
  const int valeur = state::priorites().PrioMarg[static_cast<std::size_t>(r_.element)];
  if (valeur == 0) M3avantM4.setValue(true);
  if (valeur == 1) M3apresM4.setValue(true);
}

// Both documents back at their start; the first feeder's goes underneath.
void DefPrioPaire::Reinitialiser(bool m3DAbord) {
  DocM3.move(kDepartM3, kDepartHaut);
  DocM4.move(kDepartM4, kDepartHaut);
  // Both flags must go back to 0: a flag left at 1 would hold its document at the start, because
  // the timer steps a document only while its flag is 0.
  auto& p = state::priorites();
  p.AnimDoc4 = 0;
  p.AnimDoc5 = 0;
  if (m3DAbord)
    Empiler({&DocM3, &DocM4});
  else
    Empiler({&DocM4, &DocM3});
}

void DefPrioPaire::Timer1_Timer() {
  // Each tick plays one step of a two-part sequence. The second document waits, through the early
  // return, until the first has reached the column; with no option chosen nothing moves.
  auto& p = state::priorites();
  auto versDroite = [&] {
    if (p.AnimDoc4 == 0) DocM3.setLeft(DocM3.left() + kPas);
  };
  auto versGauche = [&] {
    if (p.AnimDoc5 == 0) DocM4.setLeft(DocM4.left() - kPas);
  };
  if (M3avantM4.value()) {
    versDroite();
    // Tested with < and not for equality, so the step kPas need not divide the distance exactly.
    if (DocM3.left() < kColonne) return;
    p.AnimDoc4 = 1;
    versGauche();
    // The shift leaves the lower document visible: one landing at 2600, 900 ends at 2650, 950.
    // Setting the flag stops both the steps and the shift on later ticks.
    if (DocM4.left() <= kColonne && p.AnimDoc5 == 0) {
      DocM4.move(DocM4.left() + kDecalage, DocM4.top() + kDecalage);
      p.AnimDoc5 = 1;
    }
  } else if (M3apresM4.value()) {
    // The same sequence mirrored: DocM4 travels left first, then DocM3 comes from the left and
    // takes the shift.
    versGauche();
    if (DocM4.left() > kColonne) return;
    p.AnimDoc5 = 1;
    versDroite();
    if (DocM3.left() >= kColonne && p.AnimDoc4 == 0) {
      DocM3.move(DocM3.left() + kDecalage, DocM3.top() + kDecalage);
      p.AnimDoc4 = 1;
    }
  }
}

// Each accessor has its own static holder, so the two screens never share an instance.
DefPrioM3M4& defPrioM3M4() {
  static startup::EcranFrais<DefPrioM3M4> e;
  return e.get();
}

DefPrioM5M6& defPrioM5M6() {
  static startup::EcranFrais<DefPrioM5M6> e;
  return e.get();
}

}  // namespace priorities
