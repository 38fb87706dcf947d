/*
 * Runs screens without a display by giving each modal form to a script found by the form's name
 * and each message box the next queued answer. Waiting moves the virtual clock instead of
 * sleeping. Forms and boxes are recorded as they come up, and one without a script or answer goes
 * to a handler, or throws when none is set. Scripts and answers must therefore be in place before
 * the screen code that needs them runs.
 */
#include "platform/headless.h"

#include <stdexcept>

#include "platform/control.h"

namespace platform {

HeadlessDriver::HeadlessDriver(VirtualClock& clock) : clock_(clock) {}

void HeadlessDriver::expectModal(const std::string& formName, Script s) { once_.emplace_back(formName, std::move(s)); }
void HeadlessDriver::onModal(const std::string& formName, Script s) { standing_[formName] = std::move(s); }
void HeadlessDriver::answerMsgBox(int answer) { answers_.push_back(answer); }

std::vector<std::string> HeadlessDriver::leftovers() const {
  std::vector<std::string> out;
  for (auto& [name, s] : once_) out.push_back("modal " + name);
  for (int a : answers_) out.push_back("message box answer " + std::to_string(a));
  return out;
}

void HeadlessDriver::unexpected(const std::string& what) {
  if (onUnexpected)
    onUnexpected(what);
  else
    throw std::logic_error(what);
}

void HeadlessDriver::idleUntil(std::int64_t steadyMs) {
  const std::int64_t now = clock_.steadyMs();
  // Time moves by at least 1 ms even when the target has passed, so a loop waiting on the clock
  // still gets ahead: at 500, a target of 800 adds 300 and a target of 500 adds 1.
  clock_.advanceMs(steadyMs > now ? steadyMs - now : 1);
}

void HeadlessDriver::runModal(Form& form) {
  modals_.push_back(form.name());
  Script script;
  for (auto it = once_.begin(); it != once_.end(); ++it)
    if (it->first == form.name()) {
      script = std::move(it->second);
      // Removed before the script runs, so a script that opens the same form again gets the next
      // entry.
      once_.erase(it);
      break;
    }
  if (!script) {
    auto it = standing_.find(form.name());
    if (it != standing_.end()) script = it->second;
  }
  if (!script) script = anyModal_;
  if (!script) {
    // Hidden before reporting, because a handler may return and the form must not stay open.
    form.hide();
    unexpected("unexpected modal form " + form.name());
    return;
  }
  script(form);
  if (form.isShown()) {
    form.hide();
    unexpected("modal form " + form.name() + " still open after its script");
  }
}

int HeadlessDriver::messageBox(const std::string& text, int style, const std::string& title) {
  MessageBoxSeen seen{text, style, title, kAnswerOk};
  if (answers_.empty()) {
    boxes_.push_back(seen);
    unexpected("unexpected message box: " + text);
    return kAnswerOk;
  }
  seen.answer = answers_.front();
  answers_.pop_front();
  boxes_.push_back(seen);
  return seen.answer;
}

void HeadlessDriver::quit(int code) {
  quit_ = true;
  quitCode_ = code;
}

HeadlessRuntime installHeadlessRuntime(LocalDateTime start) {
  auto clock = std::make_unique<VirtualClock>(start);
  auto driver = std::make_unique<HeadlessDriver>(*clock);
  // The plain pointers are taken before the moves below, which leave both unique_ptrs empty.
  HeadlessRuntime h{clock.get(), driver.get()};
  installRuntime(std::make_unique<Runtime>(std::move(clock), std::move(driver)));
  return h;
}

}  // namespace platform
