/*
 * Exercises an HTTP request object from send to its single outcome, against a fake client that
 * stores each request and a clock that moves when the test says so. A test sends, then answers or
 * fails the stored request by its index in order of sending, or advances the clock to reach the
 * timeout, and reads the result or fault events that a recorder collected. Other tests look at the
 * stored request itself to check how address, body and headers are built from the settings. One
 * service can send many times, but has at most one request running.
 */
#include "net/http/HTTPService.h"

#include <gtest/gtest.h>

#include "core/Log.h"
#include "core/Text.h"
#include "net/http/UploadPostHelper.h"
#include "platform/ManualScheduler.h"
#include "unit/net/support/FakeHttpClient.h"

namespace vomp::net::http {
namespace {

using platform::HttpResult;

// Collects the events of one service. The handlers capture this, so a recorder must stay where it
// was built and must not be copied or moved.
struct Recorder {
  explicit Recorder(HTTPService& s)
      : r(s.onResult.connect([this](const ResultEvent& e) { results.push_back(e); })),
        f(s.onFault.connect([this](const FaultEvent& e) { faults.push_back(e); })) {}
  std::size_t outcomes() const { return results.size() + faults.size(); }
  std::vector<ResultEvent> results;
  std::vector<FaultEvent> faults;
  // Declared after the vectors on purpose: members are destroyed in reverse order, so the handlers
  // are disconnected before the vectors they write to are gone.
  core::Subscription r, f;
};

class HTTPServiceTest : public ::testing::Test {
 protected:
  test::FakeHttpClient client;
  platform::ManualScheduler scheduler;
  // The time the service is expected to put into its cache-busting parameter. It stays the same
  // between two sends unless the test advances the clock.
  std::string epoch() const { return std::to_string(scheduler.clock().epochMs()); }
};

// Every way a request can end gives exactly one event, and nothing arrives later.
TEST_F(HTTPServiceTest, EachEndingRaisesExactlyOneOutcome) {
  struct Case {
    const char* name;
    // Gets the service, the client and the clock, since an ending can come from any of the three:
    // cancel, reply or timeout.
    std::function<void(HTTPService&, test::FakeHttpClient&, platform::ManualScheduler&)> end;
    bool result;
    const char* code;
    const char* detail;
    // Stays 0 for endings without an HTTP answer, such as a refused transfer, a timeout or a
    // cancel.
    int status;
  };
  const std::vector<Case> cases = {
      {"ok", [](auto&, auto& c, auto&) { c.reply(0, 200, "fine"); }, true, "", "", 200},
      {"created", [](auto&, auto& c, auto&) { c.reply(0, 201, ""); }, true, "", "", 201},
      {"not found", [](auto&, auto& c, auto&) { c.reply(0, 404, "missing"); }, false, "IOError",
       "HTTP status 404", 404},
      {"server error", [](auto&, auto& c, auto&) { c.reply(0, 500, ""); }, false, "IOError",
       "HTTP status 500", 500},
      {"redirect not followed", [](auto&, auto& c, auto&) { c.reply(0, 302, ""); }, false,
       "IOError", "HTTP status 302", 302},
      {"transfer",
       [](auto&, auto& c, auto&) { c.failWith(0, HttpResult::Error::Transfer, "refused"); }, false,
       "IOError", "refused", 0},
      {"tls", [](auto&, auto& c, auto&) { c.failWith(0, HttpResult::Error::Security, "bad cert"); },
       false, "SecurityError", "bad cert", 0},
      {"timeout", [](auto&, auto&, auto& s) { s.advance(15000); }, false, "TimeoutError",
       "Request timed out after 15 seconds", 0},
      {"cancel", [](auto& h, auto&, auto&) { h.cancel(); }, false, "CancelError",
       "User cancelled the current request", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh client and clock for each row make the row's request index 0 and start its time at
    // the same point.
    test::FakeHttpClient fake;
    platform::ManualScheduler sched;
    HTTPService service(fake, sched, "http://127.0.0.1/x");
    service.setRequestTimeout(15);
    Recorder rec(service);
    service.send();
    EXPECT_TRUE(service.executing());
    c.end(service, fake, sched);
    EXPECT_FALSE(service.executing());
    // Anything after the first ending is ignored.
    fake.reply(0, 200, "late");
    // 300 seconds is past the longest timeout the service accepts, 240, so a timer left running
    // would show up here as a second outcome.
    sched.advance(300000);
    // Cancelling with nothing running must not raise a CancelError.
    service.cancel();
    ASSERT_EQ(rec.outcomes(), 1u);
    if (c.result) {
      ASSERT_EQ(rec.results.size(), 1u);
      EXPECT_EQ(rec.results[0].status, c.status);
      EXPECT_EQ(rec.results[0].type, "result");
    } else {
      ASSERT_EQ(rec.faults.size(), 1u);
      const auto& e = rec.faults[0];
      EXPECT_EQ(e.type, "fault");
      EXPECT_EQ(e.fault.faultCode, c.code);
      EXPECT_EQ(e.fault.faultDetail.value_or(""), c.detail);
      EXPECT_EQ(e.status, c.status);
    }
  }
}

// A request ends in one "HTTP" line without its query; one that is not to be logged writes none,
// however it ends, and neither does the next request of the same object.
TEST_F(HTTPServiceTest, ALoggedRequestWritesOneLineAndAnUnloggedOneNone) {
  struct Case {
    const char* name;
    void (*end)(test::FakeHttpClient&, platform::ManualScheduler&);
    const char* line;
  };
  const Case cases[] = {
      {"answer",
       [](auto& c, auto& s) {
         s.advance(40);
         // The four characters of the body give the "4 B" in the expected line, and the advance
         // before it gives the 40 ms.
         c.reply(0, 200, "four");
       },
       "HTTP GET http://127.0.0.1/users/login 200 4 B 40 ms"},
      {"status", [](auto& c, auto&) { c.reply(0, 503, "down"); },
       "HTTP GET http://127.0.0.1/users/login IOError HTTP status 503 0 ms"},
      {"transfer", [](auto& c, auto&) { c.failWith(0, HttpResult::Error::Transfer, "refused"); },
       "HTTP GET http://127.0.0.1/users/login IOError refused 0 ms"},
      {"time-out", [](auto&, auto& s) { s.advance(15000); },
       "HTTP GET http://127.0.0.1/users/login TimeoutError Request timed out after 15 seconds "
       "15000 ms"},
  };
  for (const bool logged : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (logged ? " logged" : " unlogged"));
      std::vector<std::string> lines;
      core::Log::setSink([&](core::Log::Level, std::string_view ch, std::string_view line) {
        lines.push_back(std::string(ch) + " " + std::string(line));
      });
      test::FakeHttpClient fake;
      platform::ManualScheduler sched;
      {
        // The inner scope destroys the service while the sink is still installed, so a line
        // written during destruction would be caught as well.
        HTTPService service(fake, sched, "http://127.0.0.1/users/login");
        service.setRequestTimeout(15);
        service.setLogged(logged);
        // On a GET the login and password travel in the query, so the bare address in the expected
        // line proves that they stay out of the log.
        service.send(core::Value::object({{"login", "a@b.test"}, {"pass", "p"}}));
        c.end(fake, sched);
        // The second request carries no setting of its own and shows that setLogged lasts. Its
        // line says 0 ms even when the clock already stands at 40 or 15000, because time is
        // counted from its own send.
        service.send();
        service.cancel();
      }
      // The sink writes into lines, which ends with this loop pass, so it cannot stay installed.
      core::Log::setSink(nullptr);
      if (logged) {
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], c.line);
        EXPECT_EQ(lines[1],
                  "HTTP GET http://127.0.0.1/users/login CancelError User cancelled the current "
                  "request 0 ms");
      } else {
        EXPECT_EQ(lines, std::vector<std::string>{});
      }
    }
  }
}

