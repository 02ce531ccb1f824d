/*
 * Follows the session through the lobby: the first-vars answer, table lists, the live refresh, the
 * cabinet and the news flag. A test logs in, answers remoting calls by name with literal JSON, and
 * then reads the facade log, the proxy's fields and the emitted socket frames. Time moves only
 * when a test advances it, so timer limits can be checked to the millisecond. Many tests clear the
 * facade log after logging in, so that later checks see just the step under test.
 */
#include <gtest/gtest.h>

#include "app/game/models/GamerProxy.h"
#include "app/game/models/NotifyProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "app/utils/CurrencyFormatterEx.h"
#include "core/Json.h"
#include "unit/app/session/SessionFixture.h"

namespace {

using vomp::app::GamerProxy;
using vomp::app::ServiceProxy;
using vomp::core::toJson;
using vomp::core::Value;

class ServiceLobbyTest : public vomp::testing::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // A static that outlives the test, so it is set each time; the expected note texts such as
    // "20$" depend on it.
    vomp::app::CurrencyFormatterEx::currencySymbol = "$";
    facade.registerProxy(std::make_shared<vomp::app::NotifyProxy>(facade, sched.clock()));
  }
  std::vector<std::string> notes(const std::string& type) {
    std::vector<std::string> out;
    for (const auto& e : facade.log) {
      if (e.name == ServiceProxy::SHOW_NOTE && e.type == type)
        out.push_back(vomp::core::toText(e.body.get("message")));
    }
    return out;
  }
  // Finds the first log entry whose full key (name:type) or bare name matches, or gives -1 if it
  // was not sent. Repeated notifications are therefore placed by their first appearance.
  int position(const std::string& key) {
    for (std::size_t i = 0; i < facade.log.size(); ++i) {
      if (facade.log[i].key() == key || facade.log[i].name == key) return static_cast<int>(i);
    }
    return -1;
  }
};

// While no table is known, game_id is missing from the arguments instead of being sent as some
// empty value. Setting _game_id to 12 adds it, and the filter's type goes out as the text "5" it
// was given.
TEST_F(ServiceLobbyTest, FirstVarsArgumentsLeaveOutAnUnknownTableAndCarryTheFilter) {
  proxy->set_user_data(entry("3000"), auth);
  sched.runPending();
  EXPECT_EQ(toJson(argOf("CommonService/GetFirstVars")),
            R"({"uid":"1001","did":"","lang":"en","fcmtoken":"","platform":"LNX","type":-1,)"
            R"("count_type":-1,"full":false,"empty":true,"private":true})");
  proxy->_game_id = 12;
  proxy->tableFilterParams.type = "5";
  proxy->getFirstVars();
  Value args = argOf("CommonService/GetFirstVars");
  EXPECT_EQ(args.get("game_id").asInt(), 12);
  EXPECT_EQ(args.get("type").asString(), "5");
}

