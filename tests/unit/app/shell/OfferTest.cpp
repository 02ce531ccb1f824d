/*
 * Exercises the cash offer from the typed address to the new account. An accepted address goes out
 * as a registration POST, its success opens the confirmation screen, and that screen's check
 * request ends in either a replaced account or a refusal note. The tests start a fresh Offer,
 * trigger a step through a screen, a notification or CashAdvOffer itself, and then reply to the
 * recorded request by hand, so a step has to send before it can be answered. Outcomes are read
 * from the top dialog, the active screen, the proxies and the facade's log of notifications.
 */
#include <gtest/gtest.h>

#include "ShellHarness.h"
#include "app/game/controllers/CashAdvOffer.h"
#include "app/game/models/AuthProxy.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/L.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/models/vo/AuthData.h"
#include "app/screens/NotifyCashView.h"
#include "core/Text.h"

namespace {

using vomp::app::AuthProxy;
using vomp::app::CashAdvOffer;
using vomp::app::Constants;
using vomp::app::GamerProxy;
using vomp::app::L;
using vomp::app::Main;
using vomp::app::NotifyCashConfirmView;
using vomp::app::NotifyCashView;
using vomp::app::ServiceProxy;
using vomp::app::test::Shell;
using vomp::core::Value;

// A started English client with an offer address and a player id filled in. The registration test
// expects both back: the address as the start of the request URL and 77 as the uid field.
struct Offer : Shell {
  Offer() : Shell("en") {
    start();
    Constants::CONFIG = Value::object({{"cashadvurl", "http://offer.test/adv"}});
    facade->retrieve<GamerProxy>(GamerProxy::NAME)->gamerUid = "77";
  }
  // Pushes the screen straight onto the navigator. The cast gives null if another kind of screen
  // comes back, which is why callers assert the result first.
  std::shared_ptr<NotifyCashView> open() {
    return std::dynamic_pointer_cast<NotifyCashView>(nav().pushScreen(Main::NOTIFY_CASH_VIEW));
  }
  // The client's own start already records a server list request, so this index means the offer
  // request only once the step under test has sent it.
  std::size_t last() const { return http.requests.size() - 1; }
  // Returns the first form field of that name. The marker keeps a missing field apart from one
  // sent empty, and at() throws on an index that was never recorded.
  std::string field(std::size_t i, const std::string& name) const {
    for (const auto& [k, v] : vomp::core::formDecode(http.requests.at(i).body))
      if (k == name) return v;
    return "<absent>";
  }
  // Answers the newest request and lets the loop turn.
  void answer(const std::string& body, int status = 200) {
    // The index is worked out before the callback runs, so a request sent from inside the callback
    // is not the one being answered.
    http.reply(last(), status, body);
    scheduler.advance(10);
  }
  // The marker differs from the empty string because some refusals are expected to open a dialog
  // with an empty message.
  std::string noteTitle() { return topDialog() ? topDialog()->title() : "<none>"; }
  std::string noteMessage() { return topDialog() ? topDialog()->message() : "<none>"; }
};

TEST(OfferScreen, ChecksTheAddressBeforeAsking) {
  Offer s;
  auto v = s.open();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->header()->title(), L::s("lnotify"));
  EXPECT_EQ(v->offerLabel()->text(), L::s("lc8"));
  EXPECT_EQ(v->nextButton()->label(), L::s("lc9"));
  EXPECT_EQ(v->closeButton()->label(), "X");
  struct Case {
    const char* email;
    const char* error;  // nullptr: accepted
  };
  // a@b has the sign but three characters, abcdef has the length but no sign, and a@bc passes with
  // four characters. One view serves all four cases and the accepted one comes last, so its empty
  // error string also shows that the earlier error was cleared.
  for (const Case& c : {Case{"", "lerroremail"}, Case{"a@b", "lerroremail1"},
                        Case{"abcdef", "lerroremail1"}, Case{"a@bc", nullptr}}) {
    v->emailInput()->setText(c.email);
    const bool sent = v->next();
    EXPECT_EQ(sent, c.error == nullptr) << c.email;
    EXPECT_EQ(v->emailInput()->errorString(), c.error ? L::s(c.error) : "") << c.email;
  }
  // The accepted address becomes the log-in command's offer request.
  EXPECT_GE(s.facade->indexOf("AuthCommand:create_cashadv_login"), 0);
}

