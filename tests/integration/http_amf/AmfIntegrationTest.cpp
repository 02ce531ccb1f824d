// The remoting client and codec against the fake gateway, whose values are read
// and written by the independent npm codecs amf3-ts and amf0-ts.
#include <gtest/gtest.h>

#include <unistd.h>
#include <boost/asio/io_context.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "core/Json.h"
#include "integration/http_amf/FakeServer.h"
#include "integration/http_amf/Loop.h"
#include "net/amf/AMFPHPServiceClient.h"
#include "net/amf/Amf0Reader.h"
#include "net/amf/Amf0Writer.h"
#include "net/amf/NetConnectionSingleton.h"
#include "platform/AsioScheduler.h"
#include "platform/CurlHttpClient.h"
#include "support/ServerLog.h"

namespace vomp {
namespace {

using core::Value;
using net::amf::AMFPHPServiceClient;

// Numbers compare by value (the npm codec picks integer or double by size);
// maps compare by their keys, whatever their order; dates and bytes exactly.
bool same(const Value& a, const Value& b, std::string* why, const std::string& path = "$") {
  // Writes down where and why the values differ and returns false. Callers up the recursion only
  // pass the false on, so the message keeps the innermost path, such as $.lobby.tables[2].bet.
  auto no = [&](const std::string& w) {
    if (why) *why = path + ": " + w + " (" + core::toJson(a) + " vs " + core::toJson(b) + ")";
    return false;
  };
  // Has to come before the type check, or an integer 5 and a double 5.0 would be reported as
  // different types.
  if (a.isNumber() && b.isNumber())
    return a.asDouble() == b.asDouble() ? true : no("numbers differ");
  if (a.type() != b.type()) return no("types differ");
  switch (a.type()) {
    case Value::Type::List:
      if (a.size() != b.size()) return no("lengths differ");
      for (std::size_t i = 0; i < a.size(); ++i)
        if (!same(a.at(i), b.at(i), why, path + "[" + std::to_string(i) + "]")) return false;
      return true;
    case Value::Type::Map:
      // With equal key counts, finding each key of a in b proves the key sets equal, so b needs no
      // walk of its own.
      if (a.size() != b.size()) return no("key counts differ");
      for (const auto& [k, v] : a.entries()) {
        if (!b.has(k)) return no("missing key " + k);
        if (!same(v, b.get(k), why, path + "." + k)) return false;
      }
      return true;
    case Value::Type::Bytes:
      return a.asBytes() == b.asBytes() ? true : no("bytes differ");
    case Value::Type::Date:
      return a.asDate().ms == b.asDate().ms ? true : no("dates differ");
    default:
      return a.identical(b) ? true : no("values differ");
  }
}

// toServer false leaves a case out of the tests that send it; sameAB asks that the decoded entries
// a and b be identical to each other.
struct Case {
  std::string name;
  Value value;
  bool toServer = true;
  bool sameAB = false;
};

// The same table as tools/fake-server/lib/amf-values.js.
std::vector<Case> cases() {
  // Placed under both a and b in the references case, which also repeats one string, so the data
  // holds repeats of both kinds.
  Value shared = Value::object({{"x", 1}, {"name", "shared"}});
  Value tables = Value::list();
  for (int i = 0; i < 5; ++i)
    tables.push(Value::object(
        {{"id", i}, {"name", "table " + std::to_string(i)}, {"game", "vomp"}, {"bet", i * 100}}));
  // The integer cases sit on the borders of the AMF3 encoding. Integers there have 29 bits with
  // sign, so 268435455 and -268435456 are the last that fit and the next ones out must travel as
  // doubles. The variable-length form grows by a byte at 128, 16384 and 2097152. The names also
  // serve as keys: the tests send them so that the gateway can pick its own copy of the value.
  return {
      {"int_zero", Value(0)},
      {"int_one", Value(1)},
      {"int_max29", Value(268435455)},
      {"int_min29", Value(-268435456)},
      {"int_over29", Value(268435456)},
      {"int_under29", Value(-268435457)},
      {"int_minus_one", Value(-1)},
      {"int_u7_edge", Value(128)},
      {"int_u14_edge", Value(16384)},
      {"int_u21_edge", Value(2097152)},
      {"double_pi", Value(3.141592653589793)},
      {"double_neg", Value(-0.5)},
      {"double_big", Value(1e300)},
      {"string_ascii", Value("hello")},
      {"string_utf8", Value("Привет, мир ✓ 😀")},
      {"string_empty", Value("")},
      {"bool_true", Value(true)},
      {"null_value", Value::null()},
      {"references",
       Value::object({{"a", shared}, {"b", shared}, {"s1", "again"}, {"s2", "again"}}), true, true},
      {"nested",
       Value::object({{"lobby", Value::object({{"tables", tables},
                                               {"meta", Value::object({{"count", 5},
                                                                       {"title", "Лобби"}})}})}})},
      {"date", Value::date(1767225600000.0)},
      {"byte_array", Value::bytes({0, 1, 2, 127, 128, 255})},
      // The client never sends arrays with named entries; it only reads them.
      {"mixed_array", Value::object({{"0", 1}, {"1", 2}, {"key", "v"}}), false},
      {"dense_array", Value::list({1, "two", 3.5, true, Value::object({{"k", "v"}})})},
  };
}

// Looks through nested maps as well, so the nested case counts as holding a list because of
// lobby.tables.
bool hasList(const Value& v) {
  if (v.isList()) return true;
  for (const auto& e : v.entries())
    if (hasList(e.second)) return true;
  return false;
}

class AmfIntegrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a live
    // gateway.
    ASSERT_TRUE(server.ok()) << server.error();
    connection = registry.getNetConnection(server.url("/amf"), "vomp");
    client =
        std::make_unique<AMFPHPServiceClient>(Value::object({{"u", "1"}, {"t", "x"}}), connection);
    sub = client->onNetConnectionFailed.connect([this] { ++failures; });
  }

