/*
 * Turns the bytes of the settings file into the shared settings, all or nothing. LireSuiviSTAT
 * splits off at most twelve items, converts each according to its position into a copy of the
 * settings, and assigns the copy back only after the last item has passed. The numeric items go
 * through LireNombre, which takes a text as a whole or refuses it.
 */
#include "utilities/suivi_stat.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/basic.h"
#include "platform/decimal.h"
#include "platform/fs.h"

namespace utilities {

bool LireNombre(std::string_view texte, double& valeur) {
  std::size_t i = 0, n = texte.size();
  while (i < n && (texte[i] == ' ' || texte[i] == '\t')) ++i;
  while (n > i && (texte[n - 1] == ' ' || texte[n - 1] == '\t')) --n;
  if (i == n) {
    valeur = 0;
    return true;
  }
  const std::string_view t = texte.substr(i, n - i);
  std::size_t k = 0;
  auto chiffres = [&] {
    const std::size_t debut = k;
    while (k < t.size() && std::isdigit(static_cast<unsigned char>(t[k]))) ++k;
    return k - debut;
  };
  // From here k moves over sign, digits, point and exponent, and must end at the text's end:
  // "-1.5E3" passes, "12abc" stops at 2 of 5 and fails, "." fails for want of a digit.
  if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
  std::size_t mantisse = chiffres();
  if (k < t.size() && t[k] == '.') {
    ++k;
    mantisse += chiffres();
  }
  if (mantisse == 0) return false;
  if (k < t.size() && (t[k] == 'E' || t[k] == 'e')) {
    ++k;
    if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
    if (chiffres() == 0) return false;
  }
  if (k != t.size()) return false;
  valeur = platform::decimal::toDouble(t);
  // A well-formed text can still exceed a double; an infinite result is refused.
  return std::isfinite(valeur);
}

namespace {

bool Entier(const std::string& texte, int& cible) {
  double v = 0;
  if (!LireNombre(texte, v)) return false;
  // Under the default rounding mode halves go to the even neighbour, so 2.5 gives 2. The range is
  // tested after rounding: 32767.4 fits, 32767.5 becomes 32768 and is refused.
  v = std::nearbyint(v);
  if (v < -32768 || v > 32767) return false;
  cible = static_cast<int>(v);
  return true;
}

bool Simple(const std::string& texte, float& cible) {
  double v = 0;
  if (!LireNombre(texte, v) || std::fabs(v) > FLT_MAX) return false;
  cible = static_cast<float>(v);
  return true;
}

}  // namespace

LectureSuiviSTAT LireSuiviSTAT(std::string_view octets, state::Utilitaires& u) {
  LectureSuiviSTAT r;
  std::vector<std::string> champs;
  auto in = platform::fs::TextInput::ofBytes(octets);
  while (champs.size() < 12 && !in.eof()) champs.push_back(in.inputItem());
  r.champs = static_cast<int>(champs.size());

  state::Utilitaires v = u;
  // Both tables are indexed by field number, leaving slot 0 unused. Field 4 is in neither, which
  // sends it to the last branch as the single float.
  int* entiers[13] = {};
  entiers[1] = &v.StatParam1;
  entiers[2] = &v.NbEcrituresSuivi;
  entiers[10] = &v.StatParam10;
  entiers[11] = &v.StatParam11;
  entiers[12] = &v.StatParam12;
  std::string* textes[13] = {};
  textes[3] = &v.NomFichStat;
  textes[5] = &v.CheminFichStatDisque;
  textes[6] = &v.CheminFichStatReseau;
  textes[7] = &v.StatParam7;
  textes[8] = &v.StatParam8;
  textes[9] = &v.StatParam9;
  for (int k = 1; k <= r.champs; ++k) {
    const std::string& champ = champs[static_cast<std::size_t>(k - 1)];
    bool lu = true;
    if (entiers[k])
      lu = Entier(champ, *entiers[k]);
    else if (textes[k])
      *textes[k] = champ;
    else
      lu = Simple(champ, v.StatParam4);
    if (!lu) {
      r.champFautif = k;
      r.texteFautif = champ;
      return r;
    }
  }
  u = v;
  return r;
}

}  // namespace utilities
