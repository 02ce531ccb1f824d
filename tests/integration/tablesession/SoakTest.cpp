// A hundred lost channels at seeded random moments over many hands: afterwards the server's move
// log and the client agree move for move (none lost, none sent twice, none sent to another table).
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <random>

#include "integration/tablesession/TableHarness.h"

namespace {

using vomp::app::ServiceProxy;
using vomp::core::Value;

class Soak : public vomp::test::TableHarness {};

TEST_F(Soak, AHundredDropsLoseNoMoveAndDoubleNone) {
  constexpr int kDrops = 100;
  constexpr auto kLimit = std::chrono::seconds(400);
  start("pace=fast", "7100", Game::Vomp, "5");
  sitDown();
  std::mt19937 random(20261230);
  std::uniform_int_distribution<int> pause(50, 1500);
  const auto began = std::chrono::steady_clock::now();
  int drops = 0;
  while (drops < kDrops && std::chrono::steady_clock::now() - began < kLimit) {
    idle(pause(random));
    // Only a channel that is up can be lost; wait for the reconnect of the last drop.
    ASSERT_TRUE(run([&] { return session->socket() && session->socket()->connected(); }, 15000))
        << "the channel did not come back after drop " << drops;
    dropChannel();
    ++drops;
  }
  EXPECT_EQ(drops, kDrops) << "the time limit cut the soak short";
  ASSERT_TRUE(run([&] { return session->socket() && session->socket()->connected(); }, 15000));
  // Let the last moves land.
  settle();
  const auto hands = player->hands;
  EXPECT_GE(hands, 3) << "too few hands for a soak";
  EXPECT_GE(facade.count(ServiceProxy::CONNECTION_ERROR), kDrops);

  const std::vector<std::string> server = serverMoves();
  EXPECT_EQ(server, player->moves)
      << "server " << server.size() << " client " << player->moves.size();
  const auto logged = logOf("move");
  ASSERT_EQ(logged.size(), player->moveGames.size());
  for (std::size_t i = 0; i < logged.size(); ++i) {
    EXPECT_TRUE(vomp::core::looseEquals(logged[i].get("game_id"), player->moveGames[i])) << i;
  }
  EXPECT_FALSE(session->lastGamerAction().has_value() && session->lastGamerAction()->inFlight);
  const auto took =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - began)
          .count();
  std::cout << "soak: " << drops << " drops, " << hands << " hands, " << player->moves.size()
            << " moves, " << logOf("resync").size() << " resyncs, " << took << " s\n";
}

}  // namespace
