/*
 * Converts between calendar fields and milliseconds since 1970-01-01, and implements the real and
 * the virtual clock. The conversions know no time zone: they take the fields as they stand.
 * VirtualClock keeps its time of day as such a count, so advancing is an addition and now()
 * converts back, while its steady count is held apart.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace platform {

namespace {
// Years are counted from March, so that the leap day comes last, and grouped in eras of 400 years,
// or 146097 days. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 584388 +
// 135080 - 719468 gives day 0.
std::int64_t daysFromCivil(int y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}
}  // namespace

std::int64_t toEpochMs(const LocalDateTime& t) {
  const std::int64_t days = daysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day));
  return ((days * 24 + t.hour) * 60 + t.minute) * 60'000 + t.second * 1000 + t.millisecond;
}

LocalDateTime fromEpochMs(std::int64_t ms) {
  // Rounds down before 1970 as well, so rest stays within one day: -1 ms gives day -1 and rest
  // 86399999, which is 23:59:59.999.
  std::int64_t days = ms >= 0 ? ms / 86'400'000 : -((-ms + 86'399'999) / 86'400'000);
  std::int64_t rest = ms - days * 86'400'000;
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(days - era * 146097);
  // Takes out the leap days before dividing. On the era's last day, 146096, this gives 399, where
  // a plain division by 365 would give 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  // mp counts months from March as 0, so 10 and 11 are January and February, which belong to the
  // next calendar year.
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  LocalDateTime t;
  t.year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
  t.month = static_cast<int>(m);
  t.day = static_cast<int>(d);
  t.hour = static_cast<int>(rest / 3'600'000);
  rest %= 3'600'000;
  t.minute = static_cast<int>(rest / 60'000);
  rest %= 60'000;
  t.second = static_cast<int>(rest / 1000);
  t.millisecond = static_cast<int>(rest % 1000);
  return t;
}

double Clock::secondsSinceMidnight() const {
  const LocalDateTime t = now();
  return t.hour * 3600.0 + t.minute * 60.0 + t.second + t.millisecond / 1000.0;
}

std::int64_t SystemClock::steadyMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

LocalDateTime SystemClock::now() const {
  using namespace std::chrono;
  const auto tp = system_clock::now();
  const std::time_t tt = system_clock::to_time_t(tp);
  std::tm tm{};
  localtime_r(&tt, &tm);
  LocalDateTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  // Taken from the same reading as the seconds, so the two belong to one instant.
  t.millisecond = static_cast<int>(duration_cast<milliseconds>(tp.time_since_epoch()).count() % 1000);
  return t;
}

VirtualClock::VirtualClock(LocalDateTime start) : wallMs_(toEpochMs(start)) {}

LocalDateTime VirtualClock::now() const { return fromEpochMs(wallMs_); }

void VirtualClock::advanceMs(std::int64_t ms) {
  // Ignoring negative steps keeps the steady scale from running back.
  if (ms <= 0) return;
  steady_ += ms;
  wallMs_ += ms;
}

// Moves the time of day only; durations measured with steadyMs() are unaffected.
void VirtualClock::setNow(LocalDateTime t) { wallMs_ = toEpochMs(t); }

}  // namespace platform
