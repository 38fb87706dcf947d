#pragma once
// One clock for the whole program: waits, timers, click guards and the time
// of day all read it, so tests can run on virtual time.
#include <cstdint>
#include <memory>

namespace platform {

struct LocalDateTime {
  int year = 2026, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds on a steady scale that never jumps back (not the time of day).
  virtual std::int64_t steadyMs() const = 0;
  virtual LocalDateTime now() const = 0;

  // Seconds since midnight, as the system's Timer function gives them.
  double secondsSinceMidnight() const;
  // Seconds on the steady scale: what waits and click guards compare, so a
  // wait or a guard that crosses midnight still ends after its own duration.
  double steadySeconds() const { return static_cast<double>(steadyMs()) / 1000.0; }
};

class SystemClock final : public Clock {
 public:
  std::int64_t steadyMs() const override;
  LocalDateTime now() const override;
};

// Time that moves only when told to: by a test, or by the headless event
// loop when everything waits.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(LocalDateTime start = {});
  std::int64_t steadyMs() const override { return steady_; }
  LocalDateTime now() const override;
  void advanceMs(std::int64_t ms);
  void advanceSeconds(double s) { advanceMs(static_cast<std::int64_t>(s * 1000.0 + 0.5)); }
  void setNow(LocalDateTime t);

 private:
  std::int64_t steady_ = 1'000'000;  // arbitrary non-zero origin
  std::int64_t wallMs_ = 0;          // ms since 1970-01-01 in local time
};

// Days-from-civil helpers shared by both clocks.
std::int64_t toEpochMs(const LocalDateTime& t);
LocalDateTime fromEpochMs(std::int64_t ms);

}  // namespace platform
