/*
 * Moves the settings between a text file of one value per line and the shared pocket state. A
 * single table pairs each line position with a member and its type; reading and writing both walk
 * it, so the order of its entries is the file format. Reading overlays the lines that parse on the
 * values in memory, then replaces out-of-range values by defaults. Rewriting starts with a read of
 * its own, and a failed read stops it before anything is written.
 */
#include "pockets/fichier_poche.h"

#include <array>
#include <variant>

#include "platform/basic.h"
#include "platform/decimal.h"
#include "platform/fs.h"
#include "pockets/nombres.h"
#include "startup/routines.h"
#include "state/poches.h"
#include "state/systeme.h"

namespace pockets {

namespace {

using state::Poches;

// Holds a pointer to member, not an address: the table stays independent of the state object,
// which is supplied at each use.
struct Entier {
  int Poches::*v;
};
struct Reel {
  float Poches::*v;
};
struct Texte {
  std::string Poches::*v;
  bool rogne = false;  // item 31: trimmed, "" becomes "0"
};
using Item = std::variant<Entier, Reel, Texte>;

// Built at the first call and shared afterwards. Entry n - 1 describes line n, so moving an entry
// changes which line feeds which member.
const std::array<Item, kItemsPoche>& items() {
  static const std::array<Item, kItemsPoche> t = {
      Entier{&Poches::PocheHNormal},       // 1
      Entier{&Poches::PocheBNormal},       // 2
      Entier{&Poches::PocheHPliZ},         // 3
      Entier{&Poches::PocheBPliZ},         // 4
      Entier{&Poches::PocheHDemi},         // 5
      Entier{&Poches::PocheBDemi},         // 6
      Reel{&Poches::DecalPocheH},          // 7
      Reel{&Poches::DecalPocheB},          // 8
      Reel{&Poches::ParamPoche9},          // 9
      Reel{&Poches::ParamPoche10},         // 10
      Entier{&Poches::NouvellesPoches},    // 11
      Entier{&Poches::ParamPoche12},       // 12
      Entier{&Poches::TypePoche},          // 13
      Entier{&Poches::MaxDocTSA4},         // 14
      Entier{&Poches::MaxDocTSAutre},      // 15
      Reel{&Poches::ParamPoche16},         // 16
      Reel{&Poches::ParamPoche17},         // 17
      Entier{&Poches::OptionTestPoche},    // 18
      Entier{&Poches::NbMaxFeuilles},      // 19
      Entier{&Poches::LongMaxPliHaut},     // 20
      Entier{&Poches::LongMaxPliBas},      // 21
      Entier{&Poches::EchellePocheH},      // 22
      Entier{&Poches::EchellePocheB},      // 23
      Texte{&Poches::ParamPoche24},        // 24
      Entier{&Poches::ParamPoche25},       // 25
      Entier{&Poches::OptionsPoche},       // 26
      Reel{&Poches::DecalPocheH14P},       // 27
      Reel{&Poches::DecalPocheB14P},       // 28
      Entier{&Poches::LongMaxPliHaut14P},  // 29
      Entier{&Poches::LongMaxPliBas14P},   // 30
      Texte{&Poches::ParamPoche31, true},  // 31
  };
  return t;
}

// Merges several lambdas into one visitor for std::visit. An alternative of Item without a
// matching lambda fails to compile.
template <class... F>
struct Selon : F... {
  using F::operator()...;
};
// Lets Selon{...} deduce its bases from the lambdas given to it.
template <class... F>
Selon(F...) -> Selon<F...>;

void refus(int item, const std::string& ligne) {
  if (state::sys().NiveauTrace == 16)
    startup::EcrireJournal("poche.dat : ligne " + std::to_string(item) + " ignorée (" + ligne + ")", 0);
}

// One line into its item; a line that does not hold a value of the item's
// type leaves it as it was.
void lireItem(int n, const std::string& ligne, Poches& p) {
  std::visit(Selon{
                 [&](const Entier& e) {
                   const auto v = Nombre(ligne);
                   // Rounding comes before the range test: "12.5" gives 12, while "40000" is
                   // refused and the member keeps its value. An empty line is refused too.
                   const auto i = v ? Entier16(*v) : std::nullopt;
                   if (i)
                     p.*(e.v) = *i;
                   else
                     refus(n, ligne);
                 },
                 [&](const Reel& r) {
                   const auto v = Nombre(ligne);
                   const auto f = v ? Simple(*v) : std::nullopt;
                   if (f)
                     p.*(r.v) = *f;
                   else
                     refus(n, ligne);
                 },
                 [&](const Texte& t) { p.*(t.v) = ligne; },
             },
             items()[static_cast<std::size_t>(n - 1)]);
}

// Keeps the usual short text when it reads back to the same single; otherwise falls back to a
// precision of 9, enough digits to tell any two singles apart.
std::string texteReel(float f) {
  std::string s = platform::StrSingle(f);
  const auto relu = Nombre(s);
  if (!relu || static_cast<float>(*relu) != f) {
    s = (f < 0 ? "" : " ") + platform::decimal::formatG(static_cast<double>(f), 9);
  }
  // The trailing blank, like the leading one of a non-negative number, is skipped by Nombre at the
  // next read.
  return s + " ";
}

std::string ecrireItem(const Item& item, const Poches& p) {
  return std::visit(Selon{
                        [&](const Entier& e) { return platform::Str(p.*(e.v)) + " "; },
                        [&](const Reel& r) { return texteReel(p.*(r.v)); },
                        [&](const Texte& t) { return p.*(t.v); },
                    },
                    item);
}

// Reads the items of the file, those for which `prendre(n)` holds; false
// when the file cannot be opened or read.
template <class Prendre>
bool lire(Prendre prendre) {
  // Items go into the state as they are read, so a failure halfway returns false with the earlier
  // items already changed.
  try {
    platform::fs::TextInput f(CheminPoche());
    auto& p = state::poches();
    for (int n = 1; n <= kItemsPoche; ++n) {
      // A short file is no failure: the remaining items keep their values and the result is still
      // true.
      if (f.eof()) break;
      // The line is consumed even when prendre refuses it, otherwise every later item would take
      // its neighbour's line.
      const std::string ligne = f.lineInput();
      if (prendre(n)) lireItem(n, ligne, p);
    }
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

std::string CheminPoche() {
  const auto& s = state::sys();
  return s.CheminAppli + "\\" + s.RepDonneesSysteme + "\\poche.dat";
}

void BornesLecturePoche() {
  auto& p = state::poches();
  // Trimmed before the empty test, so that a text of blanks also becomes "0".
  p.ParamPoche31 = platform::Trim(p.ParamPoche31);
  if (p.ParamPoche31.empty()) p.ParamPoche31 = "0";
  if (p.EchellePocheH < 1) p.EchellePocheH = 3000;
  if (p.EchellePocheB < 1) p.EchellePocheB = 3000;
  if (p.LongMaxPliHaut < 100) p.LongMaxPliHaut = 220;
  if (p.LongMaxPliBas < 80) p.LongMaxPliBas = 145;
  // An excess goes back to the default, not to the limit: 330 stays, 331 becomes 220.
  if (p.LongMaxPliHaut > 330) p.LongMaxPliHaut = 220;
  if (p.LongMaxPliBas > 240) p.LongMaxPliBas = 145;
  if (p.NbMaxFeuilles < 1) p.NbMaxFeuilles = 8;
  if (p.NbMaxFeuilles > 40) p.NbMaxFeuilles = 8;
  if (p.MaxDocTSA4 < 1) p.MaxDocTSA4 = 5;
  if (p.MaxDocTSAutre < 1) p.MaxDocTSAutre = 8;
  if (p.ParamPoche16 < 0.3f) p.ParamPoche16 = 0.5f;
  if (p.ParamPoche17 < 1.2f) p.ParamPoche17 = 2.0f;
}

bool LireFichierPoche() {
  const bool lu = lire([](int) { return true; });
  BornesLecturePoche();
  return lu;
}

bool EcrireFichierPoche() {
  // The offsets edited on the screen are kept; the rest comes from the file.
  const bool lu = lire([](int n) { return n != 7 && n != 8 && n != 27 && n != 28; });
  auto& p = state::poches();
  bool ecrit = false;
  // Without a successful read the items in memory may not be the file's, so nothing is written
  // over it.
  if (lu) {
    // These bounds are fewer than the reading's. A NbMaxFeuilles of 41 in the file is written back
    // as 41 and becomes 8 only in memory, through BornesLecturePoche below.
    if (p.EchellePocheH <= 0) p.EchellePocheH = 3000;
    if (p.EchellePocheB <= 0) p.EchellePocheB = 3000;
    if (p.LongMaxPliHaut < 100) p.LongMaxPliHaut = 220;
    if (p.LongMaxPliBas < 80) p.LongMaxPliBas = 145;
    if (p.LongMaxPliHaut > 330) p.LongMaxPliHaut = 220;
    if (p.LongMaxPliBas > 240) p.LongMaxPliBas = 145;
    std::string contenu;
    for (const Item& item : items()) contenu += ecrireItem(item, p) + "\r\n";
    try {
      platform::fs::writeTextAtomic(CheminPoche(), contenu);
      ecrit = true;
    } catch (...) {
      ecrit = false;
    }
  }
  BornesLecturePoche();
  return ecrit;
}

}  // namespace pockets
