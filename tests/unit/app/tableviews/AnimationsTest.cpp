/*
 * Steps a test clock through the deal and trick-gather animations and reads positions, alpha and
 * visibility between the steps. A deal sends card backs from the dealer's place to the receivers'
 * places and reports its end through a callback. A gather slides the played cards onto one of
 * them, then sends the pile to a target point.
 */
#include <gtest/gtest.h>

#include "app/game/views/components/CardsToWinUserAnimation.h"
#include "app/game/views/components/rAnimation.h"
#include "display/Quad.h"
#include "unit/app/tableviews/TableHarness.h"

namespace vomp::app {
namespace {

using testing::TableHarness;

// Read by zero-based index: dealer 2 is (187, 0), receiver 0 is (16, 87).
const std::vector<display::Point> kFive{{16, 87}, {91, 0}, {187, 0}, {250, 87}, {133, 163}};

TEST(DealAnimation, FiveSeatsBacksFlyFromTheDealerAndEndOnce) {
  TableHarness h;
  auto deal = rAnimation::create(kFive, h.juggler);
  int ends = 0;
  deal->start(2, {0, 1, 3, 4}, [&] { ++ends; });
  ASSERT_EQ(deal->backs().size(), 16u);
  for (const auto& b : deal->backs()) {
    EXPECT_EQ(b->x(), 187);
    EXPECT_EQ(b->y(), 0);
    EXPECT_EQ(b->width(), 32);
    EXPECT_EQ(b->height(), 24);
  }
  // A copy, because the deal has no children left once it ends. Backs of one receiver stand
  // together: four receivers get four each, and 0 to 3 are seat 0's.
  const auto backs = deal->backs();
  // The four backs bound for seat 0 land in 0.3, 0.5, 0.7 and 0.9 s, fully faded.
  const int arrivals[] = {300, 500, 700, 900};
  std::int64_t now = 0;
  for (int j = 0; j < 4; ++j) {
    // advance takes a step, not a moment: 500 - 1 - 300 = 199 ms for the second back, then 1 ms
    // more to land it.
    h.advance(arrivals[j] - 1 - now);
    EXPECT_NE(backs[j]->x(), 16) << j;
    h.advance(1);
    now = arrivals[j];
    // The fourth arrival also ends the deal, so its callback is counted after the loop.
    if (j < 3) {
      EXPECT_DOUBLE_EQ(backs[j]->x(), 16) << j;
      EXPECT_DOUBLE_EQ(backs[j]->y(), 87) << j;
      EXPECT_DOUBLE_EQ(backs[j]->alpha(), 0) << j;
      EXPECT_EQ(ends, 0);
    }
  }
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(deal->numChildren(), 0u);
  EXPECT_TRUE(deal->ended());
  h.advance(2000);
  deal->rstop();
  EXPECT_EQ(ends, 1);
}

TEST(DealAnimation, EveryWayOfEndingCallsTheEndOnce) {
  struct Case {
    const char* name;
    std::vector<int> receivers;
    int dealer;
    int stopAtMs;  // -1: let it run
    int endedByMs;
  };
  const Case cases[] = {
      {"stopped early", {0, 1}, 2, 400, 400},
      {"empty, next frame", {}, 1, -1, 20},
      {"seats outside the layout", {7, -1}, 9, -1, 900},
  };
  for (const auto& c : cases) {
    TableHarness h;
    auto deal = rAnimation::create(kFive, h.juggler);
    int ends = 0;
    deal->start(c.dealer, c.receivers, [&] { ++ends; });
    EXPECT_EQ(ends, 0) << c.name << ": not during start";
    // Dealer 9 has no place here, so the backs start from the first one.
    if (c.dealer == 9) {
      for (const auto& b : deal->backs()) EXPECT_EQ(b->x(), 16) << c.name;
    }
    if (c.stopAtMs >= 0) {
      h.advance(c.stopAtMs);
      EXPECT_EQ(ends, 0) << c.name;
      // The stop itself must call the end, without waiting for another frame.
      deal->rstop();
    } else {
      h.advance(c.endedByMs);
    }
    EXPECT_EQ(ends, 1) << c.name;
    EXPECT_EQ(deal->numChildren(), 0u) << c.name;
    deal->rstop();
    h.advance(1000);
    EXPECT_EQ(ends, 1) << c.name;
  }
}

TEST(TrickGather, SlidesOntoTheGatherCardThenFliesToTheTarget) {
  TableHarness h;
  auto row = display::Sprite::create();
  std::vector<display::DisplayObjectPtr> cards;
  for (int i = 0; i < 3; ++i) {
    auto q = display::Quad::create(30, 40);
    q->setPosition(31 * i, 0);
    row->addChild(q);
    cards.push_back(q);
  }
  int ends = 0;
  // Card 1 gathers and each stage takes 0.5 s: x 0, 31 and 62 meet at 31 by 500 ms, then the pile
  // flies until 1000 ms.
  auto a = CardsToWinUserAnimation::create(
      h.env, &cards, -50, 80, [&] { ++ends; }, 1, 0.5);
  EXPECT_EQ(row->getChildAt(2), cards[1]) << "the gather card lies above the others";
  ASSERT_EQ(h.sent.size(), 1u);
  EXPECT_EQ(h.sent[0].name, "play_action_sound");
  EXPECT_EQ(h.sent[0].type, "cardsToWinnerSound");
  EXPECT_TRUE(h.sent[0].body.isUndefined());
  h.advance(500);
  for (const auto& c : cards) {
    EXPECT_NEAR(c->x(), 31, 1e-9);
    EXPECT_NEAR(c->y(), 0, 1e-9);
  }
  EXPECT_EQ(ends, 0);
  h.advance(500);
  for (const auto& c : cards) {
    EXPECT_DOUBLE_EQ(c->x(), -50);
    EXPECT_DOUBLE_EQ(c->y(), 80);
    EXPECT_FALSE(c->visible());
  }
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(row->numChildren(), 3u) << "the images stay until the row is redrawn";
  EXPECT_EQ(h.sent.size(), 1u);
}

TEST(TrickGather, WithoutAPositionTheLastCardGathersInPlace) {
  TableHarness h;
  auto row = display::Sprite::create();
  std::vector<display::DisplayObjectPtr> cards;
  for (int i = 0; i < 3; ++i) {
    auto q = display::Quad::create(30, 40);
    q->setPosition(31 * i, 0);
    row->addChild(q);
    cards.push_back(q);
  }
  // The returned pointer is dropped and the callback is null, yet the gather finishes. Position -1
  // picks the last card, at x 62.
  CardsToWinUserAnimation::create(h.env, &cards, 0, 200, nullptr, -1, 0.3);
  EXPECT_EQ(row->getChildAt(0), cards[0]) << "the order stays";
  h.advance(300);
  for (const auto& c : cards) EXPECT_NEAR(c->x(), 62, 1e-9);
  h.advance(300);
  for (const auto& c : cards) {
    EXPECT_NEAR(c->y(), 200, 1e-9);
    EXPECT_FALSE(c->visible());
  }
}

TEST(TrickGather, WithoutCardsNothingHappens) {
  TableHarness h;
  int ends = 0;
  std::vector<display::DisplayObjectPtr> none;
  // Null and empty lists are treated alike: the end is not called either, so a caller must not
  // wait for it.
  CardsToWinUserAnimation::create(h.env, nullptr, 0, 0, [&] { ++ends; });
  CardsToWinUserAnimation::create(h.env, &none, 0, 0, [&] { ++ends; });
  h.advance(2000);
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(h.sent.empty());
}

}  // namespace
}  // namespace vomp::app