TEST(OfferScreen, StartsWithTheGivenAddress) {
  Offer s;
  auto v = s.open();
  v->setScreenProperty("login", Value("me@x.org"));
  EXPECT_EQ(v->emailInput()->text(), "me@x.org");
  // An empty value must leave the address already in the field instead of wiping it.
  v->setScreenProperty("login", Value(""));
  EXPECT_EQ(v->emailInput()->text(), "me@x.org");
}

TEST(OfferRegistration, PostsTheFormAndAnswersEachCode) {
  struct Case {
    const char* body;
    const char* title;
    const char* message;  // a key, or "" for the empty text
    bool confirmScreen;
  };
  // A code without a text of its own, such as 9, still opens the dialog but with an empty message.
  // Error 0, an empty object and a body that is not JSON share lc4 with error 5. Only the success
  // body leads on to the confirmation screen.
  for (const Case& c :
       {Case{R"({"error":1})", "ls19", "lc1", false}, Case{R"({"error":2})", "ls19", "lc2", false},
        Case{R"({"error":3})", "ls19", "lc3", false}, Case{R"({"error":5})", "ls19", "lc4", false},
        Case{R"({"error":9})", "ls19", "", false}, Case{R"({"error":0})", "ls19", "lc4", false},
        Case{R"({})", "ls19", "lc4", false}, Case{"not json", "ls19", "lc4", false},
        Case{R"({"success":1})", "lnotify", "lc5", true}}) {
    Offer s;
    s.facade->sendNotification("AuthCommand", Value("me@x.org"), "create_cashadv_login");
    // Kept in a variable because later requests would move last() on to another entry.
    const std::size_t i = s.last();
    EXPECT_EQ(s.http.requests[i].method, "POST");
    // rfind with position 0 is a starts-with test; the time value after the prefix changes from
    // run to run and is left unchecked.
    EXPECT_EQ(
        s.http.requests[i].url.rfind("http://offer.test/adv/createadvusers/registration?time=", 0),
        0u)
        << s.http.requests[i].url;
    EXPECT_EQ(s.field(i, "email"), "me@x.org");
    EXPECT_EQ(s.field(i, "uid"), "77");
    EXPECT_NE(s.field(i, "did"), "<absent>");
    EXPECT_NE(s.field(i, "ndid"), "<absent>");
    // The start may have sent this notification too, so the test compares with the count taken
    // just before the answer and expects exactly one more.
    const int hidden = s.facade->count("hide_loading_state");
    s.answer(c.body);
    EXPECT_EQ(s.facade->count("hide_loading_state"), hidden + 1) << c.body;
    EXPECT_EQ(s.noteTitle(), L::s(c.title)) << c.body;
    // An empty key stands for an empty message and is not looked up among the texts.
    EXPECT_EQ(s.noteMessage(), *c.message ? L::s(c.message) : "") << c.body;
    auto confirm = std::dynamic_pointer_cast<NotifyCashConfirmView>(s.nav().activeScreen());
    EXPECT_EQ(static_cast<bool>(confirm), c.confirmScreen) << c.body;
    if (confirm) {
      EXPECT_EQ(confirm->email, "me@x.org");
    }
  }
}

TEST(OfferRegistration, AFailedRequestShowsTheConnectionNote) {
  // 500 is an answer with an error status, while 0 stands for a request that ended without any
  // answer.
  for (int status : {500, 0}) {
    Offer s;
    CashAdvOffer::create(*s.facade, "me@x.org");
    if (status) {
      // The body reports success, yet the connection note is expected, so the status has to
      // outweigh the body.
      s.answer("{\"success\":1}", status);
    } else {
      // answer() has no way to pass a transport error, so the reply and the turn of the loop are
      // done by hand here.
      s.http.reply(s.last(), 0, "", vomp::platform::HttpResult::Error::Transfer);
      s.scheduler.advance(10);
    }
    EXPECT_EQ(s.noteTitle(), L::s("ls17"));
    EXPECT_EQ(s.noteMessage(), L::s("ls18"));
    EXPECT_FALSE(std::dynamic_pointer_cast<NotifyCashConfirmView>(s.nav().activeScreen()));
  }
}

