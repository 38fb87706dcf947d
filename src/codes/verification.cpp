/*
 * Edits the verification code of one feeder as two token texts, verso and recto, and stores both
 * in a single slot of state::codes(). Form_Load picks the slot from nummarg and fills the texts
 * and counters, and the button clicks append three-character tokens. Valider checks that the recto
 * carries as many VR tokens as the verso's length, then writes the slot. The verso is bounded by
 * the entered length, while the recto has no length of its own. A slot_ of 0 means no feeder, and
 * nothing is then appended or stored.
 */
#include "codes/verification.h"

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

constexpr int kLongueurMax = 10;  // what the pictures reach
// Also the offset from a recto group to its place in the slot: group 2 goes to 2 + 15 = 17.
constexpr int kVerso = 15;        // positions 1 to 15
constexpr int kRecto = 16;        // positions 16 to 30
constexpr int kFinRecto = 30;
// A blank position, as wide as a token; loading passes over it and storing fills the unused places
// with it.
const std::string kVide = "   ";

startup::EcranFrais<Def_Deuxieme_Code>& ecran() {
  static startup::EcranFrais<Def_Deuxieme_Code> e;
  return e;
}

// The two captions of a side are given the same place; they start hidden, and the form's mouse
// move hides them again.
void Legende(Label& l, double gauche, double haut, const std::string& texte) {
  l.move(gauche, haut, 5400, 375);
  l.setCaption(texte);
  l.setVisible(false);
  l.setTransparent(true);
  l.setFont(platform::makeFont("MS Sans Serif", 9.75, true));
}

// The recto's verification and unused positions, counted as they are shown.
void CompterRecto(const std::string& jeton) {
  // Lets the numbering go on after a load: a recto holding VR1 and VR2 leaves the count at 2, so
  // the next press gives VR3.
  auto& c = state::codes();
  if (jeton.compare(0, 2, "VR") == 0) ++c.NbCarVRRecto;
  else if (!jeton.empty() && jeton[0] == 'X') ++c.NbCarXRecto;
}

}  // namespace

