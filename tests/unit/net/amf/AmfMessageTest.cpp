/*
 * Tests the envelope around AMF values: version, headers, then bodies with target, response, a
 * length field and the value. It covers a full round trip and hand-written messages, and pins down
 * two rules for the reader: the length field does not steer decoding, and reference tables last
 * for one body only.
 */
#include "net/amf/AmfMessage.h"

#include <gtest/gtest.h>

#include "core/Json.h"
#include "unit/net/support/Hex.h"

namespace vomp::net::amf {
namespace {

using core::Value;
using test::fromHex;

// Takes spaced hex, so the messages below can be put together from readable pieces.
bool decodeHex(const std::string& hex, AmfMessage& m, std::string* error = nullptr) {
  const std::string b = fromHex(hex);
  return decodeAmfMessage(reinterpret_cast<const std::uint8_t*>(b.data()), b.size(), m, error);
}

TEST(AmfMessageTest, RequestRoundTrips) {
  AmfMessage m;
  m.headers.push_back({"amfservice", false, Value::object({{"u", "7"}, {"t", "tok"}})});
  m.bodies.push_back({"GamesService/gamerAction", "/1", Value::list({Value::object({{"a", 1}})})});
  m.bodies.push_back(
      {"CommonService/GetFirstVars", "/2", Value::list({Value::object({{"a", 2}})})});
  const std::string bytes = encodeAmfMessage(m);
  AmfMessage back;
  ASSERT_TRUE(
      decodeAmfMessage(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), back));
  // No version was set on the message, yet 3 is what must come back.
  EXPECT_EQ(back.version, 3);
  ASSERT_EQ(back.headers.size(), 1u);
  EXPECT_EQ(back.headers[0].name, "amfservice");
  EXPECT_FALSE(back.headers[0].mustUnderstand);
  EXPECT_EQ(core::toJson(back.headers[0].value), "{\"u\":\"7\",\"t\":\"tok\"}");
  ASSERT_EQ(back.bodies.size(), 2u);
  EXPECT_EQ(back.bodies[1].target, "CommonService/GetFirstVars");
  EXPECT_EQ(back.bodies[1].response, "/2");
  // The second body starts with fresh tables, so "a" is written inline again.
  EXPECT_EQ(core::toJson(back.bodies[1].value), "[{\"a\":2}]");
  // 03 61 is the key "a" in full and 04 02 the integer 2. Had the string table survived from the
  // first body, a reference would stand in place of 03 61.
  EXPECT_NE(bytes.find(fromHex("03 61 04 02")), std::string::npos);
}

// The length fields are what encoders make of them: 1, 0xFFFFFFFF, or true.
TEST(AmfMessageTest, LengthFieldsAreNotTrusted) {
  for (const char* len : {"00 00 00 01", "ff ff ff ff", "00 00 00 03"}) {
    AmfMessage m;
    // The value 11 04 07 is three bytes long, so only the last of the three lengths is correct,
    // yet all must decode to 7.
    ASSERT_TRUE(decodeHex(std::string("00 03 00 00 00 01 00 0b 2f 31 2f 6f 6e 52 65 73 75 6c 74 "
                                      "00 04 6e 75 6c 6c ") +
                              len + " 11 04 07",
                          m))
        << len;
    EXPECT_EQ(m.bodies[0].target, "/1/onResult");
    EXPECT_EQ(m.bodies[0].value.asInt(), 7);
  }
}

TEST(AmfMessageTest, TablesResetBeforeEveryBody) {
  // Body 1 defines string "x"; body 2 refers to string 0, which no longer exists.
  const std::string body1 = "00 02 2f 61 00 01 62 ff ff ff ff 11 06 03 78";
  const std::string body2 = "00 02 2f 63 00 01 64 ff ff ff ff 11 06 00";
  AmfMessage m;
  std::string error;
  // The first body is readable by itself; the bad reference in the second still fails the whole
  // message.
  EXPECT_FALSE(decodeHex("00 03 00 00 00 02 " + body1 + " " + body2, m, &error));
  EXPECT_FALSE(error.empty());
  // Within one body the 0x11 values share their table.
  AmfMessage ok;
  // An AMF0 list of two items, each with its own switch to AMF3: the first defines "x" and the
  // second, 06 00, finds it.
  ASSERT_TRUE(
      decodeHex("00 03 00 00 00 01 00 02 2f 61 00 01 62 ff ff ff ff "
                "0a 00 00 00 02 11 06 03 78 11 06 00",
                ok));
  EXPECT_EQ(core::toJson(ok.bodies[0].value), "[\"x\",\"x\"]");
}

TEST(AmfMessageTest, TruncatedEnvelopesFail) {
  AmfMessage m;
  const std::string full = "00 03 00 00 00 01 00 02 2f 61 00 01 62 ff ff ff ff 11 06 03 78";
  const std::string bytes = fromHex(full);
  // Tries every proper prefix of the 21 bytes, from empty input to one byte short, so a cut inside
  // any field has to be noticed.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    AmfMessage part;
    EXPECT_FALSE(decodeAmfMessage(reinterpret_cast<const std::uint8_t*>(bytes.data()), n, part))
        << n;
  }
  // Shows that the prefixes failed because they were cut, not because the message itself was
  // malformed.
  EXPECT_TRUE(
      decodeAmfMessage(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), m));
}

}  // namespace
}  // namespace vomp::net::amf
