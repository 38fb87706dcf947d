#pragma once
// Printing through the program's printer, with the failure every screen
// reports the same way: the standard message box "Impression impossible."
// with the cause in French, and a journal line in the print system's words.
#include <functional>
#include <string>

#include "platform/printer.h"

namespace startup {

// Draws the document with `dessiner` and sends it; true when it was printed.
// `document` names it in the journal line of a failure.
bool Imprimer(const std::string& document, const std::function<void(platform::Printer&)>& dessiner);

}  // namespace startup
