#include "state/priorites.h"

#include "state/nommer.h"

namespace state {

Priorites& priorites() {
  static Priorites p;
  return p;
}

void Priorites::visiter(platform::Variables& v) {
  NOMMER(TypeDocTables);
  NOMMER(SsGrpC4);
  NOMMER(TSUtilisee);
  NOMMER(OptionsBascul);
}

}  // namespace state
