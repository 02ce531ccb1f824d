/*
 * Checks what reaches the log sink and in what form. A Capture installs a sink that records each
 * line as level, channel and text, and the tests compare those records or call the formatting
 * helpers directly. The sink is global to Log, so a test must remove its own before the next one
 * installs another.
 */
#include "core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vomp::core::Log;
using vomp::core::Value;

// Holds the sink for one scope. The installed lambda keeps a pointer to this object, so the
// destructor has to clear the sink before lines goes away, and a copy would not receive lines.
struct Capture {
  std::vector<std::string> lines;
  explicit Capture(bool withDebug) {
    Log::setSink(
        [this](Log::Level l, std::string_view ch, std::string_view line) {
          lines.push_back(std::string(Log::levelName(l)) + "|" + std::string(ch) + "|" +
                          std::string(line));
        },
        withDebug);
  }
  ~Capture() { Log::setSink(nullptr); }
};

TEST(Log, DebugLinesOnlyWhenAskedForAndNotBuiltOtherwise) {
  // Counts how often the message builder runs; its text carries the count, so "call 1" proves that
  // the debug call before it did not build anything.
  int built = 0;
  auto costly = [&] { return std::to_string(++built); };
  {
    Capture info(false);
    Log::debug("AMF", "fields", costly);
    Log::info("AMF", "call", costly);
    Log::warn("SOCKET", "closed");
    EXPECT_EQ(info.lines, (std::vector<std::string>{"info|AMF|call 1", "warn|SOCKET|closed"}));
  }
  EXPECT_EQ(built, 1);
  {
    Capture all(true);
    Log::debug("AMF", "fields", costly);
    EXPECT_EQ(all.lines, (std::vector<std::string>{"debug|AMF|fields 2"}));
  }
  // With no Capture alive there is no sink, so even an info message is not built and the count
  // stays at 2.
  Log::info("AMF", costly);
  EXPECT_EQ(built, 2);
}

TEST(Log, ShortFormMasksSecretsAndCutsLongRecords) {
  struct Case {
    Value in;
    std::size_t limit;
    const char* out;
  };
  // Secret fields are masked whole, nested objects included, while uid stays readable. Long
  // strings keep 24 characters before the dots. In the limit 16 case {a:"1234567890", is exactly
  // 16 characters, and the dots come on top of the limit.
  const Case cases[] = {
      {Value::object({{"game_id", 1001}, {"uid", "42"}}), 80, R"({game_id:1001,uid:"42"})"},
      {Value::object({{"uid", "42"}, {"uid_hash", "0123abcd"}, {"t", Value::list({1, 2})}}), 80,
       R"({uid:"42",uid_hash:***,t:[1,2]})"},
      {Value::object({{"receipt", Value::object({{"purchaseToken", "x"}})}}), 80, "{receipt:***}"},
      {Value::list({Value::object({{"scc", "abc"}, {"password", "p"}})}), 80,
       "[{scc:***,password:***}]"},
      {Value("a text that is longer than the cut"), 80, R"("a text that is longer th...")"},
      {Value::object({{"a", "1234567890"}, {"b", "1234567890"}}), 16, R"({a:"1234567890",...)"},
      {Value(), 80, "undefined"},
  };
  for (const auto& c : cases) EXPECT_EQ(Log::shortForm(c.in, c.limit), c.out) << c.out;
}

TEST(Log, FieldNamesOfAnAnswer) {
  EXPECT_EQ(Log::fieldNames(Value::object({{"status", 0}, {"gamers", Value::map()}})),
            "status,gamers");
  EXPECT_EQ(Log::fieldNames(Value::list({1, 2})), "list of 2");
  EXPECT_EQ(Log::fieldNames(Value()), "nothing");
}

TEST(Log, ALineCutInsideAQuotedSecretIsMaskedToItsEnd) {
  // The closing quote is missing, so the mask has to run to the end of the text instead of waiting
  // for a match.
  EXPECT_EQ(Log::redact(R"({"uid_hash":"0123ab)"), R"({"uid_hash":***)");
  Capture c(false);
  Log::info("SOCKET", R"(query {"token":"abc)");
  EXPECT_EQ(c.lines, (std::vector<std::string>{R"(info|SOCKET|query {"token":***)"}));
}

}  // namespace