  // Makes one call and runs the loop until it has an answer or fails.
  struct Outcome {
    // If both flags are still false after a call, it ended in a transport failure, which is
    // counted in failures and reaches neither handler.
    bool result = false;
    bool error = false;
    Value data;
  };
  Outcome call(const std::string& method, std::vector<Value> args) {
    Outcome o;
    // failures keeps growing over a test, so the wait below looks for a rise above this value and
    // not for a fixed count.
    const int before = failures;
    client->callWith("EchoService", method, args)
        ->setErrorHandler([&](const Value& v) {
          o.error = true;
          o.data = v;
        })
        .setResultHandler([&](const Value& v) {
          o.result = true;
          o.data = v;
        });
    // The third condition ends the wait when the transport fails; without it such a call would
    // wait for a handler that does not run.
    EXPECT_TRUE(test::runUntil(io, [&] { return o.result || o.error || failures > before; }));
    return o;
  }

  // Declaration order matters, as members are destroyed in reverse: sub goes before the client it
  // listens to, http and scheduler go before the io they run on, and the server outlives them all.
  test::FakeServer server;
  boost::asio::io_context io;
  platform::CurlHttpClient http{io};
  platform::AsioScheduler scheduler{io};
  net::amf::NetConnectionSingleton registry{http, scheduler};
  std::shared_ptr<net::amf::NetConnection> connection;
  std::unique_ptr<AMFPHPServiceClient> client;
  int failures = 0;
  core::Subscription sub;
};

TEST_F(AmfIntegrationTest, ValuesWeEncodeAreReadByAmf3Ts) {
  for (const auto& c : cases()) {
    // Skips mixed_array, which is only read.
    if (!c.toServer) continue;
    SCOPED_TRACE(c.name);
    // The gateway compares the value it decoded with its own copy for this name and answers ok, or
    // a diff that is printed on failure.
    const Outcome o = call("check", {c.name, c.value});
    // On an error answer o.data holds the fault, so the message shows what the gateway said.
    ASSERT_TRUE(o.result) << core::toJson(o.data);
    EXPECT_TRUE(o.data["ok"].asBool()) << o.data["diff"].asString();
  }
}

TEST_F(AmfIntegrationTest, ValuesAmf3TsEncodesAreReadByUs) {
  for (const auto& c : cases()) {
    SCOPED_TRACE(c.name);
    // The other direction: only the name is sent, the gateway encodes its value, and same()
    // compares what our reader made of it.
    const Outcome o = call("value", {c.name});
    ASSERT_TRUE(o.result) << core::toJson(o.data);
    std::string why;
    EXPECT_TRUE(same(o.data, c.value, &why)) << why;
    if (c.sameAB) {
      // same() only compares each entry with the expected value, so the link between a and b needs
      // this check of its own.
      EXPECT_TRUE(o.data["a"].identical(o.data["b"]));
    }
  }
}

