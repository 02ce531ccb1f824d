#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/Scheduler.h"

namespace vomp::platform {

// Deterministic time for tests. advance(ms) fires everything due, in time order
// (ties in scheduling order), with frame ticks every 1000/60 ms and one more at
// the end of the advance, so a tween of 0.3 s has landed after advance(300).
// A call scheduled at 0 delay from inside a callback runs in the same advance.
class ManualScheduler : public Scheduler {
 public:
  class ManualClock : public Clock {
   public:
    std::int64_t nowMs() const override { return us_ / 1000; }
    std::int64_t epochMs() const override { return epochBaseMs_ + us_ / 1000; }
    int utcOffsetMinutes() const override { return offsetMinutes_; }
    std::int64_t us_ = 0;
    std::int64_t epochBaseMs_ = 1767225600000;  // 2026-01-01T00:00:00Z
    int offsetMinutes_ = 0;
  };

  CallHandle delayedCall(double seconds, Fn fn) override;
  CallHandle onFrame(FrameFn fn) override;
  const Clock& clock() const override { return clock_; }

  void advance(std::int64_t ms);
  // Runs what is due now (0-delay posts) without moving time.
  void runPending() { advance(0); }
  void setEpochMs(std::int64_t epochMs) { clock_.epochBaseMs_ = epochMs - clock_.us_ / 1000; }
  void setUtcOffsetMinutes(int m) { clock_.offsetMinutes_ = m; }
  std::size_t pendingCount() const;
  std::int64_t nowUs() const { return clock_.us_; }

 private:
  struct Entry {
    std::shared_ptr<CallHandle::State> state;
    Fn fn;
  };
  struct Frame {
    std::shared_ptr<CallHandle::State> state;
    FrameFn fn;
  };
  void tickFrames();
  ManualClock clock_;
  std::multimap<std::pair<std::int64_t, std::uint64_t>, Entry> queue_;
  std::vector<Frame> frames_;
  std::uint64_t seq_ = 0;
  std::int64_t lastFrameUs_ = 0;
};

}  // namespace vomp::platform
