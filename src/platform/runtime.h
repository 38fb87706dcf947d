#pragma once
// The one event loop of the program and what hangs on it: the clock, the
// timers, the forms on screen, modal showing and the standard message box.
// The Qt front end drives it for real; tests drive it headless on virtual time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/message_box.h"

namespace platform {

class Form;
class Timer;

// Buttons and icons of the standard message box, and its answers.
enum MsgBoxStyle : int {
  kOkOnly = 0,
  kOkCancel = 1,
  kYesNoCancel = 3,
  kYesNo = 4,
  kCritical = 16,
  kQuestion = 32,
  kExclamation = 48,
  kInformation = 64,
  kDefaultButton2 = 256,
};
enum MsgBoxAnswer : int { kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

// What stands behind the loop: the Qt front end, or the headless driver.
class EventDriver {
 public:
  virtual ~EventDriver() = default;
  // Handles what is pending (input, repaints) once; does not wait.
  virtual void processPending() = 0;
  // Lets time pass until steadyMs at most, or until something happens.
  virtual void idleUntil(std::int64_t steadyMs) = 0;
  // Runs a nested loop while `form` is shown modally.
  virtual void runModal(Form& form) = 0;
  virtual void formShown(Form& form) = 0;
  virtual void formHidden(Form& form) = 0;
  virtual int messageBox(const std::string& text, int style, const std::string& title) = 0;
  // The size of a line of text as the front end draws it; without a display,
  // an estimate from the font's size.
  virtual TextExtent measureText(const Font& font, const std::string& line) const;
  // Ends the program's event loop (the start screen's Quit).
  virtual void quit(int code) = 0;
};

struct ScreenSize {
  double widthTwips = 1280 * 15.0;
  double heightTwips = 1024 * 15.0;
};

class Runtime {
 public:
  Runtime(std::unique_ptr<Clock> clock, std::unique_ptr<EventDriver> driver);
  ~Runtime();

  Clock& clock() { return *clock_; }
  EventDriver& driver() { return *driver_; }
  ScreenSize& screen() { return screen_; }

  // DoEvents: fires the timers that are due, polls the sources of events
  // (ports, readers) and lets the driver handle pending input.
  void doEvents();
  // The part of a pass that is ours: pollers, then the timers that are due.
  // The front end's own loop calls it on a short timer.
  void serviceSources();
  // Lets the loop run until the steady clock reaches `steadyMs`; yields at
  // least once.
  void runUntil(std::int64_t steadyMs);
  void waitSeconds(double seconds);

  // Timers register themselves while enabled with a non-zero interval.
  void addTimer(Timer* t);
  void removeTimer(Timer* t);
  void fireDueTimers();
  // Steady time of the next timer due, or -1.
  std::int64_t nextTimerDue() const;

  // Something polled on every pass of the loop (a serial port's receive
  // handler, a simulated peer). Returns an id for removal.
  int addPoller(std::function<void()> poll);
  void removePoller(int id);

  // Forms on screen, bottom first; the modal ones stack on top.
  const std::vector<Form*>& shownForms() const { return shown_; }
  Form* topModal() const;
  // Input to a form under a modal one is refused.
  bool acceptsInput(const Form& f) const;
  void noteShown(Form& f);
  void noteHidden(Form& f);
  void noteDestroyed(Form& f);

  int msgBox(const std::string& text, int style = kOkOnly, const std::string& title = "");
  // The standard message boxes on screen now, bottom first, each with where
  // its parts stand.
  struct MessageBoxShown {
    std::string text;
    int style = 0;
    std::string title;
    BoxLayout layout;
  };
  // Where a box's parts stand, on this screen and as the front end draws them.
  BoxLayout layoutBox(const std::string& text, int style, const std::string& title) const;
  const std::vector<MessageBoxShown>& messageBoxesShown() const { return boxes_; }

  // Set by the front end's quit; read by main.
  bool quitRequested() const { return quit_; }
  void requestQuit(int code);

 private:
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<EventDriver> driver_;
  ScreenSize screen_;
  std::vector<Timer*> timers_;
  std::vector<std::pair<int, std::function<void()>>> pollers_;
  int nextPoller_ = 1;
  std::vector<Form*> shown_;
  std::vector<MessageBoxShown> boxes_;
  bool quit_ = false;
};

// The program's runtime. Tests install their own.
Runtime& rt();
void installRuntime(std::unique_ptr<Runtime> r);
bool hasRuntime();

// The system's helpers of the same name.
inline void DoEvents() { rt().doEvents(); }
inline int MsgBox(const std::string& text, int style = kOkOnly, const std::string& title = "") {
  return rt().msgBox(text, style, title);
}

}  // namespace platform