TEST_F(ServiceLobbyTest, FirstVarsAnswerRunsItsStepsInOrder) {
  proxy->set_user_data(entry("3000"), auth);
  socket().accept();
  sched.runPending();
  // Drops the log-in's notifications, so the positions measured below belong to this answer alone.
  facade.clear();
  answer("CommonService/GetFirstVars", json(R"({
    "config": {"chat_enabled": 1, "useBonusForExistFriends": true, "showrateios": "1"},
    "tableTypes": [{"stavka": 100, "gcount": 4, "type": 1}, {"stavka": 500, "gcount": 6,
                   "type": 2, "enabled": 0}],
    "tables": [{"gameId": 7, "stavka": 100, "tcount": 4, "gamers": ["1", "2"],
                "idents": {"1": "vk:501"}, "names": {"1": "Ann"}, "avatars": {"1": "http://a/1"}},
               {"stavka": 100}, {"gameId": 9, "islocked": 1}],
    "user": {"balance": 2500, "gold": 3},
    "dbonus": 500, "message": "Hello", "fbonus": 20})"));
  EXPECT_TRUE(proxy->fFirstOk);
  EXPECT_EQ(calls("RateService/GetRates"), 1);
  EXPECT_TRUE(proxy->interfaceConfig.chat_enabled);
  EXPECT_TRUE(proxy->interfaceConfig.showrateios);
  EXPECT_TRUE(ServiceProxy::static_interfaceConfig.useBonusForExistFriends);
  ASSERT_EQ(proxy->currentTablesTypes.size(), 2u);
  EXPECT_TRUE(proxy->currentTablesTypes[0].enabled);
  // A disabled type stays in the list and is only marked, so the count remains 2.
  EXPECT_FALSE(proxy->currentTablesTypes[1].enabled);
  ASSERT_EQ(proxy->currentTables.size(), 3u);
  EXPECT_TRUE(proxy->currentTables[2]->islocked);
  // The table without a gameId is kept in currentTables but gets no entry here: three tables, ids
  // 7 and 9.
  ASSERT_EQ(proxy->viewTablesIds.size(), 2u);
  EXPECT_EQ(proxy->viewTablesIds[0].asInt(), 7);
  EXPECT_EQ(proxy->viewTablesIds[1].asInt(), 9);

  const int config = position(ServiceProxy::UPDATE_INTERFACE_CONFIG);
  const int lobby = position(GamerProxy::INIT_LOBBY);
  const int tables = position(GamerProxy::UPDATE_TABLES);
  const int info = position(ServiceProxy::UPDATE_TABLES_INFO);
  const int friends = position("show_note_window:FRIENDSMONEY_NOTE");
  const int hide = position(ServiceProxy::HIDE_LOADING_STATE);
  // Testing config >= 0 is enough for the whole chain: position() gives -1 for a missing
  // notification, and the rising order would then break at that one.
  EXPECT_TRUE(config >= 0 && config < lobby && lobby < tables && tables < info && info < friends &&
              friends < hide)
      << config << " " << lobby << " " << tables << " " << info << " " << friends << " " << hide;
  // Player "1" has the ident "vk:501", so the entry is keyed by "501", the part after the colon,
  // with the avatar as pic_2 and the name as first_name. Player "2" has no ident and is left out.
  EXPECT_EQ(toJson(facade.bodyOf(ServiceProxy::UPDATE_TABLES_INFO)),
            R"({"501":{"pic_2":"http://a/1","first_name":"Ann"}})");
  // Each amount ends in its own note: fbonus 20 in the friends note, dbonus 500 in a simple note
  // that comes before the message.
  EXPECT_EQ(notes("FRIENDSMONEY_NOTE"), std::vector<std::string>{"20$"});
  EXPECT_EQ(notes("SIMPLE_NOTE"), (std::vector<std::string>{"500$", "Hello"}));
  EXPECT_TRUE(proxy->tablesTimerRunning());
}

// With the setting exactly true and no fbonus in the answer, the note still appears and shows
// "0$". A second answer on the same day stays silent, and 24 hours later the note returns.
TEST_F(ServiceLobbyTest, FriendsNoteWithoutBonusOncePerDay) {
  Value config = json(R"({"config": {"useBonusForExistFriends": true}})");
  connect(config);
  EXPECT_EQ(notes("FRIENDSMONEY_NOTE"), std::vector<std::string>{"0$"});
  facade.clear();
  proxy->getFirstVars();
  answer("CommonService/GetFirstVars", config);
  EXPECT_TRUE(notes("FRIENDSMONEY_NOTE").empty());  // already today
  sched.advance(24 * 3600 * 1000);
  proxy->getFirstVars();
  answer("CommonService/GetFirstVars", config);
  EXPECT_EQ(notes("FRIENDSMONEY_NOTE"), std::vector<std::string>{"0$"});
  // Not exactly true: no note at all.
  facade.clear();
  // Another day passes first, so the once-a-day limit cannot be what keeps the note away; the
  // number 1 in place of true must be the cause.
  sched.advance(24 * 3600 * 1000);
  proxy->getFirstVars();
  answer("CommonService/GetFirstVars", json(R"({"config": {"useBonusForExistFriends": 1}})"));
  EXPECT_TRUE(notes("FRIENDSMONEY_NOTE").empty());
}

TEST_F(ServiceLobbyTest, TablesAnswerWithAndWithoutTables) {
  connect();
  facade.clear();
  proxy->getTables();
  EXPECT_EQ(toJson(argOf("CommonService/GetTables")),
            R"({"uid":"1001","type":-1,"count_type":-1,"full":false,"empty":true,"private":true})");
  EXPECT_TRUE(facade.sent(ServiceProxy::SHOW_LOADING_STATE));
  answer("CommonService/GetTables",
         json(R"({"tables": [{"gameId": 5}], "tableTypes": [{"stavka": 10, "gcount": 5}]})"));
  EXPECT_TRUE(facade.sent(ServiceProxy::HIDE_LOADING_STATE));
  EXPECT_TRUE(facade.sent(GamerProxy::UPDATE_TABLES));
  EXPECT_TRUE(facade.sent(ServiceProxy::UPDATE_TABLES_INFO));
  ASSERT_EQ(proxy->currentTables.size(), 1u);
  ASSERT_EQ(proxy->currentTablesTypes.size(), 1u);

  facade.clear();
  proxy->getTables();
  // Without `tables` the answer just ends the loading state. Even the empty tableTypes is ignored,
  // so both lists keep the single element from the answer before.
  answer("CommonService/GetTables", json(R"({"tableTypes": []})"));
  EXPECT_TRUE(facade.sent(ServiceProxy::HIDE_LOADING_STATE));
  EXPECT_FALSE(facade.sent(GamerProxy::UPDATE_TABLES));
  EXPECT_EQ(proxy->currentTables.size(), 1u);
  EXPECT_EQ(proxy->currentTablesTypes.size(), 1u);
}

// The timer is a single shot that is armed again after firing in the lobby. It is silent at 14999
// ms and fires at 15000, and the table without a gameId is left out of the ids sent. The frame
// counts add up, because `sent` is not cleared between the steps.
TEST_F(ServiceLobbyTest, LiveRefreshEveryFifteenSecondsInTheLobbyOnly) {
  connect(json(R"({"tables": [{"gameId": 7}, {}, {"gameId": 9}]})"));
  socket().sent.clear();
  advanceAlive(14999);
  EXPECT_TRUE(emitted("sendTablesInfo").empty());
  advanceAlive(1);
  EXPECT_EQ(emitted("sendTablesInfo"),
            std::vector<std::string>{R"(42["sendTablesInfo",{"games":[7,9]}])"});
  advanceAlive(15000);
  EXPECT_EQ(emitted("sendTablesInfo").size(), 2u);

  // At a table: the armed shot fires once more, then nothing re-arms it.
  gamer().setInGame(true);
  advanceAlive(15000);
  EXPECT_EQ(emitted("sendTablesInfo").size(), 3u);
  advanceAlive(60000);
  EXPECT_EQ(emitted("sendTablesInfo").size(), 3u);
  EXPECT_FALSE(proxy->tablesTimerRunning());

  // Leaving starts it again; a lost socket skips the emit but keeps the rhythm.
  proxy->exitFromTable();
  socket().sent.clear();
  proxy->socketIsNull = true;  // no reconnect in this test
  socket().drop();
  // With the socket gone there is no frame to count, so the timer still running after a full
  // period is the sign that it was armed again.
  sched.advance(15000);
  EXPECT_TRUE(proxy->tablesTimerRunning());

  proxy->stopTimers();
  EXPECT_FALSE(proxy->tablesTimerRunning());
}

// The success_connect event marks the player as in game and stops the timer at once. The
// setInGame(true) call in the test above leaves the armed shot to fire one last time.
TEST_F(ServiceLobbyTest, EnteringATableStopsTheRefresh) {
  connect(json(R"({"tables": [{"gameId": 7}]})"));
  event("success_connect");
  EXPECT_TRUE(gamer().inGame());
  EXPECT_FALSE(proxy->tablesTimerRunning());
  socket().sent.clear();
  advanceAlive(60000);
  EXPECT_TRUE(emitted("sendTablesInfo").empty());
}

TEST_F(ServiceLobbyTest, LiveDataReachesTheLobby) {
  connect();
  facade.clear();
  event("tables_data", R"({"7":{"gamers":{"1":{"ident":"vk:501","balance":10}},"bank":40}})");
  // The body is an array of the event's arguments, hence the outer brackets around the single
  // object.
  EXPECT_EQ(toJson(facade.bodyOf(GamerProxy::UPDATE_TABLES_DATA)),
            R"([{"7":{"gamers":{"1":{"ident":"vk:501","balance":10}},"bank":40}}])");
}

TEST_F(ServiceLobbyTest, CabinetAndProfileCalls) {
  connect();
  gamer().setAvatarSrc("http://pic/me.png");
  facade.clear();
  proxy->getCabinetData();
  EXPECT_EQ(toJson(argOf("CommonService/GetCabinetData")), R"({"uid":"1001"})");
  // The loading state must be the last thing logged here, since it stays up until the answer
  // arrives.
  EXPECT_EQ(facade.log.back().name, ServiceProxy::SHOW_LOADING_STATE);
  answer("CommonService/GetCabinetData", json(R"({"level": 3})"));
  // The avatar is not part of the answer: it is added from the player's own state before the
  // cabinet is told.
  EXPECT_EQ(toJson(facade.bodyOf(ServiceProxy::UPDATE_CABINET)),
            R"({"level":3,"avatarSrc":"http://pic/me.png"})");
  // The update comes before the loading state is hidden, so the cabinet already has its data when
  // it is uncovered.
  EXPECT_EQ(facade.log.back().name, ServiceProxy::HIDE_LOADING_STATE);
  EXPECT_EQ(proxy->cabinet_data.get("level").asInt(), 3);

  proxy->setNickname("Neo");
  proxy->setAvatar("http://pic/new.jpg");
  EXPECT_EQ(toJson(argOf("CommonService/SetNickname")), R"({"uid":"1001","nickname":"Neo"})");
  EXPECT_EQ(toJson(argOf("CommonService/SetAvatar")),
            R"({"uid":"1001","avatar_url":"http://pic/new.jpg"})");
}

TEST_F(ServiceLobbyTest, NewsFlagIsRaisedOnce) {
  auto notify = facade.retrieve<vomp::app::NotifyProxy>(vomp::app::NotifyProxy::NAME);
  connect(json(R"({"cnotify": 1})"));
  EXPECT_EQ(facade.count(vomp::app::NotifyProxy::NEW_NOTIFY_RECEIVED), 1);
  EXPECT_TRUE(notify->ExistUnreaded());
  proxy->getFirstVars();
  answer("CommonService/GetFirstVars", json(R"({"cnotify": 1})"));
  // The count is still 1: a second cnotify while the first is unread sends nothing new.
  EXPECT_EQ(facade.count(vomp::app::NotifyProxy::NEW_NOTIFY_RECEIVED), 1);
  // Viewing only quiets the flag, which is back after 24 hours. Reading it clears it and leaves 0
  // under "unreaded" in the shared object.
  notify->setViewed();
  EXPECT_FALSE(notify->ExistUnreaded());
  sched.advance(24 * 3600 * 1000);
  EXPECT_TRUE(notify->ExistUnreaded());
  notify->setReaded();
  EXPECT_FALSE(notify->ExistUnreaded());
  EXPECT_EQ(proxy->getSharedObject().get("unreaded").asInt(), 0);
}

}  // namespace
