/*
 * Reads small default files in strict sequence and copies what they hold into the shared code
 * state. Ouvrir returns a Lecteur, or null when the file is absent or cannot be opened, and each
 * reading function then takes lines, items, a count and its tokens in the order the file stores
 * them. Since the position only moves forward, a value nobody wants must still be read to reach
 * the next one. Destinations are written as the reading advances, so a short file leaves a mix of
 * new and earlier values.
 */
#include "codes/fichiers_codes.h"

#include <cmath>
#include <memory>

#include "codes/jetons.h"
#include "platform/basic.h"
#include "platform/fs.h"
#include "startup/routines.h"
#include "state/codes.h"
#include "state/machine.h"
#include "state/systeme.h"

namespace codes {

using platform::Trim;

namespace {

// Writes to the journal only at trace level 16, so at other levels the corrections made below
// leave no message.
void Trace(const std::string& texte) {
  if (state::sys().NiveauTrace == 16) startup::EcrireJournal(texte, 0);
}

// A number of the runtime's 16-bit integer: rounded half to even; false
// outside -32768 to 32767.
bool EntierCourt(double v, int& out) {
  // The limits are those of rounding half to even: -32768.5 rounds to -32768 and is accepted,
  // while 32767.5 would round to 32768 and is refused. In the same way 2.5 gives 2 and 3.5 gives
  // 4. On a refusal by this test `out` is untouched.
  if (!std::isfinite(v) || v < -32768.5 || v >= 32767.5) return false;
  out = static_cast<int>(std::nearbyint(v));
  return out >= -32768 && out <= 32767;
}

// A number item as a whole: blanks, an optional sign, digits and an optional
// decimal part; nothing else.
bool EstNombre(const std::string& item) {
  // Stricter than Val, which takes the number a text begins with: "12A" is refused here. ".5" and
  // "5." pass, while a lone sign or point fails because at least one digit is required.
  const std::string t = Trim(item);
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  bool chiffres = false, point = false;
  for (; i < t.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(t[i]))) chiffres = true;
    else if (t[i] == '.' && !point) point = true;
    else return false;
  }
  return chiffres;
}

// One default file, read item by item; every read is skipped at its end.
class Lecteur {
 public:
  Lecteur(std::string nom, std::unique_ptr<platform::fs::TextInput> in) : nom_(std::move(nom)), in_(std::move(in)) {}

  bool ligne(std::string& dest) {
    if (in_->eof()) return false;
    dest = in_->lineInput();
    return true;
  }
  bool item(std::string& dest) {
    if (in_->eof()) return false;
    dest = in_->inputItem();
    return true;
  }
  bool item() {
    std::string perdu;
    return item(perdu);
  }
  // A count: not a number or negative counts as 0; above 32767 as 32767.
  bool nombre(int& dest) {
    // Returns false only at the end of the file, with `dest` untouched; an unusable item still
    // returns true with a corrected count. An empty item gives 0 without a message, "40000" gives
    // 32767, and "-40000" gives 0.
    std::string t;
    if (!item(t)) return false;
    int n = 0;
    if (!EstNombre(t)) {
      if (!Trim(t).empty()) Trace(nom_ + " : nombre illisible \"" + t + "\", compté 0");
    } else if (!EntierCourt(platform::Val(t), n)) {
      n = platform::Val(t) < 0 ? 0 : 32767;
      Trace(nom_ + " : nombre hors limites \"" + t + "\"");
    }
    if (n < 0) {
      Trace(nom_ + " : nombre négatif " + std::to_string(n) + ", compté 0");
      n = 0;
    }
    dest = n;
    return true;
  }
  // `annonce` tokens, normalised; at most `max` kept, the others read and
  // dropped; `annonce` becomes the number kept.
  std::vector<std::string> jetons(int& annonce, int max) {
    // With 60 announced, a maximum of 55 and 58 present, the loop reads 58, keeps 55 and sets
    // `annonce` to 55, with a message for each mismatch. The surplus must be consumed because
    // another count can follow the tokens.
    std::vector<std::string> gardes;
    int lus = 0;
    for (; lus < annonce; ++lus) {
      std::string t;
      if (!item(t)) break;
      if (static_cast<int>(gardes.size()) < max) {
        if (NbCaracteres(t) < 2) Trace(nom_ + " : position \"" + t + "\" trop courte, complétée");
        gardes.push_back(NormaliserJeton(t));
      }
    }
    if (lus < annonce) Trace(nom_ + " : " + std::to_string(lus) + " positions lues sur " + std::to_string(annonce));
    if (lus > max) Trace(nom_ + " : " + std::to_string(lus) + " positions, " + std::to_string(max) + " gardées");
    annonce = static_cast<int>(gardes.size());
    return gardes;
  }

 private:
  std::string nom_;
  std::unique_ptr<platform::fs::TextInput> in_;
};

// The file opened when present: a search of its path must give its name.
std::unique_ptr<Lecteur> Ouvrir(const std::string& nom) {
  const std::string chemin = CheminFichierCode(nom);
  if (!startup::FichierPresent(chemin, nom)) return nullptr;
  try {
    return std::make_unique<Lecteur>(nom, std::make_unique<platform::fs::TextInput>(chemin));
  } catch (...) {
    // A file that is present but cannot be opened is handled like an absent one, so callers have a
    // single failure case.
    Trace(nom + " : lecture impossible");
    return nullptr;
  }
}

