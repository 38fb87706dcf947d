/*
 * Shares one state for the machine tests and names it to visitors in two layers, so the
 * configuration inputs can be visited alone or together with the run flags.
 */
#include "state/diagnostics.h"

#include "state/nommer.h"

namespace state {

Diagnostics& diagnostics() {
  static Diagnostics d;
  return d;
}

void LecteurTables::visiter(platform::Variables& v) {
  NOMMER(Present);
  NOMMER(Liaison);
  NOMMER(Numero);
  NOMMER(STX);
  NOMMER(ETX);
  NOMMER(CRLF);
}

void Diagnostics::visiter(platform::Variables& v) {
  NOMMER(ActivationTestDouble);
  NOMMER(CmdLecture);
  NOMMER(LongCodeLecture);
  NOMMER(FinTestLecture);
  NOMMER(AnnulTestLecture);
  NOMMER(FinCapteurs);
  // Configuration fields are named only through this call; naming one above as well would present
  // it twice in a full visit.
  visiterConfiguration(v);
}

void Diagnostics::visiterConfiguration(platform::Variables& v) {
  NOMMER(OptionRFID);
  NOMMER(TypeLecteurMarg);
  NOMMER(LecteurMarg512);
  NOMMER(MasqueOMR);
  NOMMER(ModeOMRMarg);
  NOMMER(ChoixLecteur);
  NOMMER(ChoixLecteurMarg);
  // Passed as a whole structure, whose own visiter names the framing fields.
  NOMMER(ParamLecteurTables);
  NOMMER(PortComStation);
}

}  // namespace state