TEST_F(AmfIntegrationTest, Amf0ValuesBothWays) {
  for (const auto& c : cases()) {
    // AMF0 has no byte arrays.
    if (c.name == "byte_array") continue;
    SCOPED_TRACE(c.name);
    platform::HttpRequest get;
    // AMF0 is tested without the remoting client: the value comes as a plain HTTP body and goes
    // straight to the reader.
    get.url = server.url("/amf0/value?case=" + c.name);
    std::string bytes;
    bool done = false;
    auto g = http.send(get, [&](const platform::HttpResult& r) {
      bytes = r.response.body;
      done = true;
    });
    ASSERT_TRUE(test::runUntil(io, [&] { return done; }));
    net::amf::ByteReader reader(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    net::amf::Amf0Reader amf0(reader);
    Value v;
    ASSERT_TRUE(amf0.read(v)) << reader.error();
    std::string why;
    EXPECT_TRUE(same(v, c.value, &why)) << why;

    // amf0-ts reads no strict arrays, the AMF0 form of a list.
    if (!c.toServer || hasList(c.value)) continue;
    std::string out;
    // The writer appends to out through w, so out holds the whole encoded value once write
    // returns.
    net::amf::ByteWriter w(out);
    net::amf::Amf0Writer writer(w);
    writer.write(c.value);
    platform::HttpRequest post;
    post.method = "POST";
    post.url = server.url("/amf0/check?case=" + c.name);
    post.body = out;
    Value answer;
    // The flag is still true from the GET. Without the reset the wait below would end at once,
    // before the answer arrives.
    done = false;
    auto p = http.send(post, [&](const platform::HttpResult& r) {
      core::parseJson(r.response.body, answer);
      done = true;
    });
    ASSERT_TRUE(test::runUntil(io, [&] { return done; }));
    EXPECT_TRUE(answer["ok"].asBool()) << answer["diff"].asString();
  }
}

TEST_F(AmfIntegrationTest, GatewaySeesOneCredentialsHeaderWithTheLatestRecord) {
  client->setCredentials(Value::object({{"u", "42"}, {"t", "first"}}));
  // Same user, new record: this call must replace the first one and not add a second header.
  client->setCredentials(Value::object({{"u", "42"}, {"t", "second"}}));
  const Outcome o = call("headers", {});
  ASSERT_TRUE(o.result);
  int seen = 0;
  for (const auto& h : o.data.items()) {
    if (h["name"].asString() != "amfservice") continue;
    ++seen;
    EXPECT_FALSE(h["mustUnderstand"].asBool());
    EXPECT_EQ(h["value"]["t"].asString(), "second");
    EXPECT_EQ(h["value"]["u"].asString(), "42");
  }
  // The loop counts headers of this name only; the size check below shows that the request carried
  // no other header either.
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(o.data.size(), 1u);
}

TEST_F(AmfIntegrationTest, ErrorAnswerReachesTheErrorHandler) {
  const Outcome o = call("fail", {"no such table"});
  EXPECT_TRUE(o.error);
  EXPECT_EQ(o.data["faultString"].asString(), "no such table");
  // A fault is an answer from a working gateway, so it must not count as a connection failure.
  EXPECT_EQ(failures, 0);
}

TEST_F(AmfIntegrationTest, TransportFailuresRaiseNetConnectionFailed) {
  // Two HTTP error statuses and one body that is no valid answer; each takes the transport path,
  // not the error handler.
  for (const auto& [method, arg] : std::vector<std::pair<std::string, Value>>{
           {"status", 500}, {"status", 404}, {"garbage", Value()}}) {
    SCOPED_TRACE(method);
    const int before = failures;
    const Outcome o = call(method, {arg});
    EXPECT_FALSE(o.result || o.error);
    // Exactly one signal per failed call, measured from the count before it.
    EXPECT_EQ(failures, before + 1);
  }
  // The connection still works afterwards.
  EXPECT_TRUE(call("echo", {"alive"}).result);
}

TEST_F(AmfIntegrationTest, UnreachableGatewayRaisesNetConnectionFailed) {
  // Built directly rather than through the registry, so the fixture's own connection and failure
  // count stay out of it.
  auto gone = std::make_shared<net::amf::NetConnection>(http, scheduler, "http://127.0.0.1:1/amf");
  AMFPHPServiceClient c(Value::object({{"u", "1"}}), gone);
  int n = 0;
  auto s = c.onNetConnectionFailed.connect([&] { ++n; });
  // Three calls are made before the loop runs, and each has to raise its own signal for n to reach
  // 3.
  for (int i = 0; i < 3; ++i) c.callService("EchoService", "echo", i);
  ASSERT_TRUE(test::runUntil(io, [&] { return n == 3; }));
  // Failed calls must not stay queued.
  EXPECT_EQ(gone->queuedCalls(), 0u);
}

TEST_F(AmfIntegrationTest, ASlowCallHoldsNoLaterCallBack) {
  std::vector<std::string> order;
  // Asked first but answered late. If calls waited for one another, the order would be slow, fast.
  client->callService("EchoService", "slow", 1500)->setResultHandler([&](const Value&) {
    order.push_back("slow");
  });
  client->callService("EchoService", "echo", "fast")->setResultHandler([&](const Value& v) {
    order.push_back(v.asString());
  });
  ASSERT_TRUE(test::runUntil(io, [&] { return order.size() == 2; }));
  EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
}

TEST_F(AmfIntegrationTest, SlowGatewayTimesOutIntoNetConnectionFailed) {
  // A registry with its own timeout of 0.3, far shorter than the delay the slow call asks for, so
  // the timeout has to come first.
  net::amf::NetConnectionSingleton quick(http, scheduler, 0.3);
  auto conn = quick.getNetConnection(server.url("/amf"));
  AMFPHPServiceClient c(Value::object({{"u", "1"}}), conn);
  int n = 0;
  bool answered = false;
  auto s = c.onNetConnectionFailed.connect([&] { ++n; });
  c.callService("EchoService", "slow", 5000)->setResultHandler([&](const Value&) {
    answered = true;
  });
  ASSERT_TRUE(test::runUntil(io, [&] { return n == 1; }));
  // The timed-out call must end in the signal alone, without its result handler running.
  EXPECT_FALSE(answered);
}

// A gateway that reads a call and closes its kept-alive connection without a byte of answer may
// have acted on it: the call fails once and is not sent again on a fresh connection, plain or TLS.
class AmfDroppedAnswer : public ::testing::TestWithParam<bool> {
 protected:
  static void SetUpTestSuite() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vomp-amf-drop-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable string. The directory is
    // made once and shared by the plain and the TLS run.
    dir_ = mkdtemp(tmpl.data());
    // The certificate signs itself, so the same file can serve as the client's CA file. It names
    // the address as a subject alternative name, because that is where TLS clients look for the
    // host.
    const std::string cmd =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
        (dir_ / "key.pem").string() + "' -out '" + (dir_ / "cert.pem").string() +
        "' >/dev/null 2>&1";
    // Only recorded here; the test asserts it, so a failed openssl run shows up there with a
    // message.
    certOk_ = std::system(cmd.c_str()) == 0;
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }
  static inline std::filesystem::path dir_;
  static inline bool certOk_ = false;
};

