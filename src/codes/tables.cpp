/*
 * Lets the operator describe, one position at a time, the bar code kept in slot 8, then stores or
 * abandons it. Loading shows the stored description or the default file's; a new length or Effacer
 * empties it, and the buttons then append three-character tokens through Ajouter until Plein
 * holds. The counters and the working length live in the shared state::codes(), not in the form,
 * so the handlers must keep them in step with the two text fields. Valider cuts the fields back
 * into positions; Annuler restores the backup that MemoriserDescCB must have taken beforehand.
 */
#include "codes/tables.h"

#include <algorithm>

#include "codes/fichiers_codes.h"
#include "codes/insertion.h"
#include "codes/jetons.h"
#include "dialogs/boitedial.h"
#include "platform/variables.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "state/codes.h"
#include "state/marges.h"
#include "state/systeme.h"

namespace codes {

using platform::CommandButton;
using platform::Label;

namespace {

constexpr int kPositions = 55;
// Tokens are three characters wide, so the first field ends at character 99.
constexpr int kPremierChamp = 33;  // positions shown in ChDescrCB

// Index 0 stays null so that the index is the button's number; loops over the array start at 1.
std::array<CommandButton*, 56> BoutonsC(platform::Form& f) {
  std::array<CommandButton*, 56> b{};
  for (int n = 1; n <= kPositions; ++n) {
    b[static_cast<std::size_t>(n)] = &f.add<CommandButton>("CBCx", n);
    b[static_cast<std::size_t>(n)]->setCaption("C" + std::to_string(n));
  }
  return b;
}

// Creates and places a button in one expression, because the reference members have to be bound in
// the constructor's initialiser list.
CommandButton& Bouton(platform::Form& f, const std::string& nom, const std::string& texte, double gauche,
                      bool visible = true) {
  CommandButton& b = f.add<CommandButton>(nom);
  b.move(gauche, 2520, 600, 550);
  b.setCaption(texte);
  b.setVisible(visible);
  return b;
}

// A caption starts hidden, in a place shared by all of them; the mouse handlers show it over its
// button and MasquerLegendes hides it.
Label& Legende(platform::Form& f, const std::string& nom, const std::string& texte) {
  Label& l = f.add<Label>(nom);
  l.move(2700, 2640, 6000, 375);
  l.setCaption(texte);
  l.setVisible(false);
  l.setTransparent(true);
  l.setFont(platform::makeFont("MS Sans Serif", 9.75, true));
  return l;
}

void ViderCUtilise() { state::codes().CUtilise.fill(0); }

startup::EcranFrais<DefCodeTAB>& ecran() {
  static startup::EcranFrais<DefCodeTAB> e;
  return e;
}

}  // namespace

DefCodeTAB::DefCodeTAB()
    : Form("DefCodeTAB"),
      CBCx(BoutonsC(*this)),
      CBX(Bouton(*this, "CBX", "X", 120)),
      CBCP(Bouton(*this, "CBCP", "CP", 900)),
      CBTS(Bouton(*this, "CBTS", "TS", 1680)),
      CBBAC(Bouton(*this, "CBBAC", "EM", 9900, false)),
      CBLS(Bouton(*this, "CBLS", "LS", 10680, false)),
      FrameSensLS(add<platform::Frame>("FrameSensLS")),
      Sequence(*this, 8, 120, 3600, 6000),
      ValideCB(add<CommandButton>("ValideCB")),
      AnnulCB(add<CommandButton>("AnnulCB")),
      EffacerCB(add<CommandButton>("EffacerCB")),
      TxtClient(Legende(*this, "TxtClient", "Code client")),
      TxtNonutilise(Legende(*this, "TxtNonutilise", "Non utilisé")),
      TxtCodePostal(Legende(*this, "TxtCodePostal", "code postal")),
      TxtService(Legende(*this, "TxtService", "code service")),
      TxtVerificationBAc(Legende(*this, "TxtVerificationBAc", "Model d'envelopppe")),
      TxtLSeq(Legende(*this, "TxtLSeq", "Sequence")) {
  setClientSize(15810, 8790);
  setCaption("Description du Code lu sur les tables.");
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
  TextDescriptionCB.move(120, 780, 4200, 375);
  TextDescriptionCB.setCaption("Description du code à barres :");
  TextDescriptionCB.setTransparent(true);
  for (platform::TextBox* t : {&ChDescrCB, &ChDescrCB2}) {
    t->setLocked(true);
    t->setFont(platform::makeFont("Courier New", 11.25, true));
  }
  ChDescrCB.move(120, 1140, 15480, 480);
  ChDescrCB2.move(120, 1740, 15480, 480);
  FrameSensLS.move(6780, 6000, 3000, 2280);
  FrameSensLS.setCaption(" LS");
  FrameSensLS.setVisible(false);
  ValideCB.move(7200, 7200, 2295, 720);
  EffacerCB.move(9960, 7200, 2295, 720);
  AnnulCB.move(12720, 7200, 2295, 720);
  for (CommandButton* b : {&ValideCB, &EffacerCB, &AnnulCB}) b->setFont(platform::makeFont("MS Sans Serif", 12, true));

  longueur_ = std::make_unique<ChampLongueur>(
      LongCB, kPositions, [this] { LongCB_Change(); }, [] { return state::codes().LongSaisieCB; });

  onLoad = [this] { Form_Load(); };
  onMouseMove = [this](int, int, double, double) { MasquerLegendes(); };
  Image4.onMouseUp = [this](int, int, double, double) { longueur_->moins(); };
  Image3.onMouseUp = [this](int, int, double, double) { longueur_->plus(); };
  for (int n = 1; n <= kPositions; ++n) {
    CommandButton& b = *CBCx[static_cast<std::size_t>(n)];
    // n is captured by value, so each button keeps its own number after the loop ends.
    b.onClick = [this, n] { CBCx_Click(n); };
    b.onMouseMove = [this](int, int, double, double) { TxtClient.setVisible(true); };
  }
  CBX.onClick = [this] { CBX_Click(); };
  CBCP.onClick = [this] { CBCP_Click(); };
  CBTS.onClick = [this] { CBTS_Click(); };
  CBX.onMouseMove = [this](int, int, double, double) { TxtNonutilise.setVisible(true); };
  CBCP.onMouseMove = [this](int, int, double, double) { TxtCodePostal.setVisible(true); };
  CBTS.onMouseMove = [this](int, int, double, double) { TxtService.setVisible(true); };
  EffacerCB.onClick = [this] { EffacerCB_Click(); };
  ValideCB.onClick = [this] { ValideCB_Click(); };
  AnnulCB.onClick = [this] { AnnulCB_Click(); };
}

void DefCodeTAB::variablesPubliques(platform::Variables& v) { v("DernierC", DernierC); }

// The coherence step is saved along with the slot, because the editor changes both and Annuler has
// to undo both.
void DefCodeTAB::MemoriserDescCB() { MemoriserSlot(8, state::codes().PasCoherence); }

void DefCodeTAB::RestaurerDescCB() { RestaurerSlot(8, state::codes().PasCoherence); }

// Fields and counters are set before the length is written, since that write leads to
// LongCB_Change, which keeps them only while InitLongDescCB is 0. A description loaded here counts
// as full, so the token buttons append nothing until a new length or Effacer empties it.
void DefCodeTAB::Form_Load() {
  auto& c = state::codes();
  // 1, 2. Pictures and captions.
  startup::ChargerBoutonsStandard(&ValideCB, &AnnulCB, nullptr);
  Image3.setPicture(startup::ImageBouton("PLUS.gif"));
  Image4.setPicture(startup::ImageBouton("MOINS.gif"));
  Sequence.Charger();
  EffacerCB.setCaption(state::TexteIHM(96));
  TextLgCB.setCaption(state::TexteIHM(98));
  TextDescriptionCB.setCaption(state::TexteIHM(99));
  TxtNonutilise.setCaption(state::TexteIHM(100));
  TxtClient.setCaption(state::TexteIHM(102));
  setCaption(state::TexteIHM(644));
  // 3. The position buttons in three rows.
  for (int n = 1; n <= kPositions; ++n) {
    // The buttons stand 780 apart: C25 has premier 21, so it goes to 120 + 780 * 4 = 3240 in the
    // second row.
    const int premier = n <= 20 ? 1 : n <= 40 ? 21 : 41;
    const double haut = n <= 20 ? 3530 : n <= 40 ? 4400 : 5270;
    CBCx[static_cast<std::size_t>(n)]->move(120 + 780.0 * (n - premier), haut, 600, 550);
  }
  CBX.move(CBX.left(), CBX.top(), 600, 550);
  ChDescrCB.setText("");
  ChDescrCB2.setText("");
  c.DescCBInchangee = 1;
  DernierC = 0;
  c.NbCarDescCB = 0;
  // 4, 5. The stored description, or the default file's.
  if (c.LongDescCB[8] != 0) {
    c.NbCarDescCB = c.LongDescCB[8];
    std::string premier, second;
    for (int k = 1; k <= std::min(c.LongDescCB[8], kPositions); ++k)
      (k <= kPremierChamp ? premier : second) += c.DescCB[8][static_cast<std::size_t>(k)];
    ChDescrCB.setText(premier);
    ChDescrCB2.setText(second);
  } else {
    std::string texte;
    if (LireTablesR(true, &texte)) {
      // The file's text comes in one piece; past 33 positions it is cut so that the second field
      // starts at character 100.
      if (c.NbCarDescCB <= kPremierChamp) {
        ChDescrCB.setText(texte);
      } else {
        ChDescrCB.setText(Caracteres(texte, 1, 3 * kPremierChamp));
        ChDescrCB2.setText(Caracteres(texte, 3 * kPremierChamp + 1, NbCaracteres(texte)));
      }
    }
  }
  // 6 to 8.
  if (c.OptionsCodeTables.empty()) c.OptionsCodeTables = "0";
  ViderCUtilise();
  // A stored length wins; otherwise the length is what NbCarDescCB holds once the default file has
  // been tried.
  c.LongSaisieCB = c.LongDescCB[8] != 0 ? c.LongDescCB[8] : c.NbCarDescCB;
  c.NbCarX = 0;
  c.NbCarEM = 0;
  longueur_->ecrire(c.LongSaisieCB);
  // 9, 10.
  Sequence.SelectionnerType(c.TypeSeqCB[8]);
  // A zero step is raised to 1 in the shared state too, not just on screen.
  if (c.PasCoherence == 0) c.PasCoherence = 1;
  Sequence.AfficherPas(c.PasCoherence);
  // 11.
  const int options = ValeurOptionsTables(c.OptionsCodeTables);
  // The bits act independently: a value of 6 both imposes no sequence and hides SousGrp. Bit 0x8
  // is tested in ValideCB_Click.
  if (options & 0x2) Sequence.ImposerSansSequence();
  if (options & 0x4) Sequence.SousGrp.setVisible(false);
}

// InitLongDescCB tells the first change after opening from the later ones. At 0 the loaded
// description is kept and the flag raised. At 1 the description no longer fits its length, so
// texts, counters and used marks are cleared together, and DescCBInchangee drops to 0 to make
// Valider check the new entry.
void DefCodeTAB::LongCB_Change() {
  auto& c = state::codes();
  if (c.InitLongDescCB != 0) {
    ChDescrCB.setText("");
    ChDescrCB2.setText("");
    c.NbCarDescCB = 0;
    c.NbCarX = 0;
    c.NbCarEM = 0;
    c.DescCBInchangee = 0;
    ViderCUtilise();
  } else {
    c.InitLongDescCB = 1;
  }
  CBX.setVisible(true);
  c.LongSaisieCB = longueur_->texteEntier();
  DernierC = 0;
  // All buttons are hidden first, so a shorter length leaves none behind: going from 12 to 8 hides
  // C9 to C12.
  for (int n = 1; n <= kPositions; ++n) {
    CBCx[static_cast<std::size_t>(n)]->setEnabled(true);
    CBCx[static_cast<std::size_t>(n)]->setVisible(false);
  }
  CBX.setEnabled(true);
  for (int n = 1; n <= std::min(c.LongSaisieCB, kPositions); ++n) CBCx[static_cast<std::size_t>(n)]->setVisible(true);
}

// A length of 0 is full from the start, so nothing can be appended.
bool DefCodeTAB::Plein() const {
  const auto& c = state::codes();
  return c.NbCarDescCB >= c.LongSaisieCB;
}

void DefCodeTAB::Ajouter(const std::string& jeton) {
  auto& c = state::codes();
  // The count is tested before it goes up: with 32 placed, the 33rd token still goes to the first
  // field; with 33 placed, the next goes to the second.
  platform::TextBox& champ = c.NbCarDescCB <= kPremierChamp - 1 ? ChDescrCB : ChDescrCB2;
  champ.setText(champ.text() + jeton);
  ++c.NbCarDescCB;
}

void DefCodeTAB::CBCx_Click(int n) {
  if (Plein()) return;
  state::codes().CUtilise[static_cast<std::size_t>(n)] = 1;
  Ajouter(Jeton("C", n));
  // A disabled button cannot place the same client character twice; DernierC then tells
  // CodeSuivant where to go on.
  CBCx[static_cast<std::size_t>(n)]->setEnabled(false);
  DernierC = n;
}

// A postal or service position takes the number after the client character
// placed last; there is none after C55.
void DefCodeTAB::CodeSuivant(const std::string& jeton) {
  // After C5 a postal token takes number 6: C6 is marked used and disabled, although the text
  // receives "CP ". With DernierC at 0 the number taken is 1.
  if (Plein() || DernierC >= kPositions || DernierC < 0) return;
  ++DernierC;
  state::codes().CUtilise[static_cast<std::size_t>(DernierC)] = 1;
  Ajouter(jeton);
  CBCx[static_cast<std::size_t>(DernierC)]->setEnabled(false);
}

// The trailing blank pads the token to the width of a position; without it the tokens after it
// would be cut in the wrong place.
void DefCodeTAB::CBCP_Click() { CodeSuivant("CP "); }
void DefCodeTAB::CBTS_Click() { CodeSuivant("TS "); }

void DefCodeTAB::CBX_Click() {
  auto& c = state::codes();
  if (Plein()) return;
  ++c.NbCarX;
  Ajouter(Jeton("X", c.NbCarX));
  // For length 8 the seventh X disables the button, leaving the last place to another kind of
  // token.
  if (c.NbCarX == c.LongSaisieCB - 1) CBX.setEnabled(false);
}

// Keeps the length and empties the rest. DescCBInchangee at 0 makes Valider demand a complete
// description again.
void DefCodeTAB::EffacerCB_Click() {
  auto& c = state::codes();
  ViderCUtilise();
  DernierC = 0;
  c.NbCarX = 0;
  c.NbCarEM = 0;
  c.NbCarDescCB = 0;
  c.DescCBInchangee = 0;
  ChDescrCB.setText("");
  ChDescrCB2.setText("");
  for (int n = 1; n <= kPositions; ++n) CBCx[static_cast<std::size_t>(n)]->setEnabled(true);
  CBX.setEnabled(true);
}

void DefCodeTAB::ValideCB_Click() {
  auto& c = state::codes();
  c.PasCoherence = Sequence.Pas();
  const bool controle = (ValeurOptionsTables(c.OptionsCodeTables) & 0x8) == 0;
  // Option bit 0x8 switches the continuity check off, and the call is then skipped.
  const bool faute = controle && !CaracteresClientsContinus(c.LongSaisieCB);
  // A description left as loaded is accepted; an edited one needs its count equal to the length
  // and no fault. A refusal returns before the slot is written and leaves the form open.
  if (c.DescCBInchangee == 0 && (c.NbCarDescCB != c.LongSaisieCB || faute)) {
    dialogs::DemanderBoite(9, TexteDescriptionRefusee());
    return;
  }
  state::marges().LectureMarg[6] = 1;
  c.LongDescCB[8] = c.LongSaisieCB;
  const int longueur = std::min(c.LongDescCB[8], kPositions);
  const std::string premier = ChDescrCB.text(), second = ChDescrCB2.text();
  for (int k = 1; k <= longueur; ++k)
    c.DescCB[8][static_cast<std::size_t>(k)] =
        k <= kPremierChamp ? Position(premier, k) : Position(second, k - kPremierChamp);
  // Blanks the tail so that nothing of a longer earlier description stays in the slot: a length of
  // 20 blanks 21 to 55.
  for (int k = std::max(longueur, 0) + 1; k <= kPositions; ++k) c.DescCB[8][static_cast<std::size_t>(k)] = "   ";
  // Lets the next load's first length change keep the description it has just shown.
  c.InitLongDescCB = 0;
  unload();
}

void DefCodeTAB::AnnulCB_Click() {
  auto& c = state::codes();
  RestaurerDescCB();
  c.NbCarDescCB = 0;
  c.NbCarX = 0;
  c.NbCarEM = 0;
  c.InitLongDescCB = 0;
  unload();
}

void DefCodeTAB::MasquerLegendes() {
  for (Label* l : {&TxtClient, &TxtNonutilise, &TxtCodePostal, &TxtService, &TxtVerificationBAc, &TxtLSeq})
    l->setVisible(false);
}

DefCodeTAB& defCodeTAB() { return ecran().get(); }

}  // namespace codes
