// HttpClient and HTTPService against the fake server on 127.0.0.1.
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>

#include "core/Json.h"
#include "integration/http_amf/FakeServer.h"
#include "integration/http_amf/Loop.h"
#include "net/http/HTTPService.h"
#include "net/http/UploadPostHelper.h"
#include "platform/AsioScheduler.h"
#include "platform/Crypto.h"
#include "platform/CurlHttpClient.h"
#include "platform/ManualScheduler.h"

namespace vomp {
namespace {

using net::http::FaultEvent;
using net::http::HTTPService;
using net::http::ResultEvent;
using platform::HttpResult;

// The client and the scheduler are built from io, so io must stay declared above them; it is then
// also destroyed after them.
class HttpIntegrationTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.ok()) << server.error(); }

  // Turns the asynchronous send into a blocking call by running io until the callback has copied
  // the result. The callback writes to locals of this function, so the wait must come before the
  // return. If the loop gives up after its default ten seconds, the expectation fails and a
  // default result is returned.
  HttpResult fetch(platform::HttpRequest req, platform::HttpClient& c) {
    HttpResult out;
    bool done = false;
    auto call = c.send(std::move(req), [&](const HttpResult& r) {
      out = r;
      done = true;
    });
    EXPECT_TRUE(test::runUntil(io, [&] { return done; }));
    return out;
  }
  HttpResult get(const std::string& path, bool follow = false) {
    platform::HttpRequest req;
    req.url = server.url(path);
    req.followRedirects = follow;
    return fetch(std::move(req), client);
  }

  test::FakeServer server;
  boost::asio::io_context io;
  platform::CurlHttpClient client{io};
  platform::AsioScheduler scheduler{io};
};

// The table sits on the edges of the success range: 299 must still be a result and 301 must
// already be a fault.
TEST_F(HttpIntegrationTest, OnlyTwoHundredsAreResults) {
  const std::vector<std::pair<int, bool>> table = {{200, true},  {204, true},  {299, true},
                                                   {301, false}, {400, false}, {404, false},
                                                   {500, false}, {503, false}};
  for (auto [code, isResult] : table) {
    SCOPED_TRACE(code);
    // A new service for each code keeps the events of one row out of the next.
    HTTPService service(client, scheduler, server.url("/status/" + std::to_string(code)));
    std::vector<ResultEvent> results;
    std::vector<FaultEvent> faults;
    auto r = service.onResult.connect([&](const ResultEvent& e) { results.push_back(e); });
    auto f = service.onFault.connect([&](const FaultEvent& e) { faults.push_back(e); });
    service.send();
    ASSERT_TRUE(test::runUntil(io, [&] { return !service.executing(); }));
    // One event in total rules out both silence and a result followed by a fault.
    ASSERT_EQ(results.size() + faults.size(), 1u);
    if (isResult) {
      ASSERT_EQ(results.size(), 1u);
      EXPECT_EQ(results[0].status, code);
    } else {
      ASSERT_EQ(faults.size(), 1u);
      EXPECT_EQ(faults[0].fault.faultCode, "IOError");
      // For code 404 the detail must read "HTTP status 404", so the number reaches the caller in
      // the text as well as in the status field.
      EXPECT_EQ(faults[0].fault.faultDetail, "HTTP status " + std::to_string(code));
      EXPECT_EQ(faults[0].status, code);
    }
  }
}

// At this level a 302 is a normal answer with Error::None. It is the service, not the client, that
// turns a status outside the 200s into a fault.
TEST_F(HttpIntegrationTest, RedirectsOnlyWhenAsked) {
  const HttpResult stay = get("/redirect?to=/echo");
  EXPECT_EQ(stay.error, HttpResult::Error::None);
  EXPECT_EQ(stay.response.status, 302);
  const HttpResult follow = get("/redirect?to=/echo", true);
  EXPECT_EQ(follow.response.status, 200);
  // After a followed redirect finalUrl names the page that answered, not the address that was
  // asked for.
  EXPECT_EQ(follow.response.finalUrl, server.url("/echo"));
}

