#include "app/ecran_seul.h"
#include "app/ecrans.h"
#include "jobs/defidentifappl.h"
#include "jobs/entreenumappli.h"
#include "jobs/listapp.h"
#include "jobs/menuprincipal.h"
#include "jobs/numappl.h"
#include "state/applis.h"

namespace app {

namespace {
std::string choix() {
  const auto& a = state::applis();
  return "NumAppli=" + std::to_string(a.NumAppli) + " PosAppli=" + std::to_string(a.PosAppli);
}
}  // namespace

void ecransJobs(TableEcrans& t) {
  t["EntreeNumAppli"] = [] {
    seul(jobs::entreeNumAppli, nullptr,
         [] { return choix() + " ChoixAppliAnnule=" + std::to_string(state::applis().ChoixAppliAnnule); });
  };
  t["MenuPrincipal"] = [] { seul(jobs::menuPrincipal); };
  t["ListApp"] = [] { seul(jobs::listApp, nullptr, choix); };
  t["Numappl"] = [] { seul(jobs::numappl, nullptr, choix); };
  t["DefIdentifAppl"] = [] {
    seul(jobs::defIdentifAppl, nullptr, [] { return "IdentifiantAppli=" + state::applis().IdentifiantAppli; });
  };
}

}  // namespace app
