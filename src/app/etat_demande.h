#pragma once
// The shared state asked for on the command line: the state object of a
// state file (--state-file), then the --state assignments in their order.
// Everything is checked before anything is shown, and applied after the
// start-up's steps and the opener's own duties, just before the screen shows.
#include <string>
#include <vector>

namespace app {

struct EtatDemande {
  std::string fichier;                    // host path of a state file, or ""
  std::vector<std::string> affectations;  // NAME=VALUE
};

// Reads the state file and checks every name and value, changing nothing;
// keeps the request for appliquerEtatDemande. "" when all is good, else
// what is wrong.
std::string preparerEtatDemande(const EtatDemande& demande);
// Sets the state asked for (nothing when none was asked for).
void appliquerEtatDemande();

}  // namespace app
