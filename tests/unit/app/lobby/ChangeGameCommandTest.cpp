/*
 * Runs the game switch inside a complete shell and checks what it leaves behind: the current game,
 * the orientation, the language proxy, the server entry handed to the network start, the table
 * filter and the account button's icons. A test builds a Switch, sets the account's network, then
 * sends ChangeGameCommand with the game's name as the body. The network start is replaced by a
 * recorder, so no session opens. The server list, the current game and the push payload are
 * static, which is why Switch sets the server list anew each time it is built.
 */
#include "app/game/controllers/ChangeGameCommand.h"

#include <gtest/gtest.h>

#include "app/game/models/AuthProxy.h"
#include "app/game/models/FCMProxy.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/LangProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "core/Json.h"
#include "unit/app/shell/ShellHarness.h"

namespace {

using vomp::app::AuthProxy;
using vomp::app::Constants;
using vomp::app::GamerProxy;
using vomp::app::LangProxy;
using vomp::app::ServiceProxy;
using vomp::core::Value;
using vomp::platform::Orientation;

// Keeps what the network start was given instead of opening a session.
struct Started {
  // One body per network start, in order; the size therefore tells how many starts a switch
  // caused.
  std::vector<Value> entries;
};

// The facade gets its commands from a factory, so the record is kept outside the command, in a
// Started that must outlive it.
class NetworkStartRecorder : public vomp::mvc::Command {
 public:
  NetworkStartRecorder(vomp::mvc::Facade& f, Started& s) : Command(f), s_(s) {}
  void execute(const vomp::mvc::Notification& n) override { s_.entries.push_back(n.getBody()); }

 private:
  Started& s_;
};

// A shell in English with the recorder in place of the real network start. The swap follows
// start(), so nothing registered during start-up can displace the recorder.
struct Switch : vomp::app::test::Shell {
  Switch() : Shell("en") {
    start();
    facade->removeCommand("StartNetworkCommand");
    facade->registerCommand("StartNetworkCommand", [this](vomp::mvc::Facade& f) {
      return std::make_unique<NetworkStartRecorder>(f, started);
    });
    Value servers;
    // Each address is different, so the recorded one tells which entry was taken: "free5" serves
    // guest and vk, "free6" serves pellix. The ad limit sits beside the games and is given for
    // "free5" alone.
    vomp::core::parseJson(R"({
      "free5": {"vomp": {"api": "http://127.0.0.1:1/v"}, "kesta": {"api": "http://127.0.0.1:1/k"},
                "aditem": {"viewlimit": 7}},
      "free6": {"vomp": {"api": "http://127.0.0.1:1/pv"}, "kesta": {"api": "http://127.0.0.1:1/pk"}}
    })",
                          servers);
    Constants::SERVERS_DATA = servers;
    // Drops requests made during start-up, so that what a test finds here comes from the switch.
    runtime.orientationRequests.clear();
  }
  // Changes the account in place and sends nothing; the next ChangeGameCommand is what acts on it.
  void network(const std::string& n) {
    auto auth = facade->retrieve<AuthProxy>(AuthProxy::NAME);
    auth->getData()->network = n;
  }
  std::shared_ptr<ServiceProxy> service() {
    return facade->retrieve<ServiceProxy>(ServiceProxy::NAME);
  }
  Started started;
};

TEST(ChangeGame, FreeAccountStartsTheFreeEntryOfTheGameInLandscape) {
  Switch s;
  s.network("vk");
  s.facade->sendNotification("ChangeGameCommand", Value("kesta"));
  EXPECT_EQ(Constants::CURRENT_GAME, "kesta");
  ASSERT_FALSE(s.runtime.orientationRequests.empty());
  EXPECT_EQ(s.runtime.orientationRequests.back(), Orientation::Landscape);
  auto lang = LangProxy::getInstance();
  EXPECT_EQ(lang->curgame, "kesta");
  EXPECT_EQ(lang->curlang, "en");
  EXPECT_FALSE(lang->alternateSymbol);
  ASSERT_EQ(s.started.entries.size(), 1u);
  // "vk" is a free account, so the path is free5, then kesta, then the address ending in /k.
  EXPECT_EQ(vomp::core::toText(s.started.entries[0].get("api")), "http://127.0.0.1:1/k");
  EXPECT_EQ(s.facade->retrieve<GamerProxy>(GamerProxy::NAME)->adViewLimit, 7);
  EXPECT_FALSE(s.service()->tableFilterParams.show_full);
}

