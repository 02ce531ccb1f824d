/*
 * Checks the conversions and the container behaviour of Value, which follow JavaScript closely.
 * The first tests run tables through truthy, looseEquals, toInt, toText and toNumber. The later
 * ones show that copying a Value shares its list or map while clone() separates them, that maps
 * keep insertion order, and that calls on the wrong type do nothing.
 */
#include "core/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using vomp::core::Value;
namespace c = vomp::core;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(Value, TruthyTable) {
  struct Case {
    Value v;
    bool truthy;
  };
  // Only the empty string is falsy among texts, so "0" and "false" are truthy, and so are empty
  // containers and a date at 0.
  const Case cases[] = {
      {Value(), false},     {Value::null(), false}, {Value(false), false}, {Value(0), false},
      {Value(0.0), false},  {Value(-0.0), false},   {Value(kNaN), false},  {Value(""), false},
      {Value(true), true},  {Value(1), true},       {Value(-1), true},     {Value(0.5), true},
      {Value("0"), true},   {Value("false"), true}, {Value(" "), true},    {Value::list(), true},
      {Value::map(), true}, {Value::date(0), true},
  };
  for (const auto& tc : cases) {
    EXPECT_EQ(c::truthy(tc.v), tc.truthy) << c::toText(tc.v);
  }
  // defined() is not truthy(): it rejects only undefined and null here, and 0 passes.
  EXPECT_FALSE(c::defined(Value()));
  EXPECT_FALSE(c::defined(Value::null()));
  EXPECT_TRUE(c::defined(Value(0)));
}

TEST(Value, LooseEqualsTable) {
  // Made once so that the table can compare the list with itself. Containers are equal by
  // identity, so a second list with the same content is not equal.
  Value list = Value::list({1});
  struct Case {
    Value a, b;
    bool eq;
  };
  // Mixed types are compared as numbers: true and "1" both become 1. Null is the exception, equal
  // to undefined but not to 0, although toNumber gives 0 for it.
  const Case cases[] = {
      {Value("12"), Value(12), true},    {Value(12), Value(12.0), true},
      {Value("12.0"), Value(12), true},  {Value(" 12 "), Value(12), true},
      {Value("12a"), Value(12), false},  {Value(""), Value(0), true},
      {Value(true), Value(1), true},     {Value(true), Value("1"), true},
      {Value(false), Value("0"), true},  {Value(), Value::null(), true},
      {Value(), Value(0), false},        {Value::null(), Value(0), false},
      {Value(kNaN), Value(kNaN), false}, {Value("a"), Value("a"), true},
      {Value("a"), Value("A"), false},   {list, list, true},
      {list, Value::list({1}), false},
  };
  for (const auto& tc : cases) {
    EXPECT_EQ(c::looseEquals(tc.a, tc.b), tc.eq) << c::toText(tc.a) << " == " << c::toText(tc.b);
    EXPECT_EQ(c::looseEquals(tc.b, tc.a), tc.eq) << "symmetric";
  }
}

TEST(Value, ToIntTable) {
  struct Case {
    Value v;
    std::int64_t n;
  };
  // Text is read up to the first character that does not fit, so "  -7px" gives -7 where toNumber
  // would give NaN. Fractions are cut towards zero, -3.9 to -3, and 1e30 is clamped to the largest
  // int64.
  const Case cases[] = {
      {Value("42"), 42},  {Value("  -7px"), -7},    {Value("3.9"), 3}, {Value(3.9), 3},
      {Value(-3.9), -3},  {Value("abc"), 0},        {Value(""), 0},    {Value(), 0},
      {Value::null(), 0}, {Value(true), 1},         {Value(false), 0}, {Value(kNaN), 0},
      {Value("+5"), 5},   {Value(1e30), INT64_MAX},
  };
  for (const auto& tc : cases) EXPECT_EQ(c::toInt(tc.v), tc.n) << c::toText(tc.v);
}

