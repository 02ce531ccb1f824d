// The currency part of the server's interface configuration as the money text takes it.
#include <gtest/gtest.h>

#include <limits>

#include "app/utils/CurrencyFormatterEx.h"
#include "core/Json.h"
#include "support/CaseName.h"

namespace vomp::app {
namespace {

// "text 1" for the text "1", else the value as JSON writes it (1, true, null for NaN).
std::string valueName(const core::Value& v) {
  return v.isString() ? "text " + v.asString() : core::toJson(v);
}

struct AppendCase {
  core::Value value;
  bool after;
};

class AppendFlagTest : public ::testing::TestWithParam<AppendCase> {
 protected:
  // Both settings are static and outlive a case, so without this reset the next test would start
  // with the side the last one left behind.
  void TearDown() override {
    CurrencyFormatterEx::currencySymbol.clear();
    CurrencyFormatterEx::currencySymbolAppend = false;
  }
};

TEST_P(AppendFlagTest, BeforeOrAfter) {
  const AppendCase& c = GetParam();
  EXPECT_EQ(CurrencyFormatterEx::appendFlag(c.value), c.after) << core::toText(c.value);
  // The setting starts on the opposite side, so the update has to write it: for the text "0" it
  // goes from true to false, and an update that did nothing would fail.
  CurrencyFormatterEx::currencySymbolAppend = !c.after;
  CurrencyFormatterEx::applyInterfaceConfig(core::Value::object({{"csymbol_append", c.value}}));
  EXPECT_EQ(CurrencyFormatterEx::currencySymbolAppend, c.after);
  EXPECT_EQ(CurrencyFormatterEx::formatRange(5, "$"), c.after ? "5$" : "$5");
}

// The text "0" counts as false although it is not empty, while "yes" and 2 count as true without
// being 1; NaN counts as false like zero.
INSTANTIATE_TEST_SUITE_P(
    Table, AppendFlagTest,
    ::testing::Values(AppendCase{"1", true}, AppendCase{1, true}, AppendCase{true, true},
                      AppendCase{"0", false}, AppendCase{0, false}, AppendCase{false, false},
                      AppendCase{"", false}, AppendCase{0.0, false}, AppendCase{2, true},
                      AppendCase{"yes", true},
                      AppendCase{std::numeric_limits<double>::quiet_NaN(), false}),
    [](const auto& info) {
      return vomp::testing::caseName(info.index, valueName(info.param.value));
    });

TEST(MoneyInterfaceConfig, SymbolOnlyFromNonEmptyTextAndPositionOnlyWhenPresent) {
  CurrencyFormatterEx::currencySymbol = "$";
  CurrencyFormatterEx::currencySymbolAppend = true;
  CurrencyFormatterEx::applyInterfaceConfig(core::Value::object({{"csymbol", ""}}));
  EXPECT_EQ(CurrencyFormatterEx::currencySymbol, "$");
  // A number is not taken as a symbol: 3 leaves "$" in place instead of becoming the text "3".
  CurrencyFormatterEx::applyInterfaceConfig(core::Value::object({{"csymbol", 3}}));
  EXPECT_EQ(CurrencyFormatterEx::currencySymbol, "$");
  EXPECT_TRUE(CurrencyFormatterEx::currencySymbolAppend);  // no csymbol_append: unchanged
  // A null side counts as missing, so the symbol changes to " R", its leading space kept, while
  // the side stays true.
  CurrencyFormatterEx::applyInterfaceConfig(
      core::Value::object({{"csymbol", " R"}, {"csymbol_append", core::Value::null()}}));
  EXPECT_EQ(CurrencyFormatterEx::currencySymbol, " R");
  EXPECT_TRUE(CurrencyFormatterEx::currencySymbolAppend);
  CurrencyFormatterEx::applyInterfaceConfig(core::Value());  // not a record: nothing
  EXPECT_EQ(CurrencyFormatterEx::currencySymbol, " R");
  // This test has no fixture to reset the static settings, so it does so itself.
  CurrencyFormatterEx::currencySymbol.clear();
  CurrencyFormatterEx::currencySymbolAppend = false;
}

}  // namespace
}  // namespace vomp::app
