#pragma once
// The password file CheminAppli\RepDonnees\mp$.dat: three lines, one slot each.
#include <string>

namespace startup {

std::string FichierMotsPasse();
// Fills the three slots from the password file (left empty when it is absent).
void LireMotsPasse();
// Puts a new word in slot 0, 1 or 2: the password file is rewritten with it
// (readable by its owner alone), and the slot takes it only once the file
// holds it. "" when done; otherwise why the file could not be written, for
// the operator, the slot and the file keep the old word, and the journal has
// a line for the failure (never a password).
std::string ChangerMotPasse(int emplacement, const std::string& mot);

}  // namespace startup
