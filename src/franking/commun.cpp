/*
 * Answers the configuration questions the franking screens ask and converts between numbers and
 * the text of their boxes. The tests read the shared machine state at each call, so a changed
 * setting takes effect at once. Both readers of typed text go through Decouper, which splits it at
 * the regional separator, and the key filter and the number writer use that same separator, so
 * what is written, typed and read agrees.
 */
#include "franking/commun.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "platform/basic.h"
#include "platform/decimal.h"
#include "state/machine.h"
#include "state/systeme.h"

namespace franking {

namespace {
bool unDe(int v, std::initializer_list<int> valeurs) {
  for (int x : valeurs)
    if (v == x) return true;
  return false;
}
// The system's decimal separator (the comma unless the settings give another).
char Separateur() {
  const std::string& s = state::sys().SeparateurDecimal;
  return s.empty() ? ',' : s[0];
}
}  // namespace

bool ModeleAffrC5C6() { return unDe(state::machine().TypeMachine, {4, 32, 64, 2048}); }

bool ModeleAffrC4() { return unDe(state::machine().TypeC4, {8, 16, 4096}); }

bool C4Disponible() {
  const auto& m = state::machine();
  return m.PresenceC4 > 0 && ModeleAffrC4() && m.C4Inhibe == 0;
}

bool LigneC4Seule() {
  const auto& m = state::machine();
  // The C4-only option needs both of its settings, the text "1" and the number 1, unless C4
  // equipment is present. ModeC4 must be 2 in either case.
  return ((m.OptionC4SeulS == "1" && m.OptionC4Seul == 1) || m.PresenceC4 > 0) && m.ModeC4 == 2;
}

bool LigneC4() { return LigneC4Seule() && ModeleAffrC4() && state::machine().C4Inhibe == 0; }

platform::Picture ImageRepertoire(const std::string& nom) {
  try {
    const auto& s = state::sys();
    return platform::loadPicture(s.CheminAppli + "\\" + s.RepImages + "\\" + nom);
  } catch (...) {
    // A failed load gives an empty picture, so a missing file does not stop a screen from opening.
    return {};
  }
}

std::string TexteSimple(long long v) { return std::to_string(v); }

std::string TexteRegional(double v, int chiffres) {
  // Also catches negative zero, which would otherwise risk being written with a sign.
  if (v == 0) return "0";
  std::string s = platform::decimal::formatG(v, chiffres);
  for (char& c : s) {
    if (c == '.') c = Separateur();
    if (c == 'e') c = 'E';
  }
  return s;
}

namespace {
// The digits before and after the comma of a box's text.
bool Decouper(const std::string& texte, std::string& entier, std::string& fraction) {
  const std::string t = platform::Trim(texte);
  entier.clear();
  fraction.clear();
  bool virgule = false;
  const char separateur = Separateur();
  for (char c : t) {
    if (c == separateur && !virgule) {
      virgule = true;
    } else if (c >= '0' && c <= '9') {
      (virgule ? fraction : entier) += c;
    } else {
      // A sign, an inner blank or a second separator ends up here, so negative numbers are
      // refused.
      return false;
    }
  }
  // Beyond 15 digits a double no longer holds the value exactly.
  return !(entier.empty() && fraction.empty()) && entier.size() <= 15;
}
}  // namespace

bool LireRegional(const std::string& texte, double& v) {
  std::string entier, fraction;
  if (!Decouper(texte, entier, fraction)) return false;
  // Rebuilt with a full stop and with 0 for a missing side: ",5" becomes "0.5" and "12," becomes
  // "12.0".
  const std::string nombre = (entier.empty() ? "0" : entier) + "." + (fraction.empty() ? "0" : fraction);
  v = platform::decimal::toDouble(nombre);
  return true;
}

bool ArrondirTexte(const std::string& texte, int decimales, double& v) {
  std::string entier, fraction;
  if (!Decouper(texte, entier, fraction)) return false;
  const std::size_t n = static_cast<std::size_t>(decimales);
  // Works on digits as one scaled integer: "2,345" to two decimals keeps "234", and "2,3" is
  // padded to "230". With up to 15 whole digits, up to three decimals still fit a long long.
  std::string gardes = entier + fraction.substr(0, std::min(n, fraction.size()));
  while (gardes.size() < entier.size() + n) gardes += '0';
  long long valeur = gardes.empty() ? 0 : std::atoll(gardes.c_str());
  if (fraction.size() > n) {
    const char suivant = fraction[n];
    const bool resteNonNul = fraction.find_first_not_of('0', n + 1) != std::string::npos;
    // An exact half moves only an odd value: "2,345" stays at 234 and gives 2.34, while "2,3451"
    // is past the half and gives 2.35. With no decimals ",7" keeps no digit, starts from 0 and
    // becomes 1.
    if (suivant > '5' || (suivant == '5' && (resteNonNul || valeur % 2 != 0))) ++valeur;
  }
  v = static_cast<double>(valeur) / std::pow(10.0, decimales);
  return true;
}

void FiltrerToucheDecimale(int& keyAscii) {
  // A full stop or a comma is the decimal separator.
  if (keyAscii == 46 || keyAscii == 44) keyAscii = static_cast<unsigned char>(Separateur());
  // The separator is compared as unsigned because a plain char may be negative for codes above
  // 127, which would never match the key code.
  if (keyAscii == 8 || keyAscii == static_cast<unsigned char>(Separateur()) || (keyAscii >= 48 && keyAscii <= 57))
    return;
  keyAscii = 0;
}

void FiltrerToucheChiffres(int& keyAscii) {
  if (keyAscii == 8 || (keyAscii >= 48 && keyAscii <= 57)) return;
  keyAscii = 0;
}

float EnSimple(double v) {
  // The range is tested before the cast, since converting a double beyond the float range is
  // undefined.
  if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return 0;
  return static_cast<float>(v);
}

}  // namespace franking
