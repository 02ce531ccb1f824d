#include "app/game/models/L.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game/models/LangProxy.h"
#include "mvc/Facade.h"
#include "unit/app/lang/LangTestFiles.h"

namespace vomp::app {
namespace {

class LTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LangProxy::install(facade, test::memorySources({}));
    LangProxy::getInstance(test::gameFile(
        "en", " RUB",
        "<twice>{1} and {1}</twice><order>{1}-{2}</order><three>{1}, {2}, {3}</three>"
        "<ten>{10}|{1}</ten><plain>no placeholders</plain><empty></empty>"
        "<multi>line one\nline two {1}</multi>"));
  }
  mvc::Facade facade;
};

TEST_F(LTest, FirstOccurrenceOnly) {
  EXPECT_EQ(L::s("twice", "a"), "a and {1}");
}

TEST_F(LTest, PlaceholdersFilledInOrder) {
  // {1} first: an argument holding "{2}" puts the first "{2}" in front, so the second argument
  // fills that one and the text's own "{2}" stays.
  EXPECT_EQ(L::s("order", "{2}", "x"), "x-{2}");
  EXPECT_EQ(L::s("order", "a", "b"), "a-b");
}

TEST_F(LTest, ArgumentTable) {
  struct Case {
    std::string got;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {L::s("three", 1, 2, 3), "1, 2, 3"},
      {L::s("three", 1000, 1234.5, -7), "1000, 1234.5, -7"},
      {L::s("three", "a"), "a, {2}, {3}"},         // fewer arguments than placeholders
      {L::s("order", "a", "b", "c", "d"), "a-b"},  // more arguments than placeholders
      {L::s("ten", "one"), "{10}|one"},            // {1} is not a prefix match of {10}
      {L::s("plain", "x"), "no placeholders"},
      {L::s("plain"), "no placeholders"},
      {L::s("empty", "x"), ""},
      {L::s("missing", "x"), ""},
      {L::s("multi", true), "line one\nline two true"},
      {L::s("three", std::string("s"), core::Value(), core::Value::null()), "s, undefined, null"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(LSubstitute, WorksOnAnyText) {
  EXPECT_EQ(L::substitute("{2}{1}", {"a", "b"}), "ba");
  EXPECT_EQ(L::substitute("", {"a"}), "");
}

}  // namespace
}  // namespace vomp::app
