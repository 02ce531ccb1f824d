/*
 * Holds the AMF3 reader and writer to exact bytes in both directions, with a structural comparison
 * for the values that come back. Much of it concerns the reference tables for strings, objects and
 * traits, where one slot counted wrongly would shift every later reference. The remaining tests
 * feed the reader malformed, unsupported or very deep input, which it must refuse by returning
 * false.
 */
#include <gtest/gtest.h>

#include "core/Json.h"
#include "net/amf/Amf3Reader.h"
#include "net/amf/Amf3Writer.h"
#include "unit/net/support/Hex.h"

namespace vomp::net::amf {
namespace {

using core::Value;
using test::fromHex;
using test::toHex;

std::string encode(const Value& v) {
  std::string out;
  ByteWriter w(out);
  Amf3Writer writer(w);
  writer.write(v);
  return out;
}

// The error text is kept by the ByteReader, not by the Amf3Reader, so it has to be copied out
// before both go away on return.
bool decode(const std::string& bytes, Value& out, std::string* error = nullptr) {
  ByteReader r(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  Amf3Reader reader(r);
  const bool ok = reader.read(out);
  if (error) *error = r.error();
  return ok;
}

// Structural equality that also compares types and class names.
bool same(const Value& a, const Value& b) {
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case Value::Type::List:
      if (a.size() != b.size()) return false;
      for (std::size_t i = 0; i < a.size(); ++i)
        if (!same(a.at(i), b.at(i))) return false;
      return true;
    case Value::Type::Map:
      // Entries are compared by position, so two maps with the same members in another order count
      // as different. That suits these tests, where member order is part of the encoding.
      if (a.size() != b.size() || a.className() != b.className()) return false;
      for (std::size_t i = 0; i < a.size(); ++i)
        if (a.entries()[i].first != b.entries()[i].first ||
            !same(a.entries()[i].second, b.entries()[i].second))
          return false;
      return true;
    case Value::Type::Bytes:
      return a.asBytes() == b.asBytes();
    case Value::Type::Date:
      return a.asDate() == b.asDate();
    default:
      // The remaining types have no parts to walk. Containers may not end up here: a decoded copy
      // is a separate container, and identical() is what the tests use to detect sharing.
      return a.identical(b);
  }
}

Value typed(const char* cls, std::initializer_list<core::MapEntry> e) {
  Value v = Value::object(e);
  v.setClassName(cls);
  return v;
}

struct Row {
  const char* name;
  Value value;
  const char* hex;
};

// Values and their exact AMF3 bytes, both ways.
TEST(Amf3CodecTest, ValuesEncodeAndDecodeToTheTable) {
  // One container used twice, which must produce an object reference. The "trait and key refs" row
  // instead builds two separate objects, which may share only their trait and key strings.
  const Value shared = Value::object({{"k", 1}});
  // Integers carry 7 bits per byte with the high bit meaning "more", and a fourth byte carries all
  // 8: 128 is 81 00, and 2097152 is 80 c0 80 00. Inline lengths are (n << 1) | 1, so "hello"
  // starts with 0b. References are index << 1: in the last row the list, date and object take
  // slots 0, 1 and 2, so the repeat is 0a 04. In the typed row T, x, y and "s" are strings 0 to 3,
  // so "s" returns as 06 06.
  const std::vector<Row> rows = {
      {"undefined", Value(), "00"},
      {"null", Value::null(), "01"},
      {"false", Value(false), "02"},
      {"true", Value(true), "03"},
      {"zero", Value(0), "04 00"},
      {"127", Value(127), "04 7f"},
      {"128", Value(128), "04 81 00"},
      {"16383", Value(16383), "04 ff 7f"},
      {"16384", Value(16384), "04 81 80 00"},
      {"2097151", Value(2097151), "04 ff ff 7f"},
      {"2097152", Value(2097152), "04 80 c0 80 00"},
      {"int max", Value(268435455), "04 bf ff ff ff"},
      {"minus one", Value(-1), "04 ff ff ff ff"},
      {"int min", Value(-268435456), "04 c0 80 80 00"},
      {"double", Value(1.5), "05 3f f8 00 00 00 00 00 00"},
      {"empty string", Value(""), "06 01"},
      {"string", Value("hello"), "06 0b 68 65 6c 6c 6f"},
      {"utf8", Value("Ж"), "06 05 d0 96"},
      {"date", Value::date(1000), "08 01 40 8f 40 00 00 00 00 00"},
      {"bytes", Value::bytes({1, 2, 3}), "0c 07 01 02 03"},
      {"list with string ref", Value::list({"ab", "ab", ""}), "09 07 01 06 05 61 62 06 00 06 01"},
      {"object", Value::object({{"a", 1}}), "0a 0b 01 03 61 04 01 01"},
      {"trait and key refs", Value::list({Value::object({{"a", 1}}), Value::object({{"a", 2}})}),
       "09 05 01 0a 0b 01 03 61 04 01 01 0a 01 00 04 02 01"},
      {"object ref", Value::list({shared, shared}), "09 05 01 0a 0b 01 03 6b 04 01 01 0a 02"},
      {"typed object",
       Value::list({typed("T", {{"x", 1}, {"y", "s"}}), typed("T", {{"x", 2}, {"y", "s"}})}),
       "09 05 01 0a 23 03 54 03 78 03 79 04 01 06 03 73 0a 01 04 02 06 06"},
      {"date takes an object slot", Value::list({Value::date(0), shared, shared}),
       "09 07 01 08 01 00 00 00 00 00 00 00 00 0a 0b 01 03 6b 04 01 01 0a 04"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string bytes = fromHex(row.hex);
    // Both sides pass through toHex, so spacing in the table cannot matter and a mismatch prints
    // readable bytes.
    EXPECT_EQ(toHex(encode(row.value)), toHex(bytes));
    Value back;
    ASSERT_TRUE(decode(bytes, back));
    EXPECT_TRUE(same(back, row.value)) << core::toJson(back);
  }
}

TEST(Amf3CodecTest, LargeIntegersTravelAsDoubles) {
  // AMF3 integers are 29 bits wide, from -268435456 to 268435455. The first two values lie one
  // step outside each end; all three are exactly representable as doubles, so the comparison needs
  // no tolerance.
  for (long long v : {268435456LL, -268435457LL, 1LL << 40}) {
    const std::string bytes = encode(Value(v));
    ASSERT_EQ(static_cast<std::uint8_t>(bytes[0]), 0x05) << v;
    Value back;
    ASSERT_TRUE(decode(bytes, back));
    EXPECT_EQ(back.asDouble(), static_cast<double>(v));
  }
}

TEST(Amf3CodecTest, DecodedReferencesShareTheContainer) {
  Value back;
  ASSERT_TRUE(decode(fromHex("09 05 01 0a 0b 01 03 6b 04 01 01 0a 02"), back));
  // Equal content would not be enough: both items must be the same container.
  EXPECT_TRUE(back.at(0).identical(back.at(1)));
}

TEST(Amf3CodecTest, ArrayWithNamedEntriesBecomesAMapIndexesFirst) {
  // length 2, named entry "k" = "v", then 1 and 2.
  Value back;
  // On the wire "k" comes before the dense items, yet the map must list "0" and "1" first.
  ASSERT_TRUE(decode(fromHex("09 05 03 6b 06 03 76 01 04 01 04 02"), back));
  ASSERT_TRUE(back.isMap());
  EXPECT_EQ(back.keys(), (std::vector<std::string>{"0", "1", "k"}));
  EXPECT_EQ(back["1"].asInt(), 2);
  EXPECT_EQ(back["k"].asString(), "v");
}

TEST(Amf3CodecTest, SealedAndDynamicMembersBothArrive) {
  // Class "C", dynamic, one sealed member "s"; dynamic member "d".
  Value back;
  // The trait byte 1b is 16 + 8 + 3: one sealed member, the dynamic flag, and an inline object
  // with an inline trait. The value of "s" follows the trait directly, while "d" comes as a name
  // and value pair before the closing empty name 01.
  ASSERT_TRUE(decode(fromHex("0a 1b 03 43 03 73 04 05 03 64 04 06 01"), back));
  EXPECT_EQ(back.className(), "C");
  EXPECT_EQ(back["s"].asInt(), 5);
  EXPECT_EQ(back["d"].asInt(), 6);
}

TEST(Amf3CodecTest, EmptyStringIsNeverATableEntry) {
  // "", "x", then a reference to index 0, which must be "x".
  Value back;
  ASSERT_TRUE(decode(fromHex("09 07 01 06 01 06 03 78 06 00"), back));
  EXPECT_EQ(back.at(2).asString(), "x");
}

TEST(Amf3CodecTest, HostileInputIsRefused) {
  // In the two self-holding rows, reference 00 names a container that is still being read. The
  // long array claims 268435391 items and supplies none. Each refusal must also leave an error
  // text, which the loop checks.
  const std::vector<std::pair<const char*, const char*>> rows = {
      {"truncated double", "05 3f f8"},
      {"truncated string", "06 0b 68 65"},
      {"string ref out of range", "06 02"},
      {"object ref out of range", "0a 02"},
      {"trait ref out of range", "0a 05"},
      {"self reference (cycle)", "0a 0b 01 03 61 0a 00 01"},
      {"array holding itself", "09 03 01 09 00"},
      {"externalizable", "0a 07 03 43"},
      {"vector int", "0d 03 00 00 00 00 01"},
      {"vector object", "10 01 00"},
      {"dictionary", "11 01 00"},
      {"unknown marker", "20"},
      {"array longer than data", "09 ff ff ff 7f 01"},
      {"unterminated dynamic object", "0a 0b 01 03 61 04 01"},
      {"empty input", ""},
  };
  for (const auto& [name, hex] : rows) {
    Value out;
    std::string error;
    EXPECT_FALSE(decode(fromHex(hex), out, &error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
}

TEST(Amf3CodecTest, DeepNestingIsRefusedNotOverflowed) {
  std::string bytes;
  // Each 09 03 01 opens a list of one item, giving 100000 levels. A reader that recursed without a
  // limit could exhaust the stack here instead of returning false.
  for (int i = 0; i < 100000; ++i) bytes += fromHex("09 03 01");
  bytes += fromHex("01");
  Value out;
  EXPECT_FALSE(decode(bytes, out));
}

TEST(Amf3CodecTest, CyclicValueEncodesAsAReference) {
  Value a = Value::map();
  a.set("self", a);
  // The writer must give the map slot 0 before it writes the members, so that "self" finds it and
  // becomes 0a 00. Otherwise writing would never end. The reader refuses this shape, so it cannot
  // go in the two-way table.
  EXPECT_EQ(toHex(encode(a)), "0a 0b 01 09 73 65 6c 66 0a 00 01");
  a.remove("self");  // break the cycle so the test does not leak
}

}  // namespace
}  // namespace vomp::net::amf
