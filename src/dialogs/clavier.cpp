/*
 * Runs an on-screen keypad that takes either an operator's initials or a masked personal code, the
 * mode being read from shared state. Loading clears the previous entry, adapts the layout to the
 * mode and, for a code, reads the expected value from the operator's file. Each key click extends
 * both the displayed text and SaisieClavier, which holds the real characters when the display
 * shows only stars. Validation closes the form on success, or clears the entry and reports the
 * refusal. The outcome is left in state::sys(), in SaisieClavier, AnnulClavier and, for checked
 * initials, Operateur.
 */
#include "dialogs/clavier.h"

#include "platform/basic.h"
#include "platform/fs.h"
#include "dialogs/boitedial.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "startup/routines.h"
#include "state/systeme.h"

namespace dialogs {

using namespace startup;

namespace {

EcranFrais<Clavier>& instance() {
  static EcranFrais<Clavier> e;
  return e;
}

const std::string kCrLf = "\r\n";

// Uses kind 9 of the message box, which has a single button, so the answer is ignored.
void Message(const std::string& texte) { DemanderBoite(9, texte); }

// Counts characters rather than bytes by skipping UTF-8 continuation bytes, those of the form
// 10xxxxxx. An "é", stored as C3 A9, counts as 1, and an empty string gives 0.
int longueur(const std::string& utf8) {
  int n = 0;
  for (unsigned char ch : utf8)
    if ((ch & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

// The order matters: an index here is also the key's index in lettre, and Colonne, HautRangee and
// the hiding of keys from 26 on all depend on these ranges.
const char* const Clavier::kTouches[kNbTouches] = {
    "A", "Z", "E", "R", "T", "Y", "U", "I", "O", "P",  // 0 to 9
    "Q", "S", "D", "F", "G", "H", "J", "K", "L", "M",  // 10 to 19
    "W", "X", "C", "V", "B", "N",                      // 20 to 25
    "1", "2", "3", "+",                                // 26 to 29
    "4", "5", "6", "-",                                // 30 to 33
    "7", "8", "9", "0",                                // 34 to 37
};

// The first two rows hold ten keys each. The third holds six letters in columns 0 to 5, and the
// digits and signs fill columns 6 to 9 of the last three rows. So 23 ("V") gives 3, 29 ("+") gives
// 6 + 3 = 9 and 34 ("7") gives 6.
int Clavier::Colonne(int index) {
  if (index < 20) return index % 10;
  if (index < 26) return index - 20;
  return 6 + (index - 26) % 4;
}

namespace {
// Indexes 20 to 29 share one row, because the first four digit and sign keys stand to the right of
// the last six letters.
double HautRangee(int index) {
  if (index < 10) return 770;
  if (index < 20) return 1600;
  if (index < 30) return 2475;
  if (index < 34) return 3285;
  return 4095;
}
}  // namespace

Clavier::Clavier() : Form("Clavier") {
  setClientSize(8955, 5085);
  setBorderStyle(platform::kBorderFixedSingle);
  setControlBox(false);

  platform::Font grand;
  grand.size = 18;
  grand.bold = true;
  Affichage.move(4005, 90, 1095, 555);
  Affichage.setAlignment(platform::kAlignCenter);
  Affichage.setBackColor(0x00F5F9B9);
  Affichage.setForeColor(0x00800000);
  Affichage.setFont(grand);

  platform::Font touches;
  touches.size = 13.5;
  touches.bold = true;
  for (int i = 0; i < kNbTouches; ++i) {
    auto& b = add<platform::CommandButton>("lettre", i);
    // The last key, index 37, is in column 9, so its left is 135 + 8100 = 8235 and its right edge
    // 8835, inside the client width of 8955.
    b.move(135 + 900 * Colonne(i), HautRangee(i), 600, 550);
    b.setCaption(kTouches[i]);
    b.setFont(touches);
    // The index is captured by value, so each key keeps its own number after the loop has ended.
    b.onClick = [this, i] { lettre_Click(i); };
    lettre[static_cast<std::size_t>(i)] = &b;
  }

  platform::Font boutons;
  boutons.size = 12;
  boutons.bold = true;
  NbrMaxTSValider.move(120, 3360, 2400, 720);
  NbrMaxTSAnnuler.move(120, 4200, 2400, 720);
  CancelEntry.move(2640, 3360, 2400, 720);
  NbrMaxTSAide.move(2640, 4200, 2400, 720);
  for (platform::CommandButton* b : {&NbrMaxTSValider, &NbrMaxTSAnnuler, &CancelEntry, &NbrMaxTSAide})
    b->setFont(boutons);

  onLoad = [this] { Form_Load(); };
  Affichage.onKeyPress = [this](int& k) { Affichage_KeyPress(k); };
  NbrMaxTSValider.onClick = [this] { NbrMaxTSValider_Click(); };
  NbrMaxTSAnnuler.onClick = [this] { NbrMaxTSAnnuler_Click(); };
  CancelEntry.onClick = [this] { CancelEntry_Click(); };
  NbrMaxTSAide.onClick = [this] {
    const auto& docs = state::sys().DocsAide;
    // A lookup with find leaves the shared table unchanged; without an entry the help call
    // receives an empty name.
    auto it = docs.find("DocAideClavier");
    AideClic(NbrMaxTSAide, it == docs.end() ? std::string() : it->second);
  };
}

// Read afresh from the shared state at each call, so SaisieCodeOperateur must not change while the
// keypad is open.
bool Clavier::ModeCode() const { return state::sys().SaisieCodeOperateur == 1; }

// For operator "AB" the path ends in "\AB.DAT". Form_Load treats an empty result as an operator
// without a code.
std::string FichierCodeOperateur(const std::string& operateur) {
  // The initials name a file of the system-data folder and nothing else.
  if (operateur.find_first_of("\\/:") != std::string::npos || operateur.find("..") != std::string::npos)
    return "";
  const auto& s = state::sys();
  return s.CheminAppli + "\\" + s.RepDonneesSysteme + "\\" + operateur + ".DAT";
}

void Clavier::Form_Load() {
  auto& s = state::sys();
  // 1. Pictures and captions.
  ChargerBoutonsStandard(&NbrMaxTSValider, &NbrMaxTSAnnuler, &NbrMaxTSAide);
  CancelEntry.setPicture(ImageBouton("effacer2.gif"));
  CancelEntry.setCaption(state::TexteIHM(96));

  // 2. The larger layout of a large screen.
  if (s.LargeurEcran >= 800 && s.HauteurEcran >= 600) {
    Affichage.setHeight(Affichage.height() + 50);
    Affichage.setWidth(Affichage.width() + 100);
    setHeight(height() + 300);
    setWidth(width() + 1000);
    NbrMaxTSAide.setLeft(NbrMaxTSAide.left() + 150);
    CancelEntry.setLeft(CancelEntry.left() + 150);
    for (int i = 0; i < kNbTouches; ++i) {
      auto& b = *lettre[static_cast<std::size_t>(i)];
      // Each column moves 80 further than the one before, which leaves room for the 100 added to
      // the key width. Column 0 stays at 135, while column 9 goes from 8235 to 8955 and ends at
      // 9655.
      b.move(b.left() + 80 * Colonne(i), b.top(), b.width() + 100, b.height() + 100);
    }
  }

  // 3. An empty entry.
  Affichage.setText("");
  s.SaisieClavier = "";
  s.AnnulClavier = 0;

  // 4. The mode.
  if (ModeCode()) {
    Affichage.setMaxLength(2);
    for (int i = 26; i < kNbTouches; ++i) lettre[static_cast<std::size_t>(i)]->setVisible(true);
    setCaption("Saisie du code de l'opérateur.");
    // The code of this operator only: a code read for an earlier operator
    // never stands for a missing or empty file.
    s.CodeOperateur = "";
    bool trouve = false;
    const std::string fichier = FichierCodeOperateur(s.Operateur);
    if (!fichier.empty()) {
      try {
        trouve = FichierPresent(fichier, s.Operateur + ".DAT");
        // An empty file is not read, so CodeOperateur stays "" and the test below handles it like
        // a missing file.
        if (trouve && platform::fs::fileLen(fichier) > 0) {
          platform::fs::TextInput f(fichier);
          s.CodeOperateur = platform::Trim(f.inputItem());
        }
      } catch (...) {
        // Any failure while looking for or reading the file counts as having no code, so loading
        // goes on to the message instead of throwing.
        trouve = false;
      }
    }
    if (!trouve || s.CodeOperateur.empty()) {
      Message(kCrLf + "Pas de code ");
      // This marker cannot be mistaken for key input, since no key has ";" as its caption. It is
      // set after step 3, which would otherwise erase it.
      s.SaisieClavier = ";;";
      return;
    }
  } else {
    Affichage.setMaxLength(3);
    for (int i = 26; i < kNbTouches; ++i) lettre[static_cast<std::size_t>(i)]->setVisible(false);
    setCaption(state::TexteIHM(121));
  }

  // 5. to 7.
  if (ModeCode()) setBackColor(0xE0E0E0);
  // Centring has to follow step 2, which may change both widths.
  Affichage.setLeft(width() / 2 - Affichage.width() / 2);
  PeindreFondStandard(*this);
}

// Filters the characters typed into the text box: small letters become capitals, and anything
// other than capitals, digits, "*", "+", "-" or backspace (8) is set to 0. In code mode every
// accepted character except backspace turns into a star, so the code is not displayed.
void Clavier::Affichage_KeyPress(int& touche) {
  if (touche >= 'a' && touche <= 'z') touche = touche - 'a' + 'A';
  const bool accepte = (touche >= '0' && touche <= '9') || touche == '*' || touche == '+' || touche == '-' ||
                       (touche >= 'A' && touche <= 'Z') || touche == 8;
  if (!accepte) {
    touche = 0;
    return;
  }
  if (ModeCode() && touche != 8) touche = '*';
}

// Adds one key to the entry. In code mode, clicking 4 then 7 shows "**" while SaisieClavier
// becomes "47". The length limits, 2 for a code and 3 for initials, return before either value
// changes, so an extra click alters neither.
void Clavier::lettre_Click(int index) {
  if (!ClicAutorise(0.03)) return;
  auto& s = state::sys();
  const std::string touche = lettre[static_cast<std::size_t>(index)]->caption();
  if (ModeCode()) {
    if (longueur(Affichage.text()) >= 2) return;
    Affichage.setText(Affichage.text() + "*");
  } else {
    if (longueur(Affichage.text()) >= 3) return;
    Affichage.setText(Affichage.text() + touche);
  }
  // The caret position is counted in characters, hence longueur and not the byte size.
  Affichage.setSelStart(longueur(Affichage.text()));
  s.SaisieClavier += touche;
}

void Clavier::CancelEntry_Click() {
  Affichage.setText("");
  state::sys().SaisieClavier = "";
}

void Clavier::Refuser(const std::string& texte) {
  Affichage.setText("");
  state::sys().SaisieClavier = "";
  Message(kCrLf + texte);
}

// An empty entry is reported and the keypad stays open. A code must equal CodeOperateur exactly.
// Initials are accepted unchecked unless ModeInitiales is 1, and in that unchecked case Operateur
// is not updated here.
void Clavier::NbrMaxTSValider_Click() {
  auto& s = state::sys();
  if (Affichage.text().empty()) {
    Message(kCrLf + state::TexteIHM(5) + kCrLf);
    return;
  }
  if (ModeCode()) {
    if (s.SaisieClavier == s.CodeOperateur) {
      unload();
      return;
    }
    Refuser("Code incorrect. Veuillez réessayer à nouveau. ");
    return;
  }
  if (s.ModeInitiales != 1) {
    unload();
    return;
  }
  const std::string initiales = Affichage.text();
  // Looks for an exact match among the entries 0 to 19. The empty text was turned away above, so
  // an unused empty entry cannot match.
  for (int i = 0; i <= 19; ++i) {
    if (s.TabInitiales[static_cast<std::size_t>(i)] == initiales) {
      s.Operateur = initiales;
      unload();
      return;
    }
  }
  Refuser("Ces Initiales n'existent pas. Veuillez réessayer à nouveau.");
}

// AnnulClavier, reset to 0 at load, tells a cancelled entry from a validated one. SaisieClavier
// gets the ";;" marker only when initials are being checked; otherwise it keeps what was entered.
void Clavier::NbrMaxTSAnnuler_Click() {
  auto& s = state::sys();
  if (s.ModeInitiales == 1) s.SaisieClavier = ";;";
  s.AnnulClavier = 1;
  unload();
}

Clavier& clavier() { return instance().get(); }
void oublierClavier() { instance().oublier(); }

}  // namespace dialogs