TEST(ChangeGame, PellixAccountTakesTheRoubleSymbolAndShowsFullTables) {
  Switch s;
  s.network("pellix");
  s.facade->sendNotification("ChangeGameCommand", Value("vomp"));
  auto lang = LangProxy::getInstance();
  EXPECT_EQ(lang->curgame, "vomp");
  EXPECT_TRUE(lang->alternateSymbol);
  // The alternate symbol comes from the English texts, so the switch has passed the account kind
  // on to the language proxy.
  EXPECT_EQ(lang->csymbol, " RUB");
  ASSERT_EQ(s.started.entries.size(), 1u);
  EXPECT_EQ(vomp::core::toText(s.started.entries[0].get("api")), "http://127.0.0.1:1/pv");
  EXPECT_TRUE(s.service()->tableFilterParams.show_full);
  // A later switch to a free account keeps the full tables on.
  s.network("guest");
  s.facade->sendNotification("ChangeGameCommand", Value("kesta"));
  // The flag is turned on by the pellix switch, and the free one does not turn it off.
  EXPECT_TRUE(s.service()->tableFilterParams.show_full);
}

TEST(ChangeGame, MissingServerEntrySendsNoNetworkStartAndShowsAConnectionNote) {
  Switch s;
  s.network("pellix");
  // Takes out the one game and leaves vomp under "free6", so the group exists but the wanted entry
  // does not.
  Constants::SERVERS_DATA.get("free6").remove("kesta");
  s.facade->names.clear();
  s.facade->sendNotification("ChangeGameCommand", Value("kesta"));
  EXPECT_TRUE(s.started.entries.empty());
  EXPECT_EQ(s.facade->count("show_note_window:SIMPLE_NOTE"), 1);
  // The game has changed even though no network start was sent.
  EXPECT_EQ(Constants::CURRENT_GAME, "kesta");
  // An empty server list is the same case, for both account kinds.
  Constants::SERVERS_DATA = Value::map();
  s.network("guest");
  s.facade->sendNotification("ChangeGameCommand", Value("vomp"));
  EXPECT_TRUE(s.started.entries.empty());
  // The recorded names were not cleared in between, so this is one note from each of the two
  // failed switches.
  EXPECT_EQ(s.facade->count("show_note_window:SIMPLE_NOTE"), 2);
}

TEST(ChangeGame, ALaunchingPushMessageIsShownOnceAndTheNewsIconHides) {
  Switch s;
  s.network("guest");
  // The payload is static and outlives the shell. The switch has to empty it, and the second
  // switch below shows no further note for that reason.
  vomp::app::FCMProxy::invokePayload = vomp::app::FCMProxy::Payload{"Come back", "News"};
  s.facade->sendNotification("new_notify_received");
  auto shell = s.mediator();
  ASSERT_TRUE(shell->avatarHolder());
  EXPECT_TRUE(shell->avatarHolder()->alertIcon()->visible());
  s.facade->names.clear();
  s.facade->sendNotification("ChangeGameCommand", Value("vomp"));
  EXPECT_EQ(s.facade->count("show_note_window:SIMPLE_NOTE"), 1);
  EXPECT_FALSE(vomp::app::FCMProxy::invokePayload.has_value());
  EXPECT_FALSE(shell->avatarHolder()->alertIcon()->visible());
  EXPECT_EQ(shell->avatarHolder()->netIconName(), "guest");
  s.facade->sendNotification("ChangeGameCommand", Value("vomp"));
  EXPECT_EQ(s.facade->count("show_note_window:SIMPLE_NOTE"), 1);
}