TEST_F(HTTPServiceTest, FaultStringsFollowTheirCodes) {
  HTTPService service(client, scheduler, "http://h/");
  Recorder rec(service);
  service.send();
  client.failWith(0, HttpResult::Error::Security, "x");
  service.send();
  client.failWith(1, HttpResult::Error::Transfer, "y");
  service.send();
  service.cancel();
  service.send();
  // No timeout was set, so the default of 180 seconds applies. The three earlier requests ended
  // without moving the clock.
  scheduler.advance(180000);
  ASSERT_EQ(rec.faults.size(), 4u);
  EXPECT_EQ(rec.faults[0].fault.faultString, "securityError");
  EXPECT_EQ(rec.faults[1].fault.faultString, "ioError");
  EXPECT_EQ(rec.faults[2].fault.faultString, "Cancel");
  EXPECT_EQ(rec.faults[3].fault.faultString, "Timeout");
  EXPECT_EQ(rec.faults[3].fault.faultDetail, "Request timed out after 180 seconds");
  EXPECT_EQ(rec.faults[3].fault.message(), "Timeout");
  EXPECT_NE(rec.faults[3].fault.toString().find("FaultCode: TimeoutError"), std::string::npos);
}

// The second send first ends the running request with a CancelError and then goes out, so two
// sends give two outcomes.
TEST_F(HTTPServiceTest, NewRequestCancelsTheRunningOne) {
  HTTPService service(client, scheduler, "http://h/");
  Recorder rec(service);
  service.send();
  service.send();
  ASSERT_EQ(client.sent.size(), 2u);
  EXPECT_TRUE(client.sent[0].cancelled());
  ASSERT_EQ(rec.faults.size(), 1u);
  EXPECT_EQ(rec.faults[0].fault.faultCode, "CancelError");
  client.reply(1, 200, "second");
  ASSERT_EQ(rec.results.size(), 1u);
  EXPECT_EQ(rec.results[0].result.asString(), "second");
  // The first request's timer no longer matters.
  scheduler.advance(200000);
  EXPECT_EQ(rec.outcomes(), 2u);
}

