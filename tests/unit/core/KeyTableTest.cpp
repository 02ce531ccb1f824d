// Maps of one shape share their names; a change to one map's names never shows in another.
#include <gtest/gtest.h>

#include <vector>

#include "core/Json.h"
#include "core/Value.h"

namespace {

using vomp::core::KeyTable;
using vomp::core::MapEntry;
using vomp::core::Str;
using vomp::core::Value;

Value make(KeyTable& t, std::vector<MapEntry> e, const char* cls = "") {
  return t.makeMap(e, Str(cls));
}

bool sameNames(const Value& a, const Value& b) {
  return !a.entries().empty() && &a.entries()[0].first == &b.entries()[0].first;
}

TEST(KeyTable, MapsOfOneShapeShareTheirNames) {
  KeyTable t;
  Value a = make(t, {{"uid", 1}, {"nick", "a"}});
  Value b = make(t, {{"uid", 2}, {"nick", "b"}});
  Value c = make(t, {{"nick", "c"}, {"uid", 3}});       // another order
  Value d = make(t, {{"uid", 4}, {"nick", "d"}}, "T");  // another class
  EXPECT_TRUE(sameNames(a, b));
  EXPECT_FALSE(sameNames(a, c));
  EXPECT_FALSE(sameNames(a, d));
  EXPECT_EQ(vomp::core::toJson(b), R"({"uid":2,"nick":"b"})");
  EXPECT_EQ(d.className(), "T");
  EXPECT_EQ(a.className(), "");
  // Equal names: the last value wins at the first one's place, as set() does.
  Value dup = make(t, {{"k", 1}, {"j", 2}, {"k", 3}});
  EXPECT_EQ(vomp::core::toJson(dup), R"({"k":3,"j":2})");
}

TEST(KeyTable, ChangingOneMapsNamesLeavesItsTwinsAlone) {
  KeyTable t;
  Value a = make(t, {{"uid", 1}, {"nick", "a"}}, "P");
  Value b = make(t, {{"uid", 2}, {"nick", "b"}}, "P");
  Value c = make(t, {{"uid", 3}, {"nick", "c"}}, "P");
  a.set("uid", 10);  // a value only: the names stay shared
  EXPECT_TRUE(sameNames(a, b));
  a.set("level", 5);
  b.remove("uid");
  c.setClassName("Q");
  EXPECT_EQ(a.keys(), (std::vector<std::string>{"uid", "nick", "level"}));
  EXPECT_EQ(b.keys(), (std::vector<std::string>{"nick"}));
  EXPECT_EQ(c.keys(), (std::vector<std::string>{"uid", "nick"}));
  EXPECT_EQ(a.className(), "P");
  EXPECT_EQ(c.className(), "Q");
  EXPECT_EQ(a.get("uid").asInt(), 10);
  EXPECT_EQ(b.get("nick").asString(), "b");
  // A clone shares the names too, until one of the two changes them.
  Value copy = c.clone();
  EXPECT_TRUE(sameNames(copy, c));
  copy.set("x", 1);
  EXPECT_FALSE(c.has("x"));
  EXPECT_EQ(copy.className(), "Q");
  // The maps outlive the table.
  t.clear();
  EXPECT_EQ(vomp::core::toJson(c), R"({"uid":3,"nick":"c"})");
}

}  // namespace
