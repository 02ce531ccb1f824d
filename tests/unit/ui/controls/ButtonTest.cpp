/*
 * Exercises buttons, toggles, radios and the switch by sending touches through a test stage. The
 * fixture puts each control into one holder and lays it out, so that a tap aimed at its centre
 * hits it. Listeners count or record events, which lets a test tell a real change from a repeated
 * one.
 */
#include "ui/Button.h"

#include <gtest/gtest.h>

#include "display/Quad.h"
#include "ui/LayoutGroup.h"
#include "ui/ToggleButton.h"
#include "ui/ToggleGroup.h"
#include "ui/ToggleSwitch.h"
#include "ui/UiEvents.h"
#include "unit/ui/support/UiHarness.h"

namespace vomp::ui {
namespace {

struct ButtonFixture : ::testing::Test {
  testing::UiHarness h;
  LayoutGroupPtr holder = LayoutGroup::create();
  void SetUp() override { h.root->addChild(holder); }
  template <class T>
  std::shared_ptr<T> add(std::shared_ptr<T> c, double x = 20, double y = 20) {
    c->setPosition(x, y);
    holder->addChild(c);
    // Layout has to run before a control is tapped, since the touch is aimed by the control's
    // place on the stage.
    h.layout();
    return c;
  }
};

TEST_F(ButtonFixture, TapTriggersOnceAndDragOffCancels) {
  auto b = add(Button::create("Play"));
  b->setSize(100, 40);
  int triggered = 0;
  b->addEventListener(events::TRIGGERED, [&](display::Event&) { ++triggered; });
  h.tap(*b);
  EXPECT_EQ(triggered, 1);
  // Pressed, then released outside: no trigger, and the state goes back up.
  const auto c = h.centre(*b);
  h.stage->touchBegan(2, c.x, c.y);
  EXPECT_EQ(b->currentState(), ButtonState::Down);
  // 300 to the right of the centre is far outside a button 100 wide. The state returns to Up
  // during the drag, before the finger lifts.
  h.stage->touchMoved(2, c.x + 300, c.y);
  EXPECT_EQ(b->currentState(), ButtonState::Up);
  h.stage->touchEnded(2, c.x + 300, c.y);
  EXPECT_EQ(triggered, 1);
  b->setEnabled(false);
  h.tap(*b);
  EXPECT_EQ(triggered, 1);
  EXPECT_EQ(b->currentState(), ButtonState::Disabled);
}

TEST_F(ButtonFixture, IconFitsItsBoxKeepingAspect) {
  auto b = add(Button::create());
  b->setSize(80, 80);
  auto icon = display::Quad::create(64, 32);
  b->setDefaultIcon(icon);
  // The 64 x 32 icon is scaled by min(40 / 64, 40 / 32) = 0.625 to 40 x 20. Centred in 80 x 80, it
  // starts at (80 - 40) / 2 = 20 and (80 - 20) / 2 = 30.
  b->setIconFitBox(40, 40);  // width / 2, height / 2
  h.layout();
  // Measured in the button's own coordinates, so the button's position in the holder does not
  // enter into it.
  const display::Rect r = icon->getBounds(b.get());
  EXPECT_DOUBLE_EQ(r.width, 40);
  EXPECT_DOUBLE_EQ(r.height, 20);
  EXPECT_DOUBLE_EQ(r.x, 20);  // centred
  EXPECT_DOUBLE_EQ(r.y, 30);
}

TEST_F(ButtonFixture, ListenerThatRemovesItsButtonIsSafe) {
  auto b = add(Button::create("x"));
  std::weak_ptr<Button> weak = b;
  b->addEventListener(events::TRIGGERED, [&](display::Event&) { holder->removeChildren(); });
  auto c = h.centre(*b);
  // The centre is taken first because this gives up the test's own reference. The listener then
  // removes the button from the holder while its event is still being sent, and the weak pointer
  // shows that nothing keeps it afterwards.
  b.reset();
  h.stage->touchBegan(1, c.x, c.y);
  h.stage->touchEnded(1, c.x, c.y);
  EXPECT_TRUE(weak.expired());
}

TEST_F(ButtonFixture, ToggleButtonFlipsUnlessTogglingIsOff) {
  auto t = add(ToggleButton::create("mute"));
  int changes = 0;
  t->addEventListener(events::CHANGE, [&](display::Event&) { ++changes; });
  h.tap(*t);
  EXPECT_TRUE(t->isSelected());
  h.tap(*t);
  EXPECT_FALSE(t->isSelected());
  EXPECT_EQ(changes, 2);
  // With toggling off a tap still triggers, but it neither selects nor sends a change.
  t->setIsToggle(false);
  int triggered = 0;
  t->addEventListener(events::TRIGGERED, [&](display::Event&) { ++triggered; });
  h.tap(*t);
  EXPECT_FALSE(t->isSelected());
  EXPECT_EQ(triggered, 1);
  EXPECT_EQ(changes, 2);
}

TEST_F(ButtonFixture, CheckToggles) {
  auto c = add(Check::create("Show empty tables"));
  c->setSelected(true);
  h.tap(*c);
  EXPECT_FALSE(c->isSelected());
}

TEST_F(ButtonFixture, RadiosInAGroupChangeOncePerRealChange) {
  ToggleGroup group;
  auto lobby = add(Radio::create("Lobby"), 10, 10);
  auto grid = add(Radio::create("Grid"), 10, 80);
  lobby->setToggleGroup(&group);
  grid->setToggleGroup(&group);
  EXPECT_EQ(group.selectedIndex(), 0);  // the first member is chosen
  // The listener is added after the first radio was chosen by joining, so that choice is not in
  // the list. The tap on the second gives 1 and the first call from code gives 0; both repeats add
  // nothing.
  std::vector<int> seen;
  group.addEventListener(events::CHANGE,
                         [&](display::Event&) { seen.push_back(group.selectedIndex()); });
  h.tap(*grid);
  EXPECT_TRUE(grid->isSelected());
  EXPECT_FALSE(lobby->isSelected());
  h.tap(*grid);  // tapping the chosen radio keeps it chosen
  EXPECT_TRUE(grid->isSelected());
  group.setSelectedIndex(0);  // from code, with a change event
  group.setSelectedIndex(0);
  EXPECT_EQ(seen, (std::vector<int>{1, 0}));
  EXPECT_TRUE(lobby->isSelected());
}

TEST_F(ButtonFixture, ToggleSwitchTapFlipsAndSlidesTheThumb) {
  auto s = add(ToggleSwitch::create());
  s->setOnText("On");
  s->setOffText("Off");
  s->setSize(80, 30);
  h.layout();
  std::vector<bool> seen;
  s->addEventListener(events::CHANGE, [&](display::Event&) { seen.push_back(s->isSelected()); });
  h.tap(*s);
  EXPECT_EQ(seen, std::vector<bool>{true});
  // After a tap the thumb slides over time, so frames must pass before its position is checked.
  h.frame(300);
  EXPECT_GT(s->thumbPosition(), 0);
  s->setSelected(false);
  h.layout();
  // A change from code needs only a layout, no frames, to put the thumb back, and it sends the
  // change event too.
  EXPECT_DOUBLE_EQ(s->thumbPosition(), 0);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace vomp::ui
