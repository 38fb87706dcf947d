// The operator program: settings, drive map, start-up, and the event loop.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <cstdio>
#include <memory>

#include "app/ecrans.h"
#include "app/options.h"
#include "platform/runtime.h"
#include "startup/demarrage.h"
#include "startup/parametres.h"
#include "ui_qt/qt_driver.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  std::vector<std::string> args;
  for (const QString& a : QCoreApplication::arguments().mid(1)) args.push_back(a.toStdString());
  const app::Options options = app::parseOptions(args);
  if (options.help || !options.error.empty()) {
    if (!options.error.empty()) std::fprintf(stderr, "%s\n", options.error.c_str());
    std::fputs(app::usage().c_str(), options.help ? stdout : stderr);
    return options.help ? 0 : 2;
  }

  startup::AppliquerParametres(app::settingsFor(options));
  platform::installRuntime(std::make_unique<platform::Runtime>(std::make_unique<platform::SystemClock>(),
                                                               std::make_unique<ui_qt::QtDriver>()));
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect g = screen->geometry();
    platform::rt().screen() = {g.width() * 15.0, g.height() * 15.0};
  }

  if (!options.screen.empty()) {
    if (!app::ouvrirEcran(options.screen)) {
      std::fprintf(stderr, "écran inconnu : %s\n", options.screen.c_str());
      return 2;
    }
  } else {
    startup::DemarrerProgramme();
  }
  const int code = ui_qt::runEventLoop();
  platform::installRuntime(nullptr);
  return code;
}
