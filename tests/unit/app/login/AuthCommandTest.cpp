/*
 * Runs the log-in command against a started shell whose web views and HTTP requests are answered
 * by hand. A test sends START_AUTHORIZATION, where the notification's type picks the action and
 * its body carries the data, then lets a page finish or a request be answered, and looks at the
 * auth record, the screen stack and the notes. authStage tells the tries apart: 1 is the first,
 * silent check and 2 the try after it, which for web providers is a visible page. An accepted
 * log-in by web page or e-mail ends in ChangeGameCommand. A refusal leads to the next try, a note
 * or the log-in screen, depending on the route and on whether a token was held.
 */
#include "app/game/controllers/AuthCommand.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/game/models/AuthProxy.h"
#include "app/game/models/LangProxy.h"
#include "app/game/models/LoginProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "app/screens/BrowserView.h"
#include "app/screens/LoginView.h"
#include "core/Json.h"
#include "core/Log.h"
#include "core/Text.h"
#include "unit/app/shell/ShellHarness.h"

namespace {

using vomp::app::ApplicationFacade;
using vomp::app::AuthCommand;
using vomp::app::AuthData;
using vomp::app::AuthProxy;
using vomp::app::LangProxy;
using vomp::app::LoginProxy;
using vomp::app::Main;
using vomp::core::Value;
using Strings = std::vector<std::string>;
using Error = vomp::platform::HttpResult::Error;

// The configured server. Log-in answers are accepted from this address, and the same answer from
// another host, from port 10 or over ftp is ignored.
constexpr const char* HOST = "http://127.0.0.1:9";

// Looks the text up in the language loaded at that moment, so a shell must have been started
// before this is called.
std::string T(const char* key) {
  return LangProxy::getString(key);
}

// The client started in English with the server list answered: the forced Pellix page is open.
struct Login : vomp::app::test::Shell {
  // The order matters: start() sends the request for the server list, the reply answers it with
  // the configuration, and the forced page opens from that. The fixture therefore begins with a
  // web view already open.
  Login() : Shell("en") {
    start();
    const Value config = Value::object(
        {{"updates", Value::object({{"roruzozmobileclientversion", "1"}})},
         {"login", Value::object({{"cashloginurl", std::string(HOST) + "/pellix/login?app=vomp"},
                                  {"use1", 1},
                                  {"cashprofileurl", std::string(HOST) + "/pellix/profile"}})}});
    const Value answer = Value::object({{"servers", Value::map()}, {"config", config}});
    EXPECT_TRUE(
        http.reply(std::string(HOST) + "/getserversdata/", 200, vomp::core::toJson(answer)));
    frame();
  }
  AuthProxy& auth() { return *facade->retrieve<AuthProxy>(AuthProxy::NAME); }
  LoginProxy& login() { return *facade->retrieve<LoginProxy>(LoginProxy::NAME); }
  // The type selects what the command does. The body may be left out, as for "profile_login".
  void send(const std::string& type, Value body = {}) {
    facade->sendNotification(ApplicationFacade::START_AUTHORIZATION, body, type);
  }
  // Declaring this overload hides Shell::start(), which the constructor needs, hence the using
  // declaration at the end of the struct.
  void start(const std::string& network, const std::string& nick = "") {
    send("start", Value::object({{"type", 0}, {"network", network}, {"nick", nick}}));
  }
  // Reports an address to the command directly, as if a page had arrived there, without involving
  // a web view.
  void location(const std::string& address) { send("change_location", Value(address)); }
  // An accepted answer: the "hinfo" marker, error=0 and the tokens, which run out after 600
  // seconds. It ends inside the query, so a test can append further fields with "&".
  std::string success(const std::string& uid = "7") {
    return std::string(HOST) + "/login/answer/hinfo?error=0&uid=" + uid +
           "&access_token=a&refresh_token=b&expires_in=600";
  }
  // The message goes into the address as it is, so callers pass a single plain word.
  std::string refused(const std::string& message = "No") {
    return std::string(HOST) + "/login/answer/hinfo?error=1&emessage=" + message;
  }
  // The address the newest web view was opened on.
  std::string opened() {
    // Gives an empty text when there is no view or it opened nothing, so a comparison with an
    // address fails instead of crashing.
    auto* v = webViews.last();
    return v && !v->opened.empty() ? v->opened.back() : "";
  }
  // An empty text stands both for no dialog and for an empty message. Tests that expect no note
  // compare the number of dialogs instead.
  std::string noteMessage() {
    auto d = topDialog();
    return d ? d->message() : "";
  }
  using Shell::start;
};

TEST(AuthCommand, ForcedPellixPageLogsInAndHandsOverToTheGameSwitch) {
  Login s;
  // The forced page starts in stage 2 at once, with no silent check before it.
  EXPECT_EQ(s.auth().authStage, 2);
  EXPECT_EQ(s.nav().activeScreenID(), Main::BROWSER_VIEW);
  // The configured address already has a query, so the language is joined with "&" and not with
  // "?".
  EXPECT_EQ(s.opened(), std::string(HOST) + "/pellix/login?app=vomp&hl=en");
  EXPECT_TRUE(s.main().browserData()->closeBlocked);
  EXPECT_EQ(s.main().browserData()->noheader, 1);
  EXPECT_FALSE(s.mediator()->splashShown());
  auto* page = s.webViews.last();
  // The log-in page itself finishing loading is no answer, and the command must go on waiting.
  page->finish(std::string(HOST) + "/pellix/login?app=vomp&hl=en");
  EXPECT_EQ(s.facade->count("ChangeGameCommand"), 0);
  // Read before the answer and turned from milliseconds into seconds, because expire_date is kept
  // in seconds: now plus the 600 of expires_in.
  const double before = s.scheduler.clock().epochMs() / 1000.0;
  page->finish(s.success("7"));
  EXPECT_EQ(s.facade->count("AuthCommand:authcomplete"), 1);
  EXPECT_EQ(s.facade->count("ChangeGameCommand"), 1);
  // Success puts the stage back to 1, so the next attempt begins with the first try again.
  EXPECT_EQ(s.auth().authStage, 1);
  auto data = s.auth().getData();
  EXPECT_EQ(data->uid, "7");
  EXPECT_EQ(data->access_token, "a");
  EXPECT_EQ(data->refresh_token, "b");
  EXPECT_EQ(data->network, "pellix");
  EXPECT_NEAR(data->expire_date, before + 600, 1);
  EXPECT_TRUE(page->destroyed);
  EXPECT_EQ(s.nav().stackIDs(), Strings{Main::MAIN_VIEW});
  // The stored copy holds no token.
  EXPECT_EQ(s.storage->data(AuthProxy::STORE).get("access_token").asString(), "");
}

TEST(AuthCommand, ForcedPageRefusalClosesItWithANote) {
  Login s;
  auto* page = s.webViews.last();
  page->finish(s.refused("Closed"));
  EXPECT_TRUE(page->destroyed);
  EXPECT_EQ(s.nav().stackIDs(), Strings{Main::MAIN_VIEW});
  // The note is the client's own text, a space and the emessage of the answer.
  EXPECT_EQ(s.noteMessage(), T("ls26") + " Closed");
  EXPECT_EQ(s.facade->count("ChangeGameCommand"), 0);
}

TEST(AuthCommand, AnswersFromOtherPagesAreIgnored) {
  Login s;
  // All three look like accepted log-ins with a token. The first comes from another host, the
  // second from another port and the third over another scheme.
  for (const char* a : {"https://evil.test/hinfo?error=0&uid=1&access_token=x",
                        "http://127.0.0.1:10/hinfo?error=0&uid=1&access_token=x",
                        "ftp://127.0.0.1:9/hinfo?error=0&uid=1&access_token=x"}) {
    s.location(a);
  }
  EXPECT_EQ(s.facade->count("AuthCommand:authcomplete"), 0);
  EXPECT_EQ(s.auth().getData()->access_token, "");
  // An ignored address also leaves the page open, so the player can still finish the real log-in.
  EXPECT_EQ(s.nav().activeScreenID(), Main::BROWSER_VIEW);
  // Addresses without the marker are ignored too.
  s.location(std::string(HOST) + "/pellix/login?error=0");
  EXPECT_EQ(s.facade->count("AuthCommand:authcomplete"), 0);
}

// With neither a nick nor saved guest data there is nothing to log in with, so the forced page
// gives way to the log-in screen and no check is started.
TEST(AuthCommand, GuestWithoutNameOrSavedDataGetsTheLogInScreen) {
  Login s;
  s.start("guest");
  EXPECT_EQ(s.nav().activeScreenID(), Main::LOGIN_VIEW);
  EXPECT_EQ(s.facade->count("AuthCommand:checklogin"), 1);
  EXPECT_FALSE(s.main().browser_view);
}

TEST(AuthCommand, FirstGuestSendsItsNameOnceThenRetriesWithout) {
  Login s;
  // The guest address is made from the device id, so it is set by hand before start.
  s.login().device_id = "dev1";
  s.start("guest", "Вася & Co");
  // The guest is saved in memory and in the store when the attempt starts, before any answer has
  // come.
  ASSERT_TRUE(s.login().savedGuestData);
  EXPECT_EQ(s.login().savedGuestData->name, "Вася & Co");
  EXPECT_EQ(s.storage->data(LoginProxy::GUEST_STORE).get("name").asString(), "Вася & Co");
  const std::string guest =
      std::string(HOST) + "/users/applogin/guest?u=" + s.login().getDeviceNetworkString();
  // The name is encoded as UTF-8 bytes. The "&" must become %26, or the name would end at that
  // point in the query.
  EXPECT_EQ(s.opened(), guest + "&n=%D0%92%D0%B0%D1%81%D1%8F%20%26%20Co");
  EXPECT_TRUE(s.mediator()->loadingOverlay());
  auto* first = s.webViews.last();
  // A silent check is a real web view that is merely one unit wide.
  EXPECT_EQ(first->rect.width, 1);
  // The first try fails: a second silent check without the name.
  first->finish(s.refused());
  // For a guest the second try is silent as well, whereas a web provider gets its visible page in
  // stage 2.
  EXPECT_EQ(s.auth().authStage, 2);
  EXPECT_EQ(s.opened(), guest);
  // The second fails too: the check closes with a note.
  s.webViews.last()->finish(s.refused("Again"));
  EXPECT_FALSE(s.main().browser_view);
  EXPECT_EQ(s.noteMessage(), T("ls26") + " Again");
  // The overlay object may still exist, but it must no longer be on the stage.
  EXPECT_FALSE(s.mediator()->loadingOverlay() && s.mediator()->loadingOverlay()->stage());
}

// The nick is passed again, but since guest data is already saved the address carries no name.
TEST(AuthCommand, SavedGuestLogsInSilently) {
  Login s;
  s.login().savedGuestData = vomp::app::GuestData{"Bob", ""};
  s.start("guest", "Bob");
  EXPECT_EQ(s.opened().find("&n="), std::string::npos);
  s.webViews.last()->finish(s.success("9"));
  EXPECT_EQ(s.facade->count("ChangeGameCommand"), 1);
  EXPECT_EQ(s.auth().getData()->network, "guest");
  EXPECT_FALSE(s.main().browser_view);
}

TEST(AuthCommand, ProviderAddressesAndTheInteractiveSecondTry) {
  struct Case {
    const char* network;
    std::string check;        // the silent check's address, "" for none
    std::string interactive;  // the visible page's address
  };
  const std::string users = std::string(HOST) + "/users/applogin/";
  // The check mark is joined with "?" or, where the address already has a query as for pellix,
  // with "&". The last row has no silent check and begins with the visible page. The visible
  // pellix page lacks the language field that the forced one carries.
  const Case cases[] = {
      {"vk", users + "vkontakte?check=1", users + "vkontakte"},
      {"od", users + "Odnoklassniki?check=1", users + "Odnoklassniki"},
      {"fb", users + "Facebook?check=1", users + "Facebook"},
      {"mailru", users + "Mailru?check=1", users + "Mailru"},
      {"pellix", std::string(HOST) + "/pellix/login?app=vomp&check=1",
       std::string(HOST) + "/pellix/login?app=vomp"},
      {"google", "", users + "Google"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.network);
    // A fresh shell for every row, because stage, open page and auth record would otherwise carry
    // over from the row before.
    Login s;
    s.start(c.network);
    if (!c.check.empty()) {
      EXPECT_EQ(s.auth().authStage, 1);
      EXPECT_EQ(s.opened(), c.check);
      ASSERT_TRUE(s.main().browser_view);
      // Refusing the silent check is what moves the attempt on to the visible page.
      s.webViews.last()->finish(s.refused());
    }
    // The interactive page, pushed as a closable screen with its header.
    EXPECT_EQ(s.auth().authStage, 2);
    s.frame();
    EXPECT_EQ(s.nav().activeScreenID(), Main::BROWSER_VIEW);
    EXPECT_EQ(s.opened(), c.interactive);
    // A page the player asked for can be closed, unlike the forced one at start-up.
    EXPECT_FALSE(s.main().browserData()->closeBlocked);
    s.webViews.last()->finish(s.success());
    EXPECT_EQ(s.facade->count("ChangeGameCommand"), 1);
    EXPECT_EQ(s.auth().getData()->network, c.network);
    EXPECT_EQ(s.nav().stackIDs(), Strings{Main::MAIN_VIEW});
  }
}

TEST(AuthCommand, HeldTokenGivesOneSilentCheckAndARefusalShowsTheLogInScreen) {
  Login s;
  auto held = std::make_shared<AuthData>();
  held->network = "vk";
  held->access_token = "t";
  s.auth().setData(held);
  // Views are counted from here, since the forced page already made one.
  const std::size_t views = s.webViews.views.size();
  s.start("vk");
  // Starting with only a network makes a new auth record. The token on the old one is lost, and
  // one check is opened.
  EXPECT_EQ(s.webViews.views.size(), views + 1);
  // The attempt's record replaced the held one, so no token is held any more.
  EXPECT_FALSE(s.auth().isLoggedInProvider());
  // Now with the token on the attempt's record itself.
  s.send("start", Value::object({{"type", 0}, {"network", "vk"}, {"access_token", "t"}}));
  EXPECT_EQ(s.webViews.views.size(), views + 2);
  // With a token on the record, a refusal clears it and shows the log-in screen. Without one, the
  // same refusal would open the provider's own page.
  s.webViews.last()->finish(s.refused());
  EXPECT_EQ(s.auth().getData()->access_token, "");
  EXPECT_EQ(s.auth().authStage, 2);
  EXPECT_EQ(s.nav().activeScreenID(), Main::LOGIN_VIEW);
}

TEST(AuthCommand, SilentCheckThatNeverAnswersTimesOutIntoItsFailureBranch) {
  Login s;
  s.start("vk");
  ASSERT_TRUE(s.main().browser_view);
  // Kept from before the timeout, because the newest view is a different one once the provider's
  // page has opened.
  auto* check = s.webViews.last();
  // 29 seconds are still within the limit, while 30.5 seconds in total are beyond it.
  s.scheduler.advance(29000);
  EXPECT_TRUE(s.main().browser_view);
  s.scheduler.advance(1500);
  EXPECT_TRUE(check->destroyed);
  EXPECT_EQ(s.facade->count("AuthCommand:check_timeout"), 1);
  // First try spent: the provider's own page opens.
  EXPECT_EQ(s.auth().authStage, 2);
  s.frame();
  EXPECT_EQ(s.nav().activeScreenID(), Main::BROWSER_VIEW);
  EXPECT_EQ(s.opened(), std::string(HOST) + "/users/applogin/vkontakte");
  // An answered check does not time out.
  Login t;
  t.start("od");
  t.webViews.last()->finish(t.success());
  // Twice the waiting time passes with no timeout, so the answer must have ended the wait.
  t.scheduler.advance(60000);
  EXPECT_EQ(t.facade->count("AuthCommand:check_timeout"), 0);
}

// A repeated answer is not filtered out: two accepted addresses run the switch two times.
TEST(AuthCommand, SuccessTwiceRunsTheGameSwitchTwice) {
  Login s;
  s.location(s.success());
  s.location(s.success());
  EXPECT_EQ(s.facade->count("ChangeGameCommand"), 2);
}

TEST(AuthCommand, EmailLogInAnswers) {
  // Exists so that a language is loaded while the table below is built, because T is called there
  // before any row has its own shell.
  Login languageLoaded;
  struct Case {
    int status;
    std::string body;
    Error error;
    std::string note;  // "" = no note
    bool loggedIn;
  };
  // Errors 1 and 3 share a note and 2 has its own. An unknown or empty error, a security error and
  // a body that is not JSON give none. For a failed request the HTTP status follows the colon, and
  // nothing follows it when the transfer broke off without one.
  const Case cases[] = {
      {200, R"({"error":1})", Error::None, T("ls27"), false},
      {200, R"({"error":3})", Error::None, T("ls27"), false},
      {200, R"({"error":2})", Error::None, T("ls28"), false},
      {200, R"({"error":7})", Error::None, "", false},
      {200, R"({"error":""})", Error::None, "", false},
      {200, R"({"error":0,"uid":"5","access_token":"t","refresh_token":"r","expires_in":60})",
       Error::None, "", true},
      {503, "down", Error::None, T("ls29") + ": 503", false},
      {0, "", Error::Transfer, T("ls29") + ": ", false},
      {0, "", Error::Security, "", false},
      {200, "<html>not json</html>", Error::None, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body + " " + std::to_string(c.status));
    Login s;
    // The debug log, with its debug lines, from the button to the note.
    std::vector<std::string> lines;
    // Set before the request is sent, and it ignores the level, so the lines of the whole exchange
    // are collected.
    vomp::core::Log::setSink(
        [&](vomp::core::Log::Level, std::string_view ch, std::string_view line) {
          lines.push_back(std::string(ch) + " " + std::string(line));
        });
    s.send("start",
           Value::object(
               {{"type", 1}, {"network", ""}, {"login", "a&b+c@x.test"}, {"pass", "p #1&2"}}));
    const auto* req = s.http.last(std::string(HOST) + "/users/mobilelogin");
    ASSERT_TRUE(req);
    // Both values contain characters that would break the query: a bare "&" would start a new
    // field and "#" would end the query. A "+" becomes %2B, as servers commonly read a bare one as
    // a space.
    EXPECT_EQ(req->url,
              std::string(HOST) + "/users/mobilelogin?login=a%26b%2Bc%40x.test&pass=p%20%231%262");
    bool clientid = false;
    for (const auto& [k, v] : req->headers) clientid |= k == "clientid" && v == "mobile";
    EXPECT_TRUE(clientid);
    // Counted just before the reply, so that any dialog added later comes from the answer.
    const std::size_t dialogs = s.dialogs().size();
    s.http.reply(std::string(HOST) + "/users/mobilelogin", c.status, c.body, c.error);
    // (A log-in goes on to the game switch, whose own note about the empty server list of this
    // test is not the log-in's.)
    if (!c.note.empty()) {
      EXPECT_EQ(s.noteMessage(), c.note);
    } else if (!c.loggedIn) {
      EXPECT_EQ(s.dialogs().size(), dialogs);
    }
    vomp::core::Log::setSink(nullptr);
    EXPECT_EQ(s.facade->count("ChangeGameCommand"), c.loggedIn ? 1 : 0);
    // The typed login stays on the record whatever the answer was.
    EXPECT_EQ(s.auth().getData()->login, "a&b+c@x.test");
    if (c.loggedIn) {
      EXPECT_EQ(s.auth().getData()->uid, "5");
    }
    // Neither the request nor its answer is written: no HTTP line, no address, no status, no
    // error code or field name; the story says that the stage began and ended.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "LOGIN e-mail log-in ended"), 1);
    for (const std::string& line : lines) {
      EXPECT_NE(line.rfind("HTTP ", 0), 0u) << line;
      for (const char* never : {"mobilelogin", "x.test", "x%2Etest", "error", "access_token"})
        EXPECT_EQ(line.find(never), std::string::npos) << line;
      // Rows without a status are left out, because a lone "0" could occur in a harmless line.
      if (c.status > 0) {
        EXPECT_EQ(line.find(std::to_string(c.status)), std::string::npos) << line;
      }
    }
  }
}

// The token on the attempt's record makes the difference: a refusal clears it and leads to the
// log-in screen.
TEST(AuthCommand, RefusedEmailLogInWithATokenShowsTheLogInScreen) {
  Login s;
  s.send("start",
         Value::object({{"type", 1}, {"login", "a@b.c"}, {"pass", "x"}, {"access_token", "held"}}));
  s.http.reply(std::string(HOST) + "/users/mobilelogin", 200, R"({"error":2})");
  EXPECT_EQ(s.auth().getData()->access_token, "");
  EXPECT_EQ(s.nav().activeScreenID(), Main::LOGIN_VIEW);
}

// An accepted e-mail log-in replaces a held token; only a refusal resets the account.
TEST(AuthCommand, AcceptedEmailLogInWithATokenLogsIn) {
  Login s;
  s.send("start",
         Value::object({{"type", 1}, {"login", "a@b.c"}, {"pass", "x"}, {"access_token", "held"}}));
  s.http.reply(std::string(HOST) + "/users/mobilelogin", 200,
               R"({"error":0,"uid":"5","access_token":"t","refresh_token":"r","expires_in":60})");
  EXPECT_EQ(s.facade->count("ChangeGameCommand"), 1);
  EXPECT_EQ(s.auth().getData()->uid, "5");
  EXPECT_EQ(s.auth().getData()->access_token, "t");
  EXPECT_NE(s.nav().activeScreenID(), Main::LOGIN_VIEW);
}

TEST(AuthCommand, RegistrationAsksForTheKeyThenPostsTheForm) {
  Login s;
  // Moves the clock before it is read. It stands still afterwards, so the time in the request can
  // be compared exactly.
  s.scheduler.advance(1000);
  const std::string now = std::to_string(s.scheduler.clock().epochMs());
  // Registration takes two requests to one address: a GET that fetches a key and value, then a
  // POST of the form with that pair added as a field, here ck with "v 1". The reply to the first
  // triggers the second.
  s.send(
      "create_login",
      Value::object({{"login", "n@x.test"}, {"password", "12345678"}, {"password2", "12345678"}}));
  const std::string url = std::string(HOST) + "/users/createlogin";
  ASSERT_TRUE(s.http.last(url));
  EXPECT_EQ(s.http.last(url)->url, url + "?time=" + now);
  EXPECT_EQ(s.http.last(url)->method, "GET");
  s.http.reply(url, 200, R"({"key":"ck","value":"v 1"})");
  // Both requests share the address, so after the first reply the latest one is the POST. It
  // repeats the time of the GET.
  const auto* post = s.http.last(url);
  EXPECT_EQ(post->method, "POST");
  EXPECT_EQ(post->url, url + "?time=" + now);
  // In the form body a space is written as "+", whereas the addresses of the other requests use
  // %20.
  EXPECT_EQ(post->body, "login=n%40x.test&password=12345678&password2=12345678&ck=v+1");
  s.http.reply(url, 200, R"({"error":0,"message":"Ready"})");
  EXPECT_EQ(s.topDialog()->title(), T("ls20"));
  EXPECT_EQ(s.noteMessage(), "Ready");
  // After a successful registration the player is at the log-in screen, ready to use the new
  // account.
  EXPECT_EQ(s.nav().stackIDs(), (Strings{Main::MAIN_VIEW, Main::LOGIN_VIEW}));

  // Refused by the server: the title changes to the one for a failure, but the text is still the
  // server's.
  Login r;
  r.send("create_login", Value::object({{"login", "n@x.test"}}));
  r.http.reply(url, 200, R"({"key":"ck","value":"v"})");
  r.http.reply(url, 200, R"({"error":1,"message":"Taken"})");
  EXPECT_EQ(r.topDialog()->title(), T("ls19"));
  EXPECT_EQ(r.noteMessage(), "Taken");

  // The first request fails, so there is no message from the server and both title and text are
  // the client's.
  Login f;
  f.send("create_login", Value::object({{"login", "n@x.test"}}));
  f.http.reply(url, 500, "");
  EXPECT_EQ(f.topDialog()->title(), T("ls17"));
  EXPECT_EQ(f.noteMessage(), T("ls18"));
}

TEST(AuthCommand, RecoveryAnswers) {
  Login languageLoaded;
  struct Case {
    std::string body;
    std::string note;
  };
  // 1 to 4 are refusals with a note each, 0 is success, and an unknown code such as 9 says
  // nothing.
  const Case cases[] = {{R"({"error":1})", T("ls21")}, {R"({"error":2})", T("ls22")},
                        {R"({"error":3})", T("ls23")}, {R"({"error":4})", T("ls24")},
                        {R"({"error":0})", T("ls25")}, {R"({"error":9})", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    Login s;
    // Builds the stack a player would have, with the recovery screen above the log-in screen, so
    // that success has somewhere to return to.
    s.main().showLogin();
    s.nav().pushScreen(Main::RESTORE_VIEW);
    s.send("restore_login", Value("a b@x.test"));
    const std::string url = std::string(HOST) + "/users/mobilerestore";
    ASSERT_TRUE(s.http.last(url));
    EXPECT_EQ(s.http.last(url)->url, url + "?login=a%20b%40x.test");
    const std::size_t dialogs = s.dialogs().size();
    s.http.reply(url, 200, c.body);
    if (c.note.empty()) {
      EXPECT_EQ(s.dialogs().size(), dialogs);
    } else {
      EXPECT_EQ(s.noteMessage(), c.note);
    }
    // Only the success row leaves the recovery screen. After a refusal or an unknown code it stays
    // open.
    EXPECT_EQ(s.nav().activeScreenID(),
              c.note == T("ls25") ? Main::LOGIN_VIEW : Main::RESTORE_VIEW);
  }
}

TEST(AuthCommand, ProfileLogOutResetsAndShowsTheLogInScreen) {
  Login s;
  s.location(s.success());
  ASSERT_TRUE(s.auth().isLoggedInProvider());
  // The game-server session of the account that leaves goes with it.
  auto service = s.facade->retrieve<vomp::app::ServiceProxy>(vomp::app::ServiceProxy::NAME);
  // Gives the service an api_url for the logged-in account, which creates the socket that the
  // log-out has to take down.
  service->set_user_data(Value::object({{"api_url", std::string(HOST) + "/gateway"}}),
                         s.auth().getData());
  ASSERT_NE(service->socket(), nullptr);
  s.send("profile_login");
  EXPECT_EQ(service->socket(), nullptr);
  EXPECT_TRUE(service->socketIsNull);
  EXPECT_FALSE(s.auth().isLoggedInProvider());
  EXPECT_EQ(s.auth().authStage, 1);
  EXPECT_EQ(s.nav().activeScreenID(), Main::LOGIN_VIEW);
  // A typeless notification does nothing.
  const std::size_t before = s.facade->names.size();
  s.facade->sendNotification(ApplicationFacade::START_AUTHORIZATION);
  // The one new entry is the notification itself, so handling it sent nothing further.
  EXPECT_EQ(s.facade->names.size(), before + 1);
}

// The web-service credentials ("scc") of either log-in route go with the web-service requests of
// the account that logged in.
TEST(AuthCommand, BothLogInRoutesHandTheWebServiceCredentialsOn) {
  // The credentials are JSON kept as text, so they travel as a string inside the answer and are
  // parsed on their own.
  const std::string scc = R"({"sid":"s-1","skey":"k-2"})";
  for (const bool byEmail : {false, true}) {
    SCOPED_TRACE(byEmail ? "e-mail" : "web page");
    Login s;
    if (byEmail) {
      s.send("start", Value::object({{"type", 1}, {"login", "a@b.c"}, {"pass", "x"}}));
      // Here toJson escapes the inner quotes. On the web route the text is percent-encoded
      // instead, so that it survives as one query field.
      s.http.reply(std::string(HOST) + "/users/mobilelogin", 200,
                   vomp::core::toJson(Value::object({{"error", 0},
                                                     {"uid", "5"},
                                                     {"access_token", "t"},
                                                     {"refresh_token", "r"},
                                                     {"expires_in", 60},
                                                     {"scc", scc}})));
    } else {
      s.location(s.success() + "&scc=" + vomp::core::encodeURIComponent(scc));
    }
    ASSERT_EQ(s.facade->count("ChangeGameCommand"), 1);
    // Changing the nick serves as a sample request: its form shows whether sid and skey were taken
    // over from the log-in.
    s.facade->sendNotification(ApplicationFacade::USER_SET_NICK, Value("Neo"));
    const auto* req = s.http.last(std::string(HOST) + "/avatarupload/setnickname");
    ASSERT_TRUE(req);
    EXPECT_EQ(vomp::core::formDecode(req->body),
              (vomp::core::FormFields{{"nickname", "Neo"}, {"sid", "s-1"}, {"skey", "k-2"}}));
  }
}

}  // namespace
