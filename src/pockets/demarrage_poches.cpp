/*
 * Loads pocket settings and brushless validation, ignoring both read results.
 */
#include "pockets/demarrage_poches.h"

#include "pockets/brushless.h"
#include "pockets/fichier_poche.h"

namespace pockets {

void LireAuDemarrage() {
  LireFichierPoche();
  LireValidationBrushless();
}

}  // namespace pockets
