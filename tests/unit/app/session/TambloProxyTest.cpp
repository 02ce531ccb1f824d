/*
 * Drives a TambloProxy through a fake HTTP client and reads the outcome from the notifications
 * logged by a recording facade. A test makes a request, answers it by its index in http.sent, lets
 * the manual scheduler run, then compares the type and text of what was logged. The credentials
 * test looks at the outgoing requests instead and needs no answers. Requests pile up in http.sent
 * for the length of a test, so indexes follow the order of the calls.
 */
#include "app/game/models/TambloProxy.h"

#include <gtest/gtest.h>

#include "app/game/ApplicationFacade.h"
#include "core/Text.h"
#include "platform/ManualScheduler.h"
#include "support/RecordingFacade.h"
#include "unit/net/support/FakeHttpClient.h"

namespace {

using vomp::app::ApplicationFacade;
using vomp::app::TambloProxy;
using vomp::core::Value;

class TambloProxyTest : public ::testing::Test {
 protected:
  // The host setting goes in before the proxy is built, so it is there however early the proxy
  // reads it.
  void SetUp() override {
    settings.set(TambloProxy::WEB_HOST_SETTING, "https://web.example");
    proxy = std::make_shared<TambloProxy>(facade, http, sched, settings);
    facade.registerProxy(proxy);
  }
  struct Outcome {
    std::string type;
    std::string body;
  };
  // Keeps the order of the log. Bodies are turned into text, so a nickname, an address and an
  // error message compare alike.
  std::vector<Outcome> outcomes(const char* name) {
    std::vector<Outcome> out;
    for (const auto& e : facade.log)
      if (e.name == name) out.push_back({e.type, vomp::core::toText(e.body)});
    return out;
  }
  std::string body(std::size_t i) { return http.sent.at(i).request.body; }

  vomp::testing::RecordingFacade<> facade;
  vomp::platform::ManualScheduler sched;
  vomp::platform::Settings settings;
  vomp::test::FakeHttpClient http;
  std::shared_ptr<TambloProxy> proxy;
};

TEST_F(TambloProxyTest, NicknameAnswerTable) {
  struct Case {
    const char* answer;
    const char* type;
    const char* body;
  };
  // A nickname that is not empty makes a success; otherwise the answer's own error text is passed
  // on, with "UNKNOWN ERROR" as the fallback.
  const Case cases[] = {
      {R"({"nickname":"Neo","other":1})", "success", "Neo"},
      {R"({})", "fail", "UNKNOWN ERROR"},
      {R"({"nickname":""})", "fail", "UNKNOWN ERROR"},
      {R"({"error":"Name taken"})", "fail", "Name taken"},
      {R"(null)", "fail", "UNKNOWN ERROR"},
  };
  for (const auto& c : cases) {
    // The log is emptied for each case but http.sent keeps growing, hence the reply to size() - 1.
    facade.clear();
    proxy->setNickName("Neo");
    http.reply(http.sent.size() - 1, 200, c.answer);
    sched.runPending();
    auto got = outcomes(ApplicationFacade::USER_SET_NICK);
    ASSERT_EQ(got.size(), 1u) << c.answer;
    EXPECT_EQ(got[0].type, c.type) << c.answer;
    EXPECT_EQ(got[0].body, c.body) << c.answer;
  }
  // Not JSON, and a failed request: exactly one "fail" each, with a text for the user.
  facade.clear();
  proxy->setNickName("Neo");
  http.reply(http.sent.size() - 1, 200, "<html>oops");
  proxy->setNickName("Neo");
  http.failWith(http.sent.size() - 1, vomp::platform::HttpResult::Error::Transfer, "refused");
  sched.runPending();
  auto got = outcomes(ApplicationFacade::USER_SET_NICK);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].type, "fail");
  EXPECT_FALSE(got[0].body.empty());
  EXPECT_EQ(got[1].type, "fail");
  // The transport's own error text has to reach the user's message.
  EXPECT_NE(got[1].body.find("refused"), std::string::npos) << got[1].body;
  sched.runPending();
  // Requests that failed must be released too, not just those that succeeded.
  EXPECT_EQ(proxy->requestsInFlight(), 0u);
}