Def_Deuxieme_Code::Def_Deuxieme_Code() : Form("Def_Deuxieme_Code") {
  // CBC counts from 1, with index 0 null, while CBXR1 counts from 0, hence the i + 1 in its
  // captions and tokens.
  for (int n = 1; n <= 10; ++n) {
    CBC[static_cast<std::size_t>(n)] = &add<CommandButton>(&FrameCBRECTO, "CBC" + std::to_string(n));
    CBC[static_cast<std::size_t>(n)]->move(240 + 780.0 * (n - 1), 1380, 600, 550);
    CBC[static_cast<std::size_t>(n)]->setCaption("C" + std::to_string(n));
  }
  CBC[0] = nullptr;
  for (int i = 0; i <= 9; ++i) {
    CBXR1[static_cast<std::size_t>(i)] = &add<CommandButton>(&FrameCBRECTO, "CBXR1", i);
    CBXR1[static_cast<std::size_t>(i)]->move(240 + 780.0 * i, 2040, 600, 550);
    CBXR1[static_cast<std::size_t>(i)]->setCaption("X" + std::to_string(i + 1));
  }
  setClientSize(11070, 9450);
  setCaption("Description du Code Vérification.");
  setBorderStyle(platform::kBorderFixedDialog);
  setControlBox(false);
  setShowInTaskbar(false);

  FrameCBVERSO.move(120, 120, 10740, 3480);
  FrameCBVERSO.setCaption("Codes de vérification au verso du document.");
  TextLgCB.move(240, 420, 3600, 375);
  TextLgCB.setCaption("Entrez la longueur du code à barres :");
  LongCB.move(3960, 360, 855, 480);
  LongCB.setAlignment(platform::kAlignCenter);
  LongCB.setFont(platform::makeFont("MS Sans Serif", 12, true));
  Image4.move(4920, 360, 480, 480);
  Image3.move(5520, 360, 480, 480);
  TextDescriptionCB.move(240, 1020, 3600, 375);
  TextDescriptionCB.setCaption("Description du code à barres :");
  ChDescrCB.move(240, 1380, 7200, 480);
  for (platform::TextBox* t : {&ChDescrCB, &ChDescrCBRECTO}) {
    t->setLocked(true);
    t->setFont(platform::makeFont("Courier New", 12, true));
  }
  CBVR_VERSO.move(240, 2400, 600, 550);
  CBVR_VERSO.setCaption("VR");
  CBVR_VERSO.setVisible(false);
  CBX_VERSO.move(1140, 2400, 600, 550);
  CBX_VERSO.setCaption("X");
  CBX_VERSO.setVisible(false);
  EffacerCB.move(8400, 2400, 2055, 720);
  Legende(TxtClientVR, 2100, 2580, "Code de vérification");
  Legende(TxtNonutilise, 2100, 2580, "Non utilisé");

  FrameCBRECTO.move(120, 3720, 10740, 4080);
  FrameCBRECTO.setCaption("Codes de vérification au recto du document.");
  Label3.move(240, 360, 3600, 375);
  Label3.setCaption("Description du code à barres :");
  ChDescrCBRECTO.move(240, 720, 10260, 480);
  CBVR_RECTO.move(240, 2760, 600, 550);
  CBVR_RECTO.setCaption("VR");
  CBVR_RECTO.setVisible(false);
  CBX_RECTO.move(1140, 2760, 600, 550);
  CBX_RECTO.setCaption("X");
  CBLS.move(1920, 2760, 600, 550);
  CBLS.setCaption("LS");
  CommandEffacerRecto.move(8400, 2760, 2055, 720);
  Legende(TxtClientVR_RECTO, 2760, 3420, "Code de vérification");
  Legende(TxtNonutilise_RECTO, 2760, 3420, "Non utilisé");

  Frame1.move(120, 7920, 10740, 1080);
  Frame1.setCaption("");
  ValideCB.move(240, 210, 2295, 720);
  AnnulCB.move(8220, 210, 2295, 720);
  for (CommandButton* b : {&ValideCB, &AnnulCB, &EffacerCB, &CommandEffacerRecto})
    b->setFont(platform::makeFont("MS Sans Serif", 12, true));

  longueur_ = std::make_unique<ChampLongueur>(
      LongCB, kLongueurMax, [this] { LongCB_Change(); }, [] { return state::codes().LongVerso; });

  onLoad = [this] { Form_Load(); };
  onMouseMove = [this](int, int, double, double) {
    for (Label* l : {&TxtClientVR, &TxtClientVR_RECTO, &TxtNonutilise, &TxtNonutilise_RECTO}) l->setVisible(false);
  };
  Image4.onMouseUp = [this](int, int, double, double) { longueur_->moins(); };
  Image3.onMouseUp = [this](int, int, double, double) { longueur_->plus(); };
  CBVR_VERSO.onClick = [this] { CBVR_VERSO_Click(); };
  CBX_VERSO.onClick = [this] { CBX_VERSO_Click(); };
  for (int n = 1; n <= 10; ++n) CBC[static_cast<std::size_t>(n)]->onClick = [this, n] { CBC_Click(n); };
  for (int i = 0; i <= 9; ++i) CBXR1[static_cast<std::size_t>(i)]->onClick = [this, i] { CBXR1_Click(i); };
  CBX_RECTO.onClick = [this] { CBX_RECTO_Click(); };
  CBVR_RECTO.onClick = [this] { CBVR_RECTO_Click(); };
  CBLS.onClick = [this] { CBLS_Click(); };
  EffacerCB.onClick = [this] { EffacerCB_Click(); };
  CommandEffacerRecto.onClick = [this] { CommandEffacerRecto_Click(); };
  ValideCB.onClick = [this] { ValideCB_Click(); };
  AnnulCB.onClick = [this] { AnnulCB_Click(); };
  CBVR_VERSO.onMouseMove = [this](int, int, double, double) { TxtClientVR.setVisible(true); };
  CBVR_RECTO.onMouseMove = [this](int, int, double, double) { TxtClientVR_RECTO.setVisible(true); };
  CBX_VERSO.onMouseMove = [this](int, int, double, double) { TxtNonutilise.setVisible(true); };
  CBX_RECTO.onMouseMove = [this](int, int, double, double) { TxtNonutilise_RECTO.setVisible(true); };
}

