/*
 * Checks that parseJson and toJson agree on text, types and key order. Values are built or parsed,
 * written back and compared with exact text, and what the writer emits is fed to the parser again.
 * The writer may repair a value, turning a non-finite number into null or broken UTF-8 into
 * U+FFFD, while the parser refuses such input and reports failure through its result and the error
 * string.
 */
#include "core/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using vomp::core::parseJson;
using vomp::core::toJson;
using vomp::core::Value;

TEST(Json, RoundTripKeepsKeyOrderAndTypes) {
  const std::string text =
      R"({"z":1,"a":[true,null,2.5,"\u0416\u00e9"],"m":{"b":-3,"a":{}},"big":9007199254740993,"e":""})";
  Value v;
  std::string err;
  ASSERT_TRUE(parseJson(text, v, &err)) << err;
  EXPECT_EQ(v.keys(), (std::vector<std::string>{"z", "a", "m", "big", "e"}));
  EXPECT_TRUE(v.get("z").isInt());
  EXPECT_TRUE(v.get("a").at(2).isDouble());
  EXPECT_TRUE(v.get("a").at(1).isNull());
  EXPECT_EQ(v.get("a").at(3).asString(), "Жé");
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so this passes only if whole numbers
  // are read as integers without a detour through double.
  EXPECT_EQ(v.get("big").asInt(), 9007199254740993LL);
  EXPECT_EQ(v.get("m").keys(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(
      toJson(v),
      R"({"z":1,"a":[true,null,2.5,"Жé"],"m":{"b":-3,"a":{}},"big":9007199254740993,"e":""})");
}

TEST(Json, WritesLikeJsonStringify) {
  // An undefined member such as u drops out of the object, but an undefined list item is written
  // as null so that the items after it keep their index.
  Value v = Value::object({{"u", Value()},
                           {"n", 1e21},
                           {"f", 0.1},
                           {"nan", std::nan("")},
                           {"s", "q\"\\\n\x01"},
                           {"l", Value::list({Value(), 1})}});
  EXPECT_EQ(toJson(v), R"({"n":1e+21,"f":0.1,"nan":null,"s":"q\"\\\n\u0001","l":[null,1]})");
}

TEST(Json, WhatWeWriteParsesBack) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    Value v;
    const char* json;
  };
  const Case cases[] = {
      {Value(std::nan("")), "null"},
      {Value(inf), "null"},
      {Value(-inf), "null"},
      {Value::date(std::nan("")), "null"},
      {Value::date(inf), "null"},
      {Value::date(1767225600000.0), "1767225600000"},
      // Bytes that are not UTF-8 become U+FFFD, one for each broken stretch, as TextDecoder does.
      {Value("a\xff"
             "b"),
       "\"a\xEF\xBF\xBD"
       "b\""},
      {Value("\xc3"), "\"\xEF\xBF\xBD\""},
      {Value("\xe2\x82x"), "\"\xEF\xBF\xBDx\""},
      {Value("\xed\xa0\x80"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // a surrogate
      {Value("\xc0\xaf"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                  // overlong
      {Value("\xf0\x9f\x98"), "\"\xEF\xBF\xBD\""},
      {Value("ok \xe2\x82\xac \xf0\x9f\x98\x80"), "\"ok \xe2\x82\xac \xf0\x9f\x98\x80\""},
  };
  for (const auto& c : cases) {
    const std::string text = toJson(Value::list({c.v}));
    EXPECT_EQ(text, "[" + std::string(c.json) + "]");
    Value back;
    std::string err;
    // The parser rejects raw broken UTF-8, so this holds only because toJson has already replaced
    // the bad bytes.
    EXPECT_TRUE(parseJson(text, back, &err)) << text << ": " << err;
  }
  // As a key too.
  Value m = Value::map();
  m.set("k\xff", 1);
  Value back;
  EXPECT_TRUE(parseJson(toJson(m), back));
  EXPECT_EQ(back.get("k\xEF\xBF\xBD").asInt(), 1);
}

TEST(Json, BadInputIsAnErrorNeverACrash) {
  const char* bad[] = {"",        "{",     "[1,]",         "{\"a\" 1}",   "nul",
                       "\"\\x\"", "[1] x", "{\"a\":\xff}", "\"\xc3\x28\""};
  for (const char* b : bad) {
    Value v;
    std::string err;
    EXPECT_FALSE(parseJson(b, v, &err)) << b;
    EXPECT_FALSE(err.empty()) << b;
  }
  // One level per bracket: a parser that recursed without a depth limit would run out of stack
  // here. The call also shows that the error argument may be left out.
  std::string deep(100000, '[');
  Value v;
  EXPECT_FALSE(parseJson(deep, v));
}

}  // namespace
