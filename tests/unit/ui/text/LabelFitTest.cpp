/*
 * Checks how text is fitted into a limited width: the font shrinks first, down to textShrinkFloor,
 * and the text is cut with an ellipsis only if it is still too wide there. The label and button
 * tests lay out real controls in the harness and read font size and line width back from the inner
 * text field; the last test checks the floor on its own.
 */
#include "ui/Label.h"

#include <gtest/gtest.h>

#include "ui/Button.h"
#include "ui/LayoutGroup.h"
#include "unit/ui/support/UiHarness.h"

namespace vomp::ui {
namespace {

// The harness measures a code point as 0.55 of the font size.
struct LabelFit : ::testing::Test {
  testing::UiHarness h;
  LayoutGroupPtr holder = LayoutGroup::create();
  void SetUp() override { h.root->addChild(holder); }
  static display::TextFormat size12() {
    display::TextFormat f;
    f.size = 12;
    return f;
  }
};

TEST_F(LabelFit, AFixedOrMaximumWidthShrinksTheTextAndNeverLetsItPast) {
  struct Case {
    bool maximum;  // the width as a maximum rather than explicit
    double width;
    std::string text;
    bool shrinks, cut;
  } cases[] = {
      {false, 100, "Settings", false, false},  // 52.8 wide: fits
      {false, 46, "Settings", true, false},    // 46 / 52.8 of 12 is above the floor
      {false, 46, "Поделиться", true, true},   // 66 wide: at the floor still too wide
      {true, 46, "Поделиться", true, true},   {true, 100, "Поделиться", false, false},
  };
  // The floor for size 12 is 8.4. Eight letters fit 46 at about 10.45, so they only shrink; ten
  // letters still measure 10 * 0.55 * 8.4 = 46.2 at the floor, just over 46, so they are also cut.
  for (const auto& c : cases) {
    auto label = Label::create(c.text);
    label->setTextFormat(size12());
    if (c.maximum)
      label->setMaxWidth(c.width);
    else
      label->setWidth(c.width);
    holder->addChild(label);
    h.layout();
    const auto& field = *label->textField();
    ASSERT_EQ(field.lines().size(), 1u) << c.text;
    const auto& line = field.lines()[0];
    EXPECT_LE(label->actualWidth(), c.width + 1e-9) << c.text;
    EXPECT_LE(line.x + line.width, label->actualWidth() + 1e-9) << c.text;
    EXPECT_GE(line.x, -1e-9) << c.text;
    EXPECT_EQ(field.fontSpec().size < 12, c.shrinks) << c.text;
    EXPECT_GE(field.fontSpec().size, textShrinkFloor(12)) << c.text;
    EXPECT_EQ(line.text != c.text, c.cut) << line.text;
    if (c.cut) {
      // The ellipsis takes three bytes in UTF-8, hence the last three bytes of the line.
      EXPECT_EQ(line.text.substr(line.text.size() - 3), "\u2026") << line.text;
    }
    label->removeFromParent();
  }
}

TEST_F(LabelFit, AButtonHeldToAWidthShrinksItsLabelInsideItsPadding) {
  auto b = Button::create("Show Private Tables");
  b->setLabelFormat(size12());
  b->setMaxWidth(90);
  holder->addChild(b);
  h.layout();
  EXPECT_LE(b->actualWidth(), 90);
  const auto& field = *b->labelField();
  // The 19 characters measure 19 * 0.55 * 12 = 125.4 at full size, too wide for 90 even before
  // padding.
  EXPECT_LT(field.fontSpec().size, 12);
  const display::Rect box = field.getBounds(b.get());
  EXPECT_GE(box.x, 0);
  EXPECT_LE(box.right(), b->actualWidth() + 1e-9);
  for (const auto& line : field.lines()) EXPECT_LE(line.x + line.width, box.width + 1e-9);
  // Without a bound it takes its text's width again.
  b->setMaxWidth(NAN);
  h.layout();
  // Read through the same field as before: the size must come back from the format's 12, not stay
  // at the reduced one.
  EXPECT_DOUBLE_EQ(field.fontSpec().size, 12);
  EXPECT_GT(b->actualWidth(), 90);
}

// 70% of 20 is 14; 70% of 9 is 6.3, raised to 7; 6 is under seven already and stays as it is, so
// the floor never exceeds the size asked for.
TEST(TextShrinkFloor, SeventyPercentButNotBelowSevenPoints) {
  EXPECT_DOUBLE_EQ(textShrinkFloor(20), 14);
  EXPECT_DOUBLE_EQ(textShrinkFloor(9), 7);
  EXPECT_DOUBLE_EQ(textShrinkFloor(6), 6);
}

}  // namespace
}  // namespace vomp::ui
