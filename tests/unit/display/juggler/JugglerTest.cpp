/*
 * Checks how timelines, delayed calls and tweens progress when a juggler is driven by hand-moved
 * time. Most tests build a Clocked, register work on its juggler, move the clock and then read the
 * target's properties or a callback counter. Durations are given in seconds but the clock advances
 * in milliseconds, so advance(200) covers a 0.2 tween. The last test has no clock and feeds
 * seconds straight to advanceTime.
 */
#include "display/Juggler.h"

#include <gtest/gtest.h>

#include "display/Quad.h"
#include "display/Sprite.h"
#include "platform/ManualScheduler.h"

namespace vomp::display {
namespace {

// The clock is declared first because the juggler is built from it, and reverse destruction then
// ends the juggler before its clock.
struct Clocked {
  platform::ManualScheduler clock;
  Juggler juggler{clock};
};

TEST(Timeline, SeriesRunsOneAfterAnotherAndEndsOnce) {
  Clocked c;
  auto q = Quad::create(10, 10);
  auto a = Tween::create(q, 0.2);
  a->animate("x", 20);
  auto b = Tween::create(q, 0.3);
  b->animate("y", 30);
  int ends = 0;
  auto s = Timeline::series({a, b});
  s->onComplete([&] { ++ends; });
  c.juggler.add(s);
  c.clock.advance(200);
  EXPECT_DOUBLE_EQ(q->x(), 20);
  EXPECT_NEAR(q->y(), 0, 1e-6);
  // The series is now at 350 ms. The first member used 200, so the second is 150 ms into its 300
  // and y is half of 30.
  c.clock.advance(150);
  EXPECT_NEAR(q->y(), 15, 1e-6);
  c.clock.advance(150);
  EXPECT_DOUBLE_EQ(q->y(), 30);
  EXPECT_EQ(ends, 1);
  c.clock.advance(1000);
  EXPECT_EQ(ends, 1);
}

TEST(Timeline, ParallelEndsWithItsLongestMember) {
  Clocked c;
  auto q = Quad::create(10, 10);
  int ends = 0;
  auto a = Tween::create(q, 0.1);
  a->animate("x", 1);
  auto b = Tween::create(q, 0.4);
  b->animate("y", 1);
  auto p = Timeline::parallel({a, b});
  p->onComplete([&] { ++ends; });
  c.juggler.add(p);
  c.clock.advance(300);
  EXPECT_TRUE(a->isComplete());
  EXPECT_EQ(ends, 0);
  c.clock.advance(100);
  EXPECT_EQ(ends, 1);
  EXPECT_DOUBLE_EQ(q->y(), 1);
}

TEST(Timeline, NestedAndStoppedWithCompletion) {
  Clocked c;
  auto q = Quad::create(10, 10);
  std::vector<std::string> log;
  auto a = Tween::create(q, 1);
  a->animate("x", 5).onComplete([&] { log.push_back("a"); });
  auto b = Tween::create(q, 1);
  b->animate("y", 6).onComplete([&] { log.push_back("b"); });
  auto inner = Timeline::parallel({b});
  inner->onComplete([&] { log.push_back("inner"); });
  auto s = Timeline::series({a, inner});
  s->onComplete([&] { log.push_back("series"); });
  c.juggler.add(s);
  c.clock.advance(100);
  // Stopping with true at 100 ms has to finish the member in progress and also the one not yet
  // started. Callbacks run from the inside out: b before the timeline holding it, and the series
  // last.
  s->stop(true);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "inner", "series"}));
  EXPECT_DOUBLE_EQ(q->x(), 5);
  EXPECT_DOUBLE_EQ(q->y(), 6);
  c.clock.advance(2000);
  EXPECT_EQ(log.size(), 4u);
}

TEST(Juggler, DelayedCallsFireOnceAndCancel) {
  Clocked c;
  int fired = 0, cancelled = 0;
  auto h = c.juggler.delayedCall(0.5, [&] { ++fired; });
  auto k = c.juggler.delayedCall(0.5, [&] { ++cancelled; });
  c.clock.advance(400);
  EXPECT_TRUE(h.pending());
  k.cancel();
  c.clock.advance(100);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_FALSE(h.pending());
  {
    auto dropped = c.juggler.delayedCall(0.1, [&] { ++cancelled; });
  }  // a dropped handle cancels
  // The returned handle is a temporary, so without detach() the call would be cancelled at the end
  // of this statement.
  c.juggler.delayedCall(0.1, [&] { ++fired; }).detach();
  c.clock.advance(200);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(fired, 2);
}

TEST(Juggler, NextFrameRunsOnTheFollowingFrameOnly) {
  Clocked c;
  int runs = 0;
  auto h = c.juggler.nextFrame([&] {
    ++runs;
    // Scheduled from inside a frame: the one after.
    c.juggler.nextFrame([&] { ++runs; }).detach();
  });
  EXPECT_EQ(runs, 0);
  c.clock.advance(1);  // one frame: the tick that ends the advance
  EXPECT_EQ(runs, 1);
  c.clock.advance(1);
  EXPECT_EQ(runs, 2);
  c.clock.advance(100);
  EXPECT_EQ(runs, 2);
}

TEST(Juggler, AnimatesObjectsOffTheStage) {
  Clocked c;
  auto off = Sprite::create();
  auto q = Quad::create(1, 1);
  off->addChild(q);
  c.juggler.tween(q, 0.3, {{"scaleX", 2}});
  c.clock.advance(300);
  EXPECT_DOUBLE_EQ(q->scaleX(), 2);
}

TEST(Juggler, RemoveTweensOfAnObjectAndCallbacksThatRemoveOthers) {
  Clocked c;
  auto q = Quad::create(1, 1), r = Quad::create(1, 1);
  auto tq = c.juggler.tween(q, 1, {{"x", 10}});
  auto tr = c.juggler.tween(r, 1, {{"x", 10}});
  c.juggler.removeTweens(q.get());
  EXPECT_FALSE(c.juggler.contains(tq));
  // A member that removes a later one during the same frame: the later one stops there.
  auto killer = Tween::create(q, 0.01);
  killer->onComplete([&] { c.juggler.remove(tr); });
  c.juggler.add(killer);
  c.clock.advance(100);
  // Both removals must hold: tq went before any time passed, so q stays at 0, while r may have
  // moved a little and must keep the value read here.
  const double rx = r->x();
  c.clock.advance(500);
  EXPECT_DOUBLE_EQ(r->x(), rx);
  EXPECT_DOUBLE_EQ(q->x(), 0);
}

TEST(Juggler, ManualJugglerMovesOnlyWhenAdvanced) {
  // With no scheduler passed in, nothing but advanceTime moves this juggler.
  Juggler j;
  auto q = Quad::create(1, 1);
  j.tween(q, 1, {{"x", 10}});
  j.advanceTime(0.5);
  EXPECT_NEAR(q->x(), 5, 1e-9);
  j.advanceTime(0.5);
  EXPECT_DOUBLE_EQ(q->x(), 10);
}

}  // namespace
}  // namespace vomp::display
