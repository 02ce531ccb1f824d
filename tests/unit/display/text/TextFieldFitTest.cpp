#include "display/TextField.h"

#include <gtest/gtest.h>

namespace vomp::display {
namespace {

// Every code point is as wide as the font size, lines 1.2 sizes apart.
class SizeWideMeasure : public TextMeasure {
 public:
  double lineWidth(const FontSpec& f, std::string_view text) override {
    std::size_t n = 0;
    for (unsigned char c : text)
      if ((c & 0xC0) != 0x80) ++n;
    return static_cast<double>(n) * f.size;
  }
  double lineHeight(const FontSpec& f) override { return f.size * 1.2; }
};

TEST(TextFieldFit, ALineTooWideShrinksToTheFloorThenEndsInAnEllipsis) {
  struct Case {
    std::string text;
    double width, floor;
    std::string shown;
    double size;
  } cases[] = {
      {"abcde", 60, 7, "abcde", 10},                // fits as it is
      {"abcdefgh", 60, 7, "abcdefgh", 7.5},         // smaller, whole
      {"abcdefghijkl", 60, 7, "abcdefg\u2026", 7},  // at the floor, cut
      {"Поделиться", 60, 7, "Поделит\u2026", 7},    // code points, not bytes
      {"ab cdefghijk", 40, 10, "ab\u2026", 10},     // no space before the ellipsis
      {"abcdefghijkl", 60, 0, "abcdefghijkl", 10},  // off: the box cuts it
      {"abcdefghijkl", 0.5, 7, "\u2026", 7},        // no room at all: the ellipsis alone
  };
  for (const auto& c : cases) {
    TextFormat f;
    f.size = 10;
    auto t = TextField::create(c.width, 0, c.text, f, std::make_shared<SizeWideMeasure>());
    t->setWordWrap(false);
    t->setAutoSize(AutoSize::Vertical);
    t->setShrinkFloor(c.floor);
    ASSERT_EQ(t->lines().size(), 1u) << c.text;
    EXPECT_EQ(t->lines()[0].text, c.shown) << c.text;
    EXPECT_DOUBLE_EQ(t->fontSpec().size, c.size) << c.text;
    // The box keeps the height of the given size, so nothing around it moves.
    EXPECT_DOUBLE_EQ(t->height(), 12) << c.text;
    if (c.floor > 0 && c.width >= 7) {
      EXPECT_LE(t->lines()[0].width, c.width) << c.text;
    }
  }
}

TEST(TextFieldFit, GrowingOrWrappingTextIsLeftAsItIs) {
  TextFormat f;
  f.size = 10;
  auto grows = TextField::create(20, 0, "abcdefgh", f, std::make_shared<SizeWideMeasure>());
  grows->setAutoSize(AutoSize::Both);
  grows->setShrinkFloor(7);
  EXPECT_EQ(grows->lines()[0].text, "abcdefgh");
  EXPECT_DOUBLE_EQ(grows->width(), 80);
  auto wraps = TextField::create(50, 0, "abcd efgh", f, std::make_shared<SizeWideMeasure>());
  wraps->setAutoSize(AutoSize::Vertical);
  wraps->setShrinkFloor(7);
  EXPECT_EQ(wraps->lines().size(), 2u);
  EXPECT_DOUBLE_EQ(wraps->fontSpec().size, 10);
}

TEST(TextFieldFit, WrappedTextShrinksUntilItsLongestWordFitsALine) {
  TextFormat f;
  f.size = 10;
  // "Открываю" is 8 wide: at 10 it would be cut between its letters in a box of 60.
  auto t = TextField::create(60, 0, "Открываю ставкой 100", f, std::make_shared<SizeWideMeasure>());
  t->setAutoSize(AutoSize::Vertical);
  t->setShrinkFloor(7);
  EXPECT_DOUBLE_EQ(t->fontSpec().size, 7.5);
  ASSERT_EQ(t->lines().size(), 3u);
  EXPECT_EQ(t->lines()[0].text, "Открываю");
  EXPECT_EQ(t->lines()[1].text, "ставкой");
  // Past the floor the word is cut as before.
  t->setShrinkFloor(9);
  EXPECT_DOUBLE_EQ(t->fontSpec().size, 9);
  EXPECT_EQ(t->lines()[0].text, "Открыв");
}

TEST(TextFieldFit, ANewTextOrWidthFitsAgainFromTheGivenSize) {
  TextFormat f;
  f.size = 10;
  auto t = TextField::create(60, 0, "abcdefgh", f, std::make_shared<SizeWideMeasure>());
  t->setWordWrap(false);
  t->setShrinkFloor(7);
  EXPECT_DOUBLE_EQ(t->fontSpec().size, 7.5);
  t->setText("abc");
  EXPECT_DOUBLE_EQ(t->fontSpec().size, 10);
  t->setText("abcdefgh");
  t->setWidth(200);
  EXPECT_DOUBLE_EQ(t->fontSpec().size, 10);
}

}  // namespace
}  // namespace vomp::display
