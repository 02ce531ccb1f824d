/*
 * Checks Socket.IO text in both directions, largely through tables of input and expected result.
 * parseSocketPacket takes a packet without the leading Engine.IO digit, while encodeEventFrame
 * writes that digit too, so a frame must lose its first character before it can be parsed back.
 * parseOpenPacket returns no verdict: bad input shows up as default values.
 */
#include "net/socketio/SocketIoPacket.h"

#include <gtest/gtest.h>

#include "core/Json.h"

namespace {

using namespace vomp::net::socketio;
using vomp::core::toJson;
using vomp::core::Value;

// The text is read left to right: type digit, attachment count ending in '-', namespace ending in
// ',', ack id, then JSON. So "62-/chat,3[1]" is type 6 with 2 attachments, namespace /chat, ack id
// 3 and data [1]; the count comes from the header, as [1] holds no placeholder.
TEST(SocketIoPacket, DecodeTable) {
  struct Case {
    const char* text;
    bool ok;
    int type;
    const char* nsp;
    long long ackId;  // -1: none
    int attachments;
    const char* dataJson;  // "" when undefined
  };
  // Only the first digit is the type, so "212[...]" is type 2 with ack id 12, while after type 5
  // the digits before '-' count attachments. Type 2 needs a non-empty array led by a string, and
  // an ack id too long for 64 bits fails instead of wrapping.
  const Case cases[] = {
      {"0", true, 0, "/", -1, 0, ""},
      {"0/chat", true, 0, "/chat", -1, 0, ""},
      {"0{\"sid\":\"x\"}", true, 0, "/", -1, 0, "{\"sid\":\"x\"}"},
      {"1", true, 1, "/", -1, 0, ""},
      {"1/chat,", true, 1, "/chat", -1, 0, ""},
      {"2[\"tables_data\",{\"1\":{}}]", true, 2, "/", -1, 0, "[\"tables_data\",{\"1\":{}}]"},
      {"2/chat,[\"a\",1]", true, 2, "/chat", -1, 0, "[\"a\",1]"},
      {"212[\"a\"]", true, 2, "/", 12, 0, "[\"a\"]"},
      {"2/chat,7[\"a\"]", true, 2, "/chat", 7, 0, "[\"a\"]"},
      {"312[1,2]", true, 3, "/", 12, 0, "[1,2]"},
      {"4\"not allowed\"", true, 4, "/", -1, 0, "\"not allowed\""},
      {"51-[\"up\",{\"_placeholder\":true,\"num\":0}]", true, 5, "/", -1, 1,
       "[\"up\",{\"_placeholder\":true,\"num\":0}]"},
      {"62-/chat,3[1]", true, 6, "/chat", 3, 2, "[1]"},
      {"2[\"Жора\",\"ёж\"]", true, 2, "/", -1, 0, "[\"Жора\",\"ёж\"]"},
      // Undecodable.
      {"", false, 0, "", -1, 0, ""},
      {"7", false, 0, "", -1, 0, ""},
      {"x[1]", false, 0, "", -1, 0, ""},
      {"2", false, 0, "", -1, 0, ""},
      {"2[]", false, 0, "", -1, 0, ""},
      {"2[1,\"a\"]", false, 0, "", -1, 0, ""},
      {"2{\"a\":1}", false, 0, "", -1, 0, ""},
      {"2[\"a\"", false, 0, "", -1, 0, ""},
      {"2[\"a\"]x", false, 0, "", -1, 0, ""},
      {"5[\"a\"]", false, 0, "", -1, 0, ""},
      {"5-[\"a\"]", false, 0, "", -1, 0, ""},
      {"5x-[\"a\"]", false, 0, "", -1, 0, ""},
      {"51", false, 0, "", -1, 0, ""},
      {"299999999999999999999999[\"a\"]", false, 0, "", -1, 0, ""},
  };
  for (const auto& c : cases) {
    SocketPacket p;
    std::string error;
    const bool ok = parseSocketPacket(c.text, p, &error);
    // Stops at the first wrong verdict, since the fields below mean nothing without a successful
    // parse.
    ASSERT_EQ(ok, c.ok) << c.text << " " << error;
    if (!ok) {
      EXPECT_FALSE(error.empty()) << c.text;
      continue;
    }
    EXPECT_EQ(static_cast<int>(p.type), c.type) << c.text;
    EXPECT_EQ(p.nsp, c.nsp) << c.text;
    EXPECT_EQ(p.hasAckId, c.ackId >= 0) << c.text;
    if (c.ackId >= 0) {
      EXPECT_EQ(p.ackId, static_cast<unsigned long long>(c.ackId)) << c.text;
    }
    EXPECT_EQ(p.attachments, c.attachments) << c.text;
    if (*c.dataJson) {
      EXPECT_EQ(toJson(p.data), c.dataJson) << c.text;
    } else {
      EXPECT_TRUE(p.data.isUndefined()) << c.text;
    }
  }
}

// The interval falls back to 25000 when it is missing, not a number, not positive or as huge as
// 1e300. Sid and interval are judged separately: a sid of 7 becomes empty while the 3000 beside it
// is kept.
TEST(SocketIoPacket, OpenPacketTable) {
  struct Case {
    const char* json;
    const char* sid;
    double interval;
    // Tells a 25000 that was sent from the default 25000.
    bool given;
  };
  const Case cases[] = {
      {R"({"sid":"abc","upgrades":[],"pingInterval":25000,"pingTimeout":5000})", "abc", 25000,
       true},
      {R"({"sid":"s","pingInterval":1500.5})", "s", 1500.5, true},
      {R"({"sid":"s"})", "s", 25000, false},
      {R"({"sid":"s","pingInterval":"4000"})", "s", 25000, false},
      {R"({"sid":"s","pingInterval":0})", "s", 25000, false},
      {R"({"sid":"s","pingInterval":-5})", "s", 25000, false},
      {R"({"sid":"s","pingInterval":1e300})", "s", 25000, false},
      {R"({"sid":"s","pingInterval":null})", "s", 25000, false},
      {R"({"sid":7,"pingInterval":3000})", "", 3000, true},
      {R"([1,2])", "", 25000, false},
      {"not json", "", 25000, false},
      {"", "", 25000, false},
  };
  for (const auto& c : cases) {
    const OpenInfo info = parseOpenPacket(c.json);
    EXPECT_EQ(info.sid, c.sid) << c.json;
    EXPECT_DOUBLE_EQ(info.pingIntervalMs, c.interval) << c.json;
    EXPECT_EQ(info.pingIntervalGiven, c.given) << c.json;
  }
}

TEST(SocketIoPacket, EventFrame) {
  EXPECT_EQ(encodeEventFrame("sendTablesInfo", Value::object({{"games", Value::list({1, 2})}})),
            R"(42["sendTablesInfo",{"games":[1,2]}])");
  EXPECT_EQ(encodeEventFrame("a\"b", Value("x\ny")), R"(42["a\"b","x\ny"])");
  // An empty value is written as null, so the array keeps its second element.
  EXPECT_EQ(encodeEventFrame("e", Value()), R"(42["e",null])");
  // What we write, we read back as the same event.
  SocketPacket p;
  const std::string frame = encodeEventFrame("chat", Value::object({{"t", "Привет"}}));
  ASSERT_TRUE(parseSocketPacket(std::string_view(frame).substr(1), p));
  EXPECT_EQ(toJson(p.data), R"(["chat",{"t":"Привет"}])");
}

}  // namespace