// The order matters: the texts and NbCarVerso must be ready before the length is written near the
// end, because that write leads to LongCB_Change, which keeps them only while InitLongVerso is 0.
// The recto counters are zeroed early, since CompterRecto adds to them while the text is built.
void Def_Deuxieme_Code::Form_Load() {
  auto& c = state::codes();
  // 1. Pictures.
  startup::ChargerBoutonsStandard(&ValideCB, &AnnulCB, nullptr);
  Image3.setPicture(startup::ImageBouton("PLUS.gif"));
  Image4.setPicture(startup::ImageBouton("MOINS.gif"));
  EffacerCB.setPicture(startup::ImageBouton("effacer2.gif"));
  CommandEffacerRecto.setPicture(startup::ImageBouton("effacer2.gif"));
  // 2.
  c.NbCarXRecto = 0;
  c.NbCarVRRecto = 0;
  c.NbCarVRVerso = 0;
  c.NbCarLSRecto = 0;
  // 3. Captions.
  EffacerCB.setCaption(state::TexteIHM(96));
  CommandEffacerRecto.setCaption(state::TexteIHM(96));
  TextLgCB.setCaption(state::TexteIHM(98));
  TextDescriptionCB.setCaption(state::TexteIHM(99));
  Label3.setCaption(state::TexteIHM(99));
  TxtNonutilise.setCaption(state::TexteIHM(100));
  TxtNonutilise_RECTO.setCaption(state::TexteIHM(100));
  TxtClientVR.setCaption(state::TexteIHM(521));
  TxtClientVR_RECTO.setCaption(state::TexteIHM(521));
  setCaption(state::TexteIHM(520));
  const std::string& verso = state::TexteIHM(527);
  FrameCBVERSO.setCaption(verso.empty() ? "Codes de vérification au verso du document." : verso);
  const std::string& recto = state::TexteIHM(528);
  FrameCBRECTO.setCaption(recto.empty() ? "Codes de vérification au recto du document." : recto);
  // 4.
  for (CommandButton* b : {&CBVR_RECTO, &CBVR_VERSO, &CBX_VERSO}) b->move(b->left(), b->top(), 750, 700);
  c.NbCarXVerso = 0;
  ChDescrCB.setText("");
  ChDescrCBRECTO.setText("");
  c.DescCBInchangee = 1;

  const int nummarg = state::marges().nummarg;
  // Only 1 to 7 are feeders. For another number slot_ becomes 0, which VersoPlein, AjouterRecto
  // and ValideCB_Click test, so the form still opens but has nothing to edit.
  if (nummarg < 1 || nummarg > 7) {
    // Not a feeder: the screen changes nothing.
    slot_ = 0;
    if (state::sys().NiveauTrace == 16)
      startup::EcrireJournal("Def_Deuxieme_Code : nummarg" + platform::Str(nummarg) + " n'est pas un margeur", 0);
    startup::PeindreFondStandard(*this);
    return;
  }
  // Feeder 1 uses slot 10 and feeder 7 uses slot 16.
  slot_ = nummarg + 9;
  const auto s = static_cast<std::size_t>(slot_);
  // 5, 6. The stored code, or the default file's.
  std::string texteVerso, texteRecto;
  // A length other than 0 marks the slot as filled; the default file is read only for an empty
  // one.
  if (c.LongDescCB[s] != 0) {
    c.NbCarVerso = c.LongDescCB[s];
    for (int k = 1; k <= std::min(c.LongDescCB[s], kVerso); ++k)
      if (c.DescCB[s][static_cast<std::size_t>(k)] != kVide) texteVerso += c.DescCB[s][static_cast<std::size_t>(k)];
    // No recto length is stored, so all fifteen places are scanned and the blank ones passed over.
    for (int k = kRecto; k <= kFinRecto; ++k) {
      const std::string& j = c.DescCB[s][static_cast<std::size_t>(k)];
      if (j == kVide) continue;
      texteRecto += j;
      CompterRecto(j);
    }
  } else {
    c.NbCarVerso = 0;
    Verification defaut;
    if (LireBCVerification(defaut)) {
      // A negative count is ignored and leaves the 0 set above.
      if (defaut.nombreVerso >= 0) c.NbCarVerso = defaut.nombreVerso;
      for (const auto& j : defaut.verso) texteVerso += j;
      for (const auto& j : defaut.recto) {
        texteRecto += j;
        CompterRecto(j);
      }
    }
  }
  ChDescrCB.setText(texteVerso);
  ChDescrCBRECTO.setText(texteRecto);
  // 7. The field's first change keeps the verso.
  c.LongVerso = c.LongDescCB[s] != 0 ? c.LongDescCB[s] : c.NbCarVerso;
  // Count and length are equal here whichever source was used, so the verso is full and its
  // buttons append nothing until it is emptied.
  longueur_->ecrire(c.LongVerso);
  // 8.
  startup::PeindreFondStandard(*this);
}

