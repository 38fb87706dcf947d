/*
 * Registers the priority screens, each shown alone through seul. Basculement is the only one that
 * reports a value; the others end without printing.
 */
#include "app/ecran_seul.h"
#include "app/ecrans.h"
#include "priorities/basculement.h"
#include "priorities/defpriom1m2.h"
#include "priorities/defpriopaire.h"
#include "priorities/defpriotables.h"
#include "priorities/nbrmaxts.h"
#include "state/priorites.h"

namespace app {

void ecransPriorities(TableEcrans& t) {
  t["DefPrioM1M2"] = [] { seul(priorities::defPrioM1M2); };
  t["DefPrioTables"] = [] { seul(priorities::defPrioTables); };
  t["DefPrioM3M4"] = [] { seul(priorities::defPrioM3M4); };
  t["DefPrioM5M6"] = [] { seul(priorities::defPrioM5M6); };
  // OptionsBascul is read after the showing, so it includes the operator's change.
  t["Basculement"] = [] {
    seul(priorities::basculement, nullptr,
         [] { return "OptionsBascul=" + std::to_string(state::priorites().OptionsBascul); });
  };
  t["NbrMaxTS"] = [] { seul(priorities::nbrMaxTS); };
}

}  // namespace app
