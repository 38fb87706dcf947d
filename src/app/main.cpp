// The operator program: settings, drive map, start-up, and the event loop.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/ecrans.h"
#include "app/etat_demande.h"
#include "app/options.h"
#include "app/plateforme.h"
#include "app/signal_instantane.h"
#include "platform/runtime.h"
#include "startup/demarrage.h"
#include "startup/parametres.h"
#include "ui_qt/qt_driver.h"
#include "ui_qt/qt_printer.h"

int main(int argc, char** argv) {
  std::vector<char*> argumentsQt = app::argumentsQt(argc, argv);
  int argcQt = static_cast<int>(argumentsQt.size()) - 1;
  QApplication qapp(argcQt, argumentsQt.data());
  // The toolkit has set the C library's locale from the environment: on a
  // French desktop its numbers would take a decimal comma. Numbers in files,
  // settings and frames keep a point, whatever a call of the C library
  // reads or writes them.
  std::setlocale(LC_NUMERIC, "C");
  std::vector<std::string> args;
  for (const QString& a : QCoreApplication::arguments().mid(1)) args.push_back(a.toStdString());
  const app::Options options = app::parseOptions(args);
  if (options.help || !options.error.empty()) {
    if (!options.error.empty()) std::fprintf(stderr, "%s\n", options.error.c_str());
    std::fputs(app::usage().c_str(), options.help ? stdout : stderr);
    return options.help ? 0 : 2;
  }

  const startup::Parametres parametres = app::settingsFor(options);
  startup::AppliquerParametres(parametres);
  app::installerLecturesDemarrage();
  // The state asked for is checked before anything is shown.
  if (const std::string e = app::preparerEtatDemande({options.stateFile, options.states}); !e.empty()) {
    std::fprintf(stderr, "%s\n", e.c_str());
    return 2;
  }
  ui_qt::ReglagesImpression impression{parametres.valeur("Impression", "Imprimante"),
                                       parametres.valeur("Impression", "Fichier")};
  if (!impression.fichierPdf.empty() && std::filesystem::path(impression.fichierPdf).is_relative())
    impression.fichierPdf = (std::filesystem::path(parametres.dossierBase()) / impression.fichierPdf).string();
  ui_qt::installQtPrinter(impression);
  platform::installRuntime(std::make_unique<platform::Runtime>(std::make_unique<platform::SystemClock>(),
                                                               std::make_unique<ui_qt::QtDriver>()));
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect g = screen->geometry();
    platform::rt().screen() = {g.width() * 15.0, g.height() * 15.0};
  }
  app::installerInstantane(options.dumpFile);

  if (!options.screen.empty()) {
    if (!app::ouvrirEcran(options.screen)) {
      std::fprintf(stderr, "écran inconnu : %s\n", options.screen.c_str());
      return 2;
    }
  } else {
    startup::DemarrerProgramme(app::appliquerEtatDemande);
  }
  const int code = ui_qt::runEventLoop();
  app::instantaneFinal();
  platform::installRuntime(nullptr);
  return code;
}