// The outer second send cancels request 0, whose fault makes the listener send request 1. Back in
// the outer send, that request has to be cancelled too before request 2 goes out; otherwise it
// would be replaced without any outcome.
TEST_F(HTTPServiceTest, RequestStartedByACancelListenerStillGetsItsOutcome) {
  HTTPService service(client, scheduler, "http://h/");
  Recorder rec(service);
  bool resent = false;
  auto sub = service.onFault.connect([&](const FaultEvent&) {
    // Without this guard the cancelling of the listener's own request would start yet another one,
    // and so on without end.
    if (!resent) {
      resent = true;
      service.send();
    }
  });
  service.send();
  service.send();
  ASSERT_EQ(client.sent.size(), 3u);
  EXPECT_EQ(rec.faults.size(), 2u) << "the first and the listener's request were cancelled";
  client.reply(2, 200, "ok");
  EXPECT_EQ(rec.results.size(), 1u);
  EXPECT_EQ(rec.outcomes(), client.sent.size());
}

// The accepted range is 15 to 240 seconds, and values outside it are moved to the nearer end, so 0
// and -3 become 15 and 300 becomes 240.
TEST_F(HTTPServiceTest, TimeoutIsClamped) {
  const std::vector<std::pair<double, double>> table = {{5, 15},    {0, 15},    {-3, 15},  {15, 15},
                                                        {100, 100}, {240, 240}, {300, 240}};
  HTTPService service(client, scheduler);
  EXPECT_EQ(service.requestTimeout(), 180);
  for (auto [in, out] : table) {
    service.setRequestTimeout(in);
    EXPECT_EQ(service.requestTimeout(), out) << in;
  }
}

TEST_F(HTTPServiceTest, TimeoutFiresAtTheSecondsInForce) {
  HTTPService service(client, scheduler, "http://h/");
  // 300 is cut to 240, so nothing may happen at 239999 ms and the fault comes one millisecond
  // later. Its text names the 240 in force, not the 300 asked for.
  service.setRequestTimeout(300);
  Recorder rec(service);
  service.send();
  scheduler.advance(239999);
  EXPECT_EQ(rec.outcomes(), 0u);
  scheduler.advance(1);
  ASSERT_EQ(rec.faults.size(), 1u);
  EXPECT_EQ(rec.faults[0].fault.faultDetail, "Request timed out after 240 seconds");
  EXPECT_TRUE(client.sent[0].cancelled());
}

