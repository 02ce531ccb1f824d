// Deferred table work belongs to one table visit: the 0.7 s trick update and the 0.2 s hand after
// a helicopter offer are dropped when the visit changes.

#include <gtest/gtest.h>

#include "app/game/models/TableVisit.h"
#include "unit/app/gamer/GamerHarness.h"

namespace {

using gamer_test::Harness;
using gamer_test::json;
using vomp::app::TableVisit;

// Both cards of the trick fit in one message, and its update is the one deferred by 700 ms.
const char* kTrick = R"({"lastStepCards":[["6","clubs"]],"stepCards":[["7","clubs"]]})";
const char* kVertolet = R"({"action":["vertolet_answer"],"cards":[["6","clubs"]]})";

struct Change {
  const char* name;
  void (*apply)(Harness&);
};

class VisitChange : public ::testing::TestWithParam<Change> {};

TEST_P(VisitChange, DropsEveryDeferredUpdate) {
  Harness h;
  h.gp->setInGame(true);
  h.gp->processPublic(json(kTrick));
  h.gp->processPrivate(json(kVertolet));
  // One trick update due at 700 ms plus one hand update due at 200 ms.
  EXPECT_EQ(h.gp->tableVisit().pending(), 2u);
  const auto m = h.mark();
  // At 100 ms neither delay has run out, so the change meets both calls still waiting; the 5000 ms
  // that follow would run whatever survived it.
  h.clock.advance(100);
  GetParam().apply(h);
  h.clock.advance(5000);
  for (const auto& r : h.since(m)) {
    EXPECT_NE(r.key(), "gamer_action|enable_steps_node") << GetParam().name;
    EXPECT_NE(r.key(), "gamer_action|set_cards") << GetParam().name;
  }
  EXPECT_EQ(h.gp->tableVisit().pending(), 0u);
  // The scheduler is checked as well, because a dropped call has to leave the clock and not just
  // the visit's own count.
  EXPECT_EQ(h.clock.pendingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, VisitChange,
    ::testing::Values(Change{"open_lobby", [](Harness& h) { h.gp->setInGame(false); }},
                      Change{"open_table", [](Harness& h) { h.gp->setInGame(true); }},
                      Change{"table change", [](Harness& h) { h.gp->newTableVisit(); }}),
    [](const auto& info) {
      std::string n = info.param.name;
      // gtest accepts no spaces in parameter names, so "table change" becomes "table_change".
      for (auto& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST(VisitChange, WorkOfTheNewVisitStillRuns) {
  Harness h;
  h.gp->setInGame(true);
  h.gp->processPublic(json(kTrick));
  h.gp->setInGame(false);
  h.gp->setInGame(true);
  h.gp->processPublic(json(kTrick));
  h.clock.advance(700);
  // Both tricks are sent at time 0, so an update surviving from the first visit would come due at
  // this same 700 ms and push the count past 3.
  EXPECT_EQ(h.find("gamer_action|enable_steps_node").size(), 3u);
}

TEST(TableVisitUnit, TokenMovesAndPendingCallsAreCancelled) {
  vomp::platform::ManualScheduler clock;
  TableVisit visit(clock);
  int ran = 0;
  const auto first = visit.token();
  visit.defer(1, [&] { ++ran; });
  visit.defer(2, [&] { ++ran; });
  clock.advance(1000);
  EXPECT_EQ(ran, 1);
  // defer takes seconds and the clock milliseconds: at 1000 the first call has run and the second
  // still waits for 2000.
  EXPECT_EQ(visit.pending(), 1u);
  visit.next();
  EXPECT_NE(visit.token(), first);
  clock.advance(5000);
  EXPECT_EQ(ran, 1);
}

TEST(TableVisitUnit, ACallMayEndItsOwnVisitAndScheduleMore) {
  vomp::platform::ManualScheduler clock;
  TableVisit visit(clock);
  int later = 0;
  // At 500 ms the running call ends its own visit, which drops the call due at 600, then defers
  // another for 1000. Had the dropped one run, later would be 101.
  visit.defer(0.5, [&] {
    visit.next();
    visit.defer(0.5, [&] { ++later; });
  });
  visit.defer(0.6, [&] { later += 100; });  // ended with the first visit
  clock.advance(2000);
  EXPECT_EQ(later, 1);
}

TEST(TableVisitUnit, DestroyingTheVisitCancelsItsCalls) {
  vomp::platform::ManualScheduler clock;
  int ran = 0;
  {
    // The inner scope ends the visit while the clock lives on, so a call left behind would still
    // fire at 1000.
    TableVisit visit(clock);
    visit.defer(1, [&] { ++ran; });
  }
  clock.advance(2000);
  EXPECT_EQ(ran, 0);
}

}  // namespace
