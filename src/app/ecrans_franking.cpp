/*
 * Registers the franking screens. None passes a result function, so seul prints nothing when they
 * end. Only InMassi has a step before opening, which runs before the form is obtained.
 */
#include "app/ecran_seul.h"
#include "app/ecrans.h"
#include "franking/affranchisseuse.h"
#include "franking/arretmachine.h"
#include "franking/date_affranchissement.h"
#include "franking/definitiontour.h"
#include "franking/deviations.h"
#include "franking/inmassi.h"
#include "franking/lectenveloppe.h"
#include "pockets/liaison_machine.h"

namespace app {

void ecransFranking(TableEcrans& t) {
  t["Affranchisseuse"] = [] { seul(franking::affranchisseuse); };
  // A key apart from LectEnveloppeC4 and LectEnveloppeC5C6 of the codes screens. Names must differ
  // across subsystems, as they all fill the same map.
  t["LectEnveloppe"] = [] { seul(franking::lectEnveloppe); };
  t["date_AFFRANCHISSEMENT"] = [] { seul(franking::dateAffranchissement); };
  t["ArretMachine"] = [] { seul(franking::arretMachine); };
  t["ArretMachineC4"] = [] { seul(franking::arretMachineC4); };
  t["DefinitionTour"] = [] { seul(franking::definitionTour); };
  t["DefDeviation"] = [] { seul(franking::defDeviation); };
  t["DefDeviationC4"] = [] { seul(franking::defDeviationC4); };
  t["Sens_deviation"] = [] { seul(franking::sensDeviation); };
  // The machine link stands open beside the cutter panel, as the screen that
  // owns it would leave it.
  t["InMassi"] = [] { seul(franking::inMassi, [] { pockets::liaisonMachine().ouvrir(); }); };
}

}  // namespace app
