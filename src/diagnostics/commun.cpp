/*
 * Gives the machine tests a log line tied to the trace level and a pause.
 */
#include "diagnostics/commun.h"

#include "startup/routines.h"
#include "state/systeme.h"

namespace diagnostics {

void Trace(const std::string& texte) {
  if (state::sys().NiveauTrace == 16) startup::EcrireJournal(texte, 0);
}

void Pause(double secondes) { startup::Attente(secondes); }

}  // namespace diagnostics
