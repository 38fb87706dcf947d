/*
 * Moves settings between two line-based text files and the shared Systeme. Each file has a table
 * giving, in line order, the kind of each line and the member that holds its value. Reading and
 * writing walk the same table, and the kind of an entry selects the conversion through std::visit.
 * Two kinds carry no member, because what they read into differs from what they write from. The
 * paths depend on the program directory held in the shared state, so that must be set first.
 */
#include "startup/configuration.h"

#include <cmath>
#include <limits>
#include <optional>
#include <variant>
#include <vector>

#include "platform/basic.h"
#include "platform/fs.h"
#include "state/systeme.h"

namespace startup {

namespace {

using state::Systeme;

// What a line holds and where its value lives.
struct Texte {
  // A pointer to member names the field without naming an object; the Systeme it applies to is
  // supplied when the line is read or written.
  std::string Systeme::*valeur;
};
struct Entier {
  int Systeme::*valeur;
};
struct Simple {
  double Systeme::*valeur;
};
struct Port {};             // line 20: read into PortComLu and PortCom, written from PortCom
struct LangueDerniere {};   // line 25: read into LangueConfigur, written from Langue
using Ligne = std::variant<Texte, Entier, Simple, Port, LangueDerniere>;

// An entry's position is its line number in the file. Inserting, removing or moving one shifts the
// meaning of the lines after it in files already on disk.
const std::vector<Ligne>& lignesConfigur() {
  static const std::vector<Ligne> l = {
      Entier{&Systeme::OptionsConfig},        // 1
      Texte{&Systeme::ConfigLigne2},          // 2
      Texte{&Systeme::ConfigLigne3},          // 3
      Texte{&Systeme::ConfigLigne4},          // 4
      Texte{&Systeme::ConfigLigne5},          // 5
      Texte{&Systeme::RepDonnees},            // 6
      Texte{&Systeme::ConfigLigne7},          // 7
      Texte{&Systeme::NomFichParamCartes},    // 8
      Texte{&Systeme::NomFichAppli},          // 9
      Texte{&Systeme::ConfigLigne10},         // 10
      Simple{&Systeme::ConfigLigne11},        // 11
      Texte{&Systeme::ConfigLigne12},         // 12
      Entier{&Systeme::NbDocTSEjectSyst},     // 13
      Texte{&Systeme::ConfigLigne14},         // 14
      Entier{&Systeme::ConfigLigne15},        // 15
      Texte{&Systeme::ConfigLigne16},         // 16
      Texte{&Systeme::ConfigLigne17},         // 17
      Texte{&Systeme::ConfigLigne18},         // 18
      Texte{&Systeme::ConfigLigne19},         // 19
      Port{},                                 // 20
      Texte{&Systeme::ConfigLigne21},         // 21
      Texte{&Systeme::ConfigLigne22},         // 22
      Texte{&Systeme::ConfigLigne23},         // 23
      Texte{&Systeme::ConfigLigne24},         // 24
      LangueDerniere{},                       // 25
      Texte{&Systeme::ConfigLigne26},         // 26
      Texte{&Systeme::ConfigLigne27},         // 27
      Texte{&Systeme::ConfigLigne28},         // 28
      Texte{&Systeme::ConfigLigne29},         // 29
      Texte{&Systeme::ConfigLigne30},         // 30
      Texte{&Systeme::ConfigLigne31},         // 31
      Texte{&Systeme::ConfigLigne32},         // 32
      Entier{&Systeme::ConfigLigne33},        // 33
      Texte{&Systeme::ConfigLigne34},         // 34
      Texte{&Systeme::ConfigLigne35},         // 35
  };
  return l;
}

const std::vector<Ligne>& lignesConfigu2() {
  static const std::vector<Ligne> l = {
      Entier{&Systeme::OptionMixteTI},        // 1
      Entier{&Systeme::Config2Ligne2},        // 2
      Entier{&Systeme::Config2Ligne3},        // 3
      Entier{&Systeme::CodeConfigSsGrp},      // 4
      Entier{&Systeme::Config2Ligne5},        // 5
      Entier{&Systeme::Langue},               // 6
      Entier{&Systeme::OptionContMarg},       // 7
      Entier{&Systeme::Config2Ligne8},        // 8
      Entier{&Systeme::Config2Ligne9},        // 9
      Entier{&Systeme::Config2Ligne10},       // 10
      Entier{&Systeme::Config2Ligne11},       // 11
      Entier{&Systeme::ModuleOptionPresent},  // 12
      Entier{&Systeme::Config2Ligne13},       // 13
      Entier{&Systeme::Config2Ligne14},       // 14
      Entier{&Systeme::OptionAlimM1M2SurTS},  // 15
      Entier{&Systeme::ModeInitiales},        // 16
      Entier{&Systeme::OptionTaquage},        // 17
      Entier{&Systeme::VitesseCom},           // 18
  };
  return l;
}

// The number of a line: its first item, blanks around it not counting.
double nombre(const std::string& ligne) {
  const std::string t = platform::Trim(ligne);
  // A blank, tab or comma ends the number, so "12 7" reaches Val as "12". With none of them
  // find_first_of gives npos, and substr then keeps the whole text.
  return platform::Val(t.substr(0, t.find_first_of(" \t,")));
}

// A 16-bit integer line; a value that does not fit leaves the setting as it was.
std::optional<int> entier16(const std::string& ligne) {
  // Rounding comes before the range test: 32767.4 becomes 32767 and is accepted, while 40000 is
  // refused. In the default rounding mode a half goes to the even neighbour, so 2.5 gives 2 and
  // 3.5 gives 4.
  const double v = std::nearbyint(nombre(ligne));
  if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
    return std::nullopt;
  return static_cast<int>(v);
}

// Joins several lambdas into one object with an overloaded call operator, from which std::visit
// picks by the type of the entry. A new kind added to Ligne without its own lambda does not
// compile.
template <class... F>
struct Selon : F... {
  using F::operator()...;
};
template <class... F>
Selon(F...) -> Selon<F...>;

void lireLigne(const Ligne& l, const std::string& texte, Systeme& s) {
  std::visit(Selon{
                 [&](const Texte& t) { s.*(t.valeur) = texte; },
                 [&](const Entier& e) {
                   if (auto v = entier16(texte)) s.*(e.valeur) = *v;
                 },
                 [&](const Simple& r) {
                   // A single-precision line; a value out of its range leaves the setting as it was.
                   const double v = nombre(texte);
                   // The range test must precede the cast, since converting a double beyond the
                   // range of float is undefined. The member is a double but keeps only single
                   // precision.
                   if (std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max())
                     s.*(r.valeur) = static_cast<float>(v);
                 },
                 [&](const Port&) {
                   if (auto v = entier16(texte)) s.PortComLu = s.PortCom = *v;
                 },
                 [&](const LangueDerniere&) {
                   if (auto v = entier16(texte)) s.LangueConfigur = *v;
                 },
             },
             l);
}

// The reverse of lireLigne. A Langue of 2 goes out as " 2 ", and nombre trims those blanks on the
// next reading. The lambdas must all return the same type, here std::string, for std::visit to
// accept them.
std::string ecrireLigne(const Ligne& l, const Systeme& s) {
  return std::visit(Selon{
                        [&](const Texte& t) { return s.*(t.valeur); },
                        [&](const Entier& e) { return platform::Str(s.*(e.valeur)) + " "; },
                        [&](const Simple& r) { return platform::StrSingle(s.*(r.valeur)) + " "; },
                        [&](const Port&) { return platform::Str(s.PortCom) + " "; },
                        [&](const LangueDerniere&) { return platform::Str(s.Langue) + " "; },
                    },
                    l);
}

// Values go into the shared state as the lines are read, so if a read throws midway the earlier
// lines stay changed although the result is false.
bool lire(const std::string& chemin, const std::vector<Ligne>& lignes) {
  try {
    platform::fs::TextInput f(chemin);
    auto& s = state::sys();
    for (const Ligne& l : lignes) {
      // Tested before each line, so a short file is an ordinary end and still gives true.
      if (f.eof()) break;
      lireLigne(l, f.lineInput(), s);
    }
    return true;
  } catch (...) {
    return false;
  }
}

bool ecrire(const std::string& chemin, const std::vector<Ligne>& lignes) {
  // The whole text is built before the file is touched. Each line gets a CR LF, the last one
  // included.
  std::string contenu;
  const auto& s = state::sys();
  for (const Ligne& l : lignes) contenu += ecrireLigne(l, s) + "\r\n";
  try {
    platform::fs::writeTextAtomic(chemin, contenu);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

std::string FichierConfigur() { return state::sys().CheminAppli + "\\configur.dat"; }
std::string FichierConfigu2() { return state::sys().CheminAppli + "\\configu2.dat"; }

bool LireConfigur() { return lire(FichierConfigur(), lignesConfigur()); }
bool LireConfigu2() { return lire(FichierConfigu2(), lignesConfigu2()); }
bool EcrireConfigur() { return ecrire(FichierConfigur(), lignesConfigur()); }
bool EcrireConfigu2() { return ecrire(FichierConfigu2(), lignesConfigu2()); }

// Both results are dropped: a file that cannot be opened leaves its settings as the caller
// prepared them, and a failure of the first does not prevent reading the second.
void LireFichiersConfiguration() {
  LireConfigur();
  LireConfigu2();
}

}  // namespace startup
