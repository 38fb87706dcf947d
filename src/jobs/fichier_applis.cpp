/*
 * Reads the job file and the last-job file and turns them into the list shown by the job-choice
 * screens. ConstruireListeAppli opens the file through FichierApplisLu, tests each record's marker
 * and stores numbers and identifiers in state::applis(). Read failures do not reach the callers as
 * exceptions: they become job 1, or a record that counts as free.
 */
#include "jobs/fichier_applis.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/basic.h"
#include "platform/decimal.h"
#include "state/machine.h"
#include "state/systeme.h"

namespace jobs {

std::string FichierApplis() {
  const auto& s = state::sys();
  return s.CheminAppli + "\\" + s.RepDonnees + "\\" + s.NomFichAppli;
}

std::string FichierDerniereAppli() {
  const auto& s = state::sys();
  return s.CheminAppli + "\\" + s.RepDonnees + "\\exploit.dat";
}

namespace {

// The first item of a text: leading blanks skipped, up to a comma, a blank
// or the end of the line.
std::string premierElement(const std::string& texte) {
  // A text that starts with a comma or a line break gives an empty item, which nombre() then
  // refuses. "  12,5" gives "12".
  std::size_t i = 0;
  while (i < texte.size() && (texte[i] == ' ' || texte[i] == '\t')) ++i;
  std::size_t fin = i;
  while (fin < texte.size() && texte[fin] != ',' && texte[fin] != ' ' && texte[fin] != '\t' && texte[fin] != '\r' &&
         texte[fin] != '\n')
    ++fin;
  return texte.substr(i, fin - i);
}

// A decimal number written whole (sign, digits, one point), or nothing.
bool nombre(const std::string& t, double& v) {
  // At least one digit is required: "5." and ".5" pass, while "-", "." and "1e3" fail. On failure
  // v is not touched.
  std::size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
  bool chiffre = false, point = false;
  for (std::size_t k = i; k < t.size(); ++k) {
    if (t[k] >= '0' && t[k] <= '9')
      chiffre = true;
    else if (t[k] == '.' && !point)
      point = true;
    else
      return false;
  }
  if (!chiffre) return false;
  v = platform::decimal::toDouble(t);
  return true;
}

}  // namespace

int LireDerniereAppli() {
  try {
    const std::string chemin = FichierDerniereAppli();
    if (!platform::fs::isFile(chemin) || platform::fs::fileLen(chemin) == 0) return 1;
    double v = 0;
    if (!nombre(premierElement(platform::fs::readText(chemin)), v)) return 1;
    // An integer item is rounded to the nearest, halves to even.
    v = std::nearbyint(v);
    // The range is tested after rounding, so 0.6 counts as job 1, while 0.5 rounds to 0 and falls
    // back to 1.
    if (v < 1 || v > 32767) return 1;
    return static_cast<int>(v);
  } catch (...) {
    return 1;
  }
}

bool EmplacementUtilise(const platform::Octets<state::kTailleEnregAppli>& enreg) {
  return enreg[kDecalageMarqueLibre] != '@';
}

// The bytes have no terminator, hence the explicit length. Converted to UTF-8, the text can take
// more than 140 bytes.
std::string IdentifiantEnreg(const platform::Octets<state::kTailleEnregAppli>& enreg) {
  const auto* debut = reinterpret_cast<const char*>(enreg.data()) + kDecalageIdentifiant;
  return platform::fs::cp1252ToUtf8(std::string_view(debut, kLongueurIdentifiant));
}

FichierApplisLu::FichierApplisLu(const std::string& chemin) {
  try {
    if (!platform::fs::isFile(chemin)) return;
    // The size is taken once, at opening; lire() measures records against it.
    taille_ = platform::fs::fileLen(chemin);
    f_ = std::make_unique<platform::fs::RandomFile>(chemin, state::kTailleEnregAppli, true);
  } catch (...) {
    f_.reset();
  }
}

bool FichierApplisLu::lire(int r, platform::Octets<state::kTailleEnregAppli>& enreg) {
  // The product is made in 64 bits so that a large r cannot overflow. In a file of 4,196 bytes,
  // record 2 ends exactly at the end and is read; record 3 would need 6,294 and is refused.
  if (!f_ || r < 1 || static_cast<std::int64_t>(r) * state::kTailleEnregAppli > taille_) return false;
  try {
    const std::string octets = f_->get(r);
    // Checked before the copy, so that a short read leaves the caller's record intact.
    if (octets.size() != state::kTailleEnregAppli) return false;
    std::copy(octets.begin(), octets.end(), enreg.data());
    return true;
  } catch (...) {
    return false;
  }
}

int ConstruireListeAppli(int derniere) {
  auto& a = state::applis();
  a.ListeAppli.fill(0);
  const bool restreinte = state::OptionMachine(63);
  const bool toutes = platform::Trim(state::machine().OptionsAutorisationUtilisateur) == "16" ||
                      platform::Trim(a.AccesListeAppli) == "1";
  int compte = 0, position = 0;
  FichierApplisLu fichier(FichierApplis());
  // Starts at 2 because record r holds job r - 1. If records 2 and 4 are in use and 3 is free, the
  // list is jobs 1 and 3, and `derniere` 3 gives position 2.
  for (int r = 2; r <= state::BorneAppli(); ++r) {
    if (!fichier.lire(r, a.EnregAppli) || !EmplacementUtilise(a.EnregAppli)) continue;
    // Depends on no record: a restricted user without full access gets an empty list, though the
    // records are still read into EnregAppli.
    if (restreinte && !toutes) continue;
    const int job = r - 1;
    ++compte;
    a.ListeAppli[static_cast<std::size_t>(compte)] = job;
    // Indexed by job number, whereas ListeAppli is indexed by position in the list.
    a.IdentAppli[static_cast<std::size_t>(job)] = IdentifiantEnreg(a.EnregAppli);
    if (job == derniere) position = compte;
  }
  a.ListeAppli[0] = compte;
  return position;
}

// Long steps stop at the ends. With n = 20, +12 takes 5 to 17 but 10 to 20, and -12 takes 15 to 3
// but 12 to 1. An unknown step leaves the position unchanged.
int PasPosition(int position, int n, int pas) {
  switch (pas) {
    case -1: return position > 1 ? position - 1 : position;
    case 1: return position < n ? position + 1 : position;
    case -12: return position > 12 ? position - 12 : 1;
    case 12: return position + 12 < n ? position + 12 : n;
    default: return position;
  }
}

}  // namespace jobs