std::string Joindre(const std::vector<std::string>& jetons) {
  std::string texte;
  for (const auto& j : jetons) texte += j;
  return texte;
}

}  // namespace

std::string CheminFichierCode(const std::string& nom) {
  const auto& s = state::sys();
  return s.CheminAppli + "\\" + s.RepDonneesSysteme + "\\" + nom;
}

bool ValeurOptionsCBIns(const std::string& texte, int& valeur) { return EntierCourt(platform::Val(texte), valeur); }

// A number that does not fit, such as "70000", becomes 0 here, whereas ValeurOptionsCBIns reports
// the failure and lets its caller keep the old value.
int ValeurOptionsTables(const std::string& texte) {
  int v = 0;
  return EntierCourt(platform::Val(texte), v) ? v : 0;
}

bool LireCBINS(bool complet, std::string* description) {
  auto& c = state::codes();
  auto f = Ouvrir("CBINS.DAT");
  if (!f) return false;
  f->ligne(c.NomCodeEnv);
  if (complet) {
    std::string perdue;
    // The second line is read to stay aligned with the options item, but Ligne2Code keeps its
    // value in the whole reading.
    f->ligne(perdue);
  } else {
    f->ligne(c.Ligne2Code);
  }
  const bool optionsLues = f->item(c.OptionsLus);
  if (complet && f->nombre(c.NbCarDescCB)) {
    const std::string texte = Joindre(f->jetons(c.NbCarDescCB, kMaxJetonsInsertion));
    if (description) *description = texte;
  }
  c.NomCodeEnv = Trim(c.NomCodeEnv);
  // OptionsLus may still hold the text of an earlier file, so it is converted only if this reading
  // filled it. A blank or out-of-range item leaves OptionsCBIns as it was.
  if (optionsLues && !Trim(c.OptionsLus).empty()) {
    int v = 0;
    if (ValeurOptionsCBIns(c.OptionsLus, v)) c.OptionsCBIns = v;
    else Trace("CBINS.DAT : options hors limites \"" + c.OptionsLus + "\"");
  }
  return true;
}

bool LireCBINSC4(bool complet, std::string* description) {
  auto& c = state::codes();
  auto f = Ouvrir("CBINS_C4.DAT");
  if (!f) return false;
  f->item();
  f->item(c.Ligne2Code);
  const bool optionsLues = f->item(c.OptionsLus);
  if (complet) {
    // Items 4 to 8 exist only with this machine option; without skipping them the first would be
    // taken for the count.
    if (state::OptionMachine(38))
      for (int i = 4; i <= 8; ++i) f->item();
    if (f->nombre(c.NbCarDescCB)) {
      const std::string texte = Joindre(f->jetons(c.NbCarDescCB, kMaxJetonsInsertion));
      if (description) *description = texte;
    }
  }
  const std::string options = Trim(c.OptionsLus);
  // Unlike CBINS.DAT, this option must start with a digit: "abc" leaves OptionsCBInsC4 alone,
  // where the other reader would store 0.
  if (optionsLues && !options.empty() && std::isdigit(static_cast<unsigned char>(options[0]))) {
    int v = 0;
    if (EntierCourt(platform::Val(options), v)) c.OptionsCBInsC4 = v;
    else Trace("CBINS_C4.DAT : options hors limites \"" + c.OptionsLus + "\"");
  }
  return true;
}

bool LireTablesR(bool complet, std::string* description) {
  auto& c = state::codes();
  auto f = Ouvrir("TABLES_R.DAT");
  if (f) {
    f->ligne(c.NomCodeTables);
    f->ligne(c.Ligne2Code);
    f->item(c.OptionsCodeTables);
    if (complet) {
      if (f->nombre(c.NbCarDescCB)) {
        const std::string texte = Joindre(f->jetons(c.NbCarDescCB, kMaxJetonsInsertion));
        if (description) *description = texte;
      }
      c.NomCodeTables = Trim(c.NomCodeTables);
    } else {
      // The head reading sends the count to a local so that NbCarDescCB keeps the value of the
      // editor's description.
      int inutile = 0;
      f->nombre(inutile);
    }
  }
  if (c.OptionsCodeTables.empty()) c.OptionsCodeTables = "0";
  return f != nullptr;
}

bool LireBCVerification(Verification& v) {
  auto f = Ouvrir("BC_VERIFICATION.DAT");
  if (!f) return false;
  int n = 0;
  if (f->nombre(n)) {
    // The call lowers `n` to the number of tokens kept, so it must come before the copy into
    // nombreVerso. It also moves past the verso tokens to the recto count.
    v.verso = f->jetons(n, kMaxJetonsVerification);
    v.nombreVerso = n;
  }
  if (f->nombre(n)) {
    v.recto = f->jetons(n, kMaxJetonsVerification);
    v.nombreRecto = n;
  }
  return true;
}

int LireRecoBac() {
  auto f = Ouvrir("RECO_BAC.DAT");
  if (!f) return 0;
  int n = 0;
  if (!f->nombre(n)) return 0;
  const auto jetons = f->jetons(n, kMaxJetonsRecoBac);
  auto& defaut = state::codes().DescRecoBacDefaut;
  // The table counts from 1: token 0 goes to entry 1. Entries above the returned number keep their
  // earlier content.
  for (std::size_t k = 0; k < jetons.size(); ++k) defaut[k + 1] = jetons[k];
  return n;
}

}  // namespace codes
