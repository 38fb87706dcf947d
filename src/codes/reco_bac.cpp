/*
 * Edits the code description used to recognise a tray, one description per feeder, in slots 1 to 7
 * of DescCB and LongDescCB. Form_Load picks the slot from nummarg and shows its description, or
 * copies the default into an empty slot. The token buttons append to the text box and count in
 * state::codes(), and Valider cuts the text back into positions. The counters are shared state, so
 * each way of emptying the text must reset them too. InitLongDescCB has to be 0 again when the
 * screen closes, because LongCB_Change treats the first change after that differently.
 */
#include "codes/reco_bac.h"

#include <algorithm>

#include "codes/fichiers_codes.h"
#include "codes/jetons.h"
#include "dialogs/boitedial.h"
#include "platform/basic.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "startup/routines.h"
#include "state/codes.h"
#include "state/marges.h"
#include "state/systeme.h"

namespace codes {

using platform::CommandButton;
using platform::Label;

namespace {

constexpr int kLongueurMax = 24;

startup::EcranFrais<DefCode_Reco_BAC>& ecran() {
  static startup::EcranFrais<DefCode_Reco_BAC> e;
  return e;
}

// Index 0 stays null so that the index is the button number; loops over the result must start at
// 1. Twelve buttons fit in a row: number 12 is at 120 + 11 * 780 = 8700, and number 13 starts the
// second row at 120.
std::array<CommandButton*, 25> BoutonsC(platform::Form& f) {
  std::array<CommandButton*, 25> b{};
  for (int n = 1; n <= 24; ++n) {
    CommandButton& c = f.add<CommandButton>("CBC" + std::to_string(n));
    c.move(120 + 780.0 * ((n - 1) % 12), n <= 12 ? 3333 : 4500, 600, 550);
    c.setCaption("C" + std::to_string(n));
    c.setVisible(false);
    b[static_cast<std::size_t>(n)] = &c;
  }
  return b;
}

// The legends share one position and start hidden. Moving the mouse over a token button shows its
// legend, and moving it over the form hides them all.
Label& Legende(platform::Form& f, const std::string& nom, const std::string& texte) {
  Label& l = f.add<Label>(nom);
  l.move(120, 3060, 6000, 375);
  l.setCaption(texte);
  l.setVisible(false);
  l.setTransparent(true);
  l.setFont(platform::makeFont("MS Sans Serif", 9.75, true));
  return l;
}

void ViderCompteurs() {
  auto& c = state::codes();
  c.NbCarX = 0;
  c.NbCarLS = 0;
  c.NbCarEM = 0;
}

}  // namespace

DefCode_Reco_BAC::DefCode_Reco_BAC()
    : Form("DefCode_Reco_BAC"),
      CBC(BoutonsC(*this)),
      CBLS(add<CommandButton>("CBLS")),
      TxtClient(Legende(*this, "TxtClient", "Code client")),
      TxtLSeq(Legende(*this, "TxtLSeq", "Sequence")),
      TxtNonutilise(Legende(*this, "TxtNonutilise", "Non utilisé")),
      TxtVerificationBAc(Legende(*this, "TxtVerificationBAc", "Model d'envelopppe")),
      Frame1(add<platform::Frame>("Frame1")),
      ValideCB(add<CommandButton>(&Frame1, "ValideCB")),
      AnnulCB(add<CommandButton>(&Frame1, "AnnulCB")),
      EffacerCB(add<CommandButton>(&Frame1, "EffacerCB")) {
  setClientSize(10050, 5370);
  setCaption("Description du Code pour Reconnaissance de Bac.");
  setBorderStyle(platform::kBorderFixedDialog);
  setControlBox(false);
  setShowInTaskbar(false);

  TextLgCB.move(120, 240, 4200, 375);
  TextLgCB.setCaption("Entrez la longueur du code à barres :");
  TextLgCB.setTransparent(true);
  LongCB.move(4440, 180, 855, 480);
  LongCB.setAlignment(platform::kAlignCenter);
  LongCB.setFont(platform::makeFont("MS Sans Serif", 12, true));
  Image4.move(5400, 180, 480, 480);
  Image3.move(6000, 180, 480, 480);
  TextDescriptionCB.move(120, 840, 4200, 375);
  TextDescriptionCB.setCaption("Description du code à barres :");
  TextDescriptionCB.setTransparent(true);
  ChDescrCB.move(120, 1200, 9660, 900);
  ChDescrCB.setLocked(true);
  ChDescrCB.setMultiLine(true);
  ChDescrCB.setFont(platform::makeFont("Courier New", 12, true));
  CBX.move(2280, 2280, 600, 550);
  CBX.setCaption("X");
  CBBAC.move(5280, 2280, 600, 550);
  CBBAC.setCaption("EM");
  CBLS.move(9000, 2280, 600, 550);
  CBLS.setCaption("LS");
  CBLS.setVisible(false);
  Frame1.move(120, 3780, 9660, 1140);
  Frame1.setCaption("");
  ValideCB.move(240, 240, 2295, 720);
  EffacerCB.move(3682, 240, 2295, 720);
  AnnulCB.move(7125, 240, 2295, 720);
  for (CommandButton* b : {&ValideCB, &EffacerCB, &AnnulCB}) b->setFont(platform::makeFont("MS Sans Serif", 12, true));

  // The field reports its changes to LongCB_Change, and its last callback gives it the length
  // currently held in LongSaisieCB.
  longueur_ = std::make_unique<ChampLongueur>(
      LongCB, kLongueurMax, [this] { LongCB_Change(); }, [] { return state::codes().LongSaisieCB; });

  onLoad = [this] { Form_Load(); };
  onMouseMove = [this](int, int, double, double) {
    for (Label* l : {&TxtClient, &TxtNonutilise, &TxtVerificationBAc, &TxtLSeq}) l->setVisible(false);
  };
  Image4.onMouseUp = [this](int, int, double, double) { longueur_->moins(); };
  Image3.onMouseUp = [this](int, int, double, double) { longueur_->plus(); };
  CBX.onClick = [this] { CBX_Click(); };
  CBBAC.onClick = [this] { CBBAC_Click(); };
  CBX.onMouseMove = [this](int, int, double, double) { TxtNonutilise.setVisible(true); };
  CBBAC.onMouseMove = [this](int, int, double, double) { TxtVerificationBAc.setVisible(true); };
  EffacerCB.onClick = [this] { EffacerCB_Click(); };
  ValideCB.onClick = [this] { ValideCB_Click(); };
  AnnulCB.onClick = [this] { AnnulCB_Click(); };
}

void DefCode_Reco_BAC::Form_Load() {
  auto& c = state::codes();
  // 1, 2. Pictures, captions, sizes.
  startup::ChargerBoutonsStandard(&ValideCB, &AnnulCB, nullptr);
  Image3.setPicture(startup::ImageBouton("PLUS.gif"));
  Image4.setPicture(startup::ImageBouton("MOINS.gif"));
  EffacerCB.setPicture(startup::ImageBouton("effacer.gif"));
  EffacerCB.setCaption(state::TexteIHM(96));
  TextLgCB.setCaption(state::TexteIHM(98));
  TextDescriptionCB.setCaption(state::TexteIHM(99));
  TxtNonutilise.setCaption(state::TexteIHM(100));
  setCaption(state::TexteIHM(95));
  TxtClient.setCaption(state::TexteIHM(102));
  CBX.move(CBX.left(), CBX.top(), 700, 650);
  CBBAC.move(CBBAC.left(), CBBAC.top(), 700, 650);
  // 3.
  ChDescrCB.setText("");

  const int nummarg = state::marges().nummarg;
  if (nummarg < 1 || nummarg > 7) {
    // Not a feeder: the screen changes nothing.
    slot_ = 0;
    if (state::sys().NiveauTrace == 16)
      startup::EcrireJournal("DefCode_Reco_BAC : nummarg" + platform::Str(nummarg) + " n'est pas un margeur", 0);
    return;
  }
  slot_ = nummarg;
  const auto s = static_cast<std::size_t>(slot_);
  // 4. The default file, read at every load.
  const int n = LireRecoBac();
  // A stored length of 0 means that the feeder has no code of its own yet.
  if (c.LongDescCB[s] != 0) {
    // 5. The feeder's own code.
    const int l = c.LongDescCB[s];
    // The length is written before the text is set, so that a run of LongCB_Change caused by it
    // cannot empty the new text.
    longueur_->ecrire(l);
    c.LongSaisieCB = l;
    std::string texte;
    // Stops at position 55, the same bound as in ValideCB_Click.
    for (int k = 1; k <= std::min(l, 55); ++k) texte += c.DescCB[s][static_cast<std::size_t>(k)];
    ChDescrCB.setText(texte);
    c.NbCarDescCB = l;
  } else {
    // 6. The default enters the slot at once.
    c.LongSaisieCB = n;
    c.NbCarDescCB = n;
    longueur_->ecrire(n);
    std::string texte;
    for (int k = 1; k <= n; ++k) {
      const std::string& j = c.DescRecoBacDefaut[static_cast<std::size_t>(k)];
      texte += j;
      c.DescCB[s][static_cast<std::size_t>(k)] = j;
    }
    ChDescrCB.setText(texte);
    c.LongDescCB[s] = n;
  }
  // 7, 8.
  for (int i = 0; i <= 26; ++i) c.CUtilise[static_cast<std::size_t>(i)] = 0;
  ViderCompteurs();
  CBX.setEnabled(true);
  CBX.setVisible(true);
  CBBAC.setEnabled(true);
  CBBAC.setVisible(true);
}

// While InitLongDescCB is 0, a change only raises it and keeps the description, which spares the
// text when the load writes the length. Later changes empty the description, since its tokens were
// chosen for another length.
void DefCode_Reco_BAC::LongCB_Change() {
  auto& c = state::codes();
  if (c.InitLongDescCB == 0) {
    c.InitLongDescCB = 1;
  } else {
    ChDescrCB.setText("");
    c.NbCarDescCB = 0;
    ViderCompteurs();
    c.DescCBInchangee = 0;
    for (int i = 0; i <= 26; ++i) c.CUtilise[static_cast<std::size_t>(i)] = 0;
  }
  c.LongSaisieCB = longueur_->texteEntier();
  CBBAC.setEnabled(true);
  CBX.setEnabled(true);
}

// Counts tokens against the length asked for, not characters. Both click handlers test this first,
// because Ajouter itself checks nothing.
bool DefCode_Reco_BAC::Plein() const {
  const auto& c = state::codes();
  return slot_ == 0 || c.NbCarDescCB >= c.LongSaisieCB;
}

void DefCode_Reco_BAC::Ajouter(const std::string& jeton) {
  ChDescrCB.setText(ChDescrCB.text() + jeton);
  ++state::codes().NbCarDescCB;
}

void DefCode_Reco_BAC::CBX_Click() {
  auto& c = state::codes();
  if (Plein()) return;
  ++c.NbCarX;
  Ajouter(Jeton("X", c.NbCarX));
  // With a length of 6, X1 to X5 can be entered and the button then goes off, which leaves one
  // position for another token. With a length of 1, Plein is what stops a second press.
  if (c.NbCarX == c.LongSaisieCB - 1) CBX.setEnabled(false);
}

void DefCode_Reco_BAC::CBBAC_Click() {
  auto& c = state::codes();
  // The limit of 9 keeps the token at three characters: "EM10" would have four, and Position would
  // then cut the following tokens in the wrong places.
  if (Plein() || c.NbCarEM == 9) return;
  ++c.NbCarEM;
  Ajouter(Jeton("EM", c.NbCarEM));
  if (c.NbCarEM == c.LongSaisieCB) CBBAC.setEnabled(false);
}

// Empties the description but keeps the length, so the operator can enter the same number of
// positions again. The slot keeps its stored code until Valider.
void DefCode_Reco_BAC::EffacerCB_Click() {
  auto& c = state::codes();
  for (int i = 0; i <= 26; ++i) c.CUtilise[static_cast<std::size_t>(i)] = 0;
  ViderCompteurs();
  c.NbCarDescCB = 0;
  c.DescCBInchangee = 0;
  ChDescrCB.setText("");
  CBX.setEnabled(true);
  CBBAC.setEnabled(true);
}

void DefCode_Reco_BAC::ValideCB_Click() {
  auto& c = state::codes();
  if (slot_ == 0) {
    unload();
    return;
  }
  // The description must have exactly as many tokens as the length. Otherwise the message is
  // shown, nothing is stored and the screen stays open for correction.
  if (c.NbCarDescCB != c.LongSaisieCB) {
    dialogs::DemanderBoite(9, "\r\r" + state::TexteIHM(318) + "\r\r" + state::TexteIHM(319));
    return;
  }
  const auto s = static_cast<std::size_t>(slot_);
  c.LongDescCB[s] = c.LongSaisieCB;
  const std::string texte = ChDescrCB.text();
  // Position 1 is written even for a length of 0.
  for (int k = 1; k <= std::clamp(c.LongSaisieCB, 1, 55); ++k)
    c.DescCB[s][static_cast<std::size_t>(k)] = Position(texte, k);
  // Readies LongCB_Change for the next opening, whose first length change must not empty the text.
  c.InitLongDescCB = 0;
  unload();
}

// Writes nothing to the slot, which therefore keeps what Form_Load found or put there.
// InitLongDescCB is cleared here too, as on Valider.
void DefCode_Reco_BAC::AnnulCB_Click() {
  auto& c = state::codes();
  c.NbCarDescCB = 0;
  ViderCompteurs();
  c.InitLongDescCB = 0;
  unload();
}

DefCode_Reco_BAC& defCode_Reco_BAC() { return ecran().get(); }

}  // namespace codes
