// The session's requests that no control starts, against the fake server: each request goes out,
// its answer takes effect in the client, and the server's log shows what it received.
#include <gtest/gtest.h>

#include "app/game/models/LangProxy.h"
#include "core/Text.h"
#include "integration/tablesession/TableHarness.h"

namespace {

using vomp::app::GamerProxy;
using vomp::app::LangProxy;
using vomp::app::ServiceProxy;
using vomp::core::toJson;
using vomp::core::toText;
using vomp::core::Value;

class Requests : public vomp::test::TableHarness {
 protected:
  // The server's "request" log entries of this player for `target`.
  std::vector<Value> requests(const std::string& target) const {
    std::vector<Value> out;
    for (const auto& e : logOf("request"))
      if (toText(e.get("target")) == target) out.push_back(e);
    return out;
  }
  std::vector<std::string> notes(const std::string& type = "SIMPLE_NOTE") const {
    std::vector<std::string> out;
    for (const auto& e : facade.log)
      if (e.name == ServiceProxy::SHOW_NOTE && e.type == type)
        out.push_back(toText(e.body.get("message")));
    return out;
  }
  bool noted(const std::string& message, const std::string& type = "SIMPLE_NOTE") const {
    for (const auto& n : notes(type))
      if (n == message) return true;
    return false;
  }
  // A bot of the lobby: a user the server knows who is not this player.
  std::string someBot() const {
    for (const auto& t : session->currentTables)
      if (!t->gamers.empty()) return t->gamers.front();
    return {};
  }
  // Asks the fake server to send this player one of its friends events.
  void push(const std::string& event, const std::string& data = "{}") {
    vomp::platform::HttpRequest req;
    req.method = "GET";
    req.url = "http://127.0.0.1:" + std::to_string(server->port()) + "/control/push?uid=" + uid_ +
              "&event=" + event + "&data=" + vomp::core::encodeURIComponent(data);
    bool done = false;
    auto call = http.send(std::move(req), [&](const vomp::platform::HttpResult&) { done = true; });
    run([&] { return done; }, 5000);
  }
};

TEST_F(Requests, TheRatesOfEveryFirstVariablesAnswer) {
  start("default", "7401");
  ASSERT_TRUE(run([&] { return facade.sent(ServiceProxy::UPDATE_RATES); }));
  EXPECT_EQ(requests("RateService/GetRates").size(), 1u);
  ASSERT_GE(session->moneyRates.size(), 4u);
  EXPECT_TRUE(session->moneyRates.at(0).has("balance"));
  EXPECT_TRUE(session->playRates.at(0).has("games_count"));
  EXPECT_EQ(session->reachRates.size(), 3u);
  // Two tournaments; one bot won place "2" in both.
  int twice = 0;
  for (const auto& w : session->tournirRates.items()) {
    if (w.get("count").asInt() != 2) continue;
    ++twice;
    EXPECT_EQ(toText(w.get("prizesrc")),
              session->SERVER_URL + "assets/images/tournir/gold_cup.png");
    EXPECT_EQ(toText(w.get("mstr")), LangProxy::getString("lp1"));
  }
  EXPECT_EQ(twice, 1);
  EXPECT_EQ(session->tournirRates.size(), 5u);  // six first-ranked places, one merged
  facade.clear();
  session->getRates();  // the lists are there: no second request
  EXPECT_TRUE(facade.sent(ServiceProxy::UPDATE_RATES));
  idle(200);
  EXPECT_EQ(requests("RateService/GetRates").size(), 1u);
}

TEST_F(Requests, TournamentsWheelGiftsAndGoods) {
  start("default", "7402");
  facade.clear();
  session->getTournirsData();
  ASSERT_TRUE(run([&] { return facade.sent(ServiceProxy::UPDATE_TOURNIRS); }));
  EXPECT_EQ(facade.bodyOf(ServiceProxy::UPDATE_TOURNIRS).size(), 2u);

  session->tournirConnect(1);
  ASSERT_TRUE(run([&] { return noted(LangProxy::getString("ltournirssuccess")); }));
  EXPECT_EQ(gamer().balance(), 9000);
  EXPECT_EQ(toText(facade.bodyOf(ServiceProxy::UPDATE_TOURNIRS_ONE).get("registered")), "1");
  facade.clear();
  session->tournirConnect(1);  // once only: the refusal asks for tournament 1 again
  ASSERT_TRUE(run([&] { return facade.sent(ServiceProxy::UPDATE_TOURNIRS_ONE); }));
  EXPECT_EQ(notes(), std::vector<std::string>{"Вы уже участвуете в этом турнире"});
  EXPECT_EQ(toText(requests("TournirsService/getById").back().get("arg").get("tid")), "1");

  session->getFortunaData();
  ASSERT_TRUE(run([&] { return facade.sent(ServiceProxy::FORTUNAWHEEL_RESULT); }));
  EXPECT_EQ(facade.bodyOf(ServiceProxy::FORTUNAWHEEL_RESULT).get("status").asInt(), 1);
  const double afterWheel =
      vomp::core::toNumber(facade.bodyOf(ServiceProxy::FORTUNAWHEEL_RESULT).get("balance"));

  const std::string bot = someBot();
  ASSERT_FALSE(bot.empty());
  facade.clear();
  session->sendGiftTo(2, Value(std::stoll(bot)));
  ASSERT_TRUE(run([&] { return noted(LangProxy::getString("lgiftssuccess")); }));
  EXPECT_EQ(gamer().balance(), afterWheel - 500);
  EXPECT_EQ(toText(requests("CommonService/sendGiftTo").back().get("arg").get("toid")), bot);
  session->sendGiftTo(9, bot);
  ASSERT_TRUE(run([&] { return noted(LangProxy::getString("lgiftserror")); }));

  facade.clear();
  session->buyShopItem(1, 2);
  ASSERT_TRUE(run([&] { return noted(LangProxy::getString("lshopsuccess1")); }));
  EXPECT_EQ(toJson(gamer().goods), R"({"1":2})");
  const double afterBuy = gamer().balance();
  EXPECT_EQ(afterBuy, afterWheel - 500 - 600);
  session->exchangeItem(1, 2);
  ASSERT_TRUE(run([&] { return noted(LangProxy::getString("lshopsuccess")); }));
  EXPECT_EQ(gamer().balance(), afterBuy + 400);
  EXPECT_EQ(toJson(gamer().goods), "{}");
  EXPECT_TRUE(facade.sent(ServiceProxy::UPDATE_CABINET));
  session->exchangeItem(1, 2);  // nothing left to exchange
  ASSERT_TRUE(run([&] { return noted(LangProxy::getString("lshopfail")); }));
  EXPECT_EQ(requests("ShopService/ExchangeItem").size(), 2u);
}

TEST_F(Requests, PrivateStatusVipTablesAndInvitations) {
  start("default", "7403");
  facade.clear();
  session->connectToPrivatTable(1009);
  EXPECT_TRUE(facade.sent("show_note_window:BUY_PRIVAT"));
  session->byuPrivatByStack(2);
  ASSERT_TRUE(run([&] { return noted(LangProxy::getString("lnomoneyforprivat")); }));
  EXPECT_EQ(gamer().privatStatus, 0);
  session->byuPrivatByStack(1);
  ASSERT_TRUE(run([&] { return gamer().privatStatus == 1; }));
  EXPECT_EQ(gamer().privatStatusTableId, 1009);
  EXPECT_EQ(gamer().balance(), 5000);
  EXPECT_TRUE(noted("You have bought private status"));

  session->getVipTables();
  ASSERT_TRUE(run([&] { return !requests("CommonService/GetVipTables").empty(); }));
  ASSERT_TRUE(run([&] { return session->currentTables.size() == 1; }));
  EXPECT_EQ(toText(session->currentTables[0]->gameId), "1009");
  session->changePrivateType(2);
  ASSERT_TRUE(run([&] { return !requests("CommonService/SetVipTableType").empty(); }));

  // Status bought, the seat is still refused on the table's minimum balance.
  facade.clear();
  session->connectToPrivatTable(1009);
  ASSERT_TRUE(run([&] { return !notes().empty(); }));
  EXPECT_EQ(notes()[0], session->errorStrs[5] + "10000");
  EXPECT_EQ(toText(requests("GamesService/connectToPrivatGame").back().get("arg").get("game_id")),
            "1009");

  // An invitation to oneself comes back as one, and so does its refusal.
  facade.clear();
  session->inviteFriendToGame(Value("7403"));
  ASSERT_TRUE(run([&] { return facade.sent("show_note_window:invite_window"); }));
  EXPECT_EQ(toText(facade.bodyOf("show_note_window:invite_window").get("game_id")), "1009");
  EXPECT_TRUE(noted(LangProxy::getString("lrequestsended")));
  session->inviteDiscard(Value("7403"));
  ASSERT_TRUE(run([&] { return noted(LangProxy::getString("lrequestdeclined")); }));
  std::vector<std::string> events;
  for (const auto& e : logOf("friends")) events.push_back(toText(e.get("event")));
  EXPECT_EQ(events, (std::vector<std::string>{"inviteFriendToGame", "discard_invite"}));
}

TEST_F(Requests, FriendsInGameAndOnlineOnTheFriendsTimer) {
  start("default", "7404");
  const std::string bot = someBot();
  ASSERT_FALSE(bot.empty());
  session->checkCopyExist();  // no other copy: the friends timers get their handlers
  session->interfaceConfig.useFriendsAndRates = true;
  // Its length is tested on the manual clock; here only what the channel does when it fires.
  session->friendsInGameTimer().setDelay(200);
  session->getFriendsInGame(Value::list({Value::object({{"uid", "nobody"}, {"first_name", "X"}}),
                                         Value::object({{"uid", bot}, {"first_name", "Bot"}})}));
  ASSERT_TRUE(run([&] { return gamer().friendsInGame.size() == 1; }));
  EXPECT_EQ(toText(gamer().userFriends.at(0).get("uid")), bot);
  EXPECT_TRUE(gamer().userFriends.at(0).get("isFriend").asBool());
  EXPECT_EQ(toText(gamer().userFriends.at(0).get("online2")), "1");
  EXPECT_EQ(gamer().gamersNames[bot], "Bot");
  EXPECT_TRUE(session->friendsTimerRunning());
  // When it fires the timer asks the channel which friends are online.
  facade.clear();
  ASSERT_TRUE(run([&] { return facade.sent(ServiceProxy::UPDATE_ONLINE_FRIENDS); }));
  EXPECT_EQ(toJson(facade.bodyOf(ServiceProxy::UPDATE_ONLINE_FRIENDS)),
            R"([{"gid":")" + bot + R"(","online":1}])");
  ASSERT_EQ(logOf("friends").size(), 1u);
  EXPECT_EQ(toJson(logOf("friends")[0].get("fids")), R"([")" + bot + R"("])");

  facade.clear();
  push("invite_game", R"({"uid":"1","game_id":7})");
  ASSERT_TRUE(run([&] { return facade.sent("show_note_window:invite_window"); }));
  push("invite_discarded");
  ASSERT_TRUE(run([&] { return noted(LangProxy::getString("lrequestdeclined")); }));
  push("friends_online", "[]");
  ASSERT_TRUE(run([&] { return facade.sent(ServiceProxy::UPDATE_ONLINE_FRIENDS); }));
  EXPECT_EQ(toJson(facade.bodyOf(ServiceProxy::UPDATE_ONLINE_FRIENDS)), "[]");
}

TEST_F(Requests, ChatLiveRefreshAndTheLobbyCalls) {
  start("default", "7405");
  session->sendUserMessage(std::string(140, 'z'));
  session->sendUserMessage(std::string(100, 'y') + std::string(40, '\xD0'));
  ASSERT_TRUE(run([&] { return logOf("chat").size() == 2; }));
  const std::string first = toText(logOf("chat")[0].get("msg"));
  EXPECT_EQ(first, std::string(137, 'z') + "...");
  EXPECT_EQ(toText(logOf("chat")[0].get("user")), "7405");
  // Broken bytes travel as replacement characters, still cut by code points.
  EXPECT_LE(vomp::core::utf8Length(toText(logOf("chat")[1].get("msg"))), 140u);

  facade.clear();
  session->refreshTablesUsers();
  ASSERT_TRUE(run([&] { return facade.sent(GamerProxy::UPDATE_TABLES_DATA); }));
  const Value live = facade.bodyOf(GamerProxy::UPDATE_TABLES_DATA);
  ASSERT_TRUE(live.isList());
  EXPECT_FALSE(live.at(0).empty());
  EXPECT_EQ(requests("CommonService/RefreshTablesUsers").back().get("arg").get("ids").size(),
            session->viewTablesIds.size());
  session->resetUserEnterRequest();
  ASSERT_TRUE(run([&] { return !requests("GamesService/resetUserEnterRequest").empty(); }));
}

TEST_F(Requests, AutomaticTableAndAMoveThatLeaves) {
  start("pace=fast", "7406");
  session->quickAutoConnect();
  ASSERT_TRUE(run([&] { return gamer().inGame() && facade.sent(ServiceProxy::VIEW_TABLE); }));
  EXPECT_EQ(requests("GamesService/quickConnectToAutoGame").size(), 1u);
  session->sendGamerActionAndExit(Value::object({{"action", "auto"}, {"exit", 1}}));
  ASSERT_TRUE(run([&] { return !gamer().inGame(); }));
  ASSERT_TRUE(run([&] {
    for (const auto& e : logOf("socket event"))
      if (toText(e.get("name")) == "game_exit") return true;
    return false;
  }));

  facade.clear();
  session->quickConnectTournir(0);
  ASSERT_TRUE(run([&] { return gamer().inGame(); }));
  EXPECT_EQ(requests("GamesService/quickConnectToGameTournir").size(), 1u);
  session->exitFromTable();
}

}  // namespace
