/*
 * Hands a link's received bytes to a handler when the runtime polls, until stop or the destructor
 * removes the poller. The handler also runs with an empty text, as when the link is closed.
 */
#include "platform/receive.h"

#include <algorithm>
#include <string>

#include "platform/control.h"
#include "platform/runtime.h"

namespace platform {

ReceiveNotifier::ReceiveNotifier(ByteLink& link, Handler handler) : link_(link), handler_(std::move(handler)) {
  poller_ = rt().addPoller([this] { pass(); });
}

ReceiveNotifier::~ReceiveNotifier() { stop(); }

void ReceiveNotifier::stop() {
  if (poller_ && hasRuntime()) rt().removePoller(poller_);
  poller_ = 0;
  if (wake_) wake_->setTimerEnabled(false);
}

void ReceiveNotifier::pass() {
  if (inside_ || !poller_) return;
  inside_ = true;
  // Clears inside_ even when the handler throws; until then a nested pass is turned away.
  struct Leave {
    bool& b;
    ~Leave() { b = false; }
  } leave{inside_};
  const std::string bytes = link_.isOpen() ? link_.takeReceived() : std::string();
  if (handler_) handler_(bytes);
}

void ReceiveNotifier::wakeAt(std::int64_t steadyMs) {
  if (steadyMs < 0 || !poller_) {
    if (wake_) wake_->setTimerEnabled(false);
    return;
  }
  if (!wake_) {
    wake_ = std::make_unique<Timer>("ReveilReception");
    wake_->onTimer = [this] { wake_->setTimerEnabled(false); };
  }
  // A time already past gives 1 ms, and a wait beyond 65535 ms is cut to that.
  const std::int64_t delay = std::clamp<std::int64_t>(steadyMs - rt().clock().steadyMs(), 1, 65535);
  wake_->setTimerEnabled(false);
  wake_->setInterval(static_cast<int>(delay));
  wake_->setTimerEnabled(true);
}

}  // namespace platform
