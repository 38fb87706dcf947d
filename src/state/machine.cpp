/*
 * Holds the machine configuration in one object, built on the first machine() call and returned by
 * reference. OptionMachine reads its option table through that same accessor, so it reflects
 * whatever values are there at the time of the call. visiter names the fields to a visitor.
 */
#include "state/machine.h"

#include "state/nommer.h"

namespace state {

Machine& machine() {
  static Machine m;
  return m;
}

// Valid indexes are 0 to 90; outside them the option counts as absent, with no error. The
// comparison is exact, so "true", "1" or "True " with a trailing space also give false, as does an
// element still empty.
bool OptionMachine(int index) {
  if (index < 0 || index >= static_cast<int>(machine().TabOptionsMachine.size())) return false;
  return machine().TabOptionsMachine[static_cast<std::size_t>(index)] == "True";
}

void Machine::visiter(platform::Variables& v) {
  NOMMER(TabOptionsMachine);
  NOMMER(TypeMarg);
  NOMMER(OptionMarg);
  NOMMER(MargPresent);
  NOMMER(LecteurMarg4);
  NOMMER(LecteurMarg8);
  NOMMER(LecteurMarg32);
  NOMMER(LecteurMarg128);
  NOMMER(LecteurMarg266);
  NOMMER(LecteurMarg1024);
  NOMMER(LecteurMarg2048);
  NOMMER(LecteurMarg8192);
  NOMMER(DetecteurMarg4096);
  NOMMER(TypeCarteMarg);
  NOMMER(DetecteurOptiqueMarg);
  NOMMER(PosManu);
  NOMMER(LaserDouble);
  NOMMER(OptionSemiAuto);
  NOMMER(OptionA414);
  NOMMER(OptionMassicotM3);
  NOMMER(OptionMassicotM4);
  NOMMER(OptionTypeDocM1);
  NOMMER(TempoM1Ref0);
  NOMMER(TempoM1Ref4);
  NOMMER(TempoM1Garde);
  NOMMER(OptionSsGrpTI);
  NOMMER(OptionMelange);
  NOMMER(VarianteMachine);
  NOMMER(SuffixeTypeDoc);
  NOMMER(TypeMachine);
  NOMMER(PresenceC4);
  NOMMER(ModeC4);
  NOMMER(TypeC4);
  NOMMER(C4Inhibe);
  NOMMER(OptionC4Seul);
  // The numeric and text forms are separate variables and nothing here keeps them in step, so a
  // visitor that sets one leaves the other unchanged.
  NOMMER(OptionC4SeulS);
  NOMMER(OptionC4Multi);
  NOMMER(NbPostesTourM1);
  NOMMER(NbPostesTourM2);
  NOMMER(NbDeviations);
  NOMMER(DevSimple);
  NOMMER(OptionsRejetArret);
  NOMMER(VitMaxConvoyeur);
  NOMMER(AppelSelectifPostes);
  NOMMER(SansAppelTour);
  NOMMER(OptionsAutorisationUtilisateur);
}

}  // namespace state
