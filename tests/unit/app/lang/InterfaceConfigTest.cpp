// The currency part of the server's interface configuration as LangProxy takes it.
#include <gtest/gtest.h>

#include <limits>

#include "app/game/models/LangProxy.h"
#include "core/Json.h"
#include "mvc/Facade.h"
#include "support/CaseName.h"
#include "unit/app/lang/LangTestFiles.h"

namespace vomp::app {
namespace {

// "text 1" for the text "1", else the value as JSON writes it (1, true, null for NaN).
std::string valueName(const core::Value& v) {
  return v.isString() ? "text " + v.asString() : core::toJson(v);
}

// value is what the server may send, of whatever type; stored is the text kept for it, "1" or "0".
struct AppendCase {
  core::Value value;
  const char* stored;
};

// Members are destroyed in reverse order, so lang lets go of the proxy before the facade ends.
class LangInterfaceConfigTest : public ::testing::TestWithParam<AppendCase> {
 protected:
  void SetUp() override {
    LangProxy::install(facade, test::memorySources({}));
    lang = LangProxy::getInstance(test::gameFile("en", " RUB", ""));
  }
  mvc::Facade facade;
  std::shared_ptr<LangProxy> lang;
};

// applyInterfaceConfig is static and takes no proxy, so the checks on lang also show that it
// reaches the instance handed out in SetUp.
TEST_P(LangInterfaceConfigTest, AppendStoredAsOneOrZero) {
  // Neither "0" nor "1", so a call that stored nothing would fail in each case.
  lang->csymbol_append = "unset";
  LangProxy::applyInterfaceConfig(core::Value::object({{"csymbol_append", GetParam().value}}));
  EXPECT_EQ(lang->csymbol_append, GetParam().stored) << core::toText(GetParam().value);
  EXPECT_EQ(lang->csymbol, "$");  // no csymbol in the record: unchanged
}

// Zero, false, empty text and NaN give "0", other values "1". The text "0" is the exception to
// watch: it is not empty, yet it counts as zero.
INSTANTIATE_TEST_SUITE_P(
    BeforeAfter, LangInterfaceConfigTest,
    ::testing::Values(AppendCase{"1", "1"}, AppendCase{1, "1"}, AppendCase{true, "1"},
                      AppendCase{"0", "0"}, AppendCase{0, "0"}, AppendCase{false, "0"},
                      AppendCase{"", "0"}, AppendCase{0.0, "0"}, AppendCase{2, "1"},
                      AppendCase{"yes", "1"},
                      AppendCase{std::numeric_limits<double>::quiet_NaN(), "0"}),
    [](const auto& info) {
      return vomp::testing::caseName(info.index, valueName(info.param.value));
    });

// A number is not turned into a symbol: 5 leaves "$" in place, as empty text does. The leading
// space of " €" is kept.
TEST(LangInterfaceConfig, SymbolOnlyFromNonEmptyText) {
  mvc::Facade facade;
  LangProxy::install(facade, test::memorySources({}));
  auto lang = LangProxy::getInstance(test::gameFile("en", " RUB", ""));
  LangProxy::applyInterfaceConfig(core::Value::object({{"csymbol", ""}}));
  EXPECT_EQ(lang->csymbol, "$");
  LangProxy::applyInterfaceConfig(core::Value::object({{"csymbol", 5}}));
  EXPECT_EQ(lang->csymbol, "$");
  LangProxy::applyInterfaceConfig(core::Value::object({{"csymbol", " €"}}));
  EXPECT_EQ(lang->csymbol, " €");
  // Absent or null position: unchanged.
  LangProxy::applyInterfaceConfig(core::Value::object({{"csymbol_append", core::Value::null()}}));
  EXPECT_EQ(lang->csymbol_append, "0");
  // A record that is no object at all is accepted and changes nothing.
  LangProxy::applyInterfaceConfig(core::Value());
  EXPECT_EQ(lang->csymbol_append, "0");
}

}  // namespace
}  // namespace vomp::app
