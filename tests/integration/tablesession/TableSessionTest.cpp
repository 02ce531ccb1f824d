// The headless client sits at the fake server's bot tables and plays whole rounds of both games:
// every prompt answered with a legal move, to the next hand; a lost channel resynchronises.
#include <gtest/gtest.h>

#include "integration/tablesession/TableHarness.h"

namespace {

using vomp::app::ApplicationFacade;
using vomp::app::GamerCommand;
using vomp::app::GamerProxy;
using vomp::app::ServiceProxy;
using vomp::core::Value;

class TableSession : public vomp::test::TableHarness {
 protected:
  // Plays until a hand after a result has started, and checks that the server accepted every
  // move the player made, in the player's order.
  void playToTheNextHand(int limitMs = 90000) {
    ASSERT_TRUE(run([&] { return player->results >= 1 && player->hands >= 2; }, limitMs))
        << "hands " << player->hands << " results " << player->results << " moves "
        << player->moves.size();
    settle();
    EXPECT_FALSE(player->moves.empty());
    EXPECT_EQ(serverMoves(), player->moves);
    for (const auto& m : logOf("move")) {
      EXPECT_TRUE(vomp::core::truthy(m.get("legal"))) << vomp::core::toJson(m);
    }
  }
};

TEST_F(TableSession, ChosenVompTablePlaysAWholeRoundToTheNextHand) {
  start("pace=fast", "7001");
  ASSERT_FALSE(session->currentTables.empty());
  EXPECT_FALSE(session->currentTablesTypes.empty());
  EXPECT_FALSE(session->viewTablesIds.empty());
  EXPECT_TRUE(facade.sent(GamerProxy::INIT_LOBBY));
  sitDown();
  EXPECT_TRUE(facade.sent(ApplicationFacade::OPEN_TABLE));
  EXPECT_TRUE(facade.sent(GamerProxy::ADD_GAMERS));
  EXPECT_FALSE(session->tablesTimerRunning());
  playToTheNextHand();
  // The records went the whole road: socket, session, game state, step routing.
  EXPECT_GT(facade.count("gamer_command:public"), 10);
  EXPECT_GT(facade.count("gamer_command:private"), 3);
  EXPECT_TRUE(facade.sent(std::string(GamerCommand::GAME_ACTION) + ":" + GamerCommand::NEW_GAME));
  EXPECT_TRUE(facade.sent(GamerCommand::GAMER_ACTION));
  EXPECT_GT(session->messageSequenceId, 0u);

  session->exitFromTable();
  EXPECT_FALSE(gamer().inGame());
  EXPECT_TRUE(session->tablesTimerRunning());
}

TEST_F(TableSession, EveryOfferTakenPlaysOnToTheNextHands) {
  start("pace=fast,offers=all,ad", "7005");
  player->eager = true;
  sitDown();
  ASSERT_TRUE(run([&] { return player->results >= 2 && player->hands >= 3; }, 120000))
      << "hands " << player->hands << " results " << player->results;
  settle();
  EXPECT_EQ(serverMoves(), player->moves);
  int offers = 0;
  for (const auto& m : logOf("move")) {
    EXPECT_TRUE(vomp::core::truthy(m.get("legal"))) << vomp::core::toJson(m);
    const std::string a = vomp::core::toText(m.get("action"));
    offers +=
        a == "vomp_ad" || a == "help_ad" || a == "pyatok" || a == "shestok" || a == "vertolet";
  }
  EXPECT_GT(offers, 0) << "no offer came up";
}

TEST_F(TableSession, QuickPlayAtKestaPlaysAWholeRoundToTheNextHand) {
  start("pace=fast", "7002", Game::Kesta);
  session->quickConnect(-1);
  ASSERT_TRUE(run([&] { return gamer().inGame() && facade.sent(ServiceProxy::VIEW_TABLE); }));
  EXPECT_TRUE(vomp::core::defined(session->_game_id));
  EXPECT_TRUE(facade.sent(ServiceProxy::UPDATE_DELAY) || gamer().stepDelay == 30);
  playToTheNextHand();
}

TEST_F(TableSession, ResyncWithTheSameSequenceResumesTheTurn) {
  start("pace=fast", "7003");
  sitDown();
  // Keep the first prompt and lose the channel while the table waits for this player.
  player->holdNext = true;
  bool dropped = false;
  player->onHeld = [&] { dropped = true; };
  ASSERT_TRUE(run([&] { return dropped; }, 30000));
  session->shownHandSize = [this] { return std::optional<int>(int(player->handSize)); };
  const auto seq = session->messageSequenceId;
  facade.clear();
  dropChannel();
  ASSERT_TRUE(run([&] { return facade.sent(ServiceProxy::RESUME_TIMER); }, 15000));
  EXPECT_EQ(session->messageSequenceId, seq);
  EXPECT_TRUE(facade.sent(ServiceProxy::CONNECTION_ERROR));
  EXPECT_FALSE(facade.sent(ServiceProxy::VIEW_TABLE));
  player->releaseHeld();
  playToTheNextHand();
}

TEST_F(TableSession, ResyncWithANewerSequenceRedrawsTheTable) {
  start("pace=fast", "7004");
  sitDown();
  // Lose the channel right after a move and stay away while the table moves on.
  bool moved = false;
  player->afterMove = [&] { moved = true; };
  ASSERT_TRUE(run([&] { return moved; }, 30000));
  player->afterMove = nullptr;
  const auto seq = session->messageSequenceId;
  facade.clear();
  dropChannel(2500);  // the network stays away for a while; the session keeps trying
  ASSERT_TRUE(run([&] { return facade.sent(ServiceProxy::VIEW_TABLE); }, 15000));
  EXPECT_GE(facade.count(ServiceProxy::CONNECTION_ERROR), 2);
  EXPECT_GT(session->messageSequenceId, seq);
  playToTheNextHand();
}

}  // namespace
