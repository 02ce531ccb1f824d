// The server's orders and refusals against the headless client: a forced table change, the
// player put out of the table, blocking, ping failure, refused seats, a stalled remoting call.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "integration/tablesession/TableHarness.h"

namespace {

using vomp::app::ApplicationFacade;
using vomp::app::GamerProxy;
using vomp::app::ServiceProxy;
using vomp::core::Value;

class TableScenario : public vomp::test::TableHarness {
 protected:
  std::vector<std::string> notes(const std::string& type) {
    std::vector<std::string> out;
    for (const auto& e : facade.log) {
      if (e.name == ServiceProxy::SHOW_NOTE && e.type == type)
        out.push_back(vomp::core::toText(e.body.get("message")));
    }
    return out;
  }
};

TEST_F(TableScenario, ForcedTableChangeEntersTheNewTableAndPlaysOn) {
  start("pace=fast,change-table", "7201");
  sitDown();
  const Value first = session->_game_id;
  ASSERT_TRUE(run([&] { return !vomp::core::looseEquals(session->_game_id, first); }, 60000));
  const Value second = session->_game_id;
  EXPECT_EQ(notes("SIMPLE_NOTE"), std::vector<std::string>{"Changing the table"});
  ASSERT_TRUE(run([&] { return !session->changeTableFlag; }, 10000)) << "no success_connect";
  const int hands = player->hands;
  ASSERT_TRUE(run([&] { return player->hands > hands && player->results >= 2; }, 90000));
  EXPECT_TRUE(gamer().inGame());
  settle();
  EXPECT_EQ(serverMoves(), player->moves);
  // Every move went to the table it was made at, and the later ones to the new table.
  const auto logged = logOf("move");
  ASSERT_EQ(logged.size(), player->moveGames.size());
  for (std::size_t i = 0; i < logged.size(); ++i) {
    EXPECT_TRUE(vomp::core::looseEquals(logged[i].get("game_id"), player->moveGames[i])) << i;
  }
  EXPECT_TRUE(vomp::core::looseEquals(player->moveGames.back(), second));
}

// A server that announces the move and never seats the player at the new table: after the
// change's time-out he is back in the lobby with the note, and no move went to the new table.
TEST_F(TableScenario, TableChangeWithoutEntryGivesUpToTheLobby) {
  settings.set(ServiceProxy::CHANGE_TABLE_TIMEOUT_SETTING, 3);
  start("pace=fast,change-table=stall", "7206");
  sitDown();
  const Value first = session->_game_id;
  ASSERT_TRUE(run([&] { return session->changeTableFlag; }, 60000));
  const Value second = session->_game_id;
  EXPECT_FALSE(vomp::core::looseEquals(first, second));
  EXPECT_TRUE(facade.sent(ServiceProxy::CHANGE_TABLE));
  ASSERT_TRUE(run([&] { return !gamer().inGame(); }, 6000));
  EXPECT_FALSE(session->changeTableFlag);
  EXPECT_EQ(notes("SIMPLE_NOTE"),
            (std::vector<std::string>{vomp::app::LangProxy::getString("lchangetable"),
                                      vomp::app::LangProxy::getString("lconnectionfail")}));
  EXPECT_TRUE(facade.sent(ApplicationFacade::OPEN_LOBBY));
  EXPECT_EQ(logOf("connectToGame unanswered").size(), 1u);
  settle();
  for (const auto& m : logOf("move"))
    EXPECT_FALSE(vomp::core::looseEquals(m.get("game_id"), second));
  // The lobby works on: the next seat is granted and entered.
  facade.clear();
  sitDown();
  EXPECT_TRUE(gamer().inGame());
}

TEST_F(TableScenario, ExitLobbyForNoMoneyReturnsToTheLobby) {
  start("pace=fast,exit-lobby", "7202");
  sitDown();
  ASSERT_TRUE(run([&] { return facade.sent("show_note_window:NO_MONEY"); }, 60000));
  EXPECT_FALSE(gamer().inGame());
  EXPECT_TRUE(facade.sent(ApplicationFacade::OPEN_LOBBY));
  EXPECT_EQ(gamer().balance(), 0);
  EXPECT_FALSE(vomp::core::defined(facade.bodyOf("show_note_window:NO_MONEY")));
  EXPECT_TRUE(session->tablesTimerRunning());
}

TEST_F(TableScenario, ExitLobbyWithTooLittleForTheBankExplainsIt) {
  start("pace=fast,exit-lobby=NO_MONEY_ADD", "7203");
  sitDown();
  ASSERT_TRUE(run([&] { return facade.sent("show_note_window:NO_MONEY"); }, 60000));
  EXPECT_EQ(vomp::core::toText(facade.bodyOf("show_note_window:NO_MONEY").get("message")),
            vomp::app::LangProxy::getString("lnomoneytoaddbank"));
  EXPECT_FALSE(gamer().inGame());
}

TEST_F(TableScenario, BlockscreenLeavesTheTableAndStaysOffline) {
  start("pace=fast,blockscreen", "7204");
  sitDown();
  ASSERT_TRUE(run([&] { return session->socketIsNull; }, 60000));
  EXPECT_FALSE(gamer().inGame());
  EXPECT_TRUE(notes("SIMPLE_NOTE").empty()) << "the batch stopped at the block";
  const auto opened = facade.count(ServiceProxy::CONNECTION_ERROR);
  idle(2500);
  EXPECT_EQ(facade.count(ServiceProxy::CONNECTION_ERROR), opened) << "no reconnect follows";
  EXPECT_FALSE(session->socket() && session->socket()->connected());
}

TEST_F(TableScenario, FailpingIsAnsweredWithTheTableAndTheUser) {
  start("pace=fast,failping", "7205");
  sitDown();
  ASSERT_TRUE(run([&] { return !logOf("failping").empty(); }, 60000));
  EXPECT_EQ(vomp::core::toText(logOf("failping").at(0).get("msg")),
            "lfc:" + vomp::core::toText(session->_game_id) + ":7205");
  EXPECT_TRUE(notes("SIMPLE_NOTE").empty()) << "the batch stopped at the ping failure";
}

struct Refusal {
  const char* scenario;
  bool quick;
  const char* noteType;  // "" for none
  const char* other;     // another notification, "" for none
};

void PrintTo(const Refusal& r, std::ostream* os) {
  *os << r.scenario << (r.quick ? " quick play" : " chosen table");
}

class Refusals : public TableScenario, public ::testing::WithParamInterface<Refusal> {};

TEST_P(Refusals, ReachTheirNotes) {
  const Refusal& r = GetParam();
  start(std::string("pace=fast,") + r.scenario, "7210");
  const Value table = session->currentTables.empty() ? Value() : session->currentTables[0]->gameId;
  facade.clear();
  if (r.quick) {
    session->quickConnect(0);
  } else {
    session->connectToTable(table);
  }
  ASSERT_TRUE(run([&] { return facade.sent(ServiceProxy::HIDE_LOADING_STATE); }));
  idle(200);
  EXPECT_FALSE(gamer().inGame());
  if (*r.noteType) {
    ASSERT_EQ(notes(r.noteType).size(), 1u);
  }
  if (*r.other) {
    EXPECT_EQ(vomp::core::toJson(facade.bodyOf(r.other)), R"({"wr":1})");
  }
  if (std::string(r.scenario) == "refuse=3") {
    EXPECT_EQ(notes("SIMPLE_NOTE")[0], session->errorStrs[3] + "5");
  }
  if (std::string(r.scenario) == "refuse=20") {
    EXPECT_EQ(notes("SIMPLE_NOTE")[0], vomp::app::LangProxy::getString("lconnectionfail"));
    EXPECT_FALSE(notes("SIMPLE_NOTE")[0].empty());
  }
  if (std::string(r.scenario) == "refuse=errorstr") {
    EXPECT_EQ(notes("SIMPLE_NOTE")[0], "Стол временно недоступен");
  }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, Refusals,
                         ::testing::Values(Refusal{"refuse=3", false, "SIMPLE_NOTE", ""},
                                           Refusal{"refuse=5", true, "SIMPLE_NOTE", ""},
                                           Refusal{"refuse=10", false, "BUY_PRIVAT", ""},
                                           Refusal{"refuse=12", false, "",
                                                   "EnterGameRequestCommand"},
                                           Refusal{"refuse=12", true, "SIMPLE_NOTE", ""},
                                           Refusal{"refuse=errorstr", false, "SIMPLE_NOTE", ""},
                                           Refusal{"refuse=20", false, "SIMPLE_NOTE", ""},
                                           Refusal{"table-full", false, "SIMPLE_NOTE", ""}));

TEST_F(TableScenario, AStalledLobbyCallHoldsNoMoveBack) {
  start("pace=fast,stall-call=CommonService/GetTables:15000", "7220");
  sitDown();
  bool tablesAnswered = false;
  const auto before = facade.count(GamerProxy::UPDATE_TABLES);
  session->getTables();
  // The round goes on, move after move, while the tables call waits at the gateway.
  ASSERT_TRUE(run([&] { return player->results >= 1 && player->hands >= 2; }, 60000));
  tablesAnswered = facade.count(GamerProxy::UPDATE_TABLES) > before;
  EXPECT_FALSE(tablesAnswered) << "the stall did not hold the tables call";
  EXPECT_FALSE(logOf("move").empty());
  settle();
  EXPECT_EQ(serverMoves(), player->moves);
}

TEST_F(TableScenario, AStalledMoveAnswerHoldsNoLaterMoveBack) {
  start("pace=fast,stall-call=GamesService/gamerAction:20000", "7221");
  sitDown();
  // The first move's answer waits 20 s at the gateway; the round is played to its end first.
  const auto began = std::chrono::steady_clock::now();
  ASSERT_TRUE(run([&] { return player->results >= 1 && player->hands >= 2; }, 60000));
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(18))
      << "a later move waited for the stalled answer";
  EXPECT_FALSE(logOf("move").empty());
  settle();
  EXPECT_EQ(serverMoves(), player->moves);
}

