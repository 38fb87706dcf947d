/*
 * Sets state variables from two settings sections: for each section a lambda lists the variables
 * on offer, and platform::affecter gets that list with one key and its value. An error is printed
 * under the section's name and the loop goes on to the next key.
 */
#include <cstdio>

#include "platform/affectation.h"
#include "startup/parametres.h"
#include "state/applis.h"
#include "state/diagnostics.h"
#include "state/machine.h"

namespace startup {

void AppliquerMachine(const Parametres& p) {
  // Two state objects serve the one [Machine] section, so a key may name a variable of either.
  auto machine = [](platform::Variables& v) {
    state::machine().visiter(v);
    state::diagnostics().visiterConfiguration(v);
  };
  for (const auto& [cle, valeur] : p.section("Machine")) {
    const auto r = platform::affecter(machine, cle, valeur, true, true);
    if (!r.erreur.empty()) std::fprintf(stderr, "[Machine] %s\n", r.erreur.c_str());
  }
  auto applis = [](platform::Variables& v) {
    auto& a = state::applis();
    v("NbMaxAppli", a.NbMaxAppli);
    v("AccesListeAppli", a.AccesListeAppli);
  };
  for (const auto& [cle, valeur] : p.section("Applications")) {
    const auto r = platform::affecter(applis, cle, valeur, true, true);
    if (!r.erreur.empty()) std::fprintf(stderr, "[Applications] %s\n", r.erreur.c_str());
  }
}

}  // namespace startup
