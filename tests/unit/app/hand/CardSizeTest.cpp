#include <gtest/gtest.h>

#include <algorithm>

#include "app/game/views/components/GameTable.h"
#include "unit/app/hand/HandHarness.h"

namespace vomp::app {
namespace {

using testing::HandHarness;

// The card width rule with R the hand's right anchor and the deck's bottom K.
struct SizeCase {
  double width, height;
  int right;
  double koloda;
  int cards;
  double cardW;
};

TEST(CardSize, FollowsTheRuleAtThreeScreenWidths) {
  const std::vector<SizeCase> cases = {
      // Seven cards share the free width, one point each between them.
      {800, 480, 300, 300, 7, (800.0 - 300 - 7) / 7},
      // Two cards never take more than a quarter of the free width.
      {1280, 720, 500, 300, 2, (1280.0 - 500 - 5) / 4},
      // A short screen: the height under the deck limits the cards.
      {480, 320, 100, 280, 4, (320.0 - 280 - 2) * 48 / 64},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    HandHarness h(c.width, c.height);
    Constants::CardsPanelRightPos = c.right;
    Constants::kolodaPosTop = c.koloda;
    h.gamer->setCards(HandHarness::hand(c.cards));
    h.layout();
    ASSERT_EQ(h.gamer->cardsImages.size(), static_cast<std::size_t>(c.cards));
    for (const auto& card : h.gamer->cardsImages) {
      EXPECT_NEAR(card->cardWidth(), c.cardW, 1e-9);
      EXPECT_NEAR(card->cardHeight(), c.cardW * 64 / 48, 1e-9);
    }
    // The row ends at the right anchor, on the bottom edge; the score line 1 above it.
    const display::Rect row = h.gamer->cardsPanel->getBounds(nullptr);
    EXPECT_NEAR(row.right(), c.width - c.right, 1e-6);
    EXPECT_NEAR(row.bottom(), c.height, 1e-6);
    EXPECT_NEAR(h.gamer->infoLabel3->actualWidth(), c.cardW * c.cards, 1e-6);
    EXPECT_NEAR(h.gamer->infoLabel3->y() + h.gamer->infoLabel3->actualHeight(), row.y - 1, 1e-6);
  }
}

TEST(CardSize, TakesTheFirstPicturesProportionOrADefault) {
  struct Case {
    core::Value first;
    double aspect;
  };
  const std::vector<Case> cases = {
      {HandHarness::card(7, "clubs"), 2.0},          // a 40 x 80 picture
      {HandHarness::card(3, "stars"), 64.0 / 48.0},  // no such picture
      {core::Value("not a card"), 64.0 / 48.0},
  };
  for (const auto& c : cases) {
    HandHarness h;
    Constants::CardsPanelRightPos = 200;
    h.gamer->setCards(core::Value::list({c.first, HandHarness::card(9, "hearts")}));
    h.layout();
    const double w = (800.0 - 200 - 5) / 4;
    EXPECT_NEAR(h.gamer->cardWidth(), w, 1e-9);
    EXPECT_NEAR(h.gamer->cardHeight(), w * c.aspect, 1e-9);
    // Every card keeps its own picture's proportion.
    EXPECT_NEAR(h.gamer->cardsImages[1]->cardHeight(), w * 64 / 48, 1e-9);
  }
}

TEST(CardSize, ARowTooNarrowGivesCardsOfNoWidth) {
  HandHarness h(300, 200);
  Constants::CardsPanelRightPos = 400;
  h.gamer->setCards(HandHarness::hand(3));
  h.layout();
  for (const auto& card : h.gamer->cardsImages) {
    EXPECT_EQ(card->cardWidth(), 0);
    EXPECT_EQ(card->cardHeight(), 0);
  }
  // No room under the deck either.
  Constants::CardsPanelRightPos = 0;
  Constants::kolodaPosTop = 500;
  h.gamer->invalidate();
  h.layout();
  EXPECT_EQ(h.gamer->cardWidth(), 0);
}

TEST(CardSize, TheOverlayLaysOutAgainAfterTheTableArea) {
  HandHarness h;
  auto table = ui::LayoutGroup::create();
  h.root->addChildAt(table, 0);
  h.gamer->followTable(*table);
  h.gamer->setCards(HandHarness::hand(4));
  h.gamer->enableVERTOLETANSWER();
  h.layout();
  // The table's next pass publishes new anchors; the overlay follows in the same pass.
  Constants::CardsPanelRightPos = 400;
  Constants::DialogLeftPos = 420;
  table->invalidate();
  h.layout();
  EXPECT_NEAR(h.gamer->cardsPanel->getBounds(nullptr).right(), 400, 1e-6);
  EXPECT_EQ(h.prompt()->x(), 420);
  EXPECT_NEAR(h.prompt()->y() + h.prompt()->actualHeight(), 480 - 5, 1e-6);
}

TEST(CardSize, HandAndPromptLineUpWithTheLocalSeatOfTheTableArea) {
  for (const auto& [w, h] : std::vector<std::pair<double, double>>{{800, 480}, {1280, 720}}) {
    HandHarness hh(w, h);
    TableEnv env;
    env.juggler = &hh.juggler;
    auto table = GameTable::create(env);
    hh.root->addChildAt(table, 0);
    hh.gamer->followTable(*table);
    hh.gamer->setCards(HandHarness::hand(6));
    hh.gamer->enableVERTOLETANSWER();
    hh.layout();
    const double seatLeft = table->gameArea()->localToGlobal({133, 0}).x;
    const double seatRight = table->gameArea()->localToGlobal({187, 0}).x;
    const double underLeftSeat = table->gameArea()->localToGlobal({0, 160}).y;
    EXPECT_NEAR(hh.gamer->cardsPanel->getBounds(nullptr).right(), seatLeft - 5, 1);
    EXPECT_NEAR(hh.prompt()->getBounds(nullptr).x, seatRight + 5, 1);
    EXPECT_NEAR(hh.gamer->mystatusLabel->y(), underLeftSeat, 1e-6);
    // The screen turns: both follow in the same pass.
    hh.stage->setSize(h * 2, h);
    hh.layout();
    EXPECT_NEAR(hh.gamer->cardsPanel->getBounds(nullptr).right(),
                table->gameArea()->localToGlobal({133, 0}).x - 5, 1);
  }
}

}  // namespace
}  // namespace vomp::app
