/*
 * Measures text with real DejaVu fonts and compares widths, heights and wrapped lines with loose
 * bounds or with each other, so no exact glyph metrics are baked in. The fixture loads a regular
 * and a bold face into one shared TtfFonts, which the wrapping test also hands to a TextField. The
 * last test works without the fixture, so it runs on machines that lack DejaVu too.
 */
#include "display/TtfFonts.h"

#include <gtest/gtest.h>

#include <fstream>

#include "display/TextField.h"

namespace vomp::display {
namespace {

const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class TtfFontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from SetUp with fonts still null, and the test body is then not run.
    if (!std::ifstream(kFont).good()) GTEST_SKIP() << "DejaVu Sans is not installed";
    fonts = std::make_shared<TtfFonts>(kFont, kBold);
    ASSERT_TRUE(fonts->ok());
  }
  std::shared_ptr<TtfFonts> fonts;
};

TEST_F(TtfFontsTest, MeasuresLatinAndCyrillicWithTheRealFont) {
  const FontSpec f{"", 20, false};
  const double ru = fonts->lineWidth(f, "Привет");
  const double en = fonts->lineWidth(f, "Hello");
  EXPECT_GT(ru, 40);
  EXPECT_GT(en, 40);
  EXPECT_LT(ru, 120);
  EXPECT_DOUBLE_EQ(fonts->lineWidth(f, ""), 0);
  // Twice the size, about twice the width; bold wider than regular.
  EXPECT_NEAR(fonts->lineWidth({"", 40, false}, "Привет") / ru, 2, 0.1);
  EXPECT_GT(fonts->lineWidth({"", 20, true}, "Привет"), ru);
  EXPECT_GT(fonts->lineHeight(f), 20);
  // The factor is 1.8 rather than 2, so line heights need not scale exactly with size.
  EXPECT_GE(fonts->lineHeight(f), fonts->lineHeight({"", 10, false}) * 1.8);
}

TEST_F(TtfFontsTest, UnknownFamilyFallsBackToTheDefault) {
  EXPECT_DOUBLE_EQ(fonts->lineWidth({"NoSuchFamily", 20, false}, "abc"),
                   fonts->lineWidth({"", 20, false}, "abc"));
  EXPECT_NE(fonts->font({"", 12, false}, 2), fonts->font({"", 12, false}, 1));
}

TEST_F(TtfFontsTest, TextFieldWrapsToItsWidthWithRealMetrics) {
  TextFormat fmt;
  fmt.size = 16;
  auto t = TextField::create(120, 200, "Ход игрока: выберите карту для сброса", fmt, fonts);
  // Without this check an empty line list would let the loop below pass untested.
  ASSERT_GT(t->lines().size(), 1u);
  for (const auto& l : t->lines()) EXPECT_LE(l.width, 120) << l.text;
  t->setAutoSize(AutoSize::Vertical);
  EXPECT_DOUBLE_EQ(t->height(), fonts->lineHeight(t->fontSpec()) * t->lines().size());
}

TEST_F(TtfFontsTest, SystemFontIsFound) {
  EXPECT_FALSE(TtfFonts::findSystemFont().empty());
}

TEST(TtfFontsMissing, MissingFontFileIsNotOk) {
  TtfFonts none("/nonexistent/font.ttf");
  EXPECT_FALSE(none.ok());
  // Measuring still answers, approximately.
  EXPECT_GT(none.lineWidth({"", 10, false}, "abc"), 0);
}

}  // namespace
}  // namespace vomp::display