TEST_F(HttpIntegrationTest, CookiesLastForTheClient) {
  // Both requests must go through the same client, because the cookie set by the first is kept
  // there and sent by the second.
  EXPECT_EQ(get("/cookie/set?name=sess&value=abc").response.status, 200);
  core::Value v;
  ASSERT_TRUE(core::parseJson(get("/cookie/get").response.body, v));
  EXPECT_EQ(v["cookie"].asString(), "sess=abc");
  // Another client is another run: it has its own jar.
  platform::CurlHttpClient other(io);
  platform::HttpRequest req;
  req.url = server.url("/cookie/get");
  // The second client shares io, so fetch() can drive it just like the fixture's own.
  ASSERT_TRUE(core::parseJson(fetch(std::move(req), other).response.body, v));
  EXPECT_EQ(v["cookie"].asString(), "");
}

TEST_F(HttpIntegrationTest, PostSendsHeadersAndBodyByteExact) {
  HTTPService service(client, scheduler, server.url("/echo"), "POST");
  service.setContentType(HTTPService::CONTENT_TYPE_FILE_UPLOAD);
  service.addHeader("Cache-Control", "no-cache");
  // A zero byte, 0xFF and a CR LF pair are the bytes that text handling would cut short, re-encode
  // or translate.
  const core::Bytes file = {0, 1, 2, 0xFF, '\r', '\n'};
  const core::Bytes body =
      net::http::UploadPostHelper::getPostData("a.jpg", file, core::Value::object({{"uid", "7"}}));
  core::Value echoed;
  auto r = service.onResult.connect(
      [&](const ResultEvent& e) { core::parseJson(e.result.asString(), echoed); });
  service.sendData(core::Value::bytes(body), false);
  ASSERT_TRUE(test::runUntil(io, [&] { return !service.executing(); }));
  EXPECT_EQ(echoed["method"].asString(), "POST");
  // The service adds a time parameter to the address. Its value differs from run to run, so only
  // the start of the path is compared.
  EXPECT_TRUE(echoed["path"].asString().starts_with("/echo?time="));
  // The header was added as "Cache-Control" but is looked up in lower case, the form in which Node
  // lists header names.
  EXPECT_EQ(echoed["headers"]["cache-control"].asString(), "no-cache");
  EXPECT_EQ(echoed["headers"]["content-type"].asString(),
            "multipart/form-data; boundary=" + net::http::UploadPostHelper::getBoundary());
  // Base64 carries the raw body through the JSON echo unchanged, so the comparison covers every
  // byte.
  EXPECT_EQ(echoed["bodyBase64"].asString(),
            platform::base64Encode(std::string(body.begin(), body.end())));
}

TEST_F(HttpIntegrationTest, CancelStopsTheTransferWithoutACallback) {
  bool called = false;
  platform::HttpRequest req;
  req.url = server.url("/stall");
  auto call = client.send(std::move(req), [&](const HttpResult&) { called = true; });
  // The condition is never true, so this simply runs the loop for 100 ms and lets the transfer get
  // under way.
  test::runUntil(
      io, [] { return false; }, std::chrono::milliseconds(100));
  // Without this check the test could pass on a transfer that had already ended before cancel().
  EXPECT_TRUE(call.running());
  call.cancel();
  EXPECT_FALSE(call.running());
  // The loop runs again after the cancel, so that a late callback would get its chance to fire and
  // be caught.
  test::runUntil(
      io, [] { return false; }, std::chrono::milliseconds(100));
  EXPECT_FALSE(called);
  EXPECT_EQ(get("/status/200").response.status, 200) << "the client goes on working";
}