TEST_F(TambloProxyTest, AvatarAnswerTable) {
  struct Case {
    const char* answer;
    const char* type;
    const char* body;
  };
  // A status of 1 counts as a number or as a string. A null answer has a text of its own here,
  // unlike in the nickname table.
  const Case cases[] = {
      {R"({"status":1,"avatar_url":"https://pic/a.jpg"})", "success", "https://pic/a.jpg"},
      {R"({"status":"1","avatar_url":"https://pic/b.jpg"})", "success", "https://pic/b.jpg"},
      {R"({"status":0,"error":"Too big"})", "fail", "Too big"},
      {R"({"status":0})", "fail", "UNKNOWN ERROR"},
      {R"(null)", "fail", "UNKNOWN ERROR, DATA NULL"},
  };
  for (const auto& c : cases) {
    facade.clear();
    proxy->setAvatar("avatar.jpg", vomp::core::Bytes{0xFF, 0xD8, 0xFF});
    http.reply(http.sent.size() - 1, 200, c.answer);
    sched.runPending();
    auto got = outcomes(ApplicationFacade::USER_SET_AVATAR);
    ASSERT_EQ(got.size(), 1u) << c.answer;
    EXPECT_EQ(got[0].type, c.type) << c.answer;
    EXPECT_EQ(got[0].body, c.body) << c.answer;
  }
  facade.clear();
  proxy->setAvatar("avatar.jpg", {});
  http.reply(http.sent.size() - 1, 200, "{broken");
  sched.runPending();
  EXPECT_EQ(outcomes(ApplicationFacade::USER_SET_AVATAR).size(), 1u);
}

TEST_F(TambloProxyTest, RequestsCarryTheCredentialsOfTheLastLogIn) {
  proxy->setNickName("Neo");
  const auto& first = http.sent.at(0).request;
  EXPECT_EQ(first.method, "POST");
  // rfind(prefix, 0) == 0 means "starts with"; the time after the prefix is left unchecked.
  EXPECT_EQ(first.url.rfind("https://web.example/avatarupload/setnickname?time=", 0), 0u)
      << first.url;
  bool noCache = false;
  for (const auto& [k, v] : first.headers) noCache |= k == "Cache-Control" && v == "no-cache";
  EXPECT_TRUE(noCache);
  EXPECT_EQ(body(0), "nickname=Neo");

  // A stored credential wins over the argument of the same name: "Neo" is passed, "forced" is
  // sent. The space in "s 1" is form-encoded as "+".
  proxy->setAuthCookiesForServiceCaller(R"({"sid":"s 1","nickname":"forced"})");
  proxy->setNickName("Neo");
  EXPECT_EQ(body(1), "nickname=forced&sid=s+1");
  // A text that does not parse keeps the credentials there were.
  proxy->setAuthCookiesForServiceCaller("{not json");
  proxy->setNickName("Ann");
  EXPECT_EQ(body(2), "nickname=forced&sid=s+1");

  proxy->setAvatar("avatar.jpg", vomp::core::Bytes{1, 2, 3});
  // Index 3, because three nickname requests came before it.
  const auto& upload = http.sent.at(3).request;
  EXPECT_EQ(upload.url.rfind("https://web.example/avatarupload/setavatar?time=", 0), 0u);
  bool multipart = false;
  for (const auto& [k, v] : upload.headers)
    multipart |= k == "Content-Type" && v.rfind("multipart/form-data; boundary=", 0) == 0;
  EXPECT_TRUE(multipart);
  EXPECT_NE(upload.body.find("name=\"sid\""), std::string::npos);

  proxy->clearCredentials();
  proxy->setNickName("Bob");
  // With the credentials gone the caller's nickname is sent again, and no sid.
  EXPECT_EQ(body(4), "nickname=Bob");
}

TEST_F(TambloProxyTest, ASecondRequestDoesNotCancelTheFirst) {
  proxy->setNickName("One");
  proxy->setAvatar("avatar.jpg", {});
  EXPECT_FALSE(http.sent.at(0).cancelled());
  // Answered in reverse order, so each outcome must find its own notification without relying on
  // the order of sending.
  http.reply(1, 200, R"({"status":1,"avatar_url":"u"})");
  http.reply(0, 200, R"({"nickname":"One"})");
  sched.runPending();
  EXPECT_EQ(outcomes(ApplicationFacade::USER_SET_NICK).size(), 1u);
  EXPECT_EQ(outcomes(ApplicationFacade::USER_SET_AVATAR).size(), 1u);
}

}  // namespace
