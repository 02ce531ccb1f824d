/*
 * Checks the URL and form text helpers and the UTF-8 counting. Encoders are compared with exact
 * output and then decoded back, so both directions are held to the same table.
 */
#include "core/Text.h"

#include <gtest/gtest.h>

namespace {

namespace c = vomp::core;

TEST(Text, EncodeURIComponentTable) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"abcXYZ019", "abcXYZ019"},
      {"-_.!~*'()", "-_.!~*'()"},
      {"a b&c=d/e?f#g+h", "a%20b%26c%3Dd%2Fe%3Ff%23g%2Bh"},
      {"Вася", "%D0%92%D0%B0%D1%81%D1%8F"},
      {"%", "%25"},
  };
  for (const auto& tc : cases) {
    EXPECT_EQ(c::encodeURIComponent(tc.in), tc.out);
    EXPECT_EQ(c::decodeURIComponent(tc.out), tc.in);
  }
  // Malformed escapes are left as they stand: zz is not hexadecimal and %4 lacks a digit.
  EXPECT_EQ(c::decodeURIComponent("%zz%4"), "%zz%4");
}

TEST(Text, FormEncodingRoundTrip) {
  // Form encoding is stricter than encodeURIComponent: it also escapes (, ! and ). A space becomes
  // +, so a literal + has to become %2B to survive the round trip.
  c::FormFields fields = {{"name", "Иван Петров"}, {"a&b", "1+1=2"}, {"empty", ""}, {"x", "(!)"}};
  std::string body = c::formEncode(fields);
  EXPECT_EQ(body,
            "name=%D0%98%D0%B2%D0%B0%D0%BD+%D0%9F%D0%B5%D1%82%D1%80%D0%BE%D0%B2&a%26b=1%2B1%3D2"
            "&empty=&x=%28%21%29");
  EXPECT_EQ(c::formDecode(body), fields);
  // A field without = gets an empty value, and an empty name is kept.
  EXPECT_EQ(c::formDecode("a=1+2&b&=z"), (c::FormFields{{"a", "1 2"}, {"b", ""}, {"", "z"}}));
}

TEST(Text, QueryJoin) {
  EXPECT_EQ(c::queryJoin("http://h/p", "a=1"), "http://h/p?a=1");
  EXPECT_EQ(c::queryJoin("http://h/p?x=2", "a=1"), "http://h/p?x=2&a=1");
  EXPECT_EQ(c::queryJoin("http://h/p?", "a=1"), "http://h/p?a=1");
  EXPECT_EQ(c::queryJoin("http://h/p", ""), "http://h/p");
}

TEST(Text, Utf8LengthAndTruncateCountCodePoints) {
  EXPECT_EQ(c::utf8Length("abc"), 3u);
  EXPECT_EQ(c::utf8Length("Привет"), 6u);
  EXPECT_EQ(c::utf8Length("a😀b"), 3u);
  EXPECT_EQ(c::utf8Truncate("Привет", 3), "При");
  EXPECT_EQ(c::utf8Truncate("a😀b", 2), "a😀");
  EXPECT_EQ(c::utf8Truncate("ab", 5), "ab");
  // A broken sequence never produces a cut in the middle of a following character.
  std::string cut = c::utf8Truncate("\xd0Жx", 2);
  // The stray byte and the two-byte Ж make 3 bytes; a longer result would mean that x was included
  // too.
  EXPECT_LE(cut.size(), 3u);
}

}  // namespace
