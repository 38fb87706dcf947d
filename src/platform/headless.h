#pragma once
// The event loop without a display: virtual time, scripted operators for the
// modal screens and answers for the standard message box. Tests and
// benchmarks run the screens on it.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/runtime.h"

namespace platform {

class HeadlessDriver final : public EventDriver {
 public:
  using Script = std::function<void(Form&)>;
  struct MessageBoxSeen {
    std::string text;
    int style = 0;
    std::string title;
    int answer = 0;
  };

  explicit HeadlessDriver(VirtualClock& clock);

  // What the operator does when the named form is shown modally: one-shot
  // scripts are used first, in the order given; a standing script after them.
  void expectModal(const std::string& formName, Script s);
  void onModal(const std::string& formName, Script s);
  // What the operator does on a modal form that no script names.
  void onAnyModal(Script s) { anyModal_ = std::move(s); }
  // Answers of the standard message box, in order.
  void answerMsgBox(int answer);
  const std::vector<MessageBoxSeen>& messageBoxes() const { return boxes_; }
  const std::vector<std::string>& modalsShown() const { return modals_; }
  bool quitCalled() const { return quit_; }
  int quitCode() const { return quitCode_; }
  // Called on a modal form or a message box that nothing expected, or a modal
  // form still open after its script; by default it throws.
  std::function<void(const std::string&)> onUnexpected;
  // Scripts and answers left unused.
  std::vector<std::string> leftovers() const;

  void processPending() override {}
  void idleUntil(std::int64_t steadyMs) override;
  void runModal(Form& form) override;
  void formShown(Form&) override {}
  void formHidden(Form&) override {}
  int messageBox(const std::string& text, int style, const std::string& title) override;
  void quit(int code) override;

 private:
  void unexpected(const std::string& what);
  VirtualClock& clock_;
  std::deque<std::pair<std::string, Script>> once_;
  std::map<std::string, Script> standing_;
  Script anyModal_;
  std::deque<int> answers_;
  std::vector<MessageBoxSeen> boxes_;
  std::vector<std::string> modals_;
  bool quit_ = false;
  int quitCode_ = 0;
};

// A runtime on a virtual clock with a headless driver, installed as rt().
struct HeadlessRuntime {
  VirtualClock* clock;
  HeadlessDriver* driver;
};
HeadlessRuntime installHeadlessRuntime(LocalDateTime start = {2026, 2, 3, 9, 0, 0, 0});

}  // namespace platform
