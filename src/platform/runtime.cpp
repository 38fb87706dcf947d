/*
 * Keeps the program's single loop turning: a pass handles the driver's pending input, then runs
 * the pollers, then fires the timers that are due. Waits repeat such passes and let the driver
 * idle in between, never beyond the next timer. The lists of timers, pollers, shown forms and
 * boxes are plain vectors that handlers may change during a pass, so the loops over pollers and
 * timers are written to bear it.
 */
#include "platform/runtime.h"

#include <algorithm>
#include <stdexcept>

#include "platform/control.h"

namespace platform {

namespace {
std::unique_ptr<Runtime>& slot() {
  static std::unique_ptr<Runtime> r;
  return r;
}
}  // namespace

Runtime& rt() {
  if (!slot()) throw std::logic_error("no runtime installed");
  return *slot();
}
void installRuntime(std::unique_ptr<Runtime> r) {
  // The old runtime is destroyed while the slot is empty, so hasRuntime() is false during its
  // teardown and the new one is not yet reachable.
  slot().reset();
  slot() = std::move(r);
}
bool hasRuntime() { return static_cast<bool>(slot()); }

Runtime::Runtime(std::unique_ptr<Clock> clock, std::unique_ptr<EventDriver> driver)
    : clock_(std::move(clock)), driver_(std::move(driver)) {}
Runtime::~Runtime() = default;

void Runtime::doEvents() {
  driver_->processPending();
  serviceSources();
}

void Runtime::serviceSources() {
  // Indexed rather than iterated: a poller may call addPoller, which can reallocate the vector,
  // and the one added runs in this same pass.
  for (std::size_t i = 0; i < pollers_.size(); ++i) {
    auto poll = pollers_[i].second;  // a poller may remove itself
    poll();
  }
  fireDueTimers();
}

void Runtime::runUntil(std::int64_t steadyMs) {
  doEvents();
  while (clock_->steadyMs() < steadyMs) {
    std::int64_t bound = steadyMs;
    const std::int64_t due = nextTimerDue();
    // With the end at 1000 and a timer due at 400, the driver idles to 400, the pass fires the
    // timer, and the loop goes on towards 1000.
    if (due >= 0 && due < bound) bound = due;
    driver_->idleUntil(bound);
    doEvents();
    if (quit_) return;
  }
}

void Runtime::waitSeconds(double seconds) {
  const auto ms = static_cast<std::int64_t>(seconds * 1000.0 + 0.5);
  runUntil(clock_->steadyMs() + std::max<std::int64_t>(0, ms));
}

void Runtime::addTimer(Timer* t) {
  if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) timers_.push_back(t);
}
void Runtime::removeTimer(Timer* t) { timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end()); }

void Runtime::fireDueTimers() {
  const std::int64_t now = clock_->steadyMs();
  const std::vector<Timer*> due = timers_;  // a handler may add or remove timers
  // Each pointer is looked up again in the live list, since an earlier handler may have removed
  // that timer and left the copy stale.
  for (Timer* t : due)
    if (std::find(timers_.begin(), timers_.end(), t) != timers_.end()) t->fireIfDue(now);
}

std::int64_t Runtime::nextTimerDue() const {
  std::int64_t best = -1;
  for (const Timer* t : timers_) {
    // Timers of an unloaded form are passed over, so they do not shorten the idle time.
    if (!t->armed() || (t->form() && !t->form()->loaded())) continue;
    if (best < 0 || t->dueMs() < best) best = t->dueMs();
  }
  return best;
}

int Runtime::addPoller(std::function<void()> poll) {
  pollers_.emplace_back(nextPoller_, std::move(poll));
  return nextPoller_++;
}
void Runtime::removePoller(int id) {
  pollers_.erase(std::remove_if(pollers_.begin(), pollers_.end(), [id](auto& p) { return p.first == id; }),
                 pollers_.end());
}

Form* Runtime::topModal() const {
  for (auto it = shown_.rbegin(); it != shown_.rend(); ++it)
    if ((*it)->isModal()) return *it;
  return nullptr;
}

bool Runtime::acceptsInput(const Form& f) const {
  Form* top = topModal();
  if (!top) return f.isShown();
  // Only the topmost modal form, and forms shown above it, take input.
  bool above = false;
  for (Form* s : shown_) {
    if (s == top) above = true;
    // With A, modal M and B shown in that order, A is refused while M and B are accepted; a form
    // not shown is refused.
    if (s == &f) return above;
  }
  return false;
}

void Runtime::noteShown(Form& f) {
  // Taken out first, so a form shown again moves to the top and is listed once.
  shown_.erase(std::remove(shown_.begin(), shown_.end(), &f), shown_.end());
  shown_.push_back(&f);
}
void Runtime::noteHidden(Form& f) { shown_.erase(std::remove(shown_.begin(), shown_.end(), &f), shown_.end()); }
void Runtime::noteDestroyed(Form& f) {
  noteHidden(f);
  // Its timers go too, as nextTimerDue() would otherwise ask a destroyed form whether it is
  // loaded.
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [&f](Timer* t) { return t->form() == &f; }),
                timers_.end());
}

TextExtent EventDriver::measureText(const Font& font, const std::string& line) const {
  // About half an em a character, and a line a little over the em.
  std::size_t characters = 0;
  // UTF-8 continuation bytes are not counted: "été" is 5 bytes but 3 characters, so at size 10 it
  // measures 300 by 250 twips.
  for (unsigned char c : line) characters += (c & 0xC0) != 0x80;
  const double em = font.size * 20;  // twips
  return {static_cast<double>(characters) * em * 0.5, em * 1.25};
}

BoxLayout Runtime::layoutBox(const std::string& text, int style, const std::string& title) const {
  return layoutMessageBox(text, style, title, screen_.widthTwips, screen_.heightTwips,
                          [this](const Font& f, const std::string& line) { return driver_->measureText(f, line); });
}

int Runtime::msgBox(const std::string& text, int style, const std::string& title) {
  boxes_.push_back({text, style, title, layoutBox(text, style, title)});
  // Takes the box off the list on return and on an exception alike; nested boxes end in reverse
  // order, so the last entry is this call's own.
  struct Retrait {
    std::vector<MessageBoxShown>& boxes;
    ~Retrait() { boxes.pop_back(); }
  } retrait{boxes_};
  return driver_->messageBox(text, style, title);
}

void Runtime::requestQuit(int code) {
  quit_ = true;
  driver_->quit(code);
}

}  // namespace platform
