/*
 * Checks how text is broken into lines, aligned in its box and used to size the field. A fake
 * measure replaces real fonts, making widths and heights simple multiples of the font size, so
 * expected positions can be worked out by hand. The layout test calls layoutLines directly, while
 * most others go through field() and compare the lines the TextField reports after a setter has
 * changed it. The last test alone uses the default measure.
 */
#include "display/TextField.h"

#include <gtest/gtest.h>

namespace vomp::display {
namespace {

// Every code point is 10 wide at size 10 (0.55 would round oddly), lines 12 apart.
class TenMeasure : public TextMeasure {
 public:
  double lineWidth(const FontSpec& f, std::string_view text) override {
    // Bytes of the form 10xxxxxx continue a UTF-8 code point and are not counted. "Привет" has 12
    // bytes but 6 code points, so at size 10 it is 60 wide.
    std::size_t n = 0;
    for (unsigned char c : text)
      if ((c & 0xC0) != 0x80) ++n;
    return static_cast<double>(n) * f.size;
  }
  double lineHeight(const FontSpec& f) override { return f.size * 1.2; }
};

std::shared_ptr<TextField> field(double w, double h, std::string text, TextFormat f = {}) {
  // Overrides whatever size the caller's format holds, because the expected numbers assume 10 per
  // code point and 12 per line.
  f.size = 10;
  return TextField::create(w, h, std::move(text), f, std::make_shared<TenMeasure>());
}

std::vector<std::string> texts(const TextField& t) {
  std::vector<std::string> out;
  for (const auto& l : t.lines()) out.push_back(l.text);
  return out;
}

TEST(TextLayout, WrapsAtSpacesAndCutsLongWords) {
  TenMeasure m;
  FontSpec f{"", 10, false};
  struct Case {
    const char* text;
    double width;
    bool wrap;
    std::vector<std::string> lines;
  };
  // A line that fills the width exactly still fits: "ab cd" is 50 wide in 50. The space at a break
  // belongs to neither line, and an explicit line break counts even with wrapping off. Empty text
  // gives one empty line here.
  const Case cases[] = {
      {"ab cd ef", 50, true, {"ab cd", "ef"}},
      {"ab cd ef", 80, true, {"ab cd ef"}},
      {"abcdefgh", 30, true, {"abc", "def", "gh"}},
      {"ab\ncd", 100, true, {"ab", "cd"}},
      {"ab cd ef", 30, false, {"ab cd ef"}},
      {"ab\r\ncd", 30, false, {"ab", "cd"}},
      {"Привет мир", 60, true, {"Привет", "мир"}},  // code points, not bytes
      {"ПППП", 20, true, {"ПП", "ПП"}},
      {"", 50, true, {""}},
  };
  for (const auto& c : cases) {
    auto lines = layoutLines(m, f, c.text, c.width, c.wrap);
    std::vector<std::string> got;
    for (auto& l : lines) got.push_back(l.text);
    EXPECT_EQ(got, c.lines) << c.text << " @" << c.width;
  }
}

TEST(TextField, AlignsLinesInItsBox) {
  struct Case {
    HAlign h;
    VAlign v;
    double x, y;
  };
  // Box 100 x 50, one line 40 wide and 12 high.
  for (auto c :
       {Case{HAlign::Left, VAlign::Top, 0, 0}, Case{HAlign::Center, VAlign::Center, 30, 19},
        Case{HAlign::Right, VAlign::Bottom, 60, 38}}) {
    TextFormat f;
    f.hAlign = c.h;
    f.vAlign = c.v;
    auto t = field(100, 50, "abcd", f);
    ASSERT_EQ(t->lines().size(), 1u);
    EXPECT_DOUBLE_EQ(t->lines()[0].x, c.x);
    EXPECT_DOUBLE_EQ(t->lines()[0].y, c.y);
    EXPECT_DOUBLE_EQ(t->width(), 100);
  }
}

TEST(TextField, AutoSizeFollowsTheText) {
  auto t = field(30, 10, "ab cd ef");
  EXPECT_EQ(texts(*t), (std::vector<std::string>{"ab", "cd", "ef"}));
  t->setAutoSize(AutoSize::Vertical);
  EXPECT_DOUBLE_EQ(t->height(), 36);
  EXPECT_DOUBLE_EQ(t->width(), 30);
  // The height returns to the given 10, although vertical sizing had raised it to 3 * 12 = 36.
  t->setAutoSize(AutoSize::Horizontal);  // grows sideways: one line
  EXPECT_EQ(texts(*t), (std::vector<std::string>{"ab cd ef"}));
  EXPECT_DOUBLE_EQ(t->width(), 80);
  EXPECT_DOUBLE_EQ(t->height(), 10);
  t->setAutoSize(AutoSize::Both);
  t->setText("a\nbbb");
  EXPECT_DOUBLE_EQ(t->width(), 30);
  EXPECT_DOUBLE_EQ(t->height(), 24);
  // Unlike layoutLines, a field with empty text holds no lines at all, so its automatic height
  // drops to 0.
  t->setText("");
  EXPECT_TRUE(t->lines().empty());
  EXPECT_DOUBLE_EQ(t->height(), 0);
}

TEST(TextField, SingleLineDoesNotWrapAndChangesRelayout) {
  auto t = field(30, 10, "ab cd ef");
  t->setWordWrap(false);
  EXPECT_EQ(texts(*t), (std::vector<std::string>{"ab cd ef"}));
  t->setWordWrap(true);
  t->setWidth(60);
  EXPECT_EQ(texts(*t), (std::vector<std::string>{"ab cd", "ef"}));
  // Doubling the size makes "ab cd" 100 wide in a box of 60, so the three words take a line each,
  // 3 * 24 = 72 high.
  t->setFontSize(20);
  EXPECT_EQ(texts(*t).size(), 3u);
  const Rect tb = t->textBounds();
  EXPECT_DOUBLE_EQ(tb.height, 72);
}

TEST(TextField, DefaultMeasureNeedsNoFonts) {
  // No measure is passed, and only a positive width is required because the default's exact
  // numbers are not fixed here.
  auto t = TextField::create(100, 20, "hello");
  EXPECT_GT(t->lines().at(0).width, 0);
}

}  // namespace
}  // namespace vomp::display
