#pragma once
// Waits of the machine sequences on the program's clock.
#include <functional>

namespace pockets {

// Lets the event loop run (received frames, timers, clicks) until `fait`
// holds or `secondes` have passed; passes the loop at least once. True when
// `fait` held.
bool AttendreQue(double secondes, const std::function<bool()>& fait);

}  // namespace pockets
