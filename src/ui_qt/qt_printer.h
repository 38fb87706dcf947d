#pragma once
// The program's printer on Qt Print Support: the system's default printer
// (CUPS), a printer named in the settings, or a PDF file to print to instead.
#include <memory>
#include <string>

#include "platform/printer.h"

namespace ui_qt {

struct ReglagesImpression {
  std::string imprimante;  // a printer's name; "" = the default printer
  std::string fichierPdf;  // host path of a PDF file to print to; "" = a printer
};

// A new document on the printer of the settings. Needs the QApplication.
std::unique_ptr<platform::Printer> newQtPrinter(const ReglagesImpression& reglages);
// Installs it as the program's printer (platform::openPrinter).
void installQtPrinter(const ReglagesImpression& reglages);

}  // namespace ui_qt
