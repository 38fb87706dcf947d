/*
 * Opens the printer, lets the caller draw on it and ends the document; having no printer and a
 * failed endDoc share one failure path, a journal line and then a message box.
 */
#include "startup/impression.h"

#include "platform/runtime.h"
#include "startup/routines.h"

namespace startup {

bool Imprimer(const std::string& document, const std::function<void(platform::Printer&)>& dessiner) {
  std::string cause, journal;
  if (auto imprimante = platform::openPrinter()) {
    dessiner(*imprimante);
    if (imprimante->endDoc()) return true;
    cause = imprimante->error();
    journal = imprimante->errorForJournal();
  } else {
    cause = journal = "Aucune imprimante n'est installée.";
  }
  EcrireJournal("Impression impossible (" + document + ") : " + journal, 1);
  platform::MsgBox("Impression impossible.\r\n" + cause, platform::kOkOnly, "");
  return false;
}

}  // namespace startup