TEST(OfferConfirmation, RefusalsKeepTheScreen) {
  struct Case {
    const char* body;
    const char* message;  // a key, or "" for the empty text
  };
  // The codes are read differently from registration: 2 gives lc4 here but lc2 there. The success
  // field counts by its value, so a 0 is refused like error 2, and the unlisted 7 again gives an
  // empty message.
  for (const Case& c : {Case{R"({"error":1})", "lc6"}, Case{R"({"error":2})", "lc4"},
                        Case{R"({"error":7})", ""}, Case{R"({"success":0})", "lc4"}}) {
    Offer s;
    auto screen = s.nav().pushScreen(Main::NOTIFY_CASHCHECK_VIEW);
    screen->setScreenProperty("email", Value("me@x.org"));
    auto confirm = std::dynamic_pointer_cast<NotifyCashConfirmView>(screen);
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->header()->title(), L::s("lc11"));
    confirm->nextButton()->trigger();
    EXPECT_GE(s.facade->indexOf("AuthCommand:check_cashadv_login"), 0);
    EXPECT_NE(s.http.requests[s.last()].url.find("/createadvusers/checkconfirm?time="),
              std::string::npos);
    s.answer(c.body);
    EXPECT_EQ(s.noteTitle(), L::s("ls19")) << c.body;
    EXPECT_EQ(s.noteMessage(), *c.message ? L::s(c.message) : "") << c.body;
    // Compares the screen object itself, so a new screen of the same kind in its place would fail
    // too.
    EXPECT_EQ(s.nav().activeScreen(), screen) << c.body;
  }
}

TEST(OfferConfirmation, ASuccessReplacesTheAccountAndClosesTheChannelForGood) {
  Offer s;
  auto auth = s.facade->retrieve<AuthProxy>(AuthProxy::NAME);
  auth->getData()->network = "vk";
  auth->getData()->uid = "5";
  // Both offer screens are stacked, so finding the lobby active at the end shows that the success
  // left the two of them and not just the top one.
  s.nav().pushScreen(Main::NOTIFY_CASH_VIEW);
  s.nav().pushScreen(Main::NOTIFY_CASHCHECK_VIEW);
  auto service = s.facade->retrieve<ServiceProxy>(ServiceProxy::NAME);
  service->setSharedValue("unreaded", 1);  // the news of the old account
  CashAdvOffer::check(*s.facade, "me@x.org");
  // The page lies on the web_host that the harness configures. With a page elsewhere the same
  // success answer is treated as a refusal, as the last test shows.
  s.answer(R"({"success":1,"url":"http://127.0.0.1:9/pellix/login?x=1"})");
  EXPECT_EQ(vomp::core::toInt(service->getSharedObject().get("unreaded")), 0);
  EXPECT_EQ(s.nav().activeScreen(), s.main().lobby);
  EXPECT_EQ(auth->authStage, 1);
  // The vk account with uid 5 must be gone as a whole: the network is the new one and the uid is
  // empty.
  EXPECT_EQ(auth->getData()->network, "pellix");
  EXPECT_EQ(auth->getData()->type, 0);
  EXPECT_EQ(auth->getData()->uid, "");
  EXPECT_TRUE(s.facade->retrieve<ServiceProxy>(ServiceProxy::NAME)->socketIsNull);
  EXPECT_EQ(s.noteTitle(), L::s("lnotify"));
  EXPECT_EQ(s.noteMessage(), L::s("lc7"));
}

}  // namespace

namespace {

// A success code is not enough on its own: with a page on another host, a local file or an empty
// address, the player sees lc4 and stays on the confirmation screen with the old account and its
// channel untouched.
TEST(OfferConfirmation, ALogInPageOutsideTheConfiguredHostsIsARefusal) {
  for (const char* url : {"http://evil.test/pellix/login", "file:///etc/passwd", ""}) {
    Offer s;
    auto auth = s.facade->retrieve<AuthProxy>(AuthProxy::NAME);
    auth->getData()->network = "vk";
    auto screen = s.nav().pushScreen(Main::NOTIFY_CASHCHECK_VIEW);
    s.facade->sendNotification("AuthCommand", Value("me@x.org"), "check_cashadv_login");
    // The address is pasted into the JSON text unescaped, so the listed values must not contain
    // quotes or backslashes.
    s.answer(std::string(R"({"success":1,"url":")") + url + "\"}");
    EXPECT_EQ(s.noteTitle(), L::s("ls19")) << url;
    EXPECT_EQ(s.noteMessage(), L::s("lc4")) << url;
    EXPECT_EQ(auth->getData()->network, "vk") << url;
    EXPECT_FALSE(s.facade->retrieve<ServiceProxy>(ServiceProxy::NAME)->socketIsNull) << url;
    EXPECT_EQ(s.nav().activeScreen(), screen) << url;
  }
}

}  // namespace
