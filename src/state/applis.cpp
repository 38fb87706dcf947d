/*
 * Shares one job state through applis() and adds two guarded readings of it: an integer from the
 * raw record and the job bound cut to the list's size.
 */
#include "state/applis.h"

#include <cstdint>

#include "state/nommer.h"

namespace state {

Applis& applis() {
  static Applis a;
  return a;
}

// Bytes 34 12 (hex) give 4660, and FF FF gives -1 through the int16_t cast. The last usable offset
// is 2096, since two bytes are read; beyond it the result is 0, just like a stored zero.
int EntierEnregAppli(int offset) {
  const auto& e = applis().EnregAppli;
  if (offset < 0 || offset + 1 >= kTailleEnregAppli) return 0;
  const auto bas = e[static_cast<std::size_t>(offset)];
  const auto haut = e[static_cast<std::size_t>(offset) + 1];
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(bas | (haut << 8)));
}

// A bound of 500 becomes 301 and -3 becomes 0. As 301 is one past the last slot, loops must stop
// before the result.
int BorneAppli() {
  const int n = applis().NbMaxAppli;
  return n < 0 ? 0 : (n > kCapaciteListeAppli ? kCapaciteListeAppli : n);
}

void Applis::visiter(platform::Variables& v) {
  NOMMER(NbMaxAppli);
  NOMMER(AccesListeAppli);
  NOMMER(ListeAppli);
  NOMMER(IdentAppli);
  NOMMER(NumAppli);
  NOMMER(PosAppli);
  NOMMER(ChoixAppliAnnule);
  NOMMER(IdentifiantAppli);
  NOMMER(EnregAppli);
}

}  // namespace state
