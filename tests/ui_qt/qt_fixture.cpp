#include "qt_fixture.h"

#include <QTimer>
#include <QEventLoop>
#include <memory>

#include "platform/clock.h"

namespace uiqt_test {

QApplication& application() {
  static int argc = 1;
  static char name[] = "test_ui_qt";
  static char* argv[] = {name, nullptr};
  // never destroyed: windows and timers of the last test's runtime may outlive main
  static auto* app = new QApplication(argc, argv);
  return *app;
}

QtTest::QtTest() {
  application();
  ui_qt::installQtRuntime();
  driver().setErrorHandler([this](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      errors.push_back(x.what());
    }
  });
}

QtTest::~QtTest() {
  if (ui_qt::qtDriver()->quitCalled()) {
    // A quit outside the application's loop leaves every later loop ending at
    // once; running the application's loop once clears that.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QApplication::exec();
  }
  platform::installRuntime(nullptr);
}

void QtTest::pump(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

platform::Color pixel(const QImage& img, int x, int y) {
  const QRgb c = img.pixel(x, y);
  return platform::rgb(qRed(c), qGreen(c), qBlue(c));
}

}  // namespace uiqt_test

// Under LeakSanitizer: fontconfig keeps a few blocks of its cache to the end
// of the process on purpose; the leaks of our own code are still reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
