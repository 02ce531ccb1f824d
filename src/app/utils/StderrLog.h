#pragma once

#include <cstdint>

#include "platform/Clock.h"

namespace vomp::app {

// The debug log on stderr while it lives, as VOMP_LOG asks: "debug" writes every line, any other
// value but "0" everything but the debug lines. Each line reads
// "<ms since start> <level> <channel> <text>", the time on the monotonic clock.
class StderrLog {
 public:
  explicit StderrLog(const char* mode);
  ~StderrLog();
  StderrLog(const StderrLog&) = delete;
  StderrLog& operator=(const StderrLog&) = delete;

  bool on() const { return on_; }

 private:
  platform::SystemClock clock_;
  std::int64_t start_ = 0;
  bool on_ = false;
};

}  // namespace vomp::app