// The gateway reads a move, acts on it (or not) and closes the connection without an answer. The
// move reaches the server once; the lost answer closes the channel, the channel comes back with
// "connectToGame" {reconnect: 1}, the resync names the last sequence, and the move goes out again
// only when the resync finds the player still to move.
struct Drop {
  const char* flag;
  bool applied;
};

class DroppedAnswer : public TableScenario, public ::testing::WithParamInterface<Drop> {
 protected:
  // This player's log entries of the kinds that tell the story, in the server's order.
  std::vector<Value> story() const {
    std::vector<Value> out;
    std::ifstream in(logFile);
    std::string line;
    while (std::getline(in, line)) {
      Value v;
      if (!vomp::core::parseJson(line, v) || !v.isMap()) continue;
      const std::string kind = vomp::core::toText(v.get("kind"));
      if (kind != "move" && kind != "dropped answer" && kind != "resync" && kind != "socket event")
        continue;
      if (!vomp::core::looseEquals(v.get("uid"), Value(uid_))) continue;
      if (kind == "socket event" && vomp::core::toText(v.get("name")) != "connectToGame") continue;
      out.push_back(v);
    }
    return out;
  }
  static int find(const std::vector<Value>& story, const std::string& kind, int from = 0) {
    for (int i = from; i < static_cast<int>(story.size()); ++i)
      if (vomp::core::toText(story[i].get("kind")) == kind) return i;
    return -1;
  }
};

