#include "core/Json.h"

#include <gtest/gtest.h>

#include <cmath>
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
  EXPECT_EQ(v.get("big").asInt(), 9007199254740993LL);
  EXPECT_EQ(v.get("m").keys(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(
      toJson(v),
      R"({"z":1,"a":[true,null,2.5,"Жé"],"m":{"b":-3,"a":{}},"big":9007199254740993,"e":""})");
}

TEST(Json, WritesLikeJsonStringify) {
  Value v = Value::object({{"u", Value()},
                           {"n", 1e21},
                           {"f", 0.1},
                           {"nan", std::nan("")},
                           {"s", "q\"\\\n\x01"},
                           {"l", Value::list({Value(), 1})}});
  EXPECT_EQ(toJson(v), R"({"n":1e+21,"f":0.1,"nan":null,"s":"q\"\\\n\u0001","l":[null,1]})");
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
  std::string deep(100000, '[');
  Value v;
  EXPECT_FALSE(parseJson(deep, v));
}

}  // namespace