// With false as the second argument, send appends a time parameter to the address, joined by & if
// there is a query already and by ? if not. On a POST the variables stay in the body.
TEST_F(HTTPServiceTest, CacheBusterGoesToTheAddressOfAPost) {
  const std::vector<std::pair<std::string, std::string>> table = {
      {"http://h/a?x=1", "http://h/a?x=1&time="}, {"http://h/a", "http://h/a?time="}};
  for (const auto& [url, prefix] : table) {
    test::FakeHttpClient fake;
    HTTPService service(fake, scheduler, url, "POST");
    service.send(core::Value::object({{"k", "v w"}}), false);
    ASSERT_EQ(fake.sent.size(), 1u);
    EXPECT_EQ(fake.sent[0].request.url, prefix + epoch());
    EXPECT_EQ(fake.sent[0].request.body, "k=v+w");
    // The parameter is added to the outgoing address alone. Were it stored in the service, the
    // second send would carry two of them.
    EXPECT_EQ(service.url(), url);
    service.send(core::Value::object({{"k", "v"}}), false);
    EXPECT_EQ(fake.sent[1].request.url, prefix + epoch()) << "never accumulates";
  }
}

TEST_F(HTTPServiceTest, GetCarriesVariablesAndCacheBusterInTheQuery) {
  HTTPService service(client, scheduler, "http://h/list");
  service.send(core::Value(), false);
  EXPECT_EQ(client.sent[0].request.url, "http://h/list?time=" + epoch());
  EXPECT_EQ(client.sent[0].request.method, "GET");
  service.send(core::Value::object({{"a", 1}, {"b", "ü&"}}));
  // Without the false argument no time is added. The ü becomes its two UTF-8 bytes, C3 BC, and the
  // & becomes %26 so that it cannot start another parameter.
  EXPECT_EQ(client.sent[1].request.url, "http://h/list?a=1&b=%C3%BC%26");
  EXPECT_TRUE(client.sent[1].request.body.empty());
}

TEST_F(HTTPServiceTest, PostBodyIsFormEncodedUnlessAnotherTypeIsSet) {
  HTTPService service(client, scheduler, "http://h/p", "POST");
  service.send(core::Value::object({{"a", "1"}}));
  const auto& h0 = client.sent[0].request.headers;
  ASSERT_EQ(h0.size(), 1u);
  EXPECT_EQ(h0[0], (std::pair<std::string, std::string>{"Content-Type",
                                                        HTTPService::CONTENT_TYPE_URL_ENCODED}));
  service.setContentType(HTTPService::CONTENT_TYPE_OCTET_STREAM);
  // Bytes go out unchanged, and the content type set before replaces the form type instead of
  // adding a second header.
  service.sendData(core::Value::bytes({1, 2, 3}));
  EXPECT_EQ(client.sent[1].request.body, std::string("\x01\x02\x03", 3));
  EXPECT_EQ(client.sent[1].request.headers[0].second, "application/octet-stream");
}

// The XML type turns this one request into a POST, while the service's own method still reads GET
// afterwards.
TEST_F(HTTPServiceTest, XmlBodyTravelsAsPostWithoutChangingTheMethod) {
  HTTPService service(client, scheduler, "http://h/x");
  service.setContentType(HTTPService::CONTENT_TYPE_XML);
  service.sendData(core::Value("<a/>"));
  EXPECT_EQ(client.sent[0].request.method, "POST");
  EXPECT_EQ(client.sent[0].request.body, "<a/>");
  EXPECT_EQ(service.method(), "GET");
}

TEST_F(HTTPServiceTest, SendDataGetJoinsTheQuery) {
  HTTPService service(client, scheduler, "http://h/x?z=0");
  service.sendData(core::Value("a=1"), false);
  // The order is fixed: the address's own query first, then the data, then the time.
  EXPECT_EQ(client.sent[0].request.url, "http://h/x?z=0&a=1&time=" + epoch());
}

// A setter that refuses a value returns false, fills the error text if a pointer was given and
// leaves the old value in force.
TEST_F(HTTPServiceTest, RefusedSettingsKeepTheOldValue) {
  HTTPService service(client, scheduler, "", "POST");
  std::string error;
  EXPECT_FALSE(service.setMethod("PUT", &error));
  EXPECT_EQ(error, "Error: unsupported format: PUT");
  EXPECT_EQ(service.method(), "POST");
  EXPECT_FALSE(service.setResultFormat("json", &error));
  EXPECT_EQ(error, "Error: unsupported result format: json");
  EXPECT_EQ(service.resultFormat(), "text");
  EXPECT_TRUE(service.setResultFormat("variables"));
  EXPECT_TRUE(service.setMethod("GET"));
}

