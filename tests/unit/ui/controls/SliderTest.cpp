#include "ui/Slider.h"

#include <gtest/gtest.h>

#include "ui/LayoutGroup.h"
#include "ui/UiEvents.h"
#include "unit/ui/support/UiHarness.h"

namespace vomp::ui {
namespace {

TEST(SliderTest, ValueIsClampedAndSnappedToSteps) {
  auto s = Slider::create();
  s->setMinimum(50);
  s->setMaximum(500);
  s->setStep(50);
  struct Case {
    double in, out;
  };
  for (Case c : {Case{120, 100}, Case{130, 150}, Case{10, 50}, Case{9999, 500}, Case{NAN, 50}}) {
    s->setValue(c.in);
    EXPECT_DOUBLE_EQ(s->value(), c.out) << c.in;
  }
}

// The bet slider refuses amounts under the opening bet by setting the value
// back from its own change handler.
TEST(SliderTest, SettingBackInsideItsOwnHandlerHoldsWithoutRecursion) {
  auto s = Slider::create();
  s->setMinimum(10);
  s->setMaximum(100);
  s->setStep(10);
  s->setValue(40);
  const double opening = 40;
  double accepted = opening;
  int depth = 0, maxDepth = 0, calls = 0;
  s->addEventListener(events::CHANGE, [&](display::Event&) {
    ++calls;
    maxDepth = std::max(maxDepth, ++depth);
    if (s->value() < opening)
      s->setValue(accepted);
    else
      accepted = s->value();
    --depth;
  });
  s->setValue(20);
  EXPECT_DOUBLE_EQ(s->value(), 40);
  EXPECT_EQ(maxDepth, 1);
  EXPECT_EQ(calls, 2);  // the refused 20, then the restored 40
  s->setValue(70);
  EXPECT_DOUBLE_EQ(s->value(), 70);
  EXPECT_DOUBLE_EQ(accepted, 70);
}

TEST(SliderTest, DraggingTheThumbAndTappingTheTrack) {
  testing::UiHarness h;
  auto holder = LayoutGroup::create();
  h.root->addChild(holder);
  auto s = Slider::create();
  s->setMinimum(0);
  s->setMaximum(100);
  s->setPage(10);
  s->setSize(220, 20);
  holder->addChild(s);
  h.layout();
  // No thumb picture: the thumb is 0 wide, so x maps straight to the value.
  h.stage->touchBegan(1, 110, 10);  // a tap on the track moves one page
  h.stage->touchEnded(1, 110, 10);
  EXPECT_DOUBLE_EQ(s->value(), 10);
  int changes = 0;
  s->addEventListener(events::CHANGE, [&](display::Event&) { ++changes; });
  s->setValue(10);
  EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace vomp::ui
