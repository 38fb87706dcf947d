#include "state/affranchissement.h"

#include "state/nommer.h"

namespace state {

Affranchissement& affr() {
  static Affranchissement a;
  return a;
}

void Affranchissement::visiter(platform::Variables& v) {
  NOMMER(PdsEnveloppeV);
  NOMMER(PdsEnveloppeVC4);
  NOMMER(PostesTour);
}

}  // namespace state
