// One full round of each game through the intake, event by event, against the notification
// sequence the fixture gives; and leaving at any point of the round leaves nothing behind.

#include <gtest/gtest.h>

#include "unit/app/gamer/RoundFixture.h"

namespace {

using gamer_test::Harness;
using vomp::core::toJson;
using vomp::core::Value;

// The parameter is the name of a round fixture file.
class Round : public ::testing::TestWithParam<const char*> {};

TEST_P(Round, EveryEventRaisesExactlyItsNotifications) {
  const Value round = gamer_test::loadRound(GetParam());
  Harness h;
  gamer_test::joinRound(h, round);
  std::size_t checked = 0;
  const auto& events = round.get("events").items();
  for (std::size_t i = 0; i < events.size(); ++i) {
    const Value& event = events[i];
    const auto from = h.mark();
    gamer_test::applyEvent(h, event);
    // applyEvent has no branch for a move, so it must leave the log untouched. It is skipped
    // before the expectations are read and does not count as checked.
    if (event.has("move")) {
      EXPECT_EQ(h.mark(), from) << "a move raises nothing by itself";
      continue;
    }
    const Value expect = event.get("expect");
    // Bodies are matched by position: describe prints one only where the expectation at the same
    // index names it.
    EXPECT_EQ(gamer_test::describe(h, from, expect), gamer_test::expected(expect))
        << GetParam() << " event " << i << ": " << toJson(event).substr(0, 160);
    ++checked;
  }
  // Guards against a fixture that loads but holds few or no events, for which the loop would pass
  // without checking much.
  EXPECT_GT(checked, 20u);

  const Value final = round.get("final");
  EXPECT_EQ(h.gp->balance(), vomp::core::toNumber(final.get("balance")));
  EXPECT_EQ(h.gp->indexR, vomp::core::toInt(final.get("indexR")));
  EXPECT_EQ(h.gp->myIndex, vomp::core::toInt(final.get("myIndex")));
  EXPECT_EQ(h.gp->gamesequenceid, final.get("gamesequenceid").asString());
  EXPECT_EQ(h.gp->currentStep, final.get("currentStep").asString());
  // A fixture may leave out the level, and then the play count is not compared either.
  if (final.has("level")) {
    EXPECT_EQ(h.gp->level, vomp::core::toInt(final.get("level")));
    EXPECT_EQ(h.gp->playCount, vomp::core::toInt(final.get("playCount")));
  }
  std::vector<std::string> posts;
  for (const auto& p : round.get("posts").items()) posts.push_back(p.asString());
  EXPECT_EQ(h.host->posts, posts);
  EXPECT_EQ(h.clock.pendingCount(), 0u);
}

// Leave after every event in turn: whatever was deferred at that moment never fires.
TEST_P(Round, LeavingAtAnyPointDropsEverythingDeferred) {
  const Value round = gamer_test::loadRound(GetParam());
  const auto& events = round.get("events").items();
  // Every stopping point gets a new harness and replays events 0 to stop. The loaded fixture can
  // be reused because applyEvent clones each record before the proxy rewrites it.
  for (std::size_t stop = 0; stop < events.size(); ++stop) {
    Harness h;
    gamer_test::joinRound(h, round);
    for (std::size_t i = 0; i <= stop; ++i) gamer_test::applyEvent(h, events[i]);
    h.gp->setInGame(false);
    // Marked after leaving, so notifications raised by the leave itself do not count; only those
    // that fire during the next 10000 ms would.
    const auto from = h.mark();
    h.clock.advance(10000);
    EXPECT_EQ(h.mark(), from) << GetParam() << " left after event " << stop;
    EXPECT_EQ(h.clock.pendingCount(), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Games, Round, ::testing::Values("vomp-round.json", "kesta-round.json"),
                         [](const auto& info) {
                           // Any file name not starting with "vomp-" is named Kesta, so a third
                           // fixture needs its own branch: gtest does not accept duplicate
                           // parameter names.
                           return std::string(info.param).substr(0, 5) == "vomp-" ? "Vomp"
                                                                                  : "Kesta";
                         });

}  // namespace
