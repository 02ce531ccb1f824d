/*
 * Reads the system clocks and derives calendar days from epoch time. The day methods go through
 * the virtual epochMs and utcOffsetMinutes, so a subclass that overrides these also moves the
 * days.
 */
#include "platform/Clock.h"

#include <chrono>
#include <ctime>

namespace vomp::platform {

namespace {
int dayOf(std::int64_t epochMs) {
  const std::time_t t = static_cast<std::time_t>(epochMs / 1000);
  std::tm tm{};
  gmtime_r(&t, &tm);
  return tm.tm_mday;
}
}  // namespace

int Clock::utcOffsetMinutes() const {
  const std::time_t t = static_cast<std::time_t>(epochMs() / 1000);
  std::tm local{};
  localtime_r(&t, &local);
  return static_cast<int>(local.tm_gmtoff / 60);
}

int Clock::localDayOfMonth() const {
  // Shifts the time, then reads it as UTC: 23:30 UTC at +120 minutes becomes 01:30 the next day.
  return dayOf(epochMs() + utcOffsetMinutes() * 60000LL);
}

int Clock::utcDayOfMonth() const {
  return dayOf(epochMs());
}

std::int64_t SystemClock::nowMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::epochMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace vomp::platform
