/*
 * Waits for a condition by running the program's loop, idling no longer than the next timer or the
 * time limit.
 */
#include "pockets/attente.h"

#include <cstdint>

#include "platform/runtime.h"

namespace pockets {

bool AttendreQue(double secondes, const std::function<bool()>& fait) {
  auto& r = platform::rt();
  const std::int64_t fin = r.clock().steadyMs() + static_cast<std::int64_t>(secondes * 1000.0 + 0.5);
  r.doEvents();
  while (!fait()) {
    // Reached after testing the condition, so success on the last pass counts.
    if (r.clock().steadyMs() >= fin || r.quitRequested()) return false;
    std::int64_t borne = fin;
    const std::int64_t due = r.nextTimerDue();
    if (due >= 0 && due < borne) borne = due;
    r.driver().idleUntil(borne);
    r.doEvents();
  }
  return true;
}

}  // namespace pockets
