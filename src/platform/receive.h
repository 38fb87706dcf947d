#pragma once
// The receive event of a link, without Qt: on every pass of the runtime's
// loop the notifier takes what the link received and hands it to its
// handler, byte by byte work being the handler's. The handler is also called
// when nothing came, so that a parser on the clock can end its time windows;
// wakeAt() makes the loop pass at a given time even when nothing else is due.
// A handler that lets the loop run (a yield) is not called again inside
// itself: what arrives meanwhile waits for the next pass.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/link.h"

namespace platform {

class Timer;

class ReceiveNotifier {
 public:
  using Handler = std::function<void(std::string_view received)>;
  ReceiveNotifier(ByteLink& link, Handler handler);
  ~ReceiveNotifier();
  ReceiveNotifier(const ReceiveNotifier&) = delete;
  ReceiveNotifier& operator=(const ReceiveNotifier&) = delete;

  // The loop passes at steadyMs at the latest (-1: no such time).
  void wakeAt(std::int64_t steadyMs);
  // One pass now (what the loop does).
  void pass();
  // No more passes; the notifier may then be destroyed at leisure (also from
  // inside its own handler, where destroying it is not allowed).
  void stop();

 private:
  ByteLink& link_;
  Handler handler_;
  int poller_ = 0;
  bool inside_ = false;
  std::unique_ptr<Timer> wake_;
};

}  // namespace platform
