/*
 * Pins the exact text that CurrencyFormatterEx gives for amounts of money. formatRange adds a
 * symbol and may shorten large amounts, shortForm gives the bare short text, and formatNumbers
 * writes two decimals with optional comma groups. The side on which the symbol stands comes from a
 * static flag, so the tests run on a fixture that resets the shared settings around each case.
 */
#include "app/utils/CurrencyFormatterEx.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace vomp::app {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The two settings are shared by every caller; each test starts from the defaults.
class MoneyTest : public ::testing::Test {
 protected:
  // Resetting on both sides keeps a test free of what ran before it and leaves nothing behind for
  // tests that follow.
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    CurrencyFormatterEx::currencySymbol.clear();
    CurrencyFormatterEx::currencySymbolAppend = false;
  }
};

// One call of formatRange and the text it must return.
struct RangeCase {
  double amount;
  const char* symbol;
  // Goes into the shared flag, not into the call: true puts the symbol behind the number.
  bool after;
  // Allows the short form; amounts below 10000 and negative ones are written out even so.
  bool shorten;
  const char* text;
};

// Built on MoneyTest so that the flag set by one row is cleared before the next.
class FormatRangeTest : public MoneyTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(FormatRangeTest, Text) {
  const RangeCase& c = GetParam();
  CurrencyFormatterEx::currencySymbolAppend = c.after;
  EXPECT_EQ(CurrencyFormatterEx::formatRange(c.amount, c.symbol, c.shorten), c.text)
      << c.amount << " shorten=" << c.shorten;
}

// The short form cuts after one decimal and does not round: 19999 / 1000 = 19.999 gives 19.9K. The
// long form rounds to two decimals, so 12.999 gives 13.00, and whole amounts show none. A minus
// sign stands between the symbol and the digits. The row's index is part of the test name because
// some texts occur twice, such as "$0", and gtest needs distinct names.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, FormatRangeTest,
    ::testing::Values(
        RangeCase{0, "$", false, true, "$0"}, RangeCase{999, "$", false, true, "$999"},
        RangeCase{1000, "$", false, true, "$1 000"}, RangeCase{9999, "$", false, true, "$9 999"},
        RangeCase{9999.5, "$", false, true, "$9 999.50"},
        RangeCase{10000, "$", false, true, "$10.0K"},
        RangeCase{10000, "$", false, false, "$10 000"},
        RangeCase{10000.75, "$", false, true, "$10.0K"},
        RangeCase{19999, "$", false, true, "$19.9K"},
        RangeCase{123456, "$", false, true, "$123.4K"},
        RangeCase{999999, "$", false, true, "$999.9K"},
        RangeCase{1000000, "$", false, true, "$1.0M"},
        RangeCase{1234567, "$", false, true, "$1.2M"},
        RangeCase{123456789, "$", false, true, "$123.4M"},
        RangeCase{3000000000.0, "$", false, true, "$3.0G"},
        RangeCase{1234567890123.0, "$", false, true, "$1.2T"},
        RangeCase{1500000, " R", true, true, "1.5M R"},
        RangeCase{50000, " RUB", true, true, "50.0K RUB"},
        RangeCase{100, " R", true, true, "100 R"}, RangeCase{1234.5, "$", false, true, "$1 234.50"},
        RangeCase{12345.67, "$", false, false, "$12 345.67"},
        RangeCase{1234567.891, " R", true, false, "1 234 567.89 R"},
        RangeCase{12.999, "$", false, true, "$13.00"}, RangeCase{0.5, "", false, true, "0.50"},
        RangeCase{0.004, "", false, false, "0.00"}, RangeCase{kNaN, "$", false, true, "$0"},
        RangeCase{-10.5, "$", false, true, "$-10.50"},
        RangeCase{-123456, "", false, true, "-123 456"}),
    [](const auto& info) { return vomp::testing::caseName(info.index, info.param.text); });

