/*
 * Registers the job and feeder screens. Two helpers, choix and marge, describe results that
 * several screens have in common; the other closures read the one or two state blocks their screen
 * concerns. All of them run after the modal showing, so they report the state the operator left.
 */
#include "app/ecran_seul.h"
#include "app/ecrans.h"
#include "jobs/defidentifappl.h"
#include "jobs/defmarg.h"
#include "jobs/docsemi.h"
#include "jobs/farretmargeur.h"
#include "jobs/entreenumappli.h"
#include "jobs/listapp.h"
#include "jobs/menuprincipal.h"
#include "jobs/numappl.h"
#include "state/applis.h"
#include "state/dialogue.h"
#include "state/marges.h"
#include "state/priorites.h"

namespace app {

namespace {
std::string choix() {
  const auto& a = state::applis();
  return "NumAppli=" + std::to_string(a.NumAppli) + " PosAppli=" + std::to_string(a.PosAppli);
}
// The feeder's settings after a feeder definition screen.
std::string marge() {
  const auto& m = state::marges();
  // The feeder arrays are indexed by nummarg, so a value outside 1 to 7 is reported alone: 0
  // prints just "nummarg=0".
  if (m.nummarg < 1 || m.nummarg > 7) return "nummarg=" + std::to_string(m.nummarg);
  const auto n = static_cast<std::size_t>(m.nummarg);
  return "nummarg=" + std::to_string(m.nummarg) + " ModeMarg=" + std::to_string(m.ModeMarg[n]) +
         " FeuillesParCycleMarg=" + std::to_string(m.FeuillesParCycleMarg[n]) + " LibModeMarg=" + m.LibModeMarg[n];
}
}  // namespace

void ecransJobs(TableEcrans& t) {
  t["EntreeNumAppli"] = [] {
    // Adds the cancel flag to the common text, since the numbers alone do not tell whether the
    // choice was cancelled.
    seul(jobs::entreeNumAppli, nullptr,
         [] { return choix() + " ChoixAppliAnnule=" + std::to_string(state::applis().ChoixAppliAnnule); });
  };
  t["MenuPrincipal"] = [] { seul(jobs::menuPrincipal); };
  t["ListApp"] = [] { seul(jobs::listApp, nullptr, choix); };
  t["Numappl"] = [] { seul(jobs::numappl, nullptr, choix); };
  // The feeder screens refuse a nummarg outside 1 to 7 (set it with --state).
  t["defmarg"] = [] { seul(jobs::defmarg, nullptr, marge); };
  // Shares marge with defmarg, so the results of both feeder screens can be compared field by
  // field.
  t["defMID_TIER"] = [] { seul(jobs::defMID_TIER, nullptr, marge); };
  t["FarretMargeur"] = [] {
    seul(jobs::farretMargeur, nullptr, [] {
      std::string r = "Annulation=" + std::to_string(state::dlg().Annulation) + " MargeurEnMarche=";
      // One value per feeder from 1 to 7, without separators, so the position gives the feeder.
      for (int n = 1; n <= 7; ++n) r += std::to_string(state::marges().MargeurEnMarche[static_cast<std::size_t>(n)]);
      return r;
    });
  };
  t["Docsemi"] = [] {
    seul(jobs::docsemi, nullptr, [] {
      const auto& p = state::priorites();
      // Entries 1 to 3 are printed; index 0 is left out.
      return "TypeDocTables=" + std::to_string(p.TypeDocTables[1]) + "," + std::to_string(p.TypeDocTables[2]) + "," +
             std::to_string(p.TypeDocTables[3]) + " SsGrpC4=" + std::to_string(p.SsGrpC4);
    });
  };
  t["DefIdentifAppl"] = [] {
    seul(jobs::defIdentifAppl, nullptr, [] { return "IdentifiantAppli=" + state::applis().IdentifiantAppli; });
  };
}

}  // namespace app