TEST_F(HttpIntegrationTest, ClientTimeOut) {
  platform::HttpRequest req;
  req.url = server.url("/stall");
  // 0.3 seconds is far below the ten second limit of the loop in fetch(), so the client's own
  // limit has to end the wait.
  req.timeoutSeconds = 0.3;
  const HttpResult r = fetch(std::move(req), client);
  EXPECT_EQ(r.error, HttpResult::Error::Timeout);
  EXPECT_FALSE(r.errorText.empty());
}

// The service's own time-out on the manual clock, over a real stalled transfer.
TEST_F(HttpIntegrationTest, ServiceTimeOutCancelsTheRealTransfer) {
  platform::ManualScheduler manual;
  HTTPService service(client, manual, server.url("/stall"));
  // Five seconds are asked for, yet the fault below must name 15: the test expects the service to
  // raise a shorter limit to 15 seconds.
  service.setRequestTimeout(5);
  std::vector<FaultEvent> faults;
  auto f = service.onFault.connect([&](const FaultEvent& e) { faults.push_back(e); });
  service.send();
  // The real loop runs first so that the transfer is stalled on the server before the manual clock
  // jumps.
  test::runUntil(
      io, [] { return false; }, std::chrono::milliseconds(100));
  // 15000 ms is exactly the 15 seconds named in the fault, and the fault must arrive during this
  // call, as the loop is not run before the check.
  manual.advance(15000);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].fault.faultCode, "TimeoutError");
  EXPECT_EQ(faults[0].fault.faultDetail, "Request timed out after 15 seconds");
  test::runUntil(
      io, [] { return false; }, std::chrono::milliseconds(100));
  // Still one fault: ending the real transfer must not be reported as a second one.
  EXPECT_EQ(faults.size(), 1u);
}

TEST_F(HttpIntegrationTest, ServiceCancelGivesCancelError) {
  // The answer is due after 5000 ms, so the request is certainly open when it is cancelled some 50
  // ms later.
  HTTPService service(client, scheduler, server.url("/delay/5000"));
  std::vector<FaultEvent> faults;
  auto f = service.onFault.connect([&](const FaultEvent& e) { faults.push_back(e); });
  service.send();
  test::runUntil(
      io, [] { return false; }, std::chrono::milliseconds(50));
  service.cancel();
  // No loop run lies between cancel() and this check, so the fault has to be delivered from within
  // cancel() itself.
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].fault.faultCode, "CancelError");
}

TEST_F(HttpIntegrationTest, UnreachableServerIsAnIoError) {
  // Nothing listens on port 1 of the loopback.
  platform::HttpRequest req;
  req.url = "http://127.0.0.1:1/";
  const HttpResult r = fetch(std::move(req), client);
  EXPECT_EQ(r.error, HttpResult::Error::Transfer);
  EXPECT_FALSE(r.errorText.empty());
}

TEST_F(HttpIntegrationTest, HeaderWithALineBreakIsRefused) {
  platform::HttpRequest req;
  req.url = server.url("/echo");
  // Sent as it stands, the value would end its own line and add a second header to the request.
  req.headers = {{"X-A", "1\r\nX-Injected: yes"}};
  const HttpResult r = fetch(std::move(req), client);
  EXPECT_EQ(r.error, HttpResult::Error::Transfer);
  // Status 0 means that no HTTP answer was received.
  EXPECT_EQ(r.response.status, 0);
}

TEST_F(HttpIntegrationTest, ProgressIsReported) {
  std::uint64_t last = 0;
  platform::HttpRequest req;
  req.url = server.url("/bytes/300000");
  bool done = false;
  auto call = client.send(
      std::move(req),
      [&](const HttpResult& r) {
        EXPECT_EQ(r.response.body.size(), 300000u);
        done = true;
      },
      [&](std::uint64_t loaded, std::uint64_t) { last = loaded; });
  ASSERT_TRUE(test::runUntil(io, [&] { return done; }));
  // Only some progress above zero is required; how many reports come, and in what steps, is left
  // open.
  EXPECT_GT(last, 0u);
}

}  // namespace
}  // namespace vomp
