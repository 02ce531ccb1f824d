/*
 * Checks how the bank draws an amount as chip stacks and how stakes and payouts fly to and from
 * it. The manager updates its sum at once, while the drawn pane follows when chips land, so the
 * tests read stackSumm() and drawnView() at different moments. Panes are compared as sorted
 * compositions with what BankComposition gives for the expected amount. A fresh Bank with its own
 * clock keeps the tests independent.
 */
#include <gtest/gtest.h>

#include "app/game/views/components/StackManager.h"
#include "app/utils/BankComposition.h"
#include "unit/app/tableviews/TableHarness.h"

namespace vomp::app {
namespace {

using testing::TableHarness;

struct Chip {
  std::string texture;
  double x, y;
  bool operator==(const Chip&) const = default;
};

// Keeps the order of the children, which is the drawing order the first test compares, and skips
// children that are not chip stacks.
std::vector<Chip> chipsOf(const display::Sprite& view) {
  std::vector<Chip> out;
  for (const auto& c : view.children()) {
    auto* f = dynamic_cast<FishkiStack*>(c.get());
    if (f) out.push_back({f->textureName(), f->x(), f->y()});
  }
  return out;
}

// The denominations a drawn pane shows, as a composition.
BankComposition::Composition paneComposition(const display::Sprite& view) {
  BankComposition::Composition c;
  for (const auto& o : view.children())
    if (auto* f = dynamic_cast<FishkiStack*>(o.get()))
      c.emplace_back(f->textureName().substr(1), f->count());
  std::sort(c.begin(), c.end());
  return c;
}

// Denominations are strings, so this sorts them as text, with "20" after "1000". That is enough,
// because both sides of a comparison are sorted the same way.
BankComposition::Composition sorted(BankComposition::Composition c) {
  std::sort(c.begin(), c.end());
  return c;
}

struct Bank {
  TableHarness h;
  StackManagerPtr stm = StackManager::create(h.env);
  Bank() {
    stm->centerX = 105;
    stm->centerY = 73;
    h.stage->addChild(stm);
  }
};

TEST(BankPane, ChipsOrderedByCountThenDenominationAtTheirOffsets) {
  Bank b;
  b.stm->setMoney(2345678);
  // This amount needs 18 ones, 6 hundreds, 5 thousands, 4 ten-thousands, 3 hundred-thousands, 3
  // twenties and 2 millions. The largest count comes first, at the centre given in Bank, and
  // f100000 precedes f20 where the counts tie.
  const std::vector<Chip> expected{{"f1", 105, 73},       {"f100", 115, 73},    {"f1000", 135, 73},
                                   {"f10000", 135, 84},   {"f100000", 145, 95}, {"f20", 165, 106},
                                   {"f1000000", 195, 117}};
  EXPECT_EQ(chipsOf(*b.stm->drawnView()), expected);
  for (const auto& c : b.stm->drawnView()->children()) {
    EXPECT_EQ(c->width(), 10);
    EXPECT_EQ(c->height(), 10);
  }
  // Cross-fade: the drawn view fades in over 0.4 s and then counts as shown.
  EXPECT_NE(b.stm->shownView(), b.stm->drawnView());
  b.h.advance(400);
  EXPECT_EQ(b.stm->shownView(), b.stm->drawnView());
  EXPECT_EQ(b.stm->shownView()->alpha(), 1);
  EXPECT_EQ(b.stm->hiddenView()->alpha(), 0);
}

TEST(BankPane, TheSameAmountDoesNotRedraw) {
  Bank b;
  b.stm->setMoney(500);
  b.h.advance(500);
  // The first cross-fade is over by now, so an unchanged juggler size means that the repeated
  // amount started no new animation.
  const std::size_t tweens = b.h.juggler.size();
  const auto drawn = b.stm->drawnView();
  b.stm->setMoney(500);
  EXPECT_EQ(b.h.juggler.size(), tweens);
  EXPECT_EQ(b.stm->drawnView(), drawn);
  b.stm->setMoney(-20);
  EXPECT_TRUE(b.stm->drawnView()->children().empty()) << "a negative amount shows nothing";
}

TEST(BankPane, AddedMoneyFliesInAndEachLandingDrawsTheNewAmount) {
  Bank b;
  b.stm->setMoney(1000);
  b.h.advance(500);
  b.stm->addMoneyFrom(2500, 16, 87);
  EXPECT_EQ(b.stm->stackSumm(), 3500);
  // 2500 splits into two stacks, 2 x 1000 and 5 x 100. They land at 700 ms, when the pane changes,
  // but still count as flying until they are removed within the next 100 ms.
  ASSERT_EQ(b.stm->flyingCount(), 2u);
  b.h.advance(699);
  EXPECT_EQ(paneComposition(*b.stm->drawnView()), sorted(BankComposition::getComposition(1000)));
  b.h.advance(1);
  EXPECT_EQ(paneComposition(*b.stm->drawnView()), sorted(BankComposition::getComposition(3500)));
  EXPECT_EQ(b.stm->flyingCount(), 2u);
  b.h.advance(100);
  EXPECT_EQ(b.stm->flyingCount(), 0u);
}

TEST(BankPane, ParallelStakesEndOnTheServersBank) {
  Bank b;
  // The four stakes add up to only 400, yet the bank ends at 500: realSumm overrides the sum of
  // the flights.
  b.stm->realSumm = 500;
  int ends = 0;
  std::vector<StackManager::Flight> stakes{
      {100, 16, 87}, {100, 133, 0}, {100, 250, 87}, {100, 133, 163}};
  b.stm->addMoneyFromSequence(stakes, false, [&] { ++ends; });
  EXPECT_EQ(b.stm->flyingCount(), 4u);
  b.h.advance(599);
  EXPECT_EQ(ends, 0);
  b.h.advance(1);
  EXPECT_EQ(ends, 1) << "all groups fly together";
  EXPECT_EQ(b.stm->stackSumm(), 500);
  EXPECT_EQ(paneComposition(*b.stm->drawnView()), sorted(BankComposition::getComposition(500)));
}

TEST(BankPane, SeriesDrawsEachEntrysOwnRunningAmount) {
  Bank b;
  int ends = 0;
  b.stm->addMoneyFromSequence({{100, 16, 87}, {1000, 250, 87}}, true, [&] { ++ends; });
  EXPECT_EQ(b.stm->stackSumm(), 1100);
  b.h.advance(600);
  EXPECT_EQ(paneComposition(*b.stm->drawnView()), sorted(BankComposition::getComposition(100)))
      << "the first entry's landing shows 100, not the final 1100";
  b.h.advance(600);
  EXPECT_EQ(paneComposition(*b.stm->drawnView()), sorted(BankComposition::getComposition(1100)));
  EXPECT_EQ(ends, 1);
}

TEST(BankPane, PayoutShrinksTheBankAtOnceAndLargerPayoutsEmptyIt) {
  Bank b;
  b.stm->setMoney(1000);
  b.h.advance(500);
  int ends = 0;
  b.stm->cashMoneyToSequence({{300, 16, 87}, {1200, 133, 163}}, true, [&] { ++ends; });
  // The sum is allowed to go below zero, 1000 - 300 - 1200 = -500, and the pane is empty before
  // the clock has moved at all.
  EXPECT_EQ(b.stm->stackSumm(), -500);
  EXPECT_TRUE(b.stm->drawnView()->children().empty());
  ASSERT_GE(b.stm->flyingCount(), 2u);
  b.h.advance(700 + 1000);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(b.stm->flyingCount(), 0u);
}

TEST(BankPane, AnEmptyListEndsAtOnce) {
  Bank b;
  b.stm->realSumm = 300;
  int ends = 0;
  // With nothing to fly, the callback runs inside the call itself, without an advance, and the sum
  // still takes over realSumm.
  b.stm->addMoneyFromSequence({}, false, [&] { ++ends; });
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(b.stm->stackSumm(), 300);
  b.stm->cashMoneyToSequence({}, true, [&] { ++ends; });
  EXPECT_EQ(ends, 2);
}

}  // namespace
}  // namespace vomp::app