// The first change after opening only raises InitLongVerso; later ones empty the verso, whose
// tokens were counted against the old length, and set DescCBInchangee to 0 so that Valider
// compares count and length. The recto text stays, and Valider compares its VR tokens with the new
// length.
void Def_Deuxieme_Code::LongCB_Change() {
  auto& c = state::codes();
  if (c.InitLongVerso == 0) {
    c.InitLongVerso = 1;
  } else {
    ChDescrCB.setText("");
    c.NbCarVerso = 0;
    c.DescCBInchangee = 0;
  }
  c.NbCarVRVerso = 0;
  c.NbCarXVerso = 0;
  c.NbCarLSRecto = 0;
  CBX_VERSO.setVisible(true);
  CBX_VERSO.setEnabled(true);
  CBVR_VERSO.setEnabled(true);
  CBVR_VERSO.setVisible(true);
  CBVR_RECTO.setVisible(true);
  c.LongVerso = longueur_->texteEntier();
}

// Counting a missing slot as full stops both verso buttons with one test; a length of 0 does the
// same.
bool Def_Deuxieme_Code::VersoPlein() const {
  const auto& c = state::codes();
  return slot_ == 0 || c.NbCarVerso >= c.LongVerso;
}

// Callers must test VersoPlein first, as the count goes up here without a limit.
void Def_Deuxieme_Code::AjouterVerso(const std::string& jeton) {
  ChDescrCB.setText(ChDescrCB.text() + jeton);
  ++state::codes().NbCarVerso;
}

void Def_Deuxieme_Code::AjouterRecto(const std::string& jeton) {
  if (slot_ == 0) return;
  ChDescrCBRECTO.setText(ChDescrCBRECTO.text() + jeton);
}

void Def_Deuxieme_Code::CBVR_VERSO_Click() {
  auto& c = state::codes();
  if (VersoPlein()) return;
  // Presses give VR1 to VR9. The counter is then held at 10, so later presses keep returning here.
  if (++c.NbCarVRVerso >= 10) {
    c.NbCarVRVerso = 10;  // "VR10" does not fit a position
    return;
  }
  AjouterVerso("VR" + std::to_string(c.NbCarVRVerso));
}

void Def_Deuxieme_Code::CBX_VERSO_Click() {
  auto& c = state::codes();
  if (VersoPlein()) return;
  ++c.NbCarXVerso;
  AjouterVerso(Jeton("X", c.NbCarXVerso));
  // For length 4 the third X disables the button, leaving the last place to another token. At
  // length 1 the single X fits and VersoPlein stops the next press.
  if (c.NbCarXVerso == c.LongVerso - 1) CBX_VERSO.setEnabled(false);
}

// The button stays disabled after use, so each of C1 to C10 is placed once until
// CommandEffacerRecto_Click enables them again.
void Def_Deuxieme_Code::CBC_Click(int n) {
  AjouterRecto(Jeton("C", n));
  CBC[static_cast<std::size_t>(n)]->setEnabled(false);
}

void Def_Deuxieme_Code::CBXR1_Click(int i) {
  AjouterRecto(Jeton("X", i + 1));
  CBXR1[static_cast<std::size_t>(i)]->setEnabled(false);
}

void Def_Deuxieme_Code::CBX_RECTO_Click() {
  auto& c = state::codes();
  // "X10" still fits the three characters of a position, so the limit is one higher than for VR.
  if (++c.NbCarXRecto > 10) {
    c.NbCarXRecto = 10;
    return;
  }
  AjouterRecto(Jeton("X", c.NbCarXRecto));
}

void Def_Deuxieme_Code::CBVR_RECTO_Click() {
  auto& c = state::codes();
  if (++c.NbCarVRRecto >= 10) {
    c.NbCarVRRecto = 10;  // the tenth and later presses append nothing
    return;
  }
  AjouterRecto("VR" + std::to_string(c.NbCarVRRecto));
}

void Def_Deuxieme_Code::CBLS_Click() {
  auto& c = state::codes();
  // A count of 3 means used up: the first two presses give LS1 and LS2, the third and later ones
  // nothing.
  if (c.NbCarLSRecto < 3) ++c.NbCarLSRecto;
  if (c.NbCarLSRecto >= 3) return;
  AjouterRecto("LS" + std::to_string(c.NbCarLSRecto));
}

