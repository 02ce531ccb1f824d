// References in an answer cost no copies, and what one answer decodes to has a budget: a few
// bytes of references cannot become gigabytes.
#include <gtest/gtest.h>
#include <malloc.h>

#include <memory>
#include <string>

#include "net/amf/AMFPHPServiceClient.h"
#include "net/amf/Amf3Reader.h"
#include "net/amf/Amf3Writer.h"
#include "net/amf/AmfMessage.h"
#include "platform/ManualScheduler.h"
#include "unit/net/support/FakeHttpClient.h"

namespace vomp::net::amf {
namespace {

using core::Value;

void putU29(std::string& out, std::uint32_t v) {
  ByteWriter w(out);
  w.u29(v);
}

// A dense AMF3 array whose first item is `text` and whose other `refs` items refer back to it.
std::string referencedString(const std::string& text, std::uint32_t refs) {
  std::string out;
  out.push_back(0x09);
  putU29(out, ((refs + 1) << 1) | 1);
  out.push_back(0x01);  // no named entries
  out.push_back(0x06);
  putU29(out, static_cast<std::uint32_t>(text.size() << 1) | 1);
  out += text;
  for (std::uint32_t i = 0; i < refs; ++i) out.append("\x06\x00", 2);  // string reference 0
  return out;
}

// Lists nested `levels` deep, each holding the one below twice (the second time by reference):
// a tree of 2^levels leaves in a few bytes.
std::string doublingLists(int levels) {
  std::string out;
  for (int i = 0; i < levels; ++i) out.append("\x09\x05\x01", 3);  // a list of two items
  out.append("\x04\x07", 2);                                       // the innermost leaf, 7
  // Closing from the inside: each level's second item refers to its first, the list below.
  // Object slots are taken outside in, so level k's list is slot k.
  for (int i = levels - 1; i >= 0; --i) {
    if (i == levels - 1) {
      out.append("\x04\x07", 2);
    } else {
      out.push_back(0x09);
      putU29(out, static_cast<std::uint32_t>(i + 1) << 1);
    }
  }
  return out;
}

struct Decoded {
  bool ok = false;
  Value value;
  std::uint64_t decodedSize = 0;
  std::string error;
};

Decoded decode(const std::string& bytes, std::uint64_t budget = kDefaultDecodeBudget) {
  ByteReader r(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), budget);
  Amf3Reader reader(r);
  Decoded d;
  d.ok = reader.read(d.value);
  d.decodedSize = r.decodedSize();
  d.error = r.error();
  return d;
}

std::size_t heapInUse() {
  return mallinfo2().uordblks;
}

TEST(AmfBudget, AShortStringReferencedHalfAMillionTimesIsSharedAndFitsTheBudget) {
  const std::string text = "short";
  const std::string wire = referencedString(text, 500000);
  const std::size_t before = heapInUse();
  Decoded d = decode(wire);
  const std::size_t grown = heapInUse() - before;
  ASSERT_TRUE(d.ok) << d.error;
  ASSERT_EQ(d.value.size(), 500001u);
  EXPECT_EQ(d.value.at(0).asString(), "short");
  EXPECT_EQ(d.value.at(500000).asString(), "short");
  // 16 bytes per item and the text's bytes each time it is met, plus the list's own block.
  const std::uint64_t expected = 16 + 48 + 500001ull * (16 + text.size());
  EXPECT_EQ(d.decodedSize, expected);
  EXPECT_LE(d.decodedSize, kDefaultDecodeBudget);
  // What is held is one 16-byte value per item, not a copy of anything.
  EXPECT_LT(grown, 500001u * 16 + (1u << 20)) << "heap grew by " << grown;
}

TEST(AmfBudget, ALongStringIsOneSharedBlock) {
  const std::string text(1000, 'x');
  Decoded d = decode(referencedString(text, 10));
  ASSERT_TRUE(d.ok) << d.error;
  for (std::size_t i = 1; i <= 10; ++i)
    EXPECT_TRUE(d.value.at(i).asString().sharesBlockWith(d.value.at(0).asString())) << i;
}

TEST(AmfBudget, ObjectsOfOneKindShareTheirMemberNames) {
  Value list = Value::list();
  for (int i = 0; i < 3; ++i)
    list.push(Value::object({{"uid", i}, {"a_rather_long_member_name", "x"}}));
  std::string wire;
  ByteWriter w(wire);
  Amf3Writer writer(w);
  writer.write(list);
  Decoded d = decode(wire);
  ASSERT_TRUE(d.ok) << d.error;
  ASSERT_EQ(d.value.size(), 3u);
  for (std::size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(&d.value.at(i).entries()[1].first, &d.value.at(0).entries()[1].first) << i;
    EXPECT_EQ(d.value.at(i).get("uid").asInt(), static_cast<std::int64_t>(i));
  }
}

TEST(AmfBudget, AnswersThatWouldDecodePastTheBudgetAreRefusedEarly) {
  struct Case {
    const char* name;
    std::string wire;
    std::uint64_t budget;
  };
  const Case cases[] = {
      // The hostile answer seen in the field: one long text referenced about a million times.
      {"long text referenced", referencedString(std::string(1000, 'x'), 1000000),
       kDefaultDecodeBudget},
      {"short text referenced, small budget", referencedString("short", 500000), 1u << 20},
      {"lists doubling 40 times", doublingLists(40), kDefaultDecodeBudget},
  };
  for (const auto& c : cases) {
    const std::size_t before = heapInUse();
    Decoded d = decode(c.wire, c.budget);
    const std::size_t grown = heapInUse() - before;
    EXPECT_FALSE(d.ok) << c.name;
    EXPECT_NE(d.error.find("budget"), std::string::npos) << c.name << ": " << d.error;
    // Decoding stops at the first charge past the budget (which may be one whole reference).
    EXPECT_LE(d.decodedSize, 2 * c.budget + 2048) << c.name;
    EXPECT_LT(grown, 64u << 20) << c.name << ": heap grew by " << grown;
  }
  // The doubling lists within a roomy budget decode, and the count is what a walk meets.
  Decoded small = decode(doublingLists(10));
  ASSERT_TRUE(small.ok) << small.error;
  EXPECT_GT(small.decodedSize, 1024u * 16);
}

TEST(AmfBudget, AnAnswerPastTheConnectionsBudgetRaisesNetConnectionFailed) {
  test::FakeHttpClient http;
  platform::ManualScheduler scheduler;
  auto connection = std::make_shared<NetConnection>(
      http, scheduler, "http://g/amf", NetConnection::kDefaultCallTimeoutSeconds, 1u << 20);
  AMFPHPServiceClient client(Value::object({{"u", "1"}, {"t", "a"}}), connection);
  int failures = 0;
  auto sub = client.onNetConnectionFailed.connect([&] { ++failures; });
  int delivered = 0;
  auto count = [&](const Value&) { ++delivered; };

  // An answer whose body value follows the AMF3 switch.
  auto answerOf = [](const std::string& target, const std::string& amf3) {
    std::string out;
    ByteWriter w(out);
    w.u16(3);
    w.u16(0);
    w.u16(1);
    const std::string response = "null";
    w.u16(static_cast<std::uint16_t>(target.size()));
    w.raw(target);
    w.u16(static_cast<std::uint16_t>(response.size()));
    w.raw(response);
    w.u32(0xFFFFFFFF);
    w.u8(0x11);
    w.raw(amf3);
    return out;
  };
  client.callService("S", "m")->setResultHandler(count).setErrorHandler(count);
  http.reply(0, 200, answerOf("/1/onResult", referencedString("short", 500000)));
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(delivered, 0);

  // Within the budget the same shape is an ordinary answer.
  client.callService("S", "m")->setResultHandler(count);
  http.reply(1, 200, answerOf("/2/onResult", referencedString("short", 1000)));
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(delivered, 1);
}

}  // namespace
}  // namespace vomp::net::amf
