/*
 * Checks the AMF0 reader and writer against tables of exact bytes written as hex. Decoded values
 * are mostly compared as JSON text, which keeps the rows short, and what that text cannot show is
 * tested separately. The encoding table repeats several of the decoding rows, so both directions
 * are held to the same wire format.
 */
#include <gtest/gtest.h>

#include "core/Json.h"
#include "net/amf/Amf0Reader.h"
#include "net/amf/Amf0Writer.h"
#include "unit/net/support/Hex.h"

namespace vomp::net::amf {
namespace {

using core::Value;
using test::fromHex;
using test::toHex;

bool decode(const std::string& bytes, Value& out) {
  ByteReader r(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  Amf0Reader reader(r);
  return reader.read(out);
}

std::string encode(const Value& v) {
  std::string out;
  ByteWriter w(out);
  Amf0Writer writer(w);
  writer.write(v);
  return out;
}

// Every AMF0 marker a server may send, and what it becomes (as JSON text).
TEST(Amf0CodecTest, EveryMarkerDecodes) {
  // In the reference row the outer list takes slot 0 and its first item slot 1, so 07 00 01 points
  // at that item. An ECMA array becomes a list when its keys run 0, 1 in order, and stays a map
  // when they come as 1, 0.
  const std::vector<std::tuple<const char*, const char*, const char*>> rows = {
      {"number", "00 3f f8 00 00 00 00 00 00", "1.5"},
      {"boolean", "01 01", "true"},
      {"string", "02 00 02 68 69", "\"hi\""},
      {"object", "03 00 01 61 00 40 00 00 00 00 00 00 00 00 00 09", "{\"a\":2}"},
      {"null", "05", "null"},
      {"undefined in a list", "0a 00 00 00 01 06", "[null]"},
      {"reference", "0a 00 00 00 02 03 00 00 09 07 00 01", "[{},{}]"},
      {"ecma array, count ignored", "08 ff ff ff ff 00 01 6b 02 00 01 76 00 00 09",
       "{\"k\":\"v\"}"},
      {"dense ecma array", "08 00 00 00 02 00 01 30 05 00 01 31 01 01 00 00 09", "[null,true]"},
      {"ecma array, indexes out of order", "08 00 00 00 02 00 01 31 05 00 01 30 05 00 00 09",
       "{\"1\":null,\"0\":null}"},
      {"strict array", "0a 00 00 00 02 01 00 05", "[false,null]"},
      {"long string", "0c 00 00 00 01 7a", "\"z\""},
      {"unsupported in a list", "0a 00 00 00 01 0d", "[null]"},
      {"xml document", "0f 00 00 00 04 3c 61 2f 3e", "\"<a/>\""},
      {"typed object", "10 00 01 54 00 01 78 01 00 00 00 09", "{\"x\":false}"},
      {"amf3 switch", "11 04 05", "5"},
  };
  for (const auto& [name, hex, json] : rows) {
    Value v;
    ASSERT_TRUE(decode(fromHex(hex), v)) << name;
    EXPECT_EQ(core::toJson(v), json) << name;
  }
  // Class names, date values and shared identity are checked outside the table, since comparing
  // JSON text would not prove them.
  Value typed;
  ASSERT_TRUE(decode(fromHex("10 00 01 54 00 00 09"), typed));
  EXPECT_EQ(typed.className(), "T");
  Value date;
  // 40 8f 40 and the zeros after it are the double 1000; the last two bytes are the time zone
  // field.
  ASSERT_TRUE(decode(fromHex("0b 40 8f 40 00 00 00 00 00 00 00"), date));
  EXPECT_EQ(date.asDate().ms, 1000);
  Value ref;
  ASSERT_TRUE(decode(fromHex("0a 00 00 00 02 03 00 00 09 07 00 01"), ref));
  EXPECT_TRUE(ref.at(0).identical(ref.at(1)));
}

TEST(Amf0CodecTest, HostileInputIsRefused) {
  // The self-reference row points at slot 0 while that object is still open. The last array row
  // claims 4294967295 items and supplies none, so the count must not be believed.
  const std::vector<std::pair<const char*, const char*>> rows = {
      {"movie clip", "04"},
      {"record set", "0e"},
      {"bare object end", "09"},
      {"reference out of range", "07 00 00"},
      {"reference to an object being read", "03 00 01 61 07 00 00 00 00 09"},
      {"object without end marker", "03 00 00 05"},
      {"truncated", "02 00 05 61"},
      {"strict array longer than data", "0a ff ff ff ff"},
      {"bad amf3 value", "11 0d"},
  };
  for (const auto& [name, hex] : rows) {
    Value v;
    EXPECT_FALSE(decode(fromHex(hex), v)) << name;
  }
}

TEST(Amf0CodecTest, WriterMatchesTheTable) {
  // Used twice in one list below, so its second appearance must be written as a reference to slot
  // 1.
  const Value shared = Value::map();
  Value typed = Value::object({{"x", false}});
  typed.setClassName("T");
  // An unset Value and a null one differ on the wire, 06 against 05. Byte arrays have no AMF0
  // marker, so they go through the AMF3 switch 11, where length 1 is written as (1 << 1) | 1 = 03.
  const std::vector<std::pair<Value, const char*>> rows = {
      {Value(2), "00 40 00 00 00 00 00 00 00"},
      {Value(true), "01 01"},
      {Value("hi"), "02 00 02 68 69"},
      {Value::null(), "05"},
      {Value(), "06"},
      {Value::list({shared, shared}), "0a 00 00 00 02 03 00 00 09 07 00 01"},
      {Value::date(1000), "0b 40 8f 40 00 00 00 00 00 00 00"},
      {typed, "10 00 01 54 00 01 78 01 00 00 00 09"},
      {Value::bytes({7}), "11 0c 03 07"},
  };
  for (const auto& [v, hex] : rows) EXPECT_EQ(toHex(encode(v)), hex) << core::toJson(v);
  // Beyond the 65535 bytes a two-byte length can hold, so the long string marker 0c is needed;
  // 70000 is 00 01 11 70 in four bytes.
  const std::string longText(70000, 'q');
  const std::string bytes = encode(Value(longText));
  EXPECT_EQ(toHex(bytes.substr(0, 5)), "0c 00 01 11 70");
}

}  // namespace
}  // namespace vomp::net::amf
