/*
 * Covers small helpers: log formatting and redaction, address completion, orientation locking,
 * label setting and texture lookup. Several of them keep global state, such as the log sink, the
 * stage and the asset manager, so a test that points one at a local object clears it before that
 * object dies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/utils/Assets.h"
#include "app/utils/D.h"
#include "app/utils/LabelUtil.h"
#include "app/utils/Utils.h"
#include "display/Sprite.h"
#include "platform/HeadlessRuntime.h"
#include "ui/Button.h"
#include "ui/Label.h"

namespace {

using vomp::app::D;
using vomp::app::Utils;
using vomp::core::Value;

TEST(D, ToStringTable) {
  Value two = Value::object({{"b", 2}, {"a", "x"}});
  EXPECT_EQ(D::toString(), "");
  EXPECT_EQ(D::toString(Value::null()), "");
  EXPECT_EQ(D::toString(two, Value()), "");
  EXPECT_EQ(D::toString(two, Value::null()), "");
  EXPECT_EQ(D::toString(Value::object({{"a", 1}})), "a: 1");
  EXPECT_EQ(D::toString(two), "b: 2\na: x");
  EXPECT_EQ(D::toString(two, ", "), "b: 2, a: x");
  EXPECT_EQ(D::toString(Value::map()), "");
  EXPECT_EQ(D::toString(Value(5)), "");
}

// Passing a callable delays its cost: it runs only when a sink is set. The counter also sets the
// length of the text, so the single "x" in the first line shows that this was the first call.
TEST(D, SilentByDefaultAndLazyArgumentsAreNotBuilt) {
  int built = 0;
  auto costly = [&] { return std::string(++built, 'x'); };
  D::log("a", 1, costly);
  D::fatalch("SIO", costly);
  D::inspect(Value::object({{"a", 1}}));
  EXPECT_EQ(built, 0);

  std::vector<std::string> lines;
  D::setSink([&](D::Level l, std::string_view ch, std::string_view line) {
    lines.push_back(std::string(D::levelName(l)) + "|" + std::string(ch) + "|" + std::string(line));
  });
  D::warnch("EIO", "missed", 3, costly);
  D::log(1234.5, true);
  D::setSink(nullptr);
  D::log(costly);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(lines, (std::vector<std::string>{"warn|EIO|missed 3 x", "log||1234.5 true"}));
}

TEST(D, RedactsSecretsBeforeTheSink) {
  struct Case {
    const char* in;
    const char* out;
  };
  // A value is hidden up to its delimiter, and a quoted one is hidden whole, spaces included. A
  // key with no value and a longer word such as "tokens" are left alone.
  const Case cases[] = {
      {"login?user=bob&password=hunter2&x=1", "login?user=bob&password=***&x=1"},
      {R"({"access_token":"abc.def","nick":"Bob"})", R"({"access_token":***,"nick":"Bob"})"},
      {"uid_hash: 0123abcd\nnick: Bob", "uid_hash: ***\nnick: Bob"},
      {"Cookie=sid=42", "Cookie=***"},
      {"nothing secret here", "nothing secret here"},
      {"pass = \"a b\" next", "pass = *** next"},
      {"tokens", "tokens"},
      {"password=", "password="},
  };
  for (const auto& c : cases) EXPECT_EQ(D::redact(c.in), c.out) << c.in;
  // Long texts stay cheap and intact apart from the secrets.
  std::string longText(20000, 'a');
  EXPECT_EQ(D::redact(longText + " token=x"), longText + " token=***");
}

// Only "https:" is put in front, since an address that starts with two slashes brings its own; one
// that already has a scheme is returned unchanged.
TEST(Utils, AddHttpToUrlForShopService) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"//shop.example/api", "https://shop.example/api"},
      {"http://shop.example/api", "http://shop.example/api"},
      {"https://shop.example/api", "https://shop.example/api"},
      {"shop.example", "https:shop.example"},
      {"", "https:"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utils::addHttpToUrlForShopService(c.in), c.out);
}

TEST(Utils, SetAspectRatioLocksTheStage) {
  vomp::platform::HeadlessRuntime rt;
  Utils::stage() = &rt;
  Utils::setAspectRatio(vomp::platform::Orientation::Landscape);
  EXPECT_EQ(Utils::CURRENT_ASPECT(), "landscape");
  EXPECT_EQ(rt.orientation(), vomp::platform::Orientation::Landscape);
  Utils::setAspectRatio(vomp::platform::Orientation::Portrait);
  EXPECT_EQ(rt.orientation(), vomp::platform::Orientation::Portrait);
  Utils::stage() = nullptr;
  Utils::setAspectRatio(vomp::platform::Orientation::Landscape);  // no stage: remembered only
  EXPECT_EQ(Utils::CURRENT_ASPECT(), "landscape");
}

}  // namespace

namespace {

TEST(LabelUtil, SetsALabelsTextOrAButtonsLabelAndNothingElse) {
  auto label = vomp::ui::Label::create("old");
  auto button = vomp::ui::Button::create("old");
  auto sprite = vomp::display::Sprite::create();
  vomp::app::LabelUtil::setLabelOrText(label.get(), "Вход");
  vomp::app::LabelUtil::setLabelOrText(button.get(), "Play");
  // Objects that are neither label nor button, and null, are ignored without an error.
  vomp::app::LabelUtil::setLabelOrText(sprite.get(), "x");
  vomp::app::LabelUtil::setLabelOrText(nullptr, "x");
  EXPECT_EQ(label->text(), "Вход");
  EXPECT_EQ(button->label(), "Play");
  EXPECT_EQ(sprite->numChildren(), 0u);
}

TEST(Assets, NoneWithoutAStoreOrForAMissingName) {
  // Clearing the pointer here keeps the result independent of which tests ran before.
  vomp::app::Assets::assetsManager() = nullptr;
  EXPECT_EQ(vomp::app::Assets::getTexture("table"), nullptr);
}

}  // namespace
