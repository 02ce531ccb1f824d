/*
 * Feeds raw touch and hover calls to a stage and checks which objects hear of them, in which phase
 * and in whose coordinates. A touch stays bound to the object it began on until it ends, whereas
 * hover follows the pointer from object to object. Two side by side quads write what they hear to
 * a shared log that most tests compare.
 */
#include "display/TouchEvent.h"

#include <gtest/gtest.h>

#include "display/Quad.h"
#include "display/Stage.h"

namespace vomp::display {
namespace {

// L covers x from 0 to 100 and R from 150 to 250. Each logs its name, phase and touch id, or "out"
// when the event holds no touch for it.
struct Pad {
  StagePtr stage = Stage::create(300, 300);
  std::shared_ptr<Quad> left = Quad::create(100, 100);
  std::shared_ptr<Quad> right = Quad::create(100, 100);
  std::vector<std::string> log;
  Pad() {
    left->setName("L");
    right->setName("R");
    right->setX(150);
    stage->addChild(left);
    stage->addChild(right);
    for (auto q : {left, right}) {
      DisplayObject* o = q.get();
      q->addEventListener(TouchEvent::TOUCH, [this, o](Event& e) {
        auto& te = static_cast<TouchEvent&>(e);
        const Touch* t = te.getTouch(o);
        // Indexed by the numeric phase, so the order has to match TouchPhase.
        static const char* names[] = {"hover", "began", "moved", "stationary", "ended"};
        log.push_back(
            o->name() + ":" +
            (t ? std::string(names[static_cast<int>(t->phase)]) + "#" + std::to_string(t->id)
               : "out"));
      });
    }
  }
};

TEST(Touch, PhasesGoToTheObjectTheTouchBeganOn) {
  Pad p;
  p.stage->touchBegan(1, 50, 50);
  p.stage->touchMoved(1, 200, 50);  // over R now, still L's touch
  p.stage->touchEnded(1, 200, 50);
  EXPECT_EQ(p.log, (std::vector<std::string>{"L:began#1", "L:moved#1", "L:ended#1"}));
  // An ended touch is forgotten, which makes the later move with the same id an unknown one.
  EXPECT_EQ(p.stage->activeTouches(), 0u);
  p.stage->touchMoved(1, 10, 10);  // unknown touch: ignored
  EXPECT_EQ(p.log.size(), 3u);
}

TEST(Touch, TouchLocationInLocalCoordinates) {
  Pad p;
  Point local;
  p.right->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
    local = static_cast<TouchEvent&>(e).getTouch(p.right.get())->location(*p.right);
  });
  p.stage->touchBegan(3, 170, 40);
  // R starts at x = 150, so 170 becomes 20.
  EXPECT_DOUBLE_EQ(local.x, 20);
  EXPECT_DOUBLE_EQ(local.y, 40);
}

TEST(Touch, MultiTouchKeepsFingersApart) {
  Pad p;
  std::size_t listed = 0;
  p.right->addEventListener(
      TouchEvent::TOUCH, [&](Event& e) { listed = static_cast<TouchEvent&>(e).touches().size(); });
  p.stage->touchBegan(1, 50, 50);
  p.stage->touchBegan(2, 200, 50);
  EXPECT_EQ(listed, 2u);  // the other finger comes along as stationary
  p.stage->touchEnded(1, 50, 50);
  p.stage->touchMoved(2, 210, 60);
  p.stage->touchEnded(2, 210, 60);
  // L has no entry for the second finger's start, nor R for the first finger's end: only the
  // target of the changed touch is told.
  EXPECT_EQ(p.log, (std::vector<std::string>{"L:began#1", "R:began#2", "L:ended#1", "R:moved#2",
                                             "R:ended#2"}));
}

TEST(Touch, HoverTellsTheObjectLeftBehind) {
  Pad p;
  p.stage->hover(50, 50);
  p.stage->hover(60, 50);
  // Crossing over tells L first, with no touch of its own, and then R.
  p.stage->hover(200, 50);
  p.stage->hoverEnded();
  EXPECT_EQ(p.log,
            (std::vector<std::string>{"L:hover#0", "L:hover#0", "L:out", "R:hover#0", "R:out"}));
}

TEST(Touch, TargetRemovedFromStageHearsNoMore) {
  Pad p;
  p.stage->touchBegan(1, 50, 50);
  p.left->removeFromParent();
  // The end reaches no listener, yet it must still clear the touch from the stage.
  p.stage->touchEnded(1, 50, 50);
  EXPECT_EQ(p.log, (std::vector<std::string>{"L:began#1"}));
  EXPECT_EQ(p.stage->activeTouches(), 0u);
}

TEST(Touch, TouchesBubbleToContainers) {
  Pad p;
  int onStage = 0;
  p.stage->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
    // The listener sits on the stage but asks for left's touch, which works because the event
    // bubbles with its touches.
    if (static_cast<TouchEvent&>(e).getTouch(p.left.get(), TouchPhase::Began)) ++onStage;
  });
  p.stage->touchBegan(1, 50, 50);
  EXPECT_EQ(onStage, 1);
}

}  // namespace
}  // namespace vomp::display
