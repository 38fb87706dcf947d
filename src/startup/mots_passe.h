#pragma once
// The password file CheminAppli\RepDonnees\mp$.dat: three lines, one slot each.
#include <string>

namespace startup {

std::string FichierMotsPasse();
// Fills the three slots from the password file (left empty when it is absent).
void LireMotsPasse();
// Rewrites the password file from the slots, readable by its owner alone.
void EcrireMotsPasse();

}  // namespace startup
