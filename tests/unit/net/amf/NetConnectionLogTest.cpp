/*
 * Runs one remote call per table row and checks that the log gets exactly one Info line with the
 * call's arguments, outcome and duration. Replies come from a fake HTTP client and time from a
 * hand-moved clock, so the milliseconds in the line are exact. The log sink is shared by the whole
 * process, so each row installs its own and takes it off before the next.
 */
#include "net/amf/NetConnection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Log.h"
#include "net/amf/AmfMessage.h"
#include "platform/ManualScheduler.h"
#include "unit/net/support/FakeHttpClient.h"

namespace vomp::net::amf {
namespace {

using core::Value;

// The /1 in the target names the first call of a connection; the ending after it decides between
// result and fault.
std::string answer(const std::string& target, const Value& v) {
  AmfMessage m;
  m.bodies.push_back({target, "null", v});
  return encodeAmfMessage(m);
}

// How a call ends, after `ms` on the manual clock.
struct Case {
  const char* name;
  std::int64_t ms;
  // Null when the clock alone ends the call, as in the time-out row.
  void (*end)(test::FakeHttpClient&);
  const char* line;
};

TEST(NetConnectionLog, EachCallEndsInOneLineWithItsArgumentOutcomeAndTime) {
  // uid_hash is sent as 0123abcd but must be logged as ***, while the other arguments stay
  // readable.
  const std::string call = R"(GamesService/connectToGame {game_id:1001,uid:"42",uid_hash:***})";
  const Case cases[] = {
      {"result", 40, [](test::FakeHttpClient& h) { h.reply(0, 200, answer("/1/onResult", 1)); },
       " result 40 ms"},
      {"fault", 5,
       [](test::FakeHttpClient& h) {
         h.reply(0, 200,
                 answer("/1/onStatus", Value::object({{"faultCode", "AMFPHP_RUNTIME_ERROR"}})));
       },
       R"( fault "AMFPHP_RUNTIME_ERROR" 5 ms)"},
      {"time-out", 30000, nullptr, " time-out 30000 ms"},
      {"status", 0, [](test::FakeHttpClient& h) { h.reply(0, 503, ""); },
       " failed: NetConnection.Call.Failed: HTTP status 503 0 ms"},
      {"budget", 0,
       [](test::FakeHttpClient& h) {
         // 4096 characters exceed the 1024 given to the connection, so a reply with status 200 is
         // still refused.
         h.reply(0, 200, answer("/1/onResult", Value(std::string(4096, 'x'))));
       },
       " refused by the decode budget 0 ms"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines;
    core::Log::setSink(
        [&](core::Log::Level l, std::string_view ch, std::string_view line) {
          if (l == core::Log::Level::Info)
            lines.push_back(std::string(ch) + " " + std::string(line));
        },
        false);
    test::FakeHttpClient http;
    platform::ManualScheduler scheduler;
    // The 30 is the timeout in seconds: the time-out row ends at 30000 ms.
    NetConnection connection(http, scheduler, "http://g/amf", 30, 1024);
    connection.call("GamesService/connectToGame",
                    {Value::object({{"game_id", 1001}, {"uid", "42"}, {"uid_hash", "0123abcd"}})},
                    {});
    scheduler.advance(c.ms);
    if (c.end) c.end(http);
    // The sink captures lines by reference, so it has to go before lines leaves scope.
    core::Log::setSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"AMF " + call + c.line})) << c.name;
  }
}

}  // namespace
}  // namespace vomp::net::amf
