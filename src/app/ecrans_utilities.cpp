/*
 * Registers the utility screens. Those that leave a choice behind pass seul a closure that reads
 * it from the shared utilities state after the showing; UtilF and FicheDescriptifDetaille pass
 * none and print nothing.
 */
#include "app/ecran_seul.h"
#include "app/ecrans.h"
#include "platform/basic.h"
#include "state/utilitaires.h"
#include "utilities/comptage_total.h"
#include "utilities/datefich.h"
#include "utilities/fiche_descriptif.h"
#include "utilities/paramfichstat.h"
#include "utilities/sauvreseau.h"
#include "utilities/utilf.h"

namespace app {

void ecransUtilities(TableEcrans& t) {
  t["UtilF"] = [] { seul(utilities::utilF); };
  // The picker on its own answers the folder chosen, as a transfer reads it.
  t["SauvReseau"] = [] {
    seul(utilities::sauvReseau, nullptr, [] { return "CheminSauvegarde=" + state::util().CheminSauvegarde; });
  };
  t["ParamFichSTAT"] = [] {
    seul(utilities::paramFichSTAT, nullptr, [] {
      const auto& u = state::util();
      // The typed path comes last on the line, so blanks inside it cannot be confused with a
      // following pair.
      return "NbEcrituresSuivi=" + std::to_string(u.NbEcrituresSuivi) + " CheminReseauSaisi=" + u.CheminReseauSaisi;
    });
  };
  t["datefich"] = [] {
    seul(utilities::dateFich, nullptr, [] {
      // A reference, not a copy, taken once the screen has ended, so both values are the final
      // ones.
      const auto& u = state::util();
      return "DecalJourMaileva=" + std::to_string(u.DecalJourMaileva) + " HeureDebutSuivi=" + u.HeureDebutSuivi;
    });
  };
  t["Comptage_total"] = [] {
    seul(utilities::comptageTotal, nullptr,
         [] { return "ModeComptageTotal=" + std::to_string(state::util().ModeComptageTotal); });
  };
  t["FicheDescriptifDetaille"] = [] { seul(utilities::ficheDescriptifDetaille); };
}

}  // namespace app
