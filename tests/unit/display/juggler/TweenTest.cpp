/*
 * Checks a tween's life from start to landing: easing, delay, takeover by a newer tween, repeats,
 * stopping, and what happens when its target goes away. The tests create tweens through the
 * juggler's tween() or build them with Tween::create and add() them, then step a manual clock and
 * compare properties with hand-worked values. Durations and delays are in seconds, clock steps in
 * milliseconds. Midway values are compared with a small tolerance, while landed values must match
 * the end value.
 */
#include "display/Tween.h"

#include <gtest/gtest.h>

#include "display/Juggler.h"
#include "display/Quad.h"
#include "display/Sprite.h"
#include "platform/ManualScheduler.h"

namespace vomp::display {
namespace {

struct Clocked {
  platform::ManualScheduler clock;
  Juggler juggler{clock};
};

TEST(Tween, LandsExactlyAfterItsDuration) {
  Clocked c;
  auto q = Quad::create(10, 10);
  int completes = 0;
  auto t = c.juggler.tween(q, 0.3, {{"x", 100}, {"alpha", 0}});
  // Callbacks can still be attached after the juggler has the tween, because nothing runs until
  // the clock moves.
  t->onComplete([&] { ++completes; });
  c.clock.advance(150);
  EXPECT_NEAR(q->x(), 50, 1e-6);
  EXPECT_GT(q->alpha(), 0);
  c.clock.advance(150);
  EXPECT_DOUBLE_EQ(q->x(), 100);
  EXPECT_DOUBLE_EQ(q->alpha(), 0);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(t->isComplete());
  c.clock.advance(1000);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(c.juggler.size(), 0u);
}

TEST(Tween, AJugglerMadeLateCountsOnlyItsOwnTime) {
  platform::ManualScheduler clock;
  // The clock already stands at 5 s when the juggler is made. If that time were counted, the 1 s
  // tween would land at once instead of reading 50 after 500 ms.
  clock.advance(5000);
  Juggler juggler(clock);
  auto q = Quad::create(10, 10);
  juggler.tween(q, 1, {{"x", 100}});
  clock.advance(500);
  EXPECT_NEAR(q->x(), 50, 1e-6);
}

TEST(Tween, EasingsByName) {
  struct Case {
    const char* name;
    double atHalf;
  };
  // The cubic curves give 0.5 * 0.5 * 0.5 = 0.125 for easeIn and 1 - 0.125 = 0.875 for easeOut. An
  // unknown name still yields a callable easing, which gives 0.5 here as linear does.
  for (auto c : {Case{"linear", 0.5}, Case{"easeIn", 0.125}, Case{"easeOut", 0.875},
                 Case{"easeInOut", 0.5}, Case{"unknown", 0.5}}) {
    EXPECT_NEAR(easingByName(c.name)(0.5), c.atHalf, 1e-12) << c.name;
  }
  for (const char* n : {"linear", "easeIn", "easeOut", "easeInOut", "easeOutBack"}) {
    EXPECT_NEAR(easingByName(n)(0), 0, 1e-12) << n;
    EXPECT_NEAR(easingByName(n)(1), 1, 1e-12) << n;
  }
  EXPECT_GT(easingByName("easeOutBack")(0.7), 1);  // overshoots before settling
}

TEST(Tween, DelayWaitsAndStartsFromTheValueAtItsStart) {
  Clocked c;
  auto q = Quad::create(10, 10);
  auto t = c.juggler.tween(q, 0.2, {{"y", 10}});
  t->setDelay(0.5);
  int starts = 0, updates = 0;
  t->onStart([&] { ++starts; }).onUpdate([&] { ++updates; });
  // The clock stops 100 ms short of the delay's end, so the change to y below comes before the
  // tween reads its start value. At 600 ms it is halfway from -10 to 10, hence 0. Had it read y at
  // creation, it would be halfway from 0 to 10.
  c.clock.advance(400);
  q->setY(-10);  // moved by someone else before the tween starts
  EXPECT_EQ(starts, 0);
  c.clock.advance(200);  // 0.1 s into the movement
  EXPECT_EQ(starts, 1);
  EXPECT_NEAR(q->y(), 0, 1e-6);
  EXPECT_GT(updates, 0);
  c.clock.advance(100);
  EXPECT_DOUBLE_EQ(q->y(), 10);
}

TEST(Tween, ReplacingTweenStartsFromTheCurrentValue) {
  Clocked c;
  auto q = Quad::create(10, 10);
  bool firstCompleted = false;
  auto first = c.juggler.tween(q, 1, {{"x", 100}, {"y", 100}});
  first->onComplete([&] { firstCompleted = true; });
  c.clock.advance(500);
  ASSERT_NEAR(q->x(), 50, 1e-6);
  // Only x is taken over, since the newer tween names nothing else. At 750 ms the first tween has
  // y at 75, and both tweens land together at 1000 ms.
  auto second = c.juggler.tween(q, 0.5, {{"x", 0}});
  c.clock.advance(250);
  EXPECT_NEAR(q->x(), 25, 1e-6);  // halfway from 50 to 0
  EXPECT_NEAR(q->y(), 75, 1e-6);  // the first tween still moves y
  c.clock.advance(250);
  EXPECT_DOUBLE_EQ(q->x(), 0);
  EXPECT_DOUBLE_EQ(q->y(), 100);
  EXPECT_TRUE(firstCompleted);
  // Taking every property over ends the old tween quietly.
  bool quietEnd = true;
  auto a = c.juggler.tween(q, 1, {{"x", 10}});
  a->onComplete([&] { quietEnd = false; });
  c.clock.advance(100);
  // The takeover happens when the new tween is added, so a is complete before the clock moves
  // again, yet its onComplete is not called.
  c.juggler.tween(q, 1, {{"x", 20}});
  EXPECT_TRUE(a->isComplete());
  c.clock.advance(2000);
  EXPECT_TRUE(quietEnd);
  EXPECT_DOUBLE_EQ(q->x(), 20);
}

TEST(Tween, RepeatAndReverse) {
  Clocked c;
  auto q = Quad::create(10, 10);
  auto t = Tween::create(q, 0.1);
  int repeats = 0, completes = 0;
  // The count is the total number of cycles, so 3 cycles give 2 repeats. With reverse, the second
  // cycle goes from 10 back to 0 and x is 5 at 150 ms.
  t->animate("x", 10).setRepeatCount(3).setReverse(true);
  t->onRepeat([&] { ++repeats; }).onComplete([&] { ++completes; });
  c.juggler.add(t);
  c.clock.advance(100);
  EXPECT_DOUBLE_EQ(q->x(), 10);
  c.clock.advance(50);
  EXPECT_NEAR(q->x(), 5, 1e-6);  // on the way back
  c.clock.advance(250);
  EXPECT_EQ(repeats, 2);
  EXPECT_EQ(completes, 1);
  EXPECT_DOUBLE_EQ(q->x(), 10);  // third cycle runs forward again
  auto forever = Tween::create(q, 0.1);
  // A repeat count of 0 means no end: 100 cycles later the tween is still running.
  forever->animate("y", 1).setRepeatCount(0);
  c.juggler.add(forever);
  c.clock.advance(10000);
  EXPECT_FALSE(forever->isComplete());
}

TEST(Tween, StopInPlaceOrStopAndComplete) {
  Clocked c;
  auto q = Quad::create(10, 10);
  int completes = 0;
  auto t = c.juggler.tween(q, 1, {{"x", 100}});
  t->onComplete([&] { ++completes; });
  c.clock.advance(300);
  t->stop();
  const double where = q->x();
  c.clock.advance(1000);
  EXPECT_DOUBLE_EQ(q->x(), where);
  EXPECT_EQ(completes, 0);

  auto u = c.juggler.tween(q, 1, {{"x", 7}});
  u->onComplete([&] { ++completes; });
  c.clock.advance(100);
  u->stop(true);
  EXPECT_DOUBLE_EQ(q->x(), 7);
  EXPECT_EQ(completes, 1);
  // A second stop(true) on a finished tween must not call onComplete again.
  u->stop(true);
  EXPECT_EQ(completes, 1);
}

TEST(Tween, AccessorTweensAndUnknownNames) {
  Clocked c;
  auto owner = std::make_shared<int>(0);
  double value = 1;
  // The shared pointer serves only as a lifetime guard here. The animated number is the local
  // value, reached through the getter and setter, and goes from 1 to 3, so it is 2 at half time.
  auto t = Tween::create(owner, owner.get(), 0.5);
  t->animate(
      "value", 3, [&] { return value; }, [&](double v) { value = v; });
  t->animate("nonsense-on-a-non-display-owner", 1);  // ignored: no object to ask
  c.juggler.add(t);
  c.clock.advance(250);
  EXPECT_NEAR(value, 2, 1e-6);
  owner.reset();  // the owner is gone: the tween ends, nothing is written
  c.clock.advance(250);
  EXPECT_NEAR(value, 2, 1e-6);
  EXPECT_TRUE(t->isComplete());
}

TEST(Tween, TargetRemovedFromTheTreeOrDestroyed) {
  Clocked c;
  auto parent = Sprite::create();
  auto kept = Quad::create(10, 10);
  parent->addChild(kept);
  c.juggler.tween(kept, 0.3, {{"y", 30}});
  c.clock.advance(100);
  kept->removeFromParent();  // off the tree, still owned: the tween goes on
  c.clock.advance(200);
  EXPECT_DOUBLE_EQ(kept->y(), 30);

  // The weak pointer shows whether the tween keeps its target alive. Once the parent and the inner
  // scope let go of the quad, a strong reference held by the juggler would make the expired()
  // check fail.
  std::weak_ptr<Quad> weak;
  bool completed = false;
  {
    auto q = Quad::create(10, 10);
    weak = q;
    parent->addChild(q);
    c.juggler.tween(q, 0.5, {{"x", 10}})->onComplete([&] { completed = true; });
    c.clock.advance(100);
    parent->removeChild(q);
  }
  ASSERT_TRUE(weak.expired());
  c.clock.advance(1000);  // no crash, no callback
  EXPECT_FALSE(completed);
  EXPECT_EQ(c.juggler.size(), 0u);
}

}  // namespace
}  // namespace vomp::display