// Clears the verso alone. With DescCBInchangee at 0, Valider refuses the verso until it has been
// filled up to the length again.
void Def_Deuxieme_Code::EffacerCB_Click() {
  auto& c = state::codes();
  c.NbCarXVerso = 0;
  c.NbCarVerso = 0;
  c.NbCarVRVerso = 0;
  c.DescCBInchangee = 0;
  ChDescrCB.setText("");
  CBVR_VERSO.setEnabled(true);
  CBX_VERSO.setEnabled(true);
}

// DescCBInchangee is left alone, because the recto checks in Valider run whether or not anything
// changed. The counters go back to 0 with the text so that numbering restarts at 1.
void Def_Deuxieme_Code::CommandEffacerRecto_Click() {
  auto& c = state::codes();
  c.NbCarVRRecto = 0;
  c.NbCarLSRecto = 0;
  c.NbCarXRecto = 0;
  ChDescrCBRECTO.setText("");
  for (int n = 1; n <= 10; ++n) CBC[static_cast<std::size_t>(n)]->setEnabled(true);
  for (CommandButton* b : CBXR1) b->setEnabled(true);
}

void Def_Deuxieme_Code::Refuser(const std::string& texte) { dialogs::DemanderBoite(9, texte); }

// Each check returns before the first write, so a refusal leaves the slot as it was and the form
// open for correction.
void Def_Deuxieme_Code::ValideCB_Click() {
  auto& c = state::codes();
  if (slot_ == 0) {
    unload();
    return;
  }
  const std::string crlf = "\r\n";
  const std::string verso = ChDescrCB.text(), recto = ChDescrCBRECTO.text();
  // 1 to 3. The checks.
  if (c.DescCBInchangee == 0 && c.NbCarVerso != c.LongVerso) {
    Refuser(crlf + state::TexteIHM(734) + crlf + crlf + state::TexteIHM(735));
    return;
  }
  if (platform::Trim(recto).empty()) {
    const std::string& t = state::TexteIHM(529);
    Refuser(crlf + (t.empty() ? "Descriptif de Vérification recto vide." : t));
    return;
  }
  // Each verso position needs a VR token on the recto: with length 2, a recto of C1, VR1, VR2, X1
  // passes and one with VR1 alone is refused. Just the first two characters are compared, so the
  // token's number does not matter.
  int verifications = 0;
  for (int k = 1; k <= kVerso; ++k)
    if (platform::Trim(Caracteres(Position(recto, k), 1, 2)) == "VR") ++verifications;
  if (verifications != c.LongVerso) {
    Refuser(crlf + state::TexteIHM(736) + crlf + crlf + state::TexteIHM(737));
    return;
  }
  // 4. The store.
  const auto s = static_cast<std::size_t>(slot_);
  state::marges().LectureMarg[6] = 1;
  c.LongDescCB[s] = c.LongVerso;
  // Keeps the two loops below inside the verso half of the slot, whatever the length.
  const int longueur = std::clamp(c.LongVerso, 0, kVerso);
  for (int k = 1; k <= longueur; ++k) c.DescCB[s][static_cast<std::size_t>(k)] = Position(verso, k);
  // Blanks the rest of the verso half so that no token of a longer earlier code stays.
  for (int k = longueur + 1; k <= kVerso; ++k) c.DescCB[s][static_cast<std::size_t>(k)] = kVide;
  // Group 1 skips the blank test of the loop below; the recto as a whole was found not blank
  // above.
  c.DescCB[s][kRecto] = Position(recto, 1);
  // Group k - 15 goes to position k. The first blank group ends the recto and everything after it
  // is blanked: four groups fill 16 to 19 and clear 20 to 30.
  for (int k = kRecto + 1; k <= kFinRecto; ++k) {
    const std::string groupe = Position(recto, k - kVerso);
    if (platform::Trim(groupe).empty()) {
      for (int j = k; j <= kFinRecto; ++j) c.DescCB[s][static_cast<std::size_t>(j)] = kVide;
      break;
    }
    c.DescCB[s][static_cast<std::size_t>(k)] = groupe;
  }
  // The next opening must find 0 here, or its first length change would empty the verso just
  // loaded.
  c.InitLongVerso = 0;
  unload();
}

// There is nothing to put back: the handlers work on texts and counters, and the slot's positions
// are written only by ValideCB_Click. InitLongVerso still has to return to 0 for the next opening.
void Def_Deuxieme_Code::AnnulCB_Click() {
  auto& c = state::codes();
  c.NbCarVerso = 0;
  c.InitLongVerso = 0;
  unload();
}

Def_Deuxieme_Code& def_Deuxieme_Code() { return ecran().get(); }

}  // namespace codes
