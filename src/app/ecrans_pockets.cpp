/*
 * Registers the PochePliage screen and, separately, the pockets' reading for the start-up.
 */
#include "app/ecran_seul.h"
#include "app/ecrans.h"
#include "pockets/demarrage_poches.h"
#include "pockets/pochepliage.h"
#include "platform/basic.h"
#include "state/poches.h"

namespace app {

void ecransPockets(TableEcrans& t) {
  t["PochePliage"] = [] {
    seul(pockets::pochePliage, nullptr, [] {
      const auto& p = state::poches();
      // Trim removes any blanks around the number's text, so the value follows the equals sign
      // directly.
      return "TabPli(1)=" + platform::Trim(platform::StrSingle(p.TabPli[1])) +
             " TabPli(2)=" + platform::Trim(platform::StrSingle(p.TabPli[2])) +
             " CochePoche14P=" + std::to_string(p.CochePoche14P);
    });
  };
}

// Only registers the function under "poches"; it must be done before the start-up runs its
// readings.
void lecturesPockets() { startup::DefinirLectureDemarrage("poches", pockets::LireAuDemarrage); }

}  // namespace app
