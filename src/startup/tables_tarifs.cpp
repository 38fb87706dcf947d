/*
 * Turns a tariff profile into price and weight tables indexed by tariff type and weight band.
 * ChargerTablesTarifs reads the text and prints what was rejected; LireTablesTarifs goes through
 * the types the tables have room for and passes each section present to LireType, which checks and
 * stores the bands. An absent or rejected number leaves its cell as it was, and the reading goes
 * on.
 */
#include "startup/tables_tarifs.h"

#include <cstdio>
#include <cstdlib>
#include <set>

#include "platform/basic.h"
#include "platform/decimal.h"
#include "platform/fs.h"

namespace startup {

namespace {

// A number written with digits and at most one point, nothing else.
bool Nombre(const std::string& texte, bool entier, double& v) {
  // Twelve characters keep the value below 1e12, well within a double; callers apply the narrower
  // limits.
  if (texte.empty() || texte.size() > 12) return false;
  bool point = false, chiffre = false;
  for (char c : texte) {
    if (c == '.' && !point && !entier) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      chiffre = true;
    } else {
      return false;
    }
  }
  // A lone "." gets through the loop and is stopped here, while ".5" and "5." both pass when
  // entier is false.
  if (!chiffre) return false;
  v = platform::decimal::toDouble(texte);
  return true;
}

void LireType(const platform::ini::ProfileText& profil, const std::string& section,
              std::array<float, 6>& prix, std::array<int, 6>& poids, std::vector<std::string>& ecarts) {
  for (int b = 1; b <= 5; ++b) {
    // Band b is stored at index b, so element 0 of the six is not written.
    const auto i = static_cast<std::size_t>(b);
    const std::string clePoids = "Poids" + std::to_string(b), clePrix = "Prix" + std::to_string(b);
    double v = 0;
    if (profil.has(section, clePoids)) {
      const std::string t = profil.get(section, clePoids);
      // Nombre accepts no sign, so 0 is the lower bound without a test: "-5" fails on its minus,
      // and "32768" passes Nombre but fails the limit.
      if (Nombre(t, true, v) && v <= 32767)
        poids[i] = static_cast<int>(v);
      else
        ecarts.push_back("[" + section + "] " + clePoids + "=" + t + " : pas un poids de 0 à 32767 grammes");
    }
    if (profil.has(section, clePrix)) {
      const std::string t = profil.get(section, clePrix);
      if (Nombre(t, false, v) && v < 100000)
        prix[i] = static_cast<float>(v);
      else
        ecarts.push_back("[" + section + "] " + clePrix + "=" + t + " : pas un tarif de 0 à 99999.99");
    }
  }
}

}  // namespace

std::vector<std::string> LireTablesTarifs(const platform::ini::ProfileText& profil, state::Affranchissement& a) {
  std::vector<std::string> ecarts;
  std::set<std::string> sections;
  // Upper-cased once here, so that a section written pli3 or PLI3 is found for type 3.
  for (const std::string& s : profil.sections()) sections.insert(platform::UCase(s));
  for (std::size_t t = 0; t < a.PrixTarifPli.size(); ++t) {
    const std::string section = "Pli" + std::to_string(t);
    if (!sections.count(platform::UCase(section))) continue;
    LireType(profil, section, a.PrixTarifPli[t], a.PoidsTarifPli[t], ecarts);
    if (profil.has(section, "Nom")) a.NomTarifPli[t] = profil.get(section, "Nom");
  }
  for (std::size_t t = 0; t < a.PrixTarifC4.size(); ++t) {
    const std::string section = "C4_" + std::to_string(t);
    if (sections.count(platform::UCase(section)))
      LireType(profil, section, a.PrixTarifC4[t], a.PoidsTarifC4[t], ecarts);
  }
  // Unlike the table cells and the names, the units are assigned without asking whether the key
  // exists, so each load replaces them.
  a.UniteTarif = profil.get("Unites", "UniteTarif");
  a.UniteTarifC4 = profil.get("Unites", "UniteTarifC4");
  return ecarts;
}

void ChargerTablesTarifs(const std::string& fichier) {
  std::string texte;
  try {
    texte = platform::fs::readText(fichier);
  } catch (...) {
    std::fprintf(stderr, "[Affranchissement] %s : fichier des tarifs illisible\n", fichier.c_str());
    return;
  }
  for (const std::string& e : LireTablesTarifs(platform::ini::ProfileText(texte), state::affr()))
    std::fprintf(stderr, "[Affranchissement] %s : %s\n", fichier.c_str(), e.c_str());
}

}  // namespace startup
