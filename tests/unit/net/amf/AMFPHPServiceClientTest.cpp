/*
 * Drives the service client through a real NetConnection on top of a fake HTTP client and a
 * hand-driven clock, so no network or waiting is involved. A call leaves an encoded AMF message in
 * http.sent; the test decodes it, then answers by index with a reply, a failure or the passing of
 * time. Answers find their call by the number in the response field, not by the order of
 * transfers. Failures of the transport are counted through the client's signal, apart from error
 * answers sent by the service.
 */
#include "net/amf/AMFPHPServiceClient.h"

#include <gtest/gtest.h>

#include "core/Json.h"
#include "net/amf/AmfMessage.h"
#include "platform/ManualScheduler.h"
#include "unit/net/support/FakeHttpClient.h"

namespace vomp::net::amf {
namespace {

using core::Value;

// Decodes the body of the i-th request sent, counting from 0. The call numbers start at 1, so on a
// fresh connection request 0 carries response "/1". A missing request makes at() throw, and a body
// that does not decode is reported as a test failure here.
AmfMessage sentMessage(const test::FakeHttpClient& c, std::size_t i) {
  AmfMessage m;
  const std::string& b = c.sent.at(i).request.body;
  EXPECT_TRUE(decodeAmfMessage(reinterpret_cast<const std::uint8_t*>(b.data()), b.size(), m));
  return m;
}

// Builds a one-body answer. The target is the call's response string with the outcome appended, as
// in "/1/onResult" or "/2/onStatus"; nothing replies to an answer, so its own response field is
// the text "null".
std::string answer(const std::string& target, const Value& v) {
  AmfMessage m;
  m.bodies.push_back({target, "null", v});
  return encodeAmfMessage(m);
}

class AMFPHPServiceClientTest : public ::testing::Test {
 protected:
  AMFPHPServiceClientTest()
      : connection(std::make_shared<NetConnection>(http, scheduler, "http://g/amf")),
        client(Value::object({{"u", "1"}, {"t", "a"}}), connection),
        sub(client.onNetConnectionFailed.connect([this] { ++failures; })) {}
  // The declaration order matters: http and scheduler must exist before the connection that is
  // given them, and client before sub, which connects to its signal. Destruction runs the other
  // way, so the subscription goes first.
  test::FakeHttpClient http;
  platform::ManualScheduler scheduler;
  std::shared_ptr<NetConnection> connection;
  AMFPHPServiceClient client;
  int failures = 0;
  core::Subscription sub;
};

TEST_F(AMFPHPServiceClientTest, CallCarriesTargetArgumentsAndOneCredentialsHeader) {
  // The constructor already supplied u=1 and t=a; the message must carry these values instead, in
  // a single header.
  client.setCredentials(Value::object({{"u", "42"}, {"t", "tok"}}));
  auto signal = client.callService("GamesService", "gamerAction", Value::object({{"step", 3}}));
  ASSERT_EQ(http.sent.size(), 1u);
  const auto& req = http.sent[0].request;
  EXPECT_EQ(req.method, "POST");
  EXPECT_EQ(req.url, "http://g/amf");
  EXPECT_EQ(req.headers[0].second, "application/x-amf");
  AmfMessage m = sentMessage(http, 0);
  ASSERT_EQ(m.headers.size(), 1u);
  EXPECT_EQ(m.headers[0].name, "amfservice");
  EXPECT_FALSE(m.headers[0].mustUnderstand);
  EXPECT_EQ(core::toJson(m.headers[0].value), "{\"u\":\"42\",\"t\":\"tok\"}");
  ASSERT_EQ(m.bodies.size(), 1u);
  EXPECT_EQ(m.bodies[0].target, "GamesService/gamerAction");
  EXPECT_EQ(m.bodies[0].response, "/1");
  // The argument travels inside a list even when there is only one.
  EXPECT_EQ(core::toJson(m.bodies[0].value), "[{\"step\":3}]");
}

TEST_F(AMFPHPServiceClientTest, AnswersAreMatchedByResponseNumber) {
  Value got;
  Value err;
  client.callService("S", "a", 1)->setResultHandler([&](const Value& v) { got = v; });
  // A stray body for another call is ignored; the matching one is delivered.
  AmfMessage m;
  m.bodies.push_back({"/9/onResult", "null", Value("other")});
  m.bodies.push_back({"/1/onResult", "null", Value("mine")});
  http.reply(0, 200, encodeAmfMessage(m));
  EXPECT_EQ(got.asString(), "mine");

  // The second call on the connection takes number 2. An onStatus answer reaches the error
  // handler, but it is still a delivered answer, so the connection failure count stays at 0.
  client.callService("S", "b", 2)->setErrorHandler([&](const Value& v) { err = v; });
  EXPECT_EQ(sentMessage(http, 1).bodies[0].response, "/2");
  http.reply(1, 200, answer("/2/onStatus", Value::object({{"faultString", "no"}})));
  EXPECT_EQ(err["faultString"].asString(), "no");
  EXPECT_EQ(failures, 0);
}

TEST_F(AMFPHPServiceClientTest, CallsGoOutAtOnceAndEachAnswerFindsItsOwnHandler) {
  std::vector<std::string> order;
  for (const char* name : {"first", "second", "third"})
    client.callService("S", name)->setResultHandler(
        [&, name](const Value& v) { order.push_back(std::string(name) + "=" + v.asString()); });
  // All three are on the wire before any answer has come in; a client that waited for each answer
  // would have sent one.
  ASSERT_EQ(http.sent.size(), 3u);
  EXPECT_EQ(sentMessage(http, 0).bodies[0].target, "S/first");
  EXPECT_EQ(sentMessage(http, 2).bodies[0].target, "S/third");
  // Answers in another order than the calls: each reaches its own handler.
  http.reply(2, 200, answer("/3/onResult", "c"));
  http.reply(0, 200, answer("/1/onResult", "a"));
  http.reply(1, 200, answer("/2/onResult", "b"));
  EXPECT_EQ(order, (std::vector<std::string>{"third=c", "first=a", "second=b"}));
  EXPECT_EQ(connection->queuedCalls(), 0u);
}

TEST_F(AMFPHPServiceClientTest, AStalledCallDelaysNoOther) {
  int failed = 0;
  client.callService("S", "stalls")->setFailureHandler([&](const std::string&) { ++failed; });
  // Time runs in milliseconds with a limit of 30000 per call. "stalls" starts at 0 and "move" at
  // 10000; after a further 19999 the clock shows 29999 and nothing may fail, and one more step
  // reaches the limit of the first call.
  scheduler.advance(10000);
  bool moved = false;
  client.callService("S", "move")->setResultHandler([&](const Value&) { moved = true; });
  ASSERT_EQ(http.sent.size(), 2u);
  http.reply(1, 200, answer("/2/onResult", 1));
  EXPECT_TRUE(moved);
  EXPECT_EQ(failures, 0);
  // Each call has its own time-out, counted from its own start.
  scheduler.advance(19999);
  EXPECT_EQ(failures, 0);
  scheduler.advance(1);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(failed, 1) << "the call's own failure handler hears of it first";
  EXPECT_TRUE(http.sent[0].cancelled());
  // Passes 40000, when the answered "move" call would have timed out, and shows that the stalled
  // call is not reported twice.
  scheduler.advance(60000);
  EXPECT_EQ(failures, 1);
}

TEST_F(AMFPHPServiceClientTest, EveryKindOfTransportFailureRaisesNetConnectionFailed) {
  int handled = 0;
  auto count = [&](const Value&) { ++handled; };
  // Six ways for call i to end without a usable answer: refused transfer, security error, status
  // 500, a body that is not AMF, a valid message that names call 77 only, and silence until the
  // time-out. The time-out has to stay last, because the check on http.sent.back() below expects
  // the final transfer to be cancelled.
  const std::vector<std::function<void(std::size_t)>> endings = {
      [&](std::size_t i) { http.failWith(i, platform::HttpResult::Error::Transfer, "refused"); },
      [&](std::size_t i) { http.failWith(i, platform::HttpResult::Error::Security, "tls"); },
      [&](std::size_t i) { http.reply(i, 500, "oops"); },
      [&](std::size_t i) { http.reply(i, 200, "not amf"); },
      [&](std::size_t i) { http.reply(i, 200, answer("/77/onResult", 1)); },
      [&](std::size_t) { scheduler.advance(30000); },
  };
  for (std::size_t i = 0; i < endings.size(); ++i) {
    // Both handlers share one counter, so a result or an error delivered for any failed call would
    // show up in it.
    client.callService("S", "m")->setErrorHandler(count).setResultHandler(count);
    ASSERT_EQ(http.sent.size(), i + 1);
    endings[i](i);
    EXPECT_EQ(failures, static_cast<int>(i + 1)) << i;
  }
  EXPECT_EQ(handled, 0) << "a failed call's handlers get nothing";
  EXPECT_EQ(http.sent.size(), endings.size()) << "nothing is sent again";
  EXPECT_TRUE(http.sent.back().cancelled()) << "the timed-out transfer is stopped";
  EXPECT_EQ(client.failureCount(), 6);
  client.ignorelastErrors();
  EXPECT_EQ(client.failureCount(), 0);
}

TEST_F(AMFPHPServiceClientTest, AnswersToAReplacedClientAreDropped) {
  // Shares the connection with the fixture's client, so its two calls take numbers 1 and 2. One is
  // later answered properly and the other fails in transport, which covers both paths after the
  // client is gone.
  auto old = std::make_unique<AMFPHPServiceClient>(Value::object({{"u", "1"}}), connection);
  int oldFailures = 0;
  auto oldSub = old->onNetConnectionFailed.connect([&] { ++oldFailures; });
  int delivered = 0;
  old->callService("S", "a")->setResultHandler([&](const Value&) { ++delivered; });
  old->callService("S", "b")->setResultHandler([&](const Value&) { ++delivered; });
  old.reset();  // the session builds a new client
  http.reply(0, 200, answer("/1/onResult", 1));
  http.failWith(1, platform::HttpResult::Error::Transfer, "gone");
  EXPECT_EQ(delivered, 0);
  EXPECT_EQ(oldFailures, 0);
  EXPECT_EQ(failures, 0) << "the other client on the connection hears nothing";
}

TEST_F(AMFPHPServiceClientTest, CredentialsSetTwiceLeaveOneHeader) {
  client.setCredentials(Value::object({{"u", "2"}, {"t", "b"}}));
  client.setCredentials(Value::object({{"u", "3"}, {"t", "c"}}));
  client.callService("S", "m");
  AmfMessage m = sentMessage(http, 0);
  ASSERT_EQ(m.headers.size(), 1u);
  EXPECT_EQ(m.headers[0].value["u"].asString(), "3");
}

TEST(ResponderSignalTest, EarlyAnswerReachesALateHandlerOfItsKindOnly) {
  ResponderSignal s;
  // The result arrives before any handler is set, so the signal has to keep it. Setting an error
  // handler must not consume or trigger it; the result handler set afterwards still receives 5.
  s.handleResult(Value(5));
  EXPECT_TRUE(s.received());
  int errors = 0;
  s.setErrorHandler([&](const Value&) { ++errors; });
  EXPECT_EQ(errors, 0);
  int got = 0;
  s.setResultHandler([&](const Value& v) { got = static_cast<int>(v.asInt()); });
  EXPECT_EQ(got, 5);

  ResponderSignal e;
  int results = 0;
  // The reverse case: a result handler is already in place when an error arrives. It must stay
  // silent, and the error waits for the error handler.
  e.setResultHandler([&](const Value&) { ++results; });
  e.handleError(Value("bad"));
  EXPECT_TRUE(e.isError());
  Value seen;
  e.setErrorHandler([&](const Value& v) { seen = v; });
  EXPECT_EQ(seen.asString(), "bad");
  EXPECT_EQ(results, 0);
}

}  // namespace
}  // namespace vomp::net::amf