TEST_P(DroppedAnswer, TheMoveReachesTheServerOnceAndTheResyncDecidesOnTheResend) {
  const Drop& d = GetParam();
  start(std::string("pace=fast,") + d.flag, d.applied ? "7230" : "7231");
  std::uint32_t sequenceAtLoss = 0;
  bool lost = false;
  auto forward = facade.onNote;
  facade.onNote = [&, forward](const vomp::mvc::Notification& n) {
    if (n.getName() == ServiceProxy::CONNECTION_ERROR && !lost) {
      lost = true;
      sequenceAtLoss = session->messageSequenceId;
    }
    forward(n);
  };
  sitDown();
  ASSERT_TRUE(run([&] { return !logOf("dropped answer").empty(); }, 30000));
  ASSERT_TRUE(run([&] { return !logOf("resync").empty(); }, 15000))
      << "the lost answer started no resync; moves at the server: " << serverMoves().size()
      << ", made: " << player->moves.size();
  ASSERT_TRUE(run([&] { return player->results >= 1 && player->hands >= 2; }, 90000))
      << "hands " << player->hands << " results " << player->results;
  settle();
  // Every move the player made reached the server exactly once, the lost one included.
  EXPECT_EQ(serverMoves(), player->moves);
  for (const auto& m : logOf("move")) EXPECT_TRUE(vomp::core::truthy(m.get("legal")));

  const std::vector<Value> s = story();
  const int dropped = find(s, "dropped answer");
  ASSERT_GE(dropped, 0);
  EXPECT_EQ(vomp::core::truthy(s[dropped].get("applied")), d.applied);
  int reconnect = -1;
  for (int i = dropped + 1; i < static_cast<int>(s.size()) && reconnect < 0; ++i) {
    const Value args = s[i].get("args");
    if (vomp::core::toText(s[i].get("kind")) == "socket event" && args.isList() &&
        vomp::core::looseEquals(args.at(0).get("reconnect"), Value(1)))
      reconnect = i;
  }
  ASSERT_GT(reconnect, dropped) << "no connectToGame with reconnect 1 after the lost answer";
  const int resync = find(s, "resync", reconnect);
  ASSERT_GT(resync, reconnect);
  ASSERT_TRUE(lost);
  EXPECT_EQ(vomp::core::toNumber(s[resync].get("client")), static_cast<double>(sequenceAtLoss));
  // Nothing of the player reached the table between the lost answer and the resync.
  for (int i = dropped + 1; i < resync; ++i)
    EXPECT_NE(vomp::core::toText(s[i].get("kind")), "move") << vomp::core::toJson(s[i]);
  const int next = find(s, "move", resync);
  if (d.applied) {
    // The server had the move: the table went on and the resync sends nothing again.
    ASSERT_GT(dropped, 0);
    ASSERT_EQ(vomp::core::toText(s[dropped - 1].get("kind")), "move");
    EXPECT_FALSE(next >= 0 && vomp::core::toNumber(s[next].get("seq")) ==
                                  vomp::core::toNumber(s[dropped - 1].get("seq")))
        << "the applied move went out again";
  } else {
    // The server never acted on it: the resync finds the player to move and sends it once more.
    ASSERT_GT(next, resync);
    EXPECT_EQ(vomp::core::toNumber(s[next].get("seq")), static_cast<double>(sequenceAtLoss));
  }
}

INSTANTIATE_TEST_SUITE_P(Drops, DroppedAnswer,
                         ::testing::Values(Drop{"drop-answer", true},
                                           Drop{"drop-answer=unapplied", false}),
                         [](const auto& info) {
                           return std::string(info.param.applied ? "Applied" : "Unapplied");
                         });

}  // namespace
