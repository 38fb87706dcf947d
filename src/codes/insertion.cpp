/*
 * Edits a bar code description as a row of tokens, each button adding one until the entered length
 * is reached. EditeurInsertion holds the common path: Form_Load fills the screen from the slot or
 * the default file, LongCB_Change restarts the description for a new length, and ValideCB_Click
 * checks it and stores it position by position. DefCodeIns works on slot 8 and DefCodeInsC4 on
 * slot 9, each supplying its own step, file, counters and options. Counters and flags live in the
 * shared code state, so both ways out must reset InitLongDescCB. MemoriserDescCB must have run
 * before a cancel can restore anything.
 */
#include "codes/insertion.h"

#include <algorithm>

#include "codes/fichiers_codes.h"
#include "codes/jetons.h"
#include "dialogs/boitedial.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "state/codes.h"
#include "state/marges.h"
#include "state/systeme.h"

namespace codes {

using platform::CommandButton;
using platform::Frame;
using platform::Label;
using platform::OptionButton;

namespace {

constexpr int kBoutonsC = 24;
constexpr int kPositionsInsertion = 24;  // positions blanked after the length

// Entry 0 stays null so that button n sits at index n, and loops over the array must start at 1.
// The buttons stay hidden until a length is known.
std::array<CommandButton*, 25> BoutonsC(platform::Form& f) {
  std::array<CommandButton*, 25> b{};
  for (int n = 1; n <= kBoutonsC; ++n) {
    b[static_cast<std::size_t>(n)] = &f.add<CommandButton>("CBC" + std::to_string(n));
    b[static_cast<std::size_t>(n)]->setCaption("C" + std::to_string(n));
    b[static_cast<std::size_t>(n)]->setVisible(false);
  }
  return b;
}

Label& Legende(platform::Form& f, const std::string& nom, const std::string& texte) {
  Label& l = f.add<Label>(nom);
  l.move(120, 2880, 6000, 375);
  l.setCaption(texte);
  l.setVisible(false);
  l.setTransparent(true);
  l.setFont(platform::makeFont("MS Sans Serif", 9.75, true));
  return l;
}

// The bound is included: a call with 26 clears entries 0 to 26.
void ViderCUtilise(int jusqua) {
  auto& u = state::codes().CUtilise;
  for (int i = 0; i <= jusqua; ++i) u[static_cast<std::size_t>(i)] = 0;
}

startup::EcranFrais<DefCodeIns>& ecranIns() {
  static startup::EcranFrais<DefCodeIns> e;
  return e;
}
startup::EcranFrais<DefCodeInsC4>& ecranInsC4() {
  static startup::EcranFrais<DefCodeInsC4> e;
  return e;
}

}  // namespace

// The saved length, step and type are single values shared by the slots; only the copied tokens
// are kept per slot. A restore must therefore follow the save of the same slot, with no save of
// another slot between them.
void MemoriserSlot(int s, int pas) {
  auto& c = state::codes();
  const auto si = static_cast<std::size_t>(s);
  c.SauvLongDescCB = c.LongDescCB[si];
  for (int k = 1; k <= std::min(c.LongDescCB[si], 55); ++k)
    c.CopieDescCB[si][static_cast<std::size_t>(k)] = c.DescCB[si][static_cast<std::size_t>(k)];
  c.SauvPasCoherence = pas;
  c.SauvTypeSeqCB = c.TypeSeqCB[si];
}

void RestaurerSlot(int s, int& pas) {
  auto& c = state::codes();
  const auto si = static_cast<std::size_t>(s);
  // The length comes back first because it bounds the copy loop below. Positions beyond it are not
  // restored and keep what they hold.
  c.LongDescCB[si] = c.SauvLongDescCB;
  for (int k = 1; k <= std::min(c.LongDescCB[si], 55); ++k)
    c.DescCB[si][static_cast<std::size_t>(k)] = c.CopieDescCB[si][static_cast<std::size_t>(k)];
  pas = c.SauvPasCoherence;
  c.TypeSeqCB[si] = c.SauvTypeSeqCB;
}

std::string TexteDescriptionRefusee() {
  return state::TexteIHM(318) + "\r\n" + state::TexteIHM(319) + "\r\n" + state::TexteIHM(320) + "\r\n" +
         state::TexteIHM(377) + "\r\n" + state::TexteIHM(378);
}

// ---- The editor both insertion codes share ---------------------------------------

EditeurInsertion::EditeurInsertion(const std::string& nom, int slot)
    : Form(nom),
      CBC(BoutonsC(*this)),
      CBX(add<CommandButton>("CBX")),
      Sequence(*this, slot, 120, 3600, 5280),
      TxtClient(Legende(*this, "TxtClient", "Code client")),
      TxtNonutilise(Legende(*this, "TxtNonutilise", "Non utilisé")),
      Frame1(add<Frame>("Frame1")),
      ValideCB(add<CommandButton>(&Frame1, "ValideCB")),
      AnnulCB(add<CommandButton>(&Frame1, "AnnulCB")),
      EffacerCB(add<CommandButton>(&Frame1, "EffacerCB")),
      slot_(slot) {
  setClientSize(10050, 9390);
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
  CBX.setVisible(false);

  Frame1.move(120, 7740, 9660, 1140);
  Frame1.setCaption("");
  ValideCB.move(240, 240, 2295, 720);
  EffacerCB.move(3682, 240, 2295, 720);
  AnnulCB.move(7125, 240, 2295, 720);
  for (CommandButton* b : {&ValideCB, &EffacerCB, &AnnulCB}) b->setFont(platform::makeFont("MS Sans Serif", 12, true));

  // The field gets its change handler here, before the plus and minus pictures are connected to
  // it. Typed text is accepted from 1 to 24, the number of C buttons, and LongSaisieCB serves as
  // the length to return to.
  longueur_ = std::make_unique<ChampLongueur>(
      LongCB, kBoutonsC, [this] { LongCB_Change(); }, [] { return state::codes().LongSaisieCB; });

  onLoad = [this] { Form_Load(); };
  onMouseMove = [this](int, int, double, double) { MasquerLegendes(); };
  Image4.onMouseUp = [this](int, int, double, double) { longueur_->moins(); };
  Image3.onMouseUp = [this](int, int, double, double) { longueur_->plus(); };
  for (int n = 1; n <= kBoutonsC; ++n) {
    CommandButton& b = *CBC[static_cast<std::size_t>(n)];
    // Each handler keeps its own copy of n. Only C1 to C12, the upper row, bring up the client
    // legend; moving over the form itself hides the legends again.
    b.onClick = [this, n] { CBC_Click(n); };
    if (n <= 12) b.onMouseMove = [this](int, int, double, double) { TxtClient.setVisible(true); };
  }
  CBX.onClick = [this] { CBX_Click(); };
  CBX.onMouseMove = [this](int, int, double, double) { TxtNonutilise.setVisible(true); };
  EffacerCB.onClick = [this] { EffacerCB_Click(); };
  ValideCB.onClick = [this] { ValideCB_Click(); };
  AnnulCB.onClick = [this] { AnnulCB_Click(); };
}

std::string EditeurInsertion::Titre() const { return state::TexteIHM(95); }

// Both sides count tokens, not characters of the text shown.
bool EditeurInsertion::Plein() const {
  const auto& c = state::codes();
  return c.NbCarDescCB >= c.LongSaisieCB;
}

// The text and NbCarDescCB advance together here. The click handlers test Plein beforehand as
// well, because they change their own counters or marks before calling this.
bool EditeurInsertion::Ajouter(const std::string& jeton) {
  if (Plein()) return false;
  ChDescrCB.setText(ChDescrCB.text() + jeton);
  ++state::codes().NbCarDescCB;
  return true;
}

// The order matters: LongSaisieCB and the description must be ready before the length is written,
// because that write runs LongCB_Change. The options come last, since they may hide frames that
// selecting the stored type has just shown.
void EditeurInsertion::Form_Load() {
  auto& c = state::codes();
  const auto s = static_cast<std::size_t>(slot_);
  // L1, L2. Pictures and captions.
  startup::ChargerBoutonsStandard(&ValideCB, &AnnulCB, nullptr);
  Image3.setPicture(startup::ImageBouton("PLUS.gif"));
  Image4.setPicture(startup::ImageBouton("MOINS.gif"));
  EffacerCB.setPicture(startup::ImageBouton("effacer.gif"));
  EffacerCB.setCaption(state::TexteIHM(96));
  Sequence.Charger();
  TextLgCB.setCaption(state::TexteIHM(98));
  TextDescriptionCB.setCaption(state::TexteIHM(99));
  TxtNonutilise.setCaption(state::TexteIHM(100));
  TxtClient.setCaption(state::TexteIHM(102));
  setCaption(Titre());
  // L3. The "C" buttons in two rows.
  for (int n = 1; n <= kBoutonsC; ++n) {
    const double haut = n <= 12 ? 3333 : 4500;
    const int rang = n <= 12 ? n - 1 : n - 13;
    CBC[static_cast<std::size_t>(n)]->move(120 + 780.0 * rang, haut, 600, 550);
  }
  PlacerBoutons();
  // L4, L5. The stored description, or the default file's.
  ChDescrCB.setText("");
  // As long as this stays 1, validation accepts the description without checking it, so a stored
  // or default one can be confirmed as it is.
  c.DescCBInchangee = 1;
  std::string texte;
  // A stored length of 0 means the slot has no description, and the default file then supplies
  // both the tokens and NbCarDescCB. NbCarDescCB is zeroed first so that an absent file leaves an
  // empty description.
  if (c.LongDescCB[s] != 0) {
    c.NbCarDescCB = c.LongDescCB[s];
    for (int k = 1; k <= std::min(c.LongDescCB[s], 55); ++k) texte += c.DescCB[s][static_cast<std::size_t>(k)];
  } else {
    c.NbCarDescCB = 0;
    LireFichierDefaut(texte);
  }
  ChDescrCB.setText(texte);
  // L6, L7.
  ViderCUtilise(26);
  c.LongSaisieCB = c.LongDescCB[s] != 0 ? c.LongDescCB[s] : c.NbCarDescCB;
  ZeroCompteurs();
  // L8. The field's first change keeps the description.
  longueur_->ecrire(c.LongSaisieCB);
  // L9, L10.
  Sequence.SelectionnerType(c.TypeSeqCB[s]);
  // A step of 0 counts as not set and becomes 1, the lowest value the step pictures can reach.
  // PasDuCode returns a reference, so this writes to the step of the code being edited.
  if (PasDuCode() == 0) PasDuCode() = 1;
  Sequence.AfficherPas(PasDuCode());
  // L11, L12.
  OptionsDuCode();
}

void EditeurInsertion::LongCB_Change() {
  auto& c = state::codes();
  // N1.
  if (c.InitLongDescCB == 0) {
    // The first change comes from the load and only raises this flag. Later changes take the other
    // branch, because tokens chosen for one length do not carry over to another.
    c.InitLongDescCB = 1;
  } else {
    ChDescrCB.setText("");
    c.NbCarDescCB = 0;
    ZeroCompteurs();
    c.DescCBInchangee = 0;
    ViderCUtilise(26);
  }
  // N2, N3.
  CBX.setVisible(true);
  for (int n = 1; n <= kBoutonsC; ++n) CBC[static_cast<std::size_t>(n)]->setEnabled(true);
  CBX.setEnabled(true);
  ApresLongueur();
  // N4 to N6.
  c.LongSaisieCB = longueur_->texteEntier();
  // Hiding the whole set first covers a shortened length: going from 10 to 8 leaves C1 to C8. A
  // length above 24, which a stored or default description can have, shows no C button at all.
  for (int n = 1; n <= kBoutonsC; ++n) CBC[static_cast<std::size_t>(n)]->setVisible(false);
  if (c.LongSaisieCB >= 1 && c.LongSaisieCB <= kBoutonsC)
    for (int n = 1; n <= c.LongSaisieCB; ++n) CBC[static_cast<std::size_t>(n)]->setVisible(true);
}

// A C position can be used once: its button stays disabled until the description is cleared or the
// length changes.
void EditeurInsertion::CBC_Click(int n) {
  if (Plein()) return;
  state::codes().CUtilise[static_cast<std::size_t>(n)] = 1;
  Ajouter(Jeton("C", n));
  CBC[static_cast<std::size_t>(n)]->setEnabled(false);
}

void EditeurInsertion::CBX_Click() {
  auto& c = state::codes();
  if (Plein()) return;
  ++c.NbCarX;
  Ajouter(Jeton("X", c.NbCarX));
  // For lengths above 1 this leaves at least one position that is not an X: with a length of 8 the
  // button goes off after the seventh.
  if (c.NbCarX == c.LongSaisieCB - 1) CBX.setEnabled(false);
}

// Clears the tokens but keeps the length. Resetting DescCBInchangee means the new description will
// be checked on validation.
void EditeurInsertion::EffacerCB_Click() {
  auto& c = state::codes();
  ViderCUtilise(26);
  ZeroCompteurs();
  c.NbCarDescCB = 0;
  c.DescCBInchangee = 0;
  ChDescrCB.setText("");
  for (int n = 1; n <= kBoutonsC; ++n) CBC[static_cast<std::size_t>(n)]->setEnabled(true);
  CBX.setEnabled(true);
  ActiverJetons();
}

// The options and the step are stored before the check, so a refusal leaves them changed while the
// form stays open; a later cancel puts the saved ones back.
void EditeurInsertion::ValideCB_Click() {
  auto& c = state::codes();
  const auto s = static_cast<std::size_t>(slot_);
  AvantControle();                                                        // V1
  PasDuCode() = Sequence.Pas();                                           // V2
  const bool faute = ControleClients() && !CaracteresClientsContinus(c.LongSaisieCB);  // V3
  // Only a changed description can be refused, either because its token count differs from the
  // length or because the client check fails. With a length of 10, nine tokens are refused.
  if (c.DescCBInchangee == 0 && (c.NbCarDescCB != c.LongSaisieCB || faute)) {  // V4
    dialogs::DemanderBoite(9, TexteDescriptionRefusee());
    return;
  }
  state::marges().LectureMarg[6] = 1;  // V5
  // V6, V7.
  c.LongDescCB[s] = c.LongSaisieCB;
  const std::string texte = ChDescrCB.text();
  const int longueur = std::min(c.LongDescCB[s], 55);
  for (int k = 1; k <= longueur; ++k) c.DescCB[s][static_cast<std::size_t>(k)] = Position(texte, k);
  // Positions left from a longer description are blanked: a length of 10 blanks 11 to 24, and one
  // of 24 or more blanks nothing. A blank is three spaces.
  for (int k = std::max(longueur, 0) + 1; k <= kPositionsInsertion; ++k) c.DescCB[s][static_cast<std::size_t>(k)] = "   ";
  // Must follow the copy into DescCB, because the C5/C6 version inspects the stored tokens.
  ApresEnregistrement();  // V8
  // Lets the length write of the next load count as a first change again; otherwise it would erase
  // the description just loaded.
  c.InitLongDescCB = 0;   // V9
  unload();
}

void EditeurInsertion::AnnulCB_Click() {
  auto& c = state::codes();
  // Brings back the slot, the step and the type, which option clicks and a refused validation may
  // already have overwritten.
  RestaurerDescCB();
  c.NbCarDescCB = 0;
  ZeroCompteurs();
  c.InitLongDescCB = 0;
  unload();
}

void EditeurInsertion::MasquerLegendes() {
  TxtClient.setVisible(false);
  TxtNonutilise.setVisible(false);
  MasquerAutresLegendes();
}

// ---- C5/C6 --------------------------------------------------------------------------

DefCodeIns::DefCodeIns()
    : EditeurInsertion("DefCodeIns", 8),
      CBBAC(add<CommandButton>("CBBAC")),
      CBLS(add<CommandButton>("CBLS")),
      FrameSensLS(add<Frame>("FrameSensLS")),
      OptionCroissantLS(add<OptionButton>(&FrameSensLS, "OptionCroissantLS")),
      OptionDecroissantLS(add<OptionButton>(&FrameSensLS, "OptionDecroissantLS")),
      FrameDemarrageLS(add<Frame>(&FrameSensLS, "FrameDemarrageLS")),
      FrameLS_Debut(add<Frame>(&FrameDemarrageLS, "FrameLS_Debut")),
      OptionDemLS0(add<OptionButton>(&FrameLS_Debut, "OptionDemLS0")),
      OptionDemLS1(add<OptionButton>(&FrameLS_Debut, "OptionDemLS1")),
      FrameLS_Fin(add<Frame>(&FrameDemarrageLS, "FrameLS_Fin")),
      OptionFinLS7(add<OptionButton>(&FrameLS_Fin, "OptionFinLS7")),
      OptionFinLS9(add<OptionButton>(&FrameLS_Fin, "OptionFinLS9")),
      Check_LS_ALPHA(add<platform::CheckBox>(&FrameSensLS, "Check_LS_ALPHA")),
      TxtVerificationBAc(Legende(*this, "TxtVerificationBAc", "Model d'envelopppe")),
      TxtLSeq(Legende(*this, "TxtLSeq", "Sequence")) {
  setCaption("Description du Code pour l'enveloppe.");
  CBBAC.move(5280, 2280, 600, 550);
  CBBAC.setCaption("EM");
  CBBAC.setVisible(false);
  CBLS.move(9000, 2280, 600, 550);
  CBLS.setCaption("LS");
  CBLS.setVisible(false);

  FrameSensLS.move(6780, 5280, 3000, 2280);
  FrameSensLS.setCaption(" LS");
  FrameSensLS.setVisible(false);
  OptionCroissantLS.move(120, 300, 1320, 375);
  OptionCroissantLS.setCaption("4 5 6 7");
  OptionDecroissantLS.move(1560, 300, 1320, 375);
  OptionDecroissantLS.setCaption("7 6 5 4");
  FrameDemarrageLS.move(120, 720, 2760, 1200);
  FrameDemarrageLS.setCaption("");
  FrameLS_Debut.move(60, 180, 1260, 960);
  FrameLS_Debut.setCaption("");
  OptionDemLS0.move(120, 240, 900, 300);
  OptionDemLS0.setCaption("0");
  OptionDemLS1.move(120, 600, 900, 300);
  OptionDemLS1.setCaption("1");
  FrameLS_Fin.move(1440, 180, 1260, 960);
  FrameLS_Fin.setCaption("");
  OptionFinLS7.move(120, 240, 900, 300);
  OptionFinLS7.setCaption("7");
  OptionFinLS9.move(120, 600, 900, 300);
  OptionFinLS9.setCaption("9");
  Check_LS_ALPHA.move(120, 1950, 2760, 255);
  Check_LS_ALPHA.setCaption("Alphanumerique");
  Check_LS_ALPHA.setVisible(false);

  CBBAC.onClick = [this] { CBBAC_Click(); };
  CBLS.onClick = [this] { CBLS_Click(); };
  CBBAC.onMouseMove = [this](int, int, double, double) { TxtVerificationBAc.setVisible(true); };
  CBLS.onMouseMove = [this](int, int, double, double) { TxtLSeq.setVisible(true); };
}

void DefCodeIns::MemoriserDescCB() {
  auto& c = state::codes();
  MemoriserSlot(8, c.PasCoherence);
  // OptionsLS is saved apart from the slot because AvantControle rewrites it even when the
  // validation is then refused.
  c.SauvOptionsLS = c.OptionsLS;
}

void DefCodeIns::RestaurerDescCB() {
  auto& c = state::codes();
  RestaurerSlot(8, c.PasCoherence);
  c.OptionsLS = c.SauvOptionsLS;
}

int& DefCodeIns::PasDuCode() { return state::codes().PasCoherence; }

void DefCodeIns::LireFichierDefaut(std::string& description) { LireCBINS(true, &description); }

// The three counters number the X, LS and EM tokens separately and restart together whenever the
// description does.
void DefCodeIns::ZeroCompteurs() {
  auto& c = state::codes();
  c.NbCarX = 0;
  c.NbCarLS = 0;
  c.NbCarEM = 0;
}

void DefCodeIns::ApresLongueur() {
  // Runs after each accepted length change, the load's included. CBLS is only enabled here; its
  // visibility is decided once, in OptionsDuCode.
  CBBAC.setVisible((state::codes().OptionsCBIns & 0x8) != 0);
  CBBAC.setEnabled(true);
  CBLS.setEnabled(true);
}

void DefCodeIns::OptionsDuCode() {
  const auto& c = state::codes();
  const int options = c.OptionsCBIns;
  // Bit 0x2 forces type 4 and hides both frames, 0x4 hides the step frame alone, and 0x80 brings
  // in the LS button and its settings.
  if (options & 0x2) Sequence.ImposerSansSequence();
  if (options & 0x4) Sequence.SousGrp.setVisible(false);
  if (options & 0x80) {
    CBLS.setVisible(true);
    FrameSensLS.setVisible(true);
    (c.OptionsLS & 0x80 ? OptionDecroissantLS : OptionCroissantLS).setValue(true);
    ((c.OptionsLS & 0x10A) == 0x10A ? OptionDemLS1 : OptionDemLS0).setValue(true);
    (c.OptionsLS & 0x200 ? OptionFinLS7 : OptionFinLS9).setValue(true);
    // Together with the three choices above, this decodes the word AvantControle builds. For
    // 0x30A, bit 0x80 is absent, so the increasing option is set; all the bits of 0x10A are
    // present, giving start 1; 0x200 gives end 7; and the box stays unchecked.
    Check_LS_ALPHA.setValue(c.OptionsLS & 0x400 ? platform::kChecked : platform::kUnchecked);
  }
}

void DefCodeIns::AvantControle() {
  auto& c = state::codes();
  // Starting from 0 drops earlier choices, and the word stays 0 when the code has no LS option.
  // Decreasing, start 1 and end 7 give 0x80 | 0x10A | 0x200 = 0x38A.
  c.OptionsLS = 0;
  if (!(c.OptionsCBIns & 0x80)) return;
  if (OptionDecroissantLS.value()) c.OptionsLS = 0x80;
  if (OptionDemLS1.value()) c.OptionsLS |= 0x10A;
  if (OptionFinLS7.value()) c.OptionsLS |= 0x200;
  if (Check_LS_ALPHA.value() == platform::kChecked) c.OptionsLS |= 0x400;
}

// With bit 0x8, which also offers the EM button, the check on the client characters is left out.
bool DefCodeIns::ControleClients() const { return (state::codes().OptionsCBIns & 0x8) == 0; }

void DefCodeIns::ApresEnregistrement() {
  auto& c = state::codes();
  bool sequence = false;
  for (int k = 1; k <= std::min(c.LongDescCB[8], 55); ++k)
    if (c.DescCB[8][static_cast<std::size_t>(k)].rfind("LS", 0) == 0) sequence = true;
  if (!sequence) c.OptionsLS = 0;
}

void DefCodeIns::ActiverJetons() {
  CBBAC.setEnabled(true);
  CBLS.setEnabled(true);
}

void DefCodeIns::MasquerAutresLegendes() {
  TxtVerificationBAc.setVisible(false);
  TxtLSeq.setVisible(false);
}

void DefCodeIns::CBBAC_Click() {
  auto& c = state::codes();
  // The count stops at 9, which keeps the number to one digit. Unlike X, EM may fill the whole
  // description, so the button goes off only at the full length.
  if (Plein() || c.NbCarEM == 9) return;
  ++c.NbCarEM;
  Ajouter(Jeton("EM", c.NbCarEM));
  if (c.NbCarEM == c.LongSaisieCB) CBBAC.setEnabled(false);
}

void DefCodeIns::CBLS_Click() {
  auto& c = state::codes();
  if (Plein()) return;
  ++c.NbCarLS;
  Ajouter(Jeton("LS", c.NbCarLS));
  // The button goes off at six tokens or one below the length, whichever comes first: after 4 for
  // a length of 5, after 6 for a length of 8.
  if (c.NbCarLS == c.LongSaisieCB - 1 || c.NbCarLS >= 6) CBLS.setEnabled(false);
}

DefCodeIns& defCodeIns() { return ecranIns().get(); }

// ---- C4 -----------------------------------------------------------------------------

DefCodeInsC4::DefCodeInsC4() : EditeurInsertion("DefCodeInsC4", 9) {
  setCaption("Description du Code pour l'enveloppe.   C4");
}

std::string DefCodeInsC4::Titre() const { return state::TexteIHM(95) + "   C4"; }

// Called by the shared load once the C buttons are in their rows; it moves the X button from the
// place the shared constructor gave it.
void DefCodeInsC4::PlacerBoutons() { CBX.move(7920, 2700, 600, 550); }

void DefCodeInsC4::MemoriserDescCB() { MemoriserSlot(9, state::codes().PasCoherenceC4); }

void DefCodeInsC4::RestaurerDescCB() { RestaurerSlot(9, state::codes().PasCoherenceC4); }

int& DefCodeInsC4::PasDuCode() { return state::codes().PasCoherenceC4; }

void DefCodeInsC4::LireFichierDefaut(std::string& description) { LireCBINSC4(true, &description); }

// This code offers X tokens but neither LS nor EM, so there is one counter to reset.
void DefCodeInsC4::ZeroCompteurs() { state::codes().NbCarX = 0; }

void DefCodeInsC4::OptionsDuCode() {
  const int options = state::codes().OptionsCBInsC4;
  // The bits are not those of the C5/C6 word: 0x1 imposes no sequence here where that one uses
  // 0x2, and 0x2 hides the step frame where it uses 0x4.
  if (options & 0x1) Sequence.ImposerSansSequence();
  if (options & 0x2) Sequence.SousGrp.setVisible(false);
}

DefCodeInsC4& defCodeInsC4() { return ecranInsC4().get(); }

}  // namespace codes
