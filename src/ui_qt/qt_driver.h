#pragma once
// The event loop of the program on Qt: the forms' windows, modal showing, the
// standard message box, and a timer that runs the model's timers and pollers
// while Qt's own loop runs.
//
// main creates the QApplication, then the runtime with this driver:
//   QApplication app(argc, argv);
//   ui_qt::installQtRuntime();
//   ... show the first form ...
//   return ui_qt::runEventLoop();
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime.h"

class QEventLoop;
class QTimer;
class QWidget;

namespace ui_qt {

class FormWindow;

class QtDriver final : public platform::EventDriver {
 public:
  // Needs the QApplication to exist. `servicePeriodMs`: the longest the
  // model's pollers wait between two passes.
  explicit QtDriver(int servicePeriodMs = 5);
  ~QtDriver() override;
  QtDriver(const QtDriver&) = delete;
  QtDriver& operator=(const QtDriver&) = delete;

  void processPending() override;
  void idleUntil(std::int64_t steadyMs) override;
  void runModal(platform::Form& form) override;
  void formShown(platform::Form& form) override;
  void formHidden(platform::Form& form) override;
  int messageBox(const std::string& text, int style, const std::string& title) override;
  platform::TextExtent measureText(const platform::Font& font, const std::string& line) const override;
  void quit(int code) override;

  // The window of a shown form, or null.
  FormWindow* windowOf(const platform::Form& form) const;
  // Brings every window up to date with its form: windows of forms no longer
  // shown go, the others follow their form's place, caption and pointer and
  // repaint when the form's revision moved.
  void syncWindows();
  // One pass of the model's sources (pollers, timers), then syncWindows.
  void service();

  bool quitCalled() const { return quitCalled_; }
  int exitCode() const { return exitCode_; }

  // What happens to an error escaping a handler run from Qt's loop. By
  // default the program shows it the way the Windows runtime does and ends
  // (quit with code 1).
  using ErrorHandler = std::function<void(std::exception_ptr)>;
  void setErrorHandler(ErrorHandler h) { onError_ = std::move(h); }
  void reportError(std::exception_ptr e);

  // Kept by the windows while they run the model's handlers, so that no
  // window is deleted under its own feet.
  struct InputScope {
    explicit InputScope(QtDriver& d) : d_(d) { ++d_.inputDepth_; }
    ~InputScope() { --d_.inputDepth_; }
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;
    QtDriver& d_;
  };

 private:
  void scheduleService();
  void buryWindows();
  // The window of the topmost form on screen but `except` (none: of the
  // topmost): the parent of a message box, the owner of a form shown modally.
  FormWindow* topWindow(const platform::Form* except = nullptr) const;
  // Windows whose owner went are given their owner's owner still on screen.
  void reownOrphans();

  std::map<const platform::Form*, FormWindow*> windows_;
  std::vector<FormWindow*> graveyard_;  // hidden, deleted when no handler runs
  struct Modal {
    const platform::Form* form;
    QEventLoop* loop;
  };
  std::vector<Modal> modals_;
  std::unique_ptr<QTimer> serviceTimer_;
  int servicePeriodMs_;
  int inputDepth_ = 0;
  int loopDepth_ = 0;           // nested loops run by this driver (modal forms, message boxes)
  std::vector<int> servicing_;  // loop depth of each pass of service() under way
  bool quitCalled_ = false;
  int exitCode_ = 0;
  ErrorHandler onError_;
};

// What the operator reads of an error escaping a handler: the runtime's
// number, if any, and the cause in French.
std::string runtimeErrorText(std::exception_ptr e);

// Installs as rt() a runtime on the system clock with a QtDriver, the
// screen's size taken from the primary screen. Needs the QApplication.
void installQtRuntime();
// Runs the application's loop until quit; returns the exit code. Returns at
// once when quit was already called (during start-up).
int runEventLoop();
// The driver of the installed runtime, or null when it is not a QtDriver.
QtDriver* qtDriver();

}  // namespace ui_qt
