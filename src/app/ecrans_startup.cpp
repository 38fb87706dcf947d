/*
 * DebutProg bypasses seul and runs the whole start-up, passing appliquerEtatDemande as a callback;
 * LangageF is shown alone.
 */
#include "app/ecran_seul.h"
#include "app/ecrans.h"
#include "startup/langage.h"
#include "state/systeme.h"

namespace app {

void ecransStartup(TableEcrans& t) {
  t["DebutProg"] = [] { startup::DemarrerProgramme(appliquerEtatDemande); };
  t["LangageF"] = [] {
    seul(startup::langageF, nullptr, [] { return "Langue=" + std::to_string(state::sys().Langue); });
  };
}

}  // namespace app