TEST_F(HTTPServiceTest, ResultFormatInForceAtSendConvertsTheBody) {
  HTTPService service(client, scheduler, "http://h/");
  Recorder rec(service);
  service.setResultFormat(HTTPService::RESULT_FORMAT_VARIABLES);
  service.send();
  // Changed while the request is running, this must not affect it: the reply below is still split
  // into variables, with the + in x+y read as a space.
  service.setResultFormat(HTTPService::RESULT_FORMAT_TEXT);
  client.reply(0, 200, "a=1&b=x+y");
  ASSERT_EQ(rec.results.size(), 1u);
  EXPECT_EQ(rec.results[0].result["b"].asString(), "x y");
  EXPECT_EQ(rec.results[0].result["a"].asString(), "1");

  service.setResultFormat(HTTPService::RESULT_FORMAT_BINARY);
  service.send();
  // The length is needed because the zero byte would otherwise end the string at once.
  client.reply(1, 200, std::string("\0\xff", 2));
  ASSERT_TRUE(rec.results[1].result.isBytes());
  EXPECT_EQ(rec.results[1].result.asBytes(), (core::Bytes{0, 255}));

  service.setResultFormat(HTTPService::RESULT_FORMAT_XML);
  service.send();
  client.reply(2, 200, "<a><b/></a>");
  service.send();
  // The tags do not match, so a reply with status 200 still ends as an IOError fault and the
  // number of results stays at three.
  client.reply(3, 200, "<a><b></a>");
  EXPECT_EQ(rec.results.size(), 3u);
  ASSERT_EQ(rec.faults.size(), 1u);
  EXPECT_EQ(rec.faults[0].fault.faultCode, "IOError");
}

TEST_F(HTTPServiceTest, StatusReachesListeners) {
  HTTPService service(client, scheduler, "http://h/");
  std::vector<int> statuses;
  auto sub = service.onHttpStatus.connect([&](int s) { statuses.push_back(s); });
  service.send();
  // The status is raised for an error answer too, not just for a successful one.
  client.reply(0, 403, "");
  EXPECT_EQ(statuses, std::vector<int>{403});
}

// Send only queues the invoke event; it reaches listeners when the scheduler next runs, so a
// listener never sees it from inside send.
TEST_F(HTTPServiceTest, InvokeIsRaisedOnALaterTurn) {
  HTTPService service(client, scheduler, "http://h/");
  int invoked = 0;
  auto sub = service.onInvoke.connect([&](const InvokeEvent& e) {
    EXPECT_EQ(e.type, "invoke");
    ++invoked;
  });
  service.send();
  EXPECT_EQ(invoked, 0);
  scheduler.runPending();
  EXPECT_EQ(invoked, 1);
}

TEST_F(HTTPServiceTest, AddHeaderReplacesByName) {
  HTTPService service(client, scheduler);
  service.addHeader("Cache-Control", "max-age=0");
  service.addHeader("X-A", "1");
  // Replaces the value in place: the header keeps index 0 and the count stays at two.
  service.addHeader("Cache-Control", "no-cache");
  ASSERT_EQ(service.headers().size(), 2u);
  EXPECT_EQ(service.headers()[0].second, "no-cache");
  service.removeHeader("X-A");
  EXPECT_EQ(service.headers().size(), 1u);
  service.clearHeaders();
  EXPECT_TRUE(service.headers().empty());
}

// The header must name the same boundary that the helper writes between the body's parts, or the
// receiver could not split them. Setting the type again must therefore not produce a new one.
TEST_F(HTTPServiceTest, MultipartContentTypeCarriesTheOneBoundary) {
  HTTPService service(client, scheduler);
  service.setContentType(HTTPService::CONTENT_TYPE_FILE_UPLOAD);
  const std::string first = service.contentType();
  service.setContentType(HTTPService::CONTENT_TYPE_FILE_UPLOAD);
  EXPECT_EQ(service.contentType(), first);
  EXPECT_EQ(first, "multipart/form-data; boundary=" + UploadPostHelper::getBoundary());
}

// The handler deletes the service while the service is still raising the event, so the service
// must not touch its own members once its listeners have run.
TEST_F(HTTPServiceTest, ListenerMayDestroyTheServiceInItsHandler) {
  auto service = std::make_unique<HTTPService>(client, scheduler, "http://h/");
  auto sub = service->onResult.connect([&](const ResultEvent&) { service.reset(); });
  service->send();
  client.reply(0, 200, "x");
  EXPECT_EQ(service, nullptr);
}

}  // namespace
}  // namespace vomp::net::http
