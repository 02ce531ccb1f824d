/*
 * Checks how loosely typed server JSON becomes the lobby's records, and how the table filter is
 * written back into request arguments. Three tests parse literal JSON with json() and pass the
 * value to a record's reading function, mixing good fields with wrong types. The filter test goes
 * the other way and compares the map it fills as JSON text. The tests share no state.
 */
#include <gtest/gtest.h>

#include "app/game/models/vo/InterfaceConfig.h"
#include "app/game/models/vo/TableEntry.h"
#include "app/game/models/vo/TableFilter.h"
#include "app/game/models/vo/TableType.h"
#include "core/Json.h"

namespace {

using vomp::core::Value;

Value json(const char* text) {
  Value v;
  // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns void.
  // The text is printed on failure to show which literal was bad.
  EXPECT_TRUE(vomp::core::parseJson(text, v)) << text;
  return v;
}

// The flags do not share one idea of true. For chat the text "0" counts as on and the number 0 as
// off. The bonus, friends and logo flags want a real boolean, so 1 or "true" leaves them off. The
// rate flags accept 1 or "1", but not 2 or "yes". hasCsymbolAppend tells that the key was present,
// even with 0 or "". An empty object and an array both give all false.
TEST(InterfaceConfigTest, EachFlagIsReadAsItsConsumerTestsIt) {
  struct Case {
    const char* json;
    bool chat, friendsBonus, friendsRates, rateIos, rateAndroid, logo, gifts, hasAppend, append;
  };
  const Case cases[] = {
      {R"({"chat_enabled":1,"useBonusForExistFriends":true,"useFriendsAndRates":true,)"
       R"("showrateios":1,"showrateiandroid":"1","useLogo":true,"useGifts":true,)"
       R"("csymbol_append":1})",
       true, true, true, true, true, true, true, true, true},
      {R"({"chat_enabled":"0","useBonusForExistFriends":1,"useFriendsAndRates":"true",)"
       R"("showrateios":2,"showrateiandroid":"yes","useLogo":1,"csymbol_append":0})",
       true, false, false, false, false, false, false, true, false},
      {R"({"chat_enabled":0,"csymbol_append":""})", false, false, false, false, false, false, false,
       true, false},
      {R"({})", false, false, false, false, false, false, false, false, false},
      {R"([1,2,3])", false, false, false, false, false, false, false, false, false},
  };
  for (const auto& c : cases) {
    auto cfg = vomp::app::InterfaceConfig::fromValue(json(c.json));
    SCOPED_TRACE(c.json);
    EXPECT_EQ(cfg.chat_enabled, c.chat);
    EXPECT_EQ(cfg.useBonusForExistFriends, c.friendsBonus);
    EXPECT_EQ(cfg.useFriendsAndRates, c.friendsRates);
    EXPECT_EQ(cfg.showrateios, c.rateIos);
    EXPECT_EQ(cfg.showrateiandroid, c.rateAndroid);
    EXPECT_EQ(cfg.useLogo, c.logo);
    EXPECT_EQ(cfg.useGifts, c.gifts);
    EXPECT_EQ(cfg.hasCsymbolAppend, c.hasAppend);
    EXPECT_EQ(cfg.csymbol_append, c.append);
  }
  auto cfg = vomp::app::InterfaceConfig::fromValue(
      json(R"({"shopServiceURL":"//shop.example/api","csymbol":" R","x":1})"));
  EXPECT_EQ(cfg.shopServiceURL, "//shop.example/api");
  EXPECT_EQ(cfg.csymbol, " R");
  // `raw` keeps the received object, so a key without a field of its own can still be read.
  EXPECT_EQ(cfg.raw.get("x").asInt(), 1);
}

// Of three elements the plain string is dropped and two tables remain. In `gamers` the text "1"
// and the number 2 survive as text, while null and the object are skipped. Maps sent as text or as
// an array become empty-handed maps rather than errors, and gameId 0 counts as no id. Unlike
// chat_enabled above, the text "0" reads as false for islocked.
TEST(TableEntryTest, FieldsOfAnyShapeNeverBreakTheList) {
  auto list = vomp::app::tableListFrom(json(R"([
    {"gameId":7,"stavka":100,"bank":"400","tcount":4,"gamersCount":2,"minbalance":0,
     "islocked":1,"gamers":["1",2,null,{"x":1}],"names":{"1":"Ann"},"idents":"bad"},
    "not a table",
    {"gameId":0,"islocked":"0","gamers":"nobody","balances":[1,2]}])"));
  ASSERT_EQ(list.size(), 2u);
  const auto& a = *list[0];
  EXPECT_TRUE(a.hasGameId());
  EXPECT_TRUE(a.islocked);
  EXPECT_EQ(vomp::core::toText(a.bank), "400");
  EXPECT_EQ(a.gamers, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(a.names.get("1").asString(), "Ann");
  EXPECT_TRUE(a.idents.isMap());
  const auto& b = *list[1];
  EXPECT_FALSE(b.hasGameId());
  EXPECT_FALSE(b.islocked);
  EXPECT_TRUE(b.gamers.empty());
  EXPECT_TRUE(b.balances.isMap());
  EXPECT_TRUE(vomp::app::tableListFrom(json(R"({"a":1})")).empty());
}

// The number 7 is skipped, so five elements give four types. Only a present, non-null value can
// switch a type off, as the 0 in the third one does.
TEST(TableTypeTest, AbsentOrNullEnabledCountsAsEnabled) {
  auto types = vomp::app::TableType::listFrom(
      json(R"([{"stavka":100,"gcount":4},{"enabled":null},{"enabled":0},{"enabled":"1"},7])"));
  ASSERT_EQ(types.size(), 4u);
  EXPECT_TRUE(types[0].enabled);
  EXPECT_TRUE(types[1].enabled);
  EXPECT_FALSE(types[2].enabled);
  EXPECT_TRUE(types[3].enabled);
  EXPECT_EQ(types[0].stavka.asInt(), 100);
}

TEST(TableFilterTest, DefaultsAndPickerTexts) {
  vomp::app::TableFilter f;
  Value args = Value::map();
  f.addTo(args);
  EXPECT_EQ(vomp::core::toJson(args),
            R"({"type":-1,"count_type":-1,"full":false,"empty":true,"private":true})");
  f.type = "-1";
  f.count_type = "500";
  f.show_full = true;
  // Writing into the same map again replaces the earlier values. The picker's texts go out as
  // text, so type changes from the number -1 to the string "-1".
  f.addTo(args);
  EXPECT_EQ(vomp::core::toJson(args),
            R"({"type":"-1","count_type":"500","full":true,"empty":true,"private":true})");
}

}  // namespace
