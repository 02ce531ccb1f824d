/*
 * Drives ManualScheduler and the Timer built on it without real waiting: time moves only inside
 * advance(), which runs whatever falls due on the way. Delays are given to delayedCall in seconds,
 * but advance(), nowMs() and Timer's interval use milliseconds. A handle owns its call, so the
 * tests keep handles in variables even where they never read them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ManualScheduler.h"
#include "platform/Timer.h"

namespace {

using vomp::platform::CallHandle;
using vomp::platform::ManualScheduler;
using vomp::platform::Timer;

TEST(ManualScheduler, DueCallsFireInTimeOrderAndTiesInSchedulingOrder) {
  ManualScheduler s;
  std::vector<std::string> log;
  auto h1 = s.delayedCall(0.3, [&] { log.push_back("300"); });
  auto h2 = s.delayedCall(0.1, [&] { log.push_back("100a"); });
  auto h3 = s.delayedCall(0.1, [&] { log.push_back("100b"); });
  auto h4 = s.delayedCall(0.5, [&] { log.push_back("500"); });
  // Stops 1 ms short of the call at 0.3 s, so the next step shows that it fires exactly on time.
  s.advance(299);
  EXPECT_EQ(log, (std::vector<std::string>{"100a", "100b"}));
  s.advance(1);
  EXPECT_EQ(log.back(), "300");
  EXPECT_TRUE(h4.pending());
  EXPECT_FALSE(h1.pending());
  EXPECT_EQ(s.nowMs(), 300);
}

TEST(ManualScheduler, CancelledOrDroppedCallsNeverFire) {
  ManualScheduler s;
  int fired = 0;
  auto h = s.delayedCall(1, [&] { ++fired; });
  h.cancel();
  {
    // The handle dies at the end of this block and takes its call with it.
    auto dropped = s.delayedCall(1, [&] { ++fired; });
  }
  auto kept = s.delayedCall(1, [&] { ++fired; });
  kept.detach();  // lives on without a handle
  s.advance(2000);
  EXPECT_EQ(fired, 1);
}

TEST(ManualScheduler, ZeroDelayCallFromACallbackRunsInTheSameAdvance) {
  ManualScheduler s;
  std::vector<std::string> log;
  // Declared outside the callback, because a handle local to it would cancel the inner call on
  // return.
  CallHandle inner;
  auto outer = s.delayedCall(0.1, [&] {
    log.push_back("outer");
    inner = s.delayedCall(0, [&] { log.push_back("inner"); });
  });
  auto later = s.delayedCall(0.1, [&] { log.push_back("sibling"); });
  s.advance(100);
  // The inner call is also due at 100 ms but was scheduled last, so it comes after the sibling.
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "sibling", "inner"}));
}

TEST(ManualScheduler, FrameTicksFollowTheClock) {
  ManualScheduler s;
  double total = 0;
  int frames = 0;
  auto f = s.onFrame([&](double dt) {
    total += dt;
    ++frames;
  });
  s.advance(1000);
  EXPECT_NEAR(total, 1.0, 1e-9);
  EXPECT_GE(frames, 60);
  f.cancel();
  s.advance(1000);
  EXPECT_NEAR(total, 1.0, 1e-9);
}

TEST(Timer, RepeatsThenCompletesAndStopsOnRequest) {
  ManualScheduler s;
  Timer t(s, 1000, 3);
  int ticks = 0, completes = 0;
  t.onTick = [&] { ++ticks; };
  t.onComplete = [&] { ++completes; };
  t.start();
  // Ticks fall at 1000 and 2000 ms; the third, at 3000, also completes the timer.
  s.advance(2500);
  EXPECT_EQ(ticks, 2);
  EXPECT_TRUE(t.running());
  s.advance(5000);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.running());

  t.reset();
  EXPECT_EQ(t.currentCount(), 0);
  t.start();
  s.advance(1000);
  t.stop();
  s.advance(10000);
  // One tick came before stop(), making 3 + 1, and stopping early does not count as completing.
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(completes, 1);
}

}  // namespace
