#pragma once
// suiviSTAT.dat: the statistics file's parameters, twelve fields written
// field by field (separated by commas or line ends, texts in double quotes,
// numbers with a point).
#include <cstdint>
#include <string>
#include <string_view>

#include "state/utilitaires.h"

namespace utilities {

// The most suiviSTAT.dat could hold: twelve fields, a few paths among them.
inline constexpr std::uintmax_t kTailleMaxSuiviSTAT = 64 * 1024;

struct LectureSuiviSTAT {
  int champs = 0;  // fields the file holds, 0 to 12
  // The first field (1 to 12) whose text is not a number of its kind, and
  // that text; 0 when every field read is one.
  int champFautif = 0;
  std::string texteFautif;
};

// Reads the fields the file holds into `u`, in order; a field missing at the
// end leaves its value as it was. With a field that is not a number of its
// kind, `u` is left wholly as it was.
LectureSuiviSTAT LireSuiviSTAT(std::string_view octets, state::Utilitaires& u);

// A number as the file writes it (blanks around, a sign, a point, an
// exponent; an empty field is 0); false for any other text.
bool LireNombre(std::string_view texte, double& valeur);

}  // namespace utilities
