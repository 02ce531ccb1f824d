/*
 * Tests the application mediator inside a running shell: the back key and exit dialog, currency
 * settings, screen switching, view events turned into notifications, and error reports. A test
 * acts through a notification, a view event or a runtime signal, then reads the navigator's stack,
 * the pop-ups, the recorded notification names or the runtime's flags. Calls that belong to the
 * game session are replaced by lambdas in tableCalls. Constants::CONFIG, the currency formatter
 * and LangProxy are shared by the whole process, so a test sets the values it depends on first.
 */
#include <gtest/gtest.h>

#include "ShellHarness.h"
#include "app/game/models/AuthProxy.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/L.h"
#include "app/game/models/LangProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/views/components/AvatarHolder.h"
#include "app/game/views/components/ButtonBar.h"
#include "app/screens/MainView.h"
#include "app/utils/D.h"
#include "core/Json.h"
#include "ui/UiEvents.h"

namespace {

using vomp::app::ApplicationMediator;
using vomp::app::AuthProxy;
using vomp::app::Constants;
using vomp::app::CurrencyFormatterEx;
using vomp::app::GamerProxy;
using vomp::app::L;
using vomp::app::LangProxy;
using vomp::app::Main;
using vomp::app::ServiceProxy;
using vomp::app::test::Shell;
using vomp::core::Value;
using Strings = std::vector<std::string>;

// A shell past its splash screen: "set_gamer_data" takes the splash down, which leaves the lobby
// active. The platform can be chosen because the back key behaves differently on "IOS".
struct Ready : Shell {
  explicit Ready(const std::string& platform = "AND") : Shell("en", 1, {480, 800}, platform) {
    start();
    facade->sendNotification("set_gamer_data");
  }
  // Calls the lobby's handler directly, without the navigator; runtime.fireBackKey() takes the
  // whole way from the device.
  void back() { main().lobby->handleBackKey(); }
};

TEST(BackKey, FirstShowsTheDialogSecondQuitsCancelRearms) {
  Ready s;
  auto m = s.mediator();
  s.back();
  ASSERT_TRUE(m->exitDialog());
  EXPECT_EQ(m->exitDialog()->title(), L::s("ls8"));
  EXPECT_EQ(m->exitDialog()->message(), L::s("ls6"));
  // The order matters to the other tests: button 0 quits, button 1 cancels.
  EXPECT_EQ(s.labels(m->exitDialog()), (Strings{L::s("lactiontext18"), L::s("ls7")}));
  EXPECT_EQ(m->backClickCount, 1);
  // Cancel, then one press shows the dialog again.
  m->exitDialog()->buttons()[1]->trigger();
  EXPECT_EQ(m->backClickCount, 0);
  EXPECT_FALSE(s.runtime.quitCalled);
  EXPECT_TRUE(s.runtime.fireBackKey());  // the real key reaches the lobby through the navigator
  // One pop-up, not two: the cancelled dialog was really closed before this one came up.
  EXPECT_EQ(s.popUps().popUpCount(), 1u);
  EXPECT_FALSE(s.runtime.quitCalled);
  // The second press before Cancel quits at once, marking the channel's close as wanted.
  s.back();
  EXPECT_TRUE(s.runtime.quitCalled);
  EXPECT_TRUE(s.facade->retrieve<ServiceProxy>(ServiceProxy::NAME)->socketIsNull);
}

// The exit dialog is a dialog like the notes: the log names it by its text key, and says when the
// player quits.
TEST(BackKey, TheExitDialogAndTheQuitAreLogged) {
  using vomp::app::D;
  Ready s;
  Strings lines;
  D::setSink(
      [&](D::Level, std::string_view channel, std::string_view line) {
        // Other channels are left out, so unrelated log lines cannot upset the exact comparison
        // below.
        if (channel == "NOTE" || channel == "SHELL")
          lines.push_back(std::string(channel) + " " + std::string(line));
      },
      false);
  s.back();
  s.back();
  // The sink holds a reference to the local lines, so it must be taken off before the test ends.
  D::setSink(nullptr);
  EXPECT_TRUE(s.runtime.quitCalled);
  EXPECT_EQ(lines, (Strings{"NOTE exit ls6", "SHELL quit"}));
}

// A note lives until one of its buttons is pressed, with a close button or without: the key
// presses none of them and goes to the lobby, whose exit dialog comes over the note; the second
// press quits.
TEST(BackKey, GoesPastEveryNoteToTheLobby) {
  struct Case {
    const char* type;
    Value body;
  };
  // Covers notes with quite different buttons, among them an update note with "block" set, which
  // must not hold the key back either.
  for (const Case& c :
       {Case{"SIMPLE_NOTE", Value::object({{"message", "x"}})}, Case{"NO_MONEY", Value()},
        Case{"update_client", Value::object({{"link", "http://u"}, {"block", false}})},
        Case{"update_client", Value::object({{"link", "http://u"}, {"block", true}})},
        Case{"RETRY", Value::object({{"message", "m"},
                                     {"retry_message", "r"},
                                     {"retry_notification", "GetServersData"}})}}) {
    SCOPED_TRACE(c.type);
    Ready s;
    auto m = s.mediator();
    // Without its command a retry would merely be recorded and start no real work. The count taken
    // next is a baseline, as start-up may already have sent the same notification.
    s.facade->removeCommand("GetServersData");
    const int retries = s.facade->count("GetServersData");
    s.facade->sendNotification("show_note_window", c.body, c.type);
    ASSERT_EQ(s.popUps().popUpCount(), 1u);
    auto note = s.topDialog();
    EXPECT_TRUE(s.runtime.fireBackKey());
    // No link opened and no retry sent: the press did not trigger any of the note's buttons.
    EXPECT_FALSE(s.runtime.openedUrls.size());
    EXPECT_EQ(s.facade->count("GetServersData"), retries);
    EXPECT_EQ(s.popUps().popUpCount(), 2u);
    EXPECT_TRUE(s.popUps().isPopUp(note.get()));
    ASSERT_TRUE(m->exitDialog());
    // The dialog must lie on top, or the player could not reach its buttons past the note.
    EXPECT_EQ(s.topDialog(), m->exitDialog());
    EXPECT_TRUE(s.runtime.fireBackKey());
    EXPECT_TRUE(s.runtime.quitCalled);
  }
}

TEST(BackKey, TheExitButtonAlwaysAsksAndLeavesTheCountAlone) {
  Ready s;
  auto m = s.mediator();
  // Unlike a second back press, a second exit event opens another dialog instead of quitting, and
  // neither event is counted as a press.
  s.main().lobby->dispatchEventWith(Main::APPLICATION_EXIT, true);
  s.main().lobby->dispatchEventWith(Main::APPLICATION_EXIT, true);
  EXPECT_EQ(s.popUps().popUpCount(), 2u);
  EXPECT_EQ(m->backClickCount, 0);
  EXPECT_FALSE(s.runtime.quitCalled);
  m->exitDialog()->buttons()[0]->trigger();
  EXPECT_TRUE(s.runtime.quitCalled);
}

TEST(BackKey, IgnoredOnIosAndWhileAProfilePageIsOpen) {
  Ready ios("IOS");
  // Two presses, because the second is the one that would quit if the key were not ignored.
  ios.back();
  ios.back();
  EXPECT_EQ(ios.popUps().popUpCount(), 0u);
  EXPECT_FALSE(ios.runtime.quitCalled);

  Ready s;
  auto m = s.mediator();
  // While this flag is up the lobby's handler ignores the key, so even two presses neither open
  // the dialog nor quit.
  m->openBrowserProfile();
  s.back();
  s.back();
  EXPECT_EQ(s.popUps().popUpCount(), 0u);
  // A log-in finished on the profile page clears the flag: the key works again.
  m->hideLoginWindow();
  EXPECT_FALSE(m->browserprofileopened);
  s.back();
  EXPECT_EQ(s.popUps().popUpCount(), 1u);
}

TEST(Mediator, InterfaceConfigTruthTable) {
  Ready s;
  struct Case {
    Value symbol;
    Value append;
    std::string wantSymbol;
    bool wantAppend;
    std::string wantLangAppend;
  };
  // Just a string that is not empty replaces the symbol: with "" or the number 5 the "$" stays.
  // The append flag takes booleans, numbers and strings, where "0" and "" count as false, and
  // LangProxy keeps it as the text "1" or "0".
  const Case cases[] = {
      {Value(" R"), Value("1"), " R", true, "1"}, {Value("€"), Value(1), "€", true, "1"},
      {Value(), Value(true), "$", true, "1"},     {Value(""), Value("0"), "$", false, "0"},
      {Value(5), Value(0), "$", false, "0"},      {Value("£"), Value(false), "£", false, "0"},
      {Value("¥"), Value(""), "¥", false, "0"},
  };
  for (const auto& c : cases) {
    CurrencyFormatterEx::currencySymbol = "$";
    // Starts from the opposite of the wanted value, so an update that changes nothing fails the
    // case.
    CurrencyFormatterEx::currencySymbolAppend = !c.wantAppend;
    LangProxy::getInstance()->csymbol = "$";
    Value config = Value::map();
    // An undefined symbol stands for a configuration without the key, not for a key with an empty
    // value.
    if (vomp::core::defined(c.symbol)) config.set("csymbol", c.symbol);
    config.set("csymbol_append", c.append);
    s.facade->sendNotification("update_interface_config", config);
    EXPECT_EQ(CurrencyFormatterEx::currencySymbol, c.wantSymbol) << vomp::core::toJson(config);
    EXPECT_EQ(CurrencyFormatterEx::currencySymbolAppend, c.wantAppend)
        << vomp::core::toJson(config);
    EXPECT_EQ(LangProxy::getInstance()->csymbol, c.wantSymbol);
    EXPECT_EQ(LangProxy::getInstance()->csymbol_append, c.wantLangAppend);
  }
  // Without csymbol_append the position stays.
  CurrencyFormatterEx::currencySymbolAppend = true;
  s.facade->sendNotification("update_interface_config", Value::object({{"csymbol", "X"}}));
  EXPECT_TRUE(CurrencyFormatterEx::currencySymbolAppend);
}

TEST(Mediator, TableAndLobbySwitching) {
  Ready s;
  auto m = s.mediator();
  int tables = 0;
  // Counts the requests for the table list; going back to the lobby must make exactly one.
  m->tableCalls.getTables = [&] { ++tables; };
  s.facade->sendNotification("open_table");
  EXPECT_EQ(s.nav().stackIDs(), (Strings{Main::MAIN_VIEW, Main::GAME_VIEW}));
  // A repeated "open_table" must not push the game screen a second time, or leaving would need two
  // steps.
  s.facade->sendNotification("open_table");
  EXPECT_EQ(s.nav().stackIDs(), (Strings{Main::MAIN_VIEW, Main::GAME_VIEW}));
  s.facade->sendNotification("open_lobby");
  EXPECT_EQ(s.nav().stackIDs(), Strings{Main::MAIN_VIEW});
  EXPECT_EQ(tables, 1);
  // The game screen is one instance for the whole run.
  s.facade->sendNotification("open_table");
  EXPECT_EQ(s.nav().activeScreen(), s.main().game);
}

TEST(Mediator, RootViewEventsBecomeNotifications) {
  Ready s;
  auto& f = *s.facade;
  auto& lobby = *s.main().lobby;
  // The second argument makes the event bubble from the lobby up to the root view, where it is
  // heard. Events dispatched on the root itself, further down, do without it.
  lobby.dispatchEventWith("create_login", true, Value::object({{"login", "a@b.c"}}));
  EXPECT_EQ(f.names.back(), "AuthCommand:create_login");
  lobby.dispatchEventWith("restore_login", true, Value("a@b.c"));
  EXPECT_EQ(f.names.back(), "AuthCommand:restore_login");
  // The name is looked up at this position and not at the end of the list, because handling the
  // notification may send others after it.
  const std::size_t before = f.names.size();
  lobby.dispatchEventWith("send_problem", true, Value("text"));
  ASSERT_GT(f.names.size(), before);
  EXPECT_EQ(f.names[before], "sendProblemCommand");
  s.main().dispatchEventWith(Main::LOCATION_CHANGE, false, Value("https://x.test/?hinfo=1"));
  EXPECT_EQ(f.names.back(), "AuthCommand:change_location");
  s.main().dispatchEventWith(Main::AUTH_CLICKED, false, Value::map());
  EXPECT_EQ(f.count("AuthCommand:start"), 1);

  lobby.dispatchEventWith(Main::SHOW_SETTINGS, true);
  EXPECT_EQ(s.nav().activeScreenID(), Main::SETTINGS_VIEW);
  EXPECT_EQ(f.names.back(), "set_view_component_settings");
  EXPECT_TRUE(s.nav().activeScreen()->properties().get("langDataProvider").isList());
  s.nav().popScreen();

  // A free account gets the shop screen; a Pellix account the add-money page, upright.
  f.retrieve<AuthProxy>(AuthProxy::NAME)->getData()->access_token = "tok";
  lobby.dispatchEventWith(Main::SHOW_SHOP, true);
  EXPECT_EQ(s.nav().activeScreenID(), Main::SHOP_VIEW);
  // The shop's mediator hears it and loads the chips at once.
  ASSERT_GE(f.indexOf("set_view_component_shop"), 0);
  // The position right after it shows that the chips are asked for in direct response, with
  // nothing sent in between.
  EXPECT_EQ(f.names.at(static_cast<std::size_t>(f.indexOf("set_view_component_shop")) + 1),
            "fillbuywindow_command:chips");
  s.nav().popScreen();
  Constants::CONFIG = Value::object(
      {{"login", Value::object({{"cashaddmoneyprofileurl", "https://p.test/add?x=1"}})}});
  // The network name decides what the shop button opens: the same event that pushed the shop
  // screen above now leads to the browser page.
  f.retrieve<AuthProxy>(AuthProxy::NAME)->getData()->network = "pellix";
  lobby.dispatchEventWith(Main::SHOW_SHOP, true);
  EXPECT_EQ(s.nav().activeScreenID(), Main::BROWSER_VIEW);
  // The language is added as a further query parameter to the configured address.
  EXPECT_EQ(s.main().browserData()->url, "https://p.test/add?x=1&hl=en");
  EXPECT_TRUE(s.mediator()->browserprofileopened);
  EXPECT_EQ(s.runtime.orientationRequests.back(), vomp::platform::Orientation::Portrait);
}

// Without an account (a failed forced log-in leaves the lobby so) the account button still opens
// the profile page, also when the configuration gives it no address, and the shop still pushes
// its screen, which stays empty without a shop address; neither asks for the log-in screen nor
// leaves a loading overlay up, and the back key closes each.
TEST(Mediator, WithoutAnAccountTheAccountButtonAndTheShopOpenTheirScreens) {
  // With an empty configuration the address is empty, and the page gets nothing but the language
  // suffix, "&hl=en".
  const std::pair<Value, const char*> configs[] = {
      {Value::object({{"login", Value::object({{"cashprofileurl", "https://p.test/pr?x=1"}})}}),
       "https://p.test/pr?x=1&hl=en"},
      {Value::map(), "&hl=en"},
  };
  for (const auto& [config, address] : configs) {
    SCOPED_TRACE(address);
    Ready s;
    auto m = s.mediator();
    // The precondition of the whole test: with an account the buttons might take another way.
    ASSERT_FALSE(s.facade->retrieve<AuthProxy>(AuthProxy::NAME)->isLoggedInProvider());
    Constants::CONFIG = config;
    // Forgets what start-up sent, so the checks below concern the two buttons alone.
    s.facade->names.clear();
    s.main().lobby->buttonHolder->avatar_holder->dispatchEventWith(vomp::ui::events::TRIGGERED);
    EXPECT_EQ(s.nav().activeScreenID(), Main::BROWSER_VIEW);
    EXPECT_EQ(s.main().browserData()->url, address);
    EXPECT_TRUE(m->browserprofileopened);
    EXPECT_EQ(s.runtime.orientationRequests.back(), vomp::platform::Orientation::Portrait);
    s.frame();
    // The key closes the browser page and also clears the flag; if it stayed up, the lobby would
    // go on ignoring the back key.
    EXPECT_TRUE(s.runtime.fireBackKey());
    EXPECT_EQ(s.nav().stackIDs(), Strings{Main::MAIN_VIEW});
    EXPECT_FALSE(m->browserprofileopened);

    s.main().lobby->dispatchEventWith(Main::SHOW_SHOP, true);
    EXPECT_EQ(s.nav().activeScreenID(), Main::SHOP_VIEW);
    EXPECT_GE(s.facade->indexOf("fillbuywindow_command:chips"), 0);
    s.frame();
    // The command for the chips does run, but without a shop address it must not turn into a
    // request.
    for (const auto& url : s.http.urls) EXPECT_EQ(url.find("cat=chips"), std::string::npos) << url;
    EXPECT_TRUE(s.runtime.fireBackKey());
    EXPECT_EQ(s.nav().stackIDs(), Strings{Main::MAIN_VIEW});

    EXPECT_EQ(s.facade->count("show_loading_state"), 0);
    EXPECT_EQ(s.facade->count("AuthCommand:checklogin"), 0);
    EXPECT_EQ(s.popUps().popUpCount(), 0u);
  }
}

TEST(Mediator, GamerDataTakesTheSplashDownAndFillsTheAvatarHolder) {
  // A plain Shell and not Ready, which would already have taken the splash down.
  Shell s("en");
  s.start();
  auto m = s.mediator();
  auto gamer = s.facade->retrieve<GamerProxy>(GamerProxy::NAME);
  // Set before the notification, since the avatar holder is filled while that is handled. The
  // balance of 15000 appears shortened, as "$15.0K".
  gamer->userData =
      Value::object({{"first_name", "Ivan"}, {"balance", 15000}, {"avatar_url", "u"}});
  CurrencyFormatterEx::currencySymbol = "$";
  ASSERT_TRUE(m->splashShown());
  s.facade->sendNotification("set_gamer_data");
  EXPECT_FALSE(m->splashShown());
  EXPECT_FALSE(s.main().contains(m->splashBackground().get()));
  EXPECT_EQ(m->avatarHolderData().get("uname").asString(), "Ivan");
  EXPECT_EQ(m->avatarHolderData().get("balance").asString(), "$15.0K");
  m->removeSplash();  // again: nothing happens
  s.facade->sendNotification("new_notify_received");
  EXPECT_TRUE(m->notifyIconVisible());
}

TEST(ErrorReport, LimitedRedactedAndNeverReentrant) {
  Ready s;
  auto m = s.mediator();
  // A sequence id is set so that a " gi=" added by the mediator itself would show up in the
  // report.
  s.facade->retrieve<GamerProxy>(GamerProxy::NAME)->gamesequenceid = "g77";
  auto auth = s.facade->retrieve<AuthProxy>(AuthProxy::NAME);
  // The password and token of the current account are planted in the error text below; the report
  // must contain neither.
  auth->getData()->pass = "hunter2secret";
  auth->getData()->access_token = "tok-abcdef";
  Strings sent;
  m->tableCalls.sendLog = [&](const std::string& line) {
    sent.push_back(line);
    // An error raised while reporting is not reported again.
    s.runtime.uncaughtError.emit("inner failure");
    return true;
  };
  s.runtime.uncaughtError.emit(
      "bad value hunter2secret at https://x.test/?access_token=tok-abcdef");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].rfind("ERROREVENT bad value ", 0), 0u) << sent[0];
  EXPECT_EQ(sent[0].find("hunter2secret"), std::string::npos) << sent[0];
  EXPECT_EQ(sent[0].find("tok-abcdef"), std::string::npos) << sent[0];
  // " gi=" and the sequence id are the session's to add, once.
  EXPECT_EQ(sent[0].find(" gi="), std::string::npos) << sent[0];
  EXPECT_EQ(s.facade->count("EXCEPTION"), 1);

  std::string longText;
  while (longText.size() < 5000) longText += "at frame 0x1f in module table view; ";
  // The loop above stops at 139 copies of 36 characters, 5004 in all, so the length limit applies.
  // With the first report that makes 21 errors, of which no more than kMaxErrorReports are sent.
  for (int i = 0; i < 20; ++i) s.runtime.uncaughtError.emit(longText);
  EXPECT_EQ(static_cast<int>(sent.size()), ApplicationMediator::kMaxErrorReports);
  EXPECT_LE(sent.back().size(), ApplicationMediator::kMaxReportLength + 10);
}

TEST(ErrorReport, DroppedWithoutTheRemotingClient) {
  Ready s;
  auto m = s.mediator();
  // tableCalls.sendLog is not set here. The error is still announced as "EXCEPTION", but it does
  // not use up one of the limited reports.
  s.runtime.uncaughtError.emit("early");
  EXPECT_EQ(m->errorReportsSent(), 0);
  EXPECT_EQ(s.facade->count("EXCEPTION"), 1);
}

}  // namespace
