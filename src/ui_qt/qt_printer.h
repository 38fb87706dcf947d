#pragma once
// The program's printer on Qt Print Support: the system's default printer
// (CUPS), a printer named in the settings, or a PDF file to print to instead.
//
// It lives in a module of its own (qt_printer.cpp), loaded from beside the
// program with the first printer made (qt_printer_module.cpp), so that a run
// that prints nothing never maps Print Support. The module links nothing of
// the program: what it needs of it comes through ServicesImpression, handed
// over with each printer it makes.
#include <QFont>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/control.h"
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

// What the module takes from the program.
struct ServicesImpression {
  std::size_t taille;  // sizeof(ServicesImpression) where the program was built
  QFont (*police)(const platform::Font&);
  platform::Color (*couleur)(platform::Color);  // a system colour resolved
  // The file replaced whole by `octets`; raises as the file layer does.
  void (*ecrireFichier)(const std::filesystem::path& hote, std::string_view octets);
  // The cause, in French, of a failure caught.
  std::string (*cause)(std::exception_ptr);
};

}  // namespace ui_qt

// The module's entry: a new printer, or null when the program's services
// are not those the module was built with.
extern "C" platform::Printer* ihm_module_impression(const ui_qt::ServicesImpression* services,
                                                    const ui_qt::ReglagesImpression& reglages);