// Unread news hide with the old game and come back after the switch, for free accounts only.
TEST(ChangeGame, UnreadNewsShowTheIconAgainAfterTheSwitchForFreeAccountsOnly) {
  const std::pair<const char*, bool> cases[] = {{"guest", true}, {"vk", true}, {"pellix", false}};
  for (const auto& [network, shown] : cases) {
    Switch s;
    s.network(network);
    s.service()->setSharedValue("unreaded", 1);
    auto shell = s.mediator();
    ASSERT_TRUE(shell->avatarHolder());
    // The icon is turned on for all three accounts first, so a hidden icon at the end means the
    // switch hid it and did not bring it back.
    shell->showNotifyIcon(true);
    s.facade->sendNotification("ChangeGameCommand", Value("kesta"));
    ASSERT_EQ(s.started.entries.size(), 1u) << network;
    EXPECT_EQ(shell->notifyIconVisible(), shown) << network;
    EXPECT_EQ(shell->avatarHolder()->alertIcon()->visible(), shown) << network;
  }
}

}  // namespace

namespace {

// The account button's badge belongs to the account it was set for: a game switch keeps it, a
// log-out takes it away, and the log-in of another account shows that account's badge, or none
// for an e-mail account (code ""), never the one before.
TEST(ChangeGame, TheBadgeOfThePreviousAccountGoesWhenTheAccountChanges) {
  for (const bool logOutFirst : {true, false}) {
    SCOPED_TRACE(logOutFirst ? "log-out, then an e-mail log-in" : "an e-mail log-in at once");
    Switch s;
    auto auth = s.facade->retrieve<AuthProxy>(AuthProxy::NAME);
    auto holder = s.mediator()->avatarHolder();
    ASSERT_TRUE(holder);
    // Puts in a whole new record instead of editing the old one, as a change of account does, then
    // sends the switch that updates the button. Type 0 goes with a network account, type 1 with an
    // e-mail account.
    auto logIn = [&](int type, const std::string& network, const std::string& uid) {
      auto record = std::make_shared<vomp::app::AuthData>();
      record->type = type;
      record->network = network;
      record->uid = uid;
      record->access_token = "tok-" + uid;
      auth->setData(record);
      s.facade->sendNotification("ChangeGameCommand", Value("vomp"));
    };
    logIn(0, "pellix", "p1");
    EXPECT_EQ(holder->netIconName(), "pellixicon");
    s.facade->sendNotification("ChangeGameCommand", Value("kesta"));
    EXPECT_EQ(holder->netIconName(), "pellixicon");
    // The name alone could be set without a picture, so the texture is checked as well.
    EXPECT_TRUE(holder->netIcon()->texture());
    if (logOutFirst) {
      // The type "profile_login" leads to the login screen, and the badge must be gone by then,
      // before anyone else logs in.
      s.facade->sendNotification("AuthCommand", Value(), "profile_login");
      EXPECT_EQ(s.nav().activeScreenID(), vomp::app::Main::LOGIN_VIEW);
      EXPECT_EQ(holder->netIconName(), "");
      EXPECT_FALSE(holder->netIcon()->texture());
    }
    logIn(1, "", "e2");
    EXPECT_EQ(holder->netIconName(), "");
    EXPECT_FALSE(holder->netIcon()->texture());
    // A further switch within the e-mail account must not bring the old badge back.
    s.facade->sendNotification("ChangeGameCommand", Value("vomp"));
    EXPECT_FALSE(holder->netIcon()->texture());
    // Clearing the badge must not stop a later network account from showing its own.
    logIn(0, "guest", "g3");
    EXPECT_EQ(holder->netIconName(), "guest");
    EXPECT_TRUE(holder->netIcon()->texture());
  }
}

}  // namespace
