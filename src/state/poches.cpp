#include "state/poches.h"

#include "state/nommer.h"

namespace state {

Poches& poches() {
  static Poches p;
  return p;
}

void Poches::visiter(platform::Variables& v) {
  NOMMER(TabPli);
  NOMMER(MaxDocTSA4);
  NOMMER(MaxDocTSAutre);
  NOMMER(NbMaxFeuilles);
  NOMMER(ValidationBrushless);
  NOMMER(TabParamCartes);
}

}  // namespace state
