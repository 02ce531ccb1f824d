/*
 * Ends a hand on tables of four, five and six seats and checks by rectangle arithmetic that the
 * payout display stays readable. PaidTable seats the players, pays them out, runs the clock past
 * the blinking and lays the table out a second time, so the tests read positions from a settled
 * table. TableHarness supplies the clock, the textures and the layout pass. The first test
 * compares pieces across seats in one shared coordinate space, the second compares pieces within a
 * single seat.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Constants.h"
#include "app/game/views/components/GameTable.h"
#include "app/utils/CurrencyFormatterEx.h"
#include "unit/app/tableviews/TableHarness.h"

namespace vomp::app {
namespace {

using testing::TableHarness;

core::Value fourCards() {
  return core::Value::list({core::Value::list({"6", "hearts"}), core::Value::list({"7", "spades"}),
                            core::Value::list({"12", "clubs"}),
                            core::Value::list({"14", "hearts"})});
}

// Edges that merely touch do not overlap: with a ending at x = 10 and b starting at x = 10, 10 <
// 10 - 1e-9 is false. The margin also absorbs small rounding errors in the bounds.
bool overlap(const display::Rect& a, const display::Rect& b) {
  return a.x < b.right() - 1e-9 && b.x < a.right() - 1e-9 && a.y < b.bottom() - 1e-9 &&
         b.y < a.bottom() - 1e-9;
}

// Every seat of an n-seat table paid out with its four cards shown, as the server ends a hand:
// two winners with a score and an amount, the others with a loss.
struct PaidTable {
  // The harness comes first because the table is created from its env. Members are destroyed in
  // reverse order, so the table reference is dropped while the harness still exists.
  TableHarness h;
  GameTablePtr t = GameTable::create(h.env);
  explicit PaidTable(int n) {
    h.stage->setSize(800, 480);
    h.root->addChild(t);
    t->setSize(800, 480);
    auto list = core::Value::list();
    auto data = core::Value::map();
    auto wb = core::Value::map();
    for (int i = 1; i <= n; ++i) {
      const std::string uid = "u" + std::to_string(i);
      list.push(uid);
      data.set(uid, core::Value::object({{"index", i},
                                         {"name", "Player 500" + std::to_string(i)},
                                         {"balance", 10000},
                                         {"photo", ""}}));
      auto e =
          core::Value::object({{"winscount", i <= 2 ? 1 : 0}, {"show", 1}, {"cards", fourCards()}});
      if (i <= 2)
        e.set("plus", 125);
      else
        e.set("minus", 500);
      wb.set(uid, e);
    }
    t->_tcount = n;
    t->addGamers(core::Value::object({{"gamers", list}, {"gamers_data", data}}));
    t->bank(500);
    h.layout();
    t->showWiners(wb);
    // Past the winners' blinking.
    h.advance(3000);
    h.layout();
  }
  display::Rect inArea(const display::DisplayObject& o) const {
    return o.getBounds(t->gameArea().get());
  }
};

TEST(PayoutLayout, EveryNameNoteAndRevealedCardShowsInsideTheTable) {
  for (int n : {4, 5, 6}) {
    PaidTable tb(n);
    const display::Rect space{0, 0, Constants::GAMETABLE_WIDTH, Constants::GAMETABLE_HEIGHT};
    // Three rectangles a seat plus the pot: four seats give 13 rectangles and so 78 pairs to
    // compare.
    std::vector<std::pair<std::string, display::Rect>> shown;
    for (int i = 1; i <= n; ++i) {
      auto b = tb.t->block("u" + std::to_string(i));
      ASSERT_TRUE(b);
      const std::string at = std::to_string(n) + " seats, seat " + std::to_string(i);
      ASSERT_TRUE(b->winNote()->visible()) << at;
      ASSERT_TRUE(b->cardsPanel() && b->cardsPanel()->visible()) << at;
      shown.push_back({at + " name", tb.inArea(*b->nameLabel())});
      shown.push_back({at + " note", tb.inArea(*b->winNote())});
      shown.push_back({at + " cards", tb.inArea(*b->cardsPanel())});
      // The note is as tall as its lines: a winner's two, a loser's three.
      EXPECT_LT(b->winNote()->height(), i <= 2 ? 40 : 55) << at;
    }
    shown.push_back({"the pot", tb.inArea(*tb.t->bankLabel())});
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const auto& [what, r] = shown[i];
      // The label picks the extra check: card rows are also held to the edges of the game area,
      // while names, notes and the pot take part only in the overlap test.
      if (what.find("cards") != std::string::npos) {
        EXPECT_GE(r.x, space.x) << what;
        EXPECT_GE(r.y, space.y) << what;
        EXPECT_LE(r.right(), space.right()) << what;
        EXPECT_LE(r.bottom(), space.bottom()) << what;
      }
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        // A seat's own note lies under its name, and its cards beside or under the note.
        EXPECT_FALSE(overlap(r, shown[j].second)) << what << " and " << shown[j].first;
      }
    }
  }
}

TEST(PayoutLayout, TheSpeechCloudAndTheNoteLeaveTheNameShowing) {
  PaidTable tb(4);
  auto b = tb.t->block("u1");
  b->say("Vomp!");
  tb.h.layout();
  const double nameBottom = b->nameLabel()->y() + b->nameLabel()->height();
  EXPECT_GT(b->sayCloud()->y(), nameBottom);
  EXPECT_GT(b->winNote()->y(), nameBottom);
}

}  // namespace
}  // namespace vomp::app
