#pragma once

#include <cstdint>

namespace vomp::platform {

// The one source of time. Monotonic time drives timers; epoch time and the
// calendar day are for stored dates (rate-the-app, daily notes).
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t nowMs() const = 0;    // monotonic
  virtual std::int64_t epochMs() const = 0;  // wall clock, ms since 1970
  int localDayOfMonth() const;
  int utcDayOfMonth() const;
  virtual int utcOffsetMinutes() const;  // local time minus UTC
};

class SystemClock : public Clock {
 public:
  std::int64_t nowMs() const override;
  std::int64_t epochMs() const override;
};

}  // namespace vomp::platform
