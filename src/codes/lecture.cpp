/*
 * Lets the operator say whether a printed code is to be read on the machine. EcranLecture holds
 * the common layout, load and buttons and works on a reference to one flag in state::codes(); the
 * derived screens supply that flag, the file reading, the captions and the layout test. The load
 * keeps the flag's opening value, then shows the flag in the two option buttons. Valider writes
 * the answer to the flag, while Annuler puts the opening value back.
 */
#include "codes/lecture.h"

#include "codes/fichiers_codes.h"
#include "dialogs/boitedial.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "state/codes.h"
#include "state/dialogue.h"
#include "state/machine.h"
#include "state/systeme.h"

namespace codes {

namespace {

// Each screen type F gets its own static holder, built at the first call for that type.
template <class F>
startup::EcranFrais<F>& ecran() {
  static startup::EcranFrais<F> e;
  return e;
}

// A load that throws gives an empty picture, so a lacking background does not stop the screen from
// opening.
platform::Picture ImageDuDossier(const std::string& nom) {
  const auto& s = state::sys();
  try {
    return platform::loadPicture(s.CheminAppli + "\\" + s.RepImages + "\\" + nom);
  } catch (...) {
    return {};
  }
}

// Frame1 is 1500 high, so at 1000 it ends at 2500, clear of the Temporisations button at 3500.
constexpr double kHautLecteur = 1000;     // Frame1 in the reader layout
constexpr double kHautTemporisations = 3500;

}  // namespace

// ---- What the three screens share ---------------------------------------------------

EcranLecture::EcranLecture(const std::string& nom, int& drapeau) : Form(nom), drapeau_(drapeau) {
  setClientSize(7110, 5850);
  setCaption("Lecture Code enveloppe.");
  setBorderStyle(platform::kBorderFixedDialog);
  setControlBox(false);
  setShowInTaskbar(false);
  TabControlPage.move(0, 0, 7020, 5400);
  Frame1.move(360, 360, 6300, 1500);
  OuiLect.move(240, 420, 5880, 375);
  OuiLect.setCaption("Lecture du Code sur les enveloppes.");
  NonLect.move(240, 900, 5880, 375);
  NonLect.setCaption("Pas de lecture du Code sur les enveloppes.");
  DefPrioValider.move(360, 4380, 2295, 720);
  DefPrioValider.setCaption("Valider");
  DefPrioAnnuler.move(4365, 4380, 2295, 720);
  DefPrioAnnuler.setCaption("&Annuler");
  for (platform::Control* c : std::initializer_list<platform::Control*>{&OuiLect, &NonLect})
    c->setFont(platform::makeFont("MS Sans Serif", 9.75, true));
  for (platform::CommandButton* b : {&DefPrioValider, &DefPrioAnnuler})
    b->setFont(platform::makeFont("MS Sans Serif", 12, true));

  // The flag is copied before Form_Load, so Annuler restores the value from before anything the
  // load does to it. Form_Load is virtual and runs from this handler, after construction, which is
  // how the C5/C6 screen gets its own load.
  onLoad = [this] {
    drapeauOuverture_ = drapeau_;
    Form_Load();
  };
  DefPrioValider.onClick = [this] { DefPrioValider_Click(); };
  DefPrioAnnuler.onClick = [this] { DefPrioAnnuler_Click(); };
}

void EcranLecture::ChargerImages() {
  DefPrioValider.setPicture(startup::ImageBouton("valider.gif"));
  DefPrioAnnuler.setPicture(startup::ImageBouton("annuler.gif"));
  TabControlPage.setPicture(ImageDuDossier("defpriom1m2_fond_bleu.jpg"));
}

// Only 1 counts as "yes"; with another value in the flag "no" is selected.
void EcranLecture::SelectionnerLecture() { (drapeau_ == 1 ? OuiLect : NonLect).setValue(true); }

void EcranLecture::ChargerLegendes() {
  // Without UI text 477 the designed captions stay.
  if (state::TexteIHM(477).empty()) return;
  Legendes();
  Frame1.setCaption(state::TexteIHM(85));
  DefPrioValider.setCaption(state::TexteIHM(10));
  DefPrioAnnuler.setCaption(state::TexteIHM(18));
}

// Lire must come before DispositionLecteur, which tests the option word that the reading brings
// in.
void EcranLecture::Form_Load() {
  ChargerImages();
  Lire();
  ChargerLegendes();
  if (DispositionLecteur()) Frame1.setTop(kHautLecteur);
  SelectionnerLecture();
}

// A "no" that is not confirmed (an answer other than 1) returns with the screen still open and the
// flag unchanged. Question() picks the text, 481 unless the screen overrides it.
void EcranLecture::DefPrioValider_Click() {
  if (!OuiLect.value()) {
    // "No" is kept only once confirmed.
    const std::string crlf2 = "\r\n\r\n";
    if (dialogs::DemanderBoite(120, crlf2 + state::TexteIHM(Question()) + crlf2) != 1) return;
    drapeau_ = 0;
  } else {
    drapeau_ = 1;
  }
  unload();
}

// This is the only path here that writes Annulation; Valider leaves it as it was, so a caller that
// tests it has to clear it before opening the screen.
void EcranLecture::DefPrioAnnuler_Click() {
  state::dlg().Annulation = 1;
  drapeau_ = drapeauOuverture_;
  unload();
}

// ---- Tables -------------------------------------------------------------------------

Lect_TABLES::Lect_TABLES() : EcranLecture("Lect_TABLES", state::codes().LectureCodeTables) {}

void Lect_TABLES::Lire() { LireTablesR(false); }

void Lect_TABLES::Legendes() {
  setCaption(state::TexteIHM(645));
  OuiLect.setCaption(state::TexteIHM(646));
  NonLect.setCaption(state::TexteIHM(647));
}

// The tables' option word goes through ValeurOptionsTables before the bit test; the envelope
// screens test theirs directly.
bool Lect_TABLES::DispositionLecteur() const {
  return (ValeurOptionsTables(state::codes().OptionsCodeTables) & 0x1) != 0;
}

// ---- C4 -----------------------------------------------------------------------------

LectEnveloppeC4::LectEnveloppeC4() : EcranLecture("LectEnveloppeC4", state::codes().LectureCodeEnvC4) {}

void LectEnveloppeC4::Lire() { LireCBINSC4(false); }

void LectEnveloppeC4::Legendes() {
  setCaption(state::TexteIHM(477) + "  C4");
  OuiLect.setCaption(state::TexteIHM(478));
  NonLect.setCaption(state::TexteIHM(479));
}

bool LectEnveloppeC4::DispositionLecteur() const { return (state::codes().OptionsCBInsC4 & 0x1) != 0; }

// ---- C5/C6 --------------------------------------------------------------------------

LectEnveloppeC5C6::LectEnveloppeC5C6() : EcranLecture("LectEnveloppeC5C6", state::codes().LectureCodeEnv) {
  Frame1.setCaption("Lecture");
  Frame2.move(360, 2040, 6300, 1260);
  Frame2.setCaption("Collage de l'enveloppe");
  OuiCollee.move(240, 360, 5880, 375);
  OuiCollee.setCaption("Enveloppe collée");
  nonCollee.move(240, 780, 5880, 375);
  nonCollee.setCaption("Enveloppe non collée");
  ModiTemp_Ins.move(2160, 3420, 2700, 600);
  ModiTemp_Ins.setCaption("&Temporisations");
  NonLect.onClick = [this] { ModiTemp_Ins.setVisible(false); };
  ModiTemp_Ins.onClick = [this] { ModiTemp_Ins_Click(); };
}

void LectEnveloppeC5C6::Lire() { LireCBINS(false); }

void LectEnveloppeC5C6::Legendes() {
  setCaption(state::TexteIHM(477));
  OuiLect.setCaption(state::TexteIHM(478));
  NonLect.setCaption(state::TexteIHM(479));
  ModiTemp_Ins.setCaption(state::TexteIHM(480));
}

bool LectEnveloppeC5C6::DispositionLecteur() const { return (state::codes().OptionsCBIns & 0x1) != 0; }

// At its new top Frame1 covers 1000 to 2500 and would overlap Frame2, which starts at 2040; that
// is why Frame2 is hidden.
void LectEnveloppeC5C6::DispositionLecteurC5C6() {
  Frame2.setVisible(false);
  Frame1.setTop(kHautLecteur);
  ModiTemp_Ins.setTop(kHautTemporisations);
}

// Replaces the base load. The captions come first, so that both the fixed layout, which returns
// early, and the normal path have them.
void LectEnveloppeC5C6::Form_Load() {
  ChargerImages();
  ChargerLegendes();
  // 1. The machine's fixed reader layout: the file is not read.
  if (state::OptionMachine(51)) {
    ModiTemp_Ins.setVisible(false);
    OuiCollee.setValue(true);
    DispositionLecteurC5C6();
    SelectionnerLecture();
    return;
  }
  // 2 to 5.
  Lire();
  OuiCollee.setValue(true);
  if (DispositionLecteur()) DispositionLecteurC5C6();
  SelectionnerLecture();
  // Set last, so that it has the final word over the click handler of NonLect, which hides the
  // button. Either bit is enough to hide it: 0x41 moves the frame and hides the button, 0x01 moves
  // the frame and leaves the button visible.
  ModiTemp_Ins.setVisible((state::codes().OptionsCBIns & (0x8 | 0x40)) == 0);
}

void LectEnveloppeC5C6::ModiTemp_Ins_Click() {
  const auto& s = state::sys();
  try {
    const platform::Picture curseur = platform::loadPicture(s.CheminAppli + "\\" + s.RepImages + "\\wait01.cur");
    setMouseIcon(curseur.hostPath);
    setMousePointer(platform::kPointerCustom);
  } catch (...) {
    // No cursor file: the pointer stays as it is.
  }
}

Lect_TABLES& lect_TABLES() { return ecran<Lect_TABLES>().get(); }
LectEnveloppeC4& lectEnveloppeC4() { return ecran<LectEnveloppeC4>().get(); }
LectEnveloppeC5C6& lectEnveloppeC5C6() { return ecran<LectEnveloppeC5C6>().get(); }

}  // namespace codes
