#include "pockets/param_cartes.h"

#include <optional>

#include "platform/fs.h"
#include "pockets/nombres.h"
#include "startup/routines.h"
#include "state/applis.h"
#include "state/poches.h"
#include "state/systeme.h"

namespace pockets {

namespace {

constexpr int kParamsDoubles[2] = {4, 9};

// The values doubled at the last opening go back to what they were before,
// unless something wrote them since; the file's reading then replaces them
// when it supplies them.
void annulerDoublements() {
  auto& p = state::poches();
  for (std::size_t k = 1; k <= 2; ++k)
    for (std::size_t i = 0; i < 2; ++i) {
      int& v = p.TabParamCartes[k][static_cast<std::size_t>(kParamsDoubles[i])];
      auto& avant = p.AvantDoublement[k][i];
      if (avant && v == p.ApresDoublement[k][i]) v = *avant;
      avant.reset();
    }
}

struct Lecture {
  platform::fs::TextInput& f;
  bool refus = false;

  void entete() {
    try {
      f.lineInput();
    } catch (...) {
    }
  }
  // One item into parameter p of row r; false past the end of the file.
  bool item(int r, int p) {
    std::string texte;
    try {
      texte = f.inputItem();
    } catch (...) {
      return false;
    }
    const auto v = Nombre(texte);
    const auto i = v ? Entier16(*v) : std::nullopt;
    if (i)
      state::poches().TabParamCartes[static_cast<std::size_t>(r)][static_cast<std::size_t>(p)] = *i;
    else
      refus = true;
    return true;
  }
  // Parameters 0 to dernier, two at a time; `finTestee`: a pair is read only
  // before the end of the file.
  void ligne(int r, int dernier, bool finTestee) {
    for (int p = 0; p + 1 <= dernier; p += 2) {
      if (finTestee && f.eof()) return;
      if (item(r, p)) item(r, p + 1);
    }
  }
};

void copiesPoches() {
  auto& t = state::poches().TabParamCartes[6];
  if (state::EntierEnregAppli(804) == 1) {
    t[41] = t[11];
    t[11] = t[17];
  }
  t[40] = t[2];
  t[42] = t[11];
}

}  // namespace

std::string CheminParamCartes() {
  const auto& s = state::sys();
  return s.CheminAppli + "\\" + s.RepDonnees + "\\" + s.NomFichParamCartes;
}

bool LireParamCartes() {
  annulerDoublements();
  bool lu = false;
  try {
    platform::fs::TextInput f(CheminParamCartes());
    Lecture l{f};
    for (int r = 1; r <= 4; ++r) {
      l.entete();
      l.ligne(r, 35, false);
    }
    for (int r = 5; r <= 6; ++r) {
      l.entete();
      l.ligne(r, 39, true);
    }
    if (!f.eof()) l.entete();
    l.ligne(7, 47, true);
    if (state::sys().ModuleOptionPresent != 0) {
      const int derniers[] = {29, 35, 35, 35};
      for (int r = 8; r <= 11; ++r) {
        if (!f.eof()) l.entete();
        l.ligne(r, derniers[r - 8], true);
      }
    }
    lu = true;
    if (l.refus && state::sys().NiveauTrace == 16)
      startup::EcrireJournal(CheminParamCartes() + " : valeurs ignorées (pas un entier de 16 bits)", 0);
  } catch (...) {
    lu = false;
  }
  copiesPoches();
  return lu;
}

void DoublerParamMargeur(int k) {
  if (k < 1 || k > 2) return;
  auto& p = state::poches();
  const auto kk = static_cast<std::size_t>(k);
  for (std::size_t i = 0; i < 2; ++i) {
    int& v = p.TabParamCartes[kk][static_cast<std::size_t>(kParamsDoubles[i])];
    auto& avant = p.AvantDoublement[kk][i];
    if (avant) continue;  // already doubled at this opening
    const auto double_ = Entier16(2.0 * v);
    if (!double_) {
      if (state::sys().NiveauTrace == 16)
        startup::EcrireJournal("Paramètre " + std::to_string(kParamsDoubles[i]) + " de M" + std::to_string(k) +
                                   " non doublé : hors limites",
                               0);
      continue;
    }
    avant = v;
    v = *double_;
    p.ApresDoublement[kk][i] = v;
  }
}

}  // namespace pockets
