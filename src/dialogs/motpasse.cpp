/*
 * Runs two on-screen letter keyboards, one that asks for a password and one that replaces a stored
 * one. The shared base class builds the keys and the masked box and handles typing; each derived
 * form places the controls, sets the texts and decides what its confirm button does. MotPasse
 * passes the typed word through MotPasseSaisi, while NvMotPasse reads the slot from NumMotPasse,
 * which must be set before the operator confirms. Both trim the word and turn it to upper case, so
 * the two sides treat a password alike.
 */
#include "dialogs/motpasse.h"

#include "platform/basic.h"
#include "platform/fs.h"
#include "platform/runtime.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "startup/mots_passe.h"
#include "startup/routines.h"
#include "state/motspasse.h"
#include "state/systeme.h"

namespace dialogs {

using namespace startup;

// The order is that of the keyboard rows, ten, ten and six letters, and colonne and the
// constructor rely on it: index 10 is Q, the first key of the second row.
const char* const ClavierLettres::kLettres[26] = {"A", "Z", "E", "R", "T", "Y", "U", "I", "O", "P", "Q", "S", "D",
                                                  "F", "G", "H", "J", "K", "L", "M", "W", "X", "C", "V", "B", "N"};

namespace {
// Turns a key index into its column within its row: 7 gives 7, 17 gives 7 and 23 gives 3.
int colonne(int index) { return index < 10 ? index : index < 20 ? index - 10 : index - 20; }
}  // namespace

ClavierLettres::ClavierLettres(const std::string& nom, double gauche, double haut1, double haut2, double haut3)
    : Form(nom) {
  for (int i = 0; i < 26; ++i) {
    auto& touche = add<platform::CommandButton>("lettre", i);
    const double haut = i < 10 ? haut1 : i < 20 ? haut2 : haut3;
    touche.move(gauche + 900.0 * colonne(i), haut, 600, 550);
    touche.setCaption(kLettres[i]);
    // The index is captured by value, since the loop variable is gone when a key is clicked.
    touche.onClick = [this, i] { lettre_Click(i); };
    lettre[static_cast<std::size_t>(i)] = &touche;
  }
  // The buttons lie above the keys, as designed.
  NbrMaxTSValider.zOrder(0);
  NbrMaxTSAnnuler.zOrder(0);
  NbrMaxTSAide.zOrder(0);
  setBorderStyle(platform::kBorderFixedDialog);
  setControlBox(false);
  setShowInTaskbar(false);
  Label1.setTransparent(true);
  Text1.setMaxLength(kLongueurMax);
  Text1.onChange = [this] { Text1_Change(); };
  // The focus goes to the box on activation, so the physical keyboard can be used without a click
  // first.
  onActivate = [this] { Text1.setFocus(); };
}

// Works from the current places and sizes, so it must run once per form instance; a second run
// would shift and enlarge the keys again. The column pitch goes from 900 to 980 and the key width
// from 600 to 700, which leaves a gap of 280 between keys.
void ClavierLettres::DisposerTouches() {
  for (int i = 0; i < 26; ++i) {
    auto& t = *lettre[static_cast<std::size_t>(i)];
    t.move(t.left() + 80.0 * colonne(i), t.top(), t.width() + 100, t.height() + 100);
  }
}

// Appends the caption of the key to the end of the text. A click that ClicAutorise refuses, or one
// made when the box already holds kLongueurMax characters, changes nothing.
void ClavierLettres::lettre_Click(int index) {
  if (!ClicAutorise(0.2)) return;
  int caracteres = 0;
  // Counts characters rather than bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
  // skipped, so an accented letter of two bytes counts as one.
  for (unsigned char c : Text1.text()) caracteres += (c & 0xC0) != 0x80;
  if (caracteres >= kLongueurMax) return;
  Text1.setText(Text1.text() + lettre[static_cast<std::size_t>(index)]->caption());
}

void ClavierLettres::Text1_Change() {
  // The mask is set at the first change of the text, and later changes find it in place.
  if (Text1.passwordChar().empty()) Text1.setPasswordChar("*");
}

// ---- MotPasse ------------------------------------------------------------------

MotPasse::MotPasse() : ClavierLettres("MotPasse", 240, 1440, 2445, 3420) {
  setClientSize(10215, 5640);
  Label1.move(120, 480, 3800, 495);
  Text1.move(4050, 420, 5010, 495);
  NbrMaxTSValider.move(120, 4650, 2400, 615);
  NbrMaxTSValider.setCaption("VALIDER");
  NbrMaxTSAnnuler.move(3960, 4650, 2400, 615);
  NbrMaxTSAnnuler.setCaption("ANNULER");
  NbrMaxTSAide.move(7800, 4650, 2100, 615);
  NbrMaxTSAide.setCaption("AIDE");  // no action
  onLoad = [this] { Form_Load(); };
  NbrMaxTSValider.onClick = [this] { Valider_Click(); };
  NbrMaxTSAnnuler.onClick = [this] { Annuler_Click(); };
}

void MotPasse::Form_Load() {
  Label1.setCaption("ENTRER LE MOT DE PASSE ");
  setCaption("MOT DE PASSE");
  DisposerTouches();
  PeindreFondStandard(*this);
}

void MotPasse::Valider_Click() {
  // A box left blank gives an empty word, the same result as Annuler.
  state::mdp().MotPasseSaisi = platform::UCase(platform::Trim(Text1.text()));
  unload();
}

void MotPasse::Annuler_Click() {
  state::mdp().MotPasseSaisi = "";
  unload();
}

// ---- NvMotPasse ------------------------------------------------------------------

NvMotPasse::NvMotPasse() : ClavierLettres("NvMotPasse", 120, 1200, 2205, 3180) {
  setClientSize(10410, 5505);
  Label1.move(1350, 540, 2900, 435);
  Text1.move(4320, 495, 4170, 435);
  NbrMaxTSValider.move(105, 4515, 2400, 615);
  NbrMaxTSAnnuler.move(4080, 4515, 2400, 615);
  NbrMaxTSAide.move(8040, 4515, 2100, 615);
  onLoad = [this] { Form_Load(); };
  NbrMaxTSValider.onClick = [this] { Valider_Click(); };
  NbrMaxTSAnnuler.onClick = [this] { unload(); };
  NbrMaxTSAide.onClick = [this] {
    auto& docs = state::sys().DocsAide;
    // Looked up with find so that a missing entry is not added to the map; the help call then gets
    // an empty string.
    auto it = docs.find("DocAideMotPasse");
    AideClic(NbrMaxTSAide, it == docs.end() ? std::string() : it->second);
  };
}

void NvMotPasse::Form_Load() {
  Label1.setCaption(state::TexteIHM(197));
  setCaption(state::TexteIHM(196));
  ChargerBoutonsStandard(&NbrMaxTSValider, &NbrMaxTSAnnuler, &NbrMaxTSAide);
  DisposerTouches();
  PeindreFondStandard(*this);
}

// Accepts slots 0 to 2; with another number the form closes and no password is changed.
// ChangerMotPasse returns an empty string on success and otherwise the text shown to the operator.
// The form closes in both cases, so another try means opening it again.
void NvMotPasse::Valider_Click() {
  const int emplacement = state::mdp().NumMotPasse;
  if (emplacement < 0 || emplacement > 2) {
    unload();
    return;
  }
  // The slot changes only with the file; a file that cannot be written
  // leaves the old password, and the operator is told.
  const std::string echec = ChangerMotPasse(emplacement, platform::UCase(platform::Trim(Text1.text())));
  if (!echec.empty()) platform::MsgBox("Mot de passe non modifié.\r\n" + echec, platform::kOkOnly, "");
  unload();
}

// ---- The keypads and the password file -------------------------------------------

namespace {
EcranFrais<MotPasse>& ecranMotPasse() {
  static EcranFrais<MotPasse> e;
  return e;
}
EcranFrais<NvMotPasse>& ecranNvMotPasse() {
  static EcranFrais<NvMotPasse> e;
  return e;
}
}  // namespace

MotPasse& motPasse() { return ecranMotPasse().get(); }
NvMotPasse& nvMotPasse() { return ecranNvMotPasse().get(); }
void oublierClaviers() {
  ecranMotPasse().oublier();
  ecranNvMotPasse().oublier();
}

}  // namespace dialogs