TEST(Value, ToTextUsesEcmaScriptNumberText) {
  struct Case {
    Value v;
    const char* text;
  };
  // Exponent form starts at 1e21, and 1e20 is still written out in full. Inside a list null prints
  // as nothing, hence the trailing comma in "1,a,", while null alone prints its name.
  const Case cases[] = {
      {Value(1000), "1000"},
      {Value(1000.0), "1000"},
      {Value(1234.5), "1234.5"},
      {Value(0.1 + 0.2), "0.30000000000000004"},
      {Value(1e21), "1e+21"},
      {Value(1e20), "100000000000000000000"},
      {Value(1.5e-7), "1.5e-7"},
      {Value(0.000001), "0.000001"},
      {Value(kNaN), "NaN"},
      {Value(-0.0), "0"},
      {Value(std::numeric_limits<double>::infinity()), "Infinity"},
      {Value(-std::numeric_limits<double>::infinity()), "-Infinity"},
      {Value(true), "true"},
      {Value::null(), "null"},
      {Value(), "undefined"},
      {Value::list({1, "a", Value::null()}), "1,a,"},
      {Value::map(), "[object Object]"},
  };
  for (const auto& tc : cases) EXPECT_EQ(c::toText(tc.v), tc.text);
}

TEST(Value, ToNumberFollowsJs) {
  // Empty text and null count as 0, but undefined is NaN.
  EXPECT_EQ(c::toNumber(Value("")), 0);
  EXPECT_EQ(c::toNumber(Value::null()), 0);
  EXPECT_TRUE(std::isnan(c::toNumber(Value())));
  EXPECT_TRUE(std::isnan(c::toNumber(Value("12a"))));
  EXPECT_EQ(c::toNumber(Value(" 0x1A ")), 26);
  EXPECT_EQ(c::toNumber(Value("1e3")), 1000);
}

TEST(Value, ContainersAreSharedAndCloneIsDeep) {
  Value a = Value::object({{"seats", Value::list({1, 2})}, {"name", "t1"}});
  Value shared = a;
  Value copy = a.clone();
  // get() hands back a Value that refers to the same list, so the push is seen through shared but
  // not through the clone.
  a.get("seats").push(3);
  a.set("name", "t2");
  EXPECT_EQ(shared.get("seats").size(), 3u);
  EXPECT_EQ(shared.get("name").asString(), "t2");
  EXPECT_EQ(copy.get("seats").size(), 2u);
  EXPECT_EQ(copy.get("name").asString(), "t1");
  EXPECT_TRUE(a.identical(shared));
  EXPECT_FALSE(a.identical(copy));
}

TEST(Value, MapKeepsInsertionOrderAndPositionOnOverwrite) {
  Value m = Value::map();
  for (int i = 20; i > 0; --i) m.set("k" + std::to_string(i), i);  // past the index threshold
  m.set("k15", "again");
  EXPECT_EQ(m.keys().front(), "k20");
  // Keys were added from k20 down, so k15 sits at 20 - 15 = 5, and overwriting it must not move it
  // to the end.
  EXPECT_EQ(m.keys()[5], "k15");
  EXPECT_EQ(m.get("k15").asString(), "again");
  EXPECT_TRUE(m.remove("k20"));
  EXPECT_FALSE(m.has("k20"));
  // Removing the first key shifts the rest by one, so a lookup that still used the old positions
  // would fail here.
  EXPECT_EQ(m.get("k1").asInt(), 1);
  EXPECT_EQ(m.keys().front(), "k19");
  m.setClassName("TableVO");
  EXPECT_EQ(m.clone().className(), "TableVO");
}

TEST(Value, AccessOnWrongTypesIsHarmless) {
  Value s("text");
  EXPECT_TRUE(s.get("x").isUndefined());
  EXPECT_TRUE(s.at(3).isUndefined());
  s.push(1);
  s.set("a", 1);
  EXPECT_EQ(s.size(), 0u);
  Value l = Value::list();
  // Writing past the end grows the list to index + 1, with undefined in slots 0 and 1.
  l.setAt(2, "x");
  EXPECT_EQ(l.size(), 3u);
  EXPECT_TRUE(l.at(0).isUndefined());
}

}  // namespace
