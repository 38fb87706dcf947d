#pragma once
// Folding pockets and the controller cards: the fold data of the job, the
// values of the pocket file and of the brushless configuration, and the
// card-parameter table. Plain data; reset with resetAll().
#include <array>

#include "platform/variables.h"

namespace state {

struct Poches {
  // Element 1: top fold length in cm or a fold code (500 and above);
  // element 2: bottom fold length.
  std::array<float, 10> TabPli{};
  int MaxDocTSA4 = 0;
  int MaxDocTSAutre = 0;
  int NbMaxFeuilles = 0;
  int ValidationBrushless = 0;
  // Card address 0 To 11 by parameter 0 To 100.
  std::array<std::array<int, 101>, 12> TabParamCartes{};

  void visiter(platform::Variables& v);
};

Poches& poches();

}  // namespace state