TEST_P(AmfDroppedAnswer, ACallGoesOnTheWireAtMostOnce) {
  const bool tls = GetParam();
  ASSERT_TRUE(certOk_) << "openssl req failed";
  // One log per transport, so that drops from one run are not counted in the other.
  const std::string log = (dir_ / (tls ? "tls.log" : "plain.log")).string();
  std::vector<std::string> args = {"--log", log};
  if (tls)
    args.insert(args.end(), {"--tls-cert", (dir_ / "cert.pem").string(), "--tls-key",
                             (dir_ / "key.pem").string()});
  test::FakeServer server(args);
  ASSERT_TRUE(server.ok()) << server.error();
  boost::asio::io_context io;
  platform::CurlHttpClient::Options options;
  // Adds the self-signed certificate to those the client accepts; without it the TLS handshake
  // would fail before any call.
  if (tls) options.extraCaFile = (dir_ / "cert.pem").string();
  platform::CurlHttpClient http{io, options};
  platform::AsioScheduler scheduler{io};
  auto connection = std::make_shared<net::amf::NetConnection>(
      http, scheduler, server.url("/amf", tls ? "https" : "http"));
  AMFPHPServiceClient client(Value::object({{"u", "1"}, {"t", "x"}}), connection);
  int failures = 0;
  auto sub = client.onNetConnectionFailed.connect([&] { ++failures; });
  int answers = 0;
  auto answered = [&](const Value&) { ++answers; };
  // The first call leaves its connection open for the next one.
  client.callService("EchoService", "echo", "first")->setResultHandler(answered);
  // Waiting for the answer makes sure the connection is idle and open before the drop. A
  // connection that closes on reuse is the case where HTTP clients tend to send a request again by
  // themselves.
  ASSERT_TRUE(test::runUntil(io, [&] { return answers == 1; }));
  client.callService("EchoService", "drop")->setResultHandler(answered);
  ASSERT_TRUE(test::runUntil(io, [&] { return failures == 1; }));
  // The condition is never true, so this just runs the loop for 300 ms to give a second send or a
  // second failure time to show. The result is ignored on purpose.
  test::runUntil(
      io, [] { return false; }, std::chrono::milliseconds(300));
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(failures, 1);
  int drops = 0;
  // Each logged request lists its targets; the comparison adds 1 when the dropped call is among
  // them and 0 otherwise.
  for (const auto& e : testing::serverEvents(log, "amf request"))
    drops += core::toJson(e.get("targets")).find("EchoService/drop") != std::string::npos;
  // Only the gateway's log can show a repeat, since the client would see a single failure either
  // way.
  EXPECT_EQ(drops, 1) << "the call reached the gateway again";
  // The connection serves the next call.
  client.callService("EchoService", "echo", "after")->setResultHandler(answered);
  EXPECT_TRUE(test::runUntil(io, [&] { return answers == 2; }));
}

// Bool() runs the test for false and true, and the lambda names the runs Plain and Tls instead of
// numbering them.
INSTANTIATE_TEST_SUITE_P(Transports, AmfDroppedAnswer, ::testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "Tls" : "Plain");
});

}  // namespace
}  // namespace vomp
