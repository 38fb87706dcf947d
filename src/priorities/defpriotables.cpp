/*
 * Lets the user choose which table's documents lie on top and stores the answer as 0 (upper) or 1
 * (lower). The feeders in service decide, through configuration, which element of PrioMarg is
 * edited, which captions appear and whether the answer 1 is accepted. A click resets the two
 * document pictures through Reinitialiser, and Timer1_Timer then plays the order chosen, using the
 * flags AnimDoc6 to AnimDoc8 in the shared priorities.
 */
#include "priorities/defpriotables.h"

#include <string>

#include "platform/runtime.h"
#include "priorities/commun.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "state/dialogue.h"
#include "state/machine.h"
#include "state/priorites.h"
#include "state/systeme.h"

namespace priorities {

namespace {

startup::EcranFrais<DefPrioTables>& instance() {
  static startup::EcranFrais<DefPrioTables> e;
  return e;
}

const std::string& ui(int n) { return state::TexteIHM(n); }

constexpr double kArrivee = 1800;
constexpr double kDecalage = 50;

// n must not be negative: the cast would turn it into a huge length.
std::string blancs(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The refusal of the lower table on top, in French or in English.
std::string TexteRefus() {
  const std::string nl = "\r\n";
  std::string ligne1, ligne2;
  // Language 0 gives French; every other value gives English. The leading blanks position the
  // lines, so a changed wording needs its blanks recounted.
  if (state::sys().Langue == 0) {
    ligne1 = blancs(8) + "On ne peut pas utiliser la priorité Table inférieure avec uniquement M5 M6." + blancs(18);
    ligne2 = blancs(51) + "Utiliser M3 ou M4.";
  } else {
    ligne1 = blancs(11) + "One cannot use the priority lower Table with feeders M5 or M6." + blancs(18);
    ligne2 = blancs(55) + "Use M3 or M4.";
  }
  return nl + nl + ligne1 + nl + nl + ligne2 + nl + nl + nl + nl;
}

}  // namespace

// Worked out afresh from EnService on each call, so loading and validating both follow the
// feeders' current state. M3 and M5 without M1, M2 and M7 give TableInferieureSeule; M1 and M6
// without M3 and M4 give Refusee; M1, M3 and M5 together give Normale.
DefPrioTables::Configuration DefPrioTables::configuration() {
  const bool haut = EnService(1) || EnService(2) || EnService(7);
  const bool m3m4 = EnService(3) || EnService(4);
  const bool m5m6 = EnService(5) || EnService(6);
  if (!haut && m3m4 && m5m6) return Configuration::TableInferieureSeule;
  if (haut && !m3m4 && m5m6) return Configuration::Refusee;
  return Configuration::Normale;
}

DefPrioTables::DefPrioTables() : Form("DefPrioTables") {
  setBorderStyle(platform::kBorderFixedSingle);
  setControlBox(false);
  setClientSize(9735, 4020);
  TabControlPage.move(0, 0, 9720, 4020);
  Frame1.move(2880, 630, 6720, 1950);
  TSdessusTI.move(135, 360, 6495, 510);
  TSdessousTI.move(135, 1215, 6540, 600);
  Picture1.move(90, 495, 1365, 1065);
  Picture2.move(1440, -90, 1140, 2400);
  DocTS.move(1620, 180, 960, 600);
  DocTI.move(360, 1035, 960, 600);
  for (platform::PictureBox* p : {&Picture1, &Picture2, &DocTS, &DocTI}) {
    p->setBorderStyle(0);
    p->setAutoSize(true);
  }
  DefPrioValider.move(240, 3195, 2300, 720);
  DefPrioAnnuler.move(3720, 3195, 2295, 720);
  DefPrioAide.move(7200, 3195, 2295, 720);
  Timer1.setInterval(kIntervalleAnimation);

  onLoad = [this] { Form_Load(); };
  DefPrioValider.onClick = [this] { Valider_Click(); };
  DefPrioAnnuler.onClick = [this] {
    state::dlg().Annulation = 1;
    unload();
  };
  DefPrioAide.onClick = [this] { startup::AideClic(DefPrioAide, state::sys().DocsAide["DocAideTables"]); };
  TSdessousTI.onClick = [this] { Reinitialiser(true); };
  TSdessusTI.onClick = [this] { Reinitialiser(false); };
  // Picture1 acts as the option TSdessousTI and Picture2 as TSdessusTI; each also restarts the
  // animation.
  Picture1.onClick = [this] {
    TSdessousTI.setValue(true);
    Reinitialiser(true);
  };
  Picture2.onClick = [this] {
    TSdessusTI.setValue(true);
    Reinitialiser(false);
  };
  Timer1.onTimer = [this] { Timer1_Timer(); };
}

// Returns a reference into the shared priorities, so Form_Load reads and Valider_Click writes the
// slot picked by the same rule. Elements 2 and 4 belong to the M3/M4 and M5/M6 screens.
int& DefPrioTables::elementUtilise() const {
  auto& p = state::priorites();
  return configuration() == Configuration::TableInferieureSeule ? p.PrioMarg[5] : p.PrioMarg[3];
}

void DefPrioTables::Form_Load() {
  TabControlPage.setPicture(ImageRepertoire("defpriom1m2_fond_bleu.jpg"));
  Picture1.setPicture(ImageProgramme("\\JPG_GIF_PNG\\Margeur3PrioTS.jpg"));
  Picture2.setPicture(ImageProgramme("\\JPG_GIF_PNG\\TI_PrioTS.jpg"));
  DocTS.setPicture(ImageProgramme("\\JPG_GIF_PNG\\DocA5_rouge.jpg"));
  DocTI.setPicture(ImageProgramme("\\JPG_GIF_PNG\\DocA5_Bleu.jpg"));
  startup::ChargerBoutonsStandard(&DefPrioValider, &DefPrioAnnuler, &DefPrioAide);

  Frame1.setCaption(ui(56));
  if (configuration() == Configuration::TableInferieureSeule) {
    // Text 586 serves both options: it names the second when OptionTypeDocM1 is 1 and the first
    // otherwise.
    const bool typeM1 = state::machine().OptionTypeDocM1 == 1;
    setCaption(ui(585));
    TSdessusTI.setCaption(typeM1 ? ui(762) : ui(586));
    TSdessousTI.setCaption(typeM1 ? ui(586) : ui(587));
  } else {
    setCaption(ui(57));
    TSdessusTI.setCaption(ui(58));
    TSdessousTI.setCaption(ui(59));
  }

  const int valeur = elementUtilise();
  if (valeur == 0) TSdessusTI.setValue(true);
  if (valeur == 1) TSdessousTI.setValue(true);
}

void DefPrioTables::Valider_Click() {
  // The refusal comes before anything is stored and leaves the screen open, so the user can pick
  // the other order or cancel.
  if (configuration() == Configuration::Refusee && TSdessousTI.value()) {
    platform::MsgBox(TexteRefus(), platform::kOkOnly, "");
    return;
  }
  int& element = elementUtilise();
  if (TSdessusTI.value()) element = 0;
  if (TSdessousTI.value()) element = 1;
  unload();
}

void DefPrioTables::Reinitialiser(bool dessous) {
  DocTS.move(1600, 100);
  // When the lower table's document goes on top it starts at 400, to leave it a slide across to
  // 1600; otherwise it already stands in the column and only has to come down.
  DocTI.move(dessous ? 400 : 1600, 1000);
  // AnimDoc6 stops the fall of DocTS, AnimDoc7 the fall of DocTI and AnimDoc8 its slide. All three
  // are cleared so that each movement can run again.
  auto& p = state::priorites();
  p.AnimDoc6 = 0;
  p.AnimDoc7 = 0;
  p.AnimDoc8 = 0;
  if (dessous)
    Empiler({&DocTS, &DocTI});
  else
    Empiler({&DocTI, &DocTS});
}

void DefPrioTables::Timer1_Timer() {
  auto& p = state::priorites();
  // Only reads the flag; the caller sets it once the document has arrived.
  auto descendre = [](platform::PictureBox& doc, int drapeau) {
    if (drapeau == 0) doc.setTop(doc.top() + kPas);
  };
  if (TSdessousTI.value()) {
    // The upper table's document comes down, then the lower table's slides
    // across and comes down on top of it.
    descendre(DocTS, p.AnimDoc6);
    // Each early return holds back the later movements: DocTS falls from 100 to 1800, then DocTI
    // slides from 400 to 1600, then falls from 1000 to 1800.
    if (DocTS.top() < kArrivee) return;
    p.AnimDoc6 = 1;
    if (p.AnimDoc8 == 0) DocTI.setLeft(DocTI.left() + kPas);
    if (DocTI.left() < 1600) return;
    p.AnimDoc8 = 1;
    descendre(DocTI, p.AnimDoc7);
    if (DocTI.top() < kArrivee) return;
    if (p.AnimDoc7 == 0) {
      DocTI.move(DocTI.left() + kDecalage, DocTI.top() + kDecalage);
      p.AnimDoc7 = 1;
    }
  } else if (TSdessusTI.value()) {
    // Both come down together; the upper table's lands on top.
    descendre(DocTI, p.AnimDoc7);
    descendre(DocTS, p.AnimDoc6);
    if (DocTI.top() < kArrivee) return;
    p.AnimDoc7 = 1;
    // A second step in the same tick. DocTS has 1700 to fall against 800 for DocTI, so once DocTI
    // is down it falls twice as fast.
    descendre(DocTS, p.AnimDoc6);
    if (DocTS.top() < kArrivee) return;
    if (p.AnimDoc6 == 0) {
      // Shifted to the left here, and to the right in the other order; the flag makes the shift
      // happen once.
      DocTS.move(DocTS.left() - kDecalage, DocTS.top() + kDecalage);
      p.AnimDoc6 = 1;
    }
  }
}

DefPrioTables& defPrioTables() { return instance().get(); }

}  // namespace priorities