// The form is chosen from the amount before rounding, so 9999.999 stays long even though it prints
// as 10 000.00. 1.005 is stored as a double slightly below that value, and plain binary rounding
// would give 1.00; working on the decimal text gives 1.01. A small negative keeps its sign as
// -0.00, but negative zero prints as plain 0. Past T the lead is not grouped: 1.2345e18 / 1e12
// gives 1234500.0T.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, FormatRangeTest,
    ::testing::Values(
        // Long form up to just below 10000, short form from exactly 10000.
        RangeCase{9999.99, "$", false, true, "$9 999.99"},
        RangeCase{9999.999, "$", false, true, "$10 000.00"},  // rounds into a new group
        RangeCase{1234567, "$", false, false, "$1 234 567"},
        RangeCase{1234567, "", false, true, "1.2M"},
        // Never rounded in the short form.
        RangeCase{999999999, "$", false, true, "$999.9M"},
        RangeCase{1999999999999.0, "$", false, true, "$1.9T"},
        // Beyond T the suffix stays and the lead grows.
        RangeCase{999999999999999.0, "$", false, true, "$999.9T"},
        RangeCase{1e15, "$", false, true, "$1000.0T"},
        RangeCase{1.2345e18, "$", false, true, "$1234500.0T"},
        RangeCase{1e21, "", false, false, "1 000 000 000 000 000 000 000"},
        // Negative amounts never shorten, however large.
        RangeCase{-123456789, "$", false, true, "$-123 456 789"},
        RangeCase{-0.004, "", false, false, "-0.00"}, RangeCase{-0.0, "$", false, true, "$0"},
        // A fraction below a hundredth still prints, a whole amount prints none.
        RangeCase{1234.001, "", false, false, "1 234.00"},
        RangeCase{1234.0, "", false, false, "1 234"},
        // Half up on the decimal text of the amount.
        RangeCase{1.005, "", false, false, "1.01"}, RangeCase{1.004999, "", false, false, "1.00"},
        RangeCase{0.995, "", false, false, "1.00"}, RangeCase{99.995, "", false, false, "100.00"},
        RangeCase{0.1 + 0.2, "", false, false, "0.30"}, RangeCase{1e-9, "", false, false, "0.00"},
        // Infinities print as NaN does.
        RangeCase{kInf, "$", false, true, "$0"}, RangeCase{-kInf, "$", false, false, "$0"},
        RangeCase{kInf, " R", true, false, "0 R"}),
    [](const auto& info) { return vomp::testing::caseName(info.index, info.param.text); });

// The space in " R" suggests a place behind the number, but with the flag off it still goes in
// front.
TEST_F(MoneyTest, PositionFollowsTheFlagNotTheSymbolText) {
  CurrencyFormatterEx::currencySymbolAppend = true;
  EXPECT_EQ(CurrencyFormatterEx::formatRange(10, "$"), "10$");
  CurrencyFormatterEx::currencySymbolAppend = false;
  EXPECT_EQ(CurrencyFormatterEx::formatRange(10, " R"), " R10");
}

// The shared symbol is not used by default. A caller that wants it has to pass it, as the second
// call does.
TEST_F(MoneyTest, EmptySymbolPrintsTheNumberAlone) {
  CurrencyFormatterEx::currencySymbol = "$";
  EXPECT_EQ(CurrencyFormatterEx::formatRange(1500), "1 500");
  EXPECT_EQ(CurrencyFormatterEx::formatRange(1500, CurrencyFormatterEx::currencySymbol), "$1 500");
}

// Unlike formatRange, this shortens negative amounts as well, so -12345 gives -12.3K, and it
// leaves numbers below 10000 ungrouped. Digits are cut here too: 10099 gives 10.0K.
TEST_F(MoneyTest, ShortFormTable) {
  const std::pair<double, const char*> cases[] = {
      {0, "0"},           {7, "7"},           {9999, "9999"},
      {10000, "10.0K"},   {10099, "10.0K"},   {99999, "99.9K"},
      {100000, "100.0K"}, {1000000, "1.0M"},  {12345678, "12.3M"},
      {1e9, "1.0G"},      {1e12, "1.0T"},     {1e14, "100.0T"},
      {1e15, "1000.0T"},  {12345.9, "12.3K"}, {kNaN, "0"},
      {-12345, "-12.3K"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(CurrencyFormatterEx::shortForm(n), text) << n;
}

// Two decimals are written even for whole amounts, so 7 gives 7.00, and groups are parted by
// commas where formatRange uses spaces. NaN and infinity print as 0.00.
TEST_F(MoneyTest, FormatNumbersTable) {
  struct Case {
    double amount;
    bool grouping;
    const char* text;
  };
  const Case cases[] = {{1234.5, true, "1,234.50"}, {7, false, "7.00"},
                        {1234.5, false, "1234.50"}, {1234567.891, true, "1,234,567.89"},
                        {999, true, "999.00"},      {0, true, "0.00"},
                        {-5.5, true, "-5.50"},      {12.999, false, "13.00"},
                        {kNaN, true, "0.00"},       {kInf, false, "0.00"}};
  for (const auto& c : cases)
    EXPECT_EQ(CurrencyFormatterEx::formatNumbers(c.amount, c.grouping), c.text) << c.amount;
}

}  // namespace
}  // namespace vomp::app
