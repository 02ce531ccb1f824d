/*
 * Drives a whole game table through records and calls, then reads back its seats, turn timer,
 * trick row, trump card, messages, results, deal and bank label. Player records become seat blocks
 * at places chosen by the number of seats, and later calls find the blocks by uid. Played cards go
 * into a centred row, and a gather holds back changes to that row until it ends. Fit values and
 * currency settings are static, so they carry over from one table to the next.
 */
#include <gtest/gtest.h>

#include "app/game/views/components/GameTable.h"
#include "app/utils/CurrencyFormatterEx.h"
#include "display/Tween.h"
#include "support/ShippedLang.h"
#include "unit/app/tableviews/TableHarness.h"

namespace vomp::app {
namespace {

using testing::TableHarness;

// A card is a list of rank, then suit, while its texture is named the other way round: the 6 of
// hearts is hearts_6.
core::Value card(const char* rank, const char* suit) {
  return core::Value::list({rank, suit});
}

// A GamersRecord of n seated players "u1".."un", seat i at index i.
core::Value seats(int n, const char* nextStepper = "") {
  // Indexes in a record start at 1. Player u2 gets index 2 and balance 2000; the list keeps the
  // seating order and the map holds the details by uid.
  auto list = core::Value::list();
  auto data = core::Value::map();
  for (int i = 1; i <= n; ++i) {
    const std::string uid = "u" + std::to_string(i);
    list.push(uid);
    data.set(uid, core::Value::object({{"index", i},
                                       {"name", "Player " + std::to_string(i)},
                                       {"balance", 1000 * i},
                                       {"photo", ""}}));
  }
  return core::Value::object(
      {{"gamers", list}, {"gamers_data", data}, {"nextStepper", nextStepper}});
}

struct Table {
  // The harness comes first because the table is built from its env; members are built in this
  // order and destroyed in reverse.
  TableHarness h;
  GameTablePtr t = GameTable::create(h.env);
  explicit Table(double w = 800, double hgt = 480) {
    h.stage->setSize(w, hgt);
    h.root->addChild(t);
    t->setSize(w, hgt);
    h.layout();
  }
  void seat(int n, const char* next = "") {
    // The seat count picks the layout, so it is set before the blocks are placed: index 4 is (133,
    // 163) with four seats and (250, 87) with five.
    t->_tcount = n;
    t->addGamers(seats(n, next));
    h.layout();
  }
};

TEST(GameTableSeats, EachSeatCountUsesItsLayout) {
  struct Case {
    int count;
    std::vector<display::Point> places;
  } cases[] = {
      {4, {{16, 87}, {133, 0}, {250, 87}, {133, 163}}},
      {5, {{16, 87}, {91, 0}, {187, 0}, {250, 87}, {133, 163}}},
      {6, {{16, 87}, {43, 9}, {133, 0}, {227, 9}, {250, 87}, {133, 163}}},
  };
  for (const auto& c : cases) {
    Table tb;
    tb.seat(c.count);
    ASSERT_EQ(tb.t->gamers.size(), static_cast<std::size_t>(c.count));
    for (int i = 1; i <= c.count; ++i) {
      auto b = tb.t->block("u" + std::to_string(i));
      ASSERT_TRUE(b);
      EXPECT_EQ(b->x(), c.places[i - 1].x) << c.count << " seats, seat " << i;
      EXPECT_EQ(b->y(), c.places[i - 1].y) << c.count << " seats, seat " << i;
      EXPECT_EQ(b->parent(), tb.t->gameArea().get());
    }
    // Indexes just past either end of the range 1 to count fall back to the first place, (16, 87).
    EXPECT_EQ(tb.t->getKoordsByIndex(0).x, 16) << "outside the layout: seat 1's place";
    EXPECT_EQ(tb.t->getKoordsByIndex(c.count + 1).y, 87);
  }
}

TEST(GameTableSeats, RecordFieldsReachTheBlocks) {
  Table tb;
  auto rec = seats(4, "u2");
  rec["gamers_data"]["u3"].set("newuser", 1);
  rec["gamers_data"]["u1"].set("wins", 2);
  rec["gamers_data"]["u4"].set("status", "stat_vomp");
  tb.t->addGamers(rec);
  EXPECT_EQ(tb.t->block("u3")->alpha(), 0.5);
  EXPECT_TRUE(tb.t->block("u1")->winsLabel()->visible());
  EXPECT_EQ(tb.t->block("u1")->winsCount(), 2);
  ASSERT_TRUE(tb.t->block("u4")->statusIcon());
  EXPECT_EQ(tb.t->block("u4")->statusIcon()->alpha(), 1);
  EXPECT_TRUE(tb.t->block("u2")->aTimer()->running());
  // Just under the full minute: a shorter time limit would already have put the timer into its
  // exit phase.
  tb.h.advance(59000);
  EXPECT_FALSE(tb.t->block("u2")->aTimer()->inExitPhase()) << "60 s for the stepper";
  // Without gamers the table has no seats.
  tb.t->addGamers(core::Value::map());
  EXPECT_TRUE(tb.t->gamers.empty());
  EXPECT_TRUE(tb.t->gamersArray.empty());
  EXPECT_EQ(tb.t->gameArea()->numChildren(), 8u) << "only the fixed items remain";
}

TEST(GameTableSeats, RemovedEntriesAreSkippedEverywhere) {
  Table tb;
  tb.seat(4);
  // Removal empties the entry but leaves its key in gamersArray, so code that walks the map meets
  // a null block and has to skip it.
  tb.t->removeGamer("u2");
  EXPECT_TRUE(tb.t->gamersArray.count("u2"));
  EXPECT_FALSE(tb.t->block("u2"));
  EXPECT_EQ(tb.t->gamers.size(), 3u);
  tb.t->hideUserStatuses();
  tb.t->repeatStar();
  tb.t->setNextGamer("u2");
  tb.t->removeAllGamers();
  tb.t->addGamers(seats(4));
  EXPECT_TRUE(tb.t->block("u2"));

  // A player whose result shows keeps the note but loses name, avatar and balance.
  tb.t->block("u3")->showWinResult(core::Value::object({{"winscount", 1}}));
  tb.t->removeGamer("u3");
  auto b = tb.t->block("u3");
  ASSERT_TRUE(b);
  EXPECT_TRUE(b->winNote()->visible());
  EXPECT_FALSE(b->nameLabel()->visible());
}

TEST(GameTableSeats, WaitingPlayersSitHalfTransparentOutsideTheSeatedList) {
  Table tb;
  tb.seat(4);
  // The uid is a number here and the block is found under its text, 77. Index 3 is the place u3
  // already has, and the waiting player is not added to gamers.
  tb.t->addWaitUser(core::Value::object(
      {{"uid", 77}, {"index", 3}, {"first_name", "Ann"}, {"balance", 50}, {"avatar_url", ""}}));
  auto b = tb.t->block("77");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->alpha(), 0.5);
  EXPECT_EQ(b->x(), 250);
  EXPECT_EQ(b->nameLabel()->text(), "Ann");
  EXPECT_EQ(tb.t->gamers.size(), 4u);
}

TEST(GameTableTurn, OnlyTheNextGamersTimerRuns) {
  Table tb;
  tb.seat(4);
  tb.t->timerDelay = 30;
  tb.t->setNextGamer("u1");
  tb.t->setNextGamer("u3");
  EXPECT_FALSE(tb.t->block("u1")->aTimer()->running());
  EXPECT_TRUE(tb.t->block("u3")->aTimer()->running());
  EXPECT_EQ(tb.t->nextGamer, tb.t->block("u3"));
  int exits = 0;
  tb.t->addEventListener(animatedTimer::TIMER_EXIT_END, [&](display::Event&) { ++exits; });
  // 40 s is enough for the 30 s turn and its exit phase. The second setNextGamer stopped u1's
  // timer, so one exit event is expected, not two.
  tb.h.advance(40000);
  EXPECT_EQ(exits, 1) << "the exit event reaches the table view";
  tb.t->setNextGamer("0");
  EXPECT_FALSE(tb.t->nextGamer);
}

TEST(GameTableFit, AnchorsForTwoScreenSizes) {
  // The area is 320 by 240 and takes 0.93 of the tighter fit, centred. For 800 by 480 that is
  // min(2.5, 2) * 0.93 = 1.86, left (800 - 595.2) / 2 = 102.4 and top (480 - 446.4) / 2 = 16.8.
  // Positions on the table are scaled the same way: infoTop is 16.8 + 160 * 1.86 = 314.4 and
  // kolodaTop is 16.8 + 196 * 1.86 = 381.36.
  struct Case {
    double w, h;
    bool tablet;
    double scale, left, top;
    int cardsRight, dialogLeft, statusTop;
    double exitLeft, infoTop, kolodaTop;
  } cases[] = {
      {800, 480, false, 1.86, 102.4, 16.8, 455, 455, 319, 672.84, 314.4, 381.36},
      {1280, 720, false, 2.79, 193.6, 25.2, 720, 720, 479, 1046.76, 471.6, 572.04},
      {600, 800, false, 1.74375, 21, 190.75, 352, 352, 474, 556.1, 469.75, 532.525},
  };
  for (const auto& c : cases) {
    Table tb(c.w, c.h);
    const auto& area = *tb.t->gameArea();
    EXPECT_NEAR(area.scaleX(), c.scale, 1e-9);
    EXPECT_NEAR(area.x(), c.left, 1e-9);
    EXPECT_NEAR(area.y(), c.top, 1e-9);
    // These values are static and follow the latest layout, so a row checks them before another
    // table is made.
    EXPECT_EQ(Constants::CardsPanelRightPos, c.cardsRight) << c.w;
    EXPECT_EQ(Constants::DialogLeftPos, c.dialogLeft) << c.w;
    EXPECT_EQ(Constants::gamerStatusPosLeft, c.dialogLeft) << c.w;
    // Whole pixels, cut and not rounded: 16.8 + 163 * 1.86 = 319.98 gives 319.
    EXPECT_EQ(Constants::gamerStatusPosTop, c.statusTop) << c.w;
    EXPECT_NEAR(Constants::ExitButtonLeftPos, c.exitLeft, 1e-6) << c.w;
    EXPECT_NEAR(Constants::infoLabelsPosTop, c.infoTop, 1e-6) << c.w;
    EXPECT_NEAR(Constants::kolodaPosTop, c.kolodaTop, 1e-6) << c.w;
  }
}

TEST(GameTableFit, AnIosTabletShowsTheTableSmallerAndStillCentred) {
  Table phone(1024, 768);
  const double big = phone.t->gameArea()->scaleX();
  Table tablet(1024, 768);
  tablet.t->setIosTablet(true);
  tablet.h.layout();
  ASSERT_GT(big, 0);
  // The areas of the two tables are compared, not the static values, which the second table has
  // overwritten.
  EXPECT_NEAR(big / tablet.t->gameArea()->scaleX(), 1.23, 1e-9);
  const double s = tablet.t->gameArea()->scaleX();
  EXPECT_NEAR(tablet.t->gameArea()->x(), (1024 - 320 * s) / 2, 1e-9);
  EXPECT_NEAR(tablet.t->gameArea()->y(), (768 - 240 * s) / 2, 1e-9);
}

TEST(GameTableTrick, RowStartsSoAFullTrickIsCentred) {
  struct Case {
    int players;
    // Cards are 30 wide on a step of 31, so n cards take 31n - 1. The row starts at 160 minus half
    // of that: four cards take 123, and 160 - 61.5 = 98.5.
    double x;
  } cases[] = {{2, 129.5}, {4, 98.5}, {6, 67.5}};
  for (const auto& c : cases) {
    Table tb;
    tb.seat(6);
    auto uids = core::Value::list();
    auto cards = core::Value::list();
    for (int i = 0; i < c.players; ++i) {
      uids.push("u" + std::to_string(i + 1));
      cards.push(card(std::to_string(6 + i).c_str(), "hearts"));
    }
    tb.t->setStepGamers(uids);
    EXPECT_TRUE(tb.t->block("u1")->winsLabel()->visible());
    // Tells whose card is the newest, so it is set before the cards. u6 sits at (133, 163): with
    // four cards the image starts at 133 - 98.5 = 34.5 inside the row and has settled after 0.3 s.
    tb.t->nextStepper = "u6";
    tb.t->setStepCards(cards);
    const auto& row = *tb.t->cpanel();
    EXPECT_DOUBLE_EQ(row.x(), c.x) << c.players;
    EXPECT_EQ(row.y(), 97);
    ASSERT_EQ(row.numChildren(), static_cast<std::size_t>(c.players));
    auto last = row.getChildAt(row.numChildren() - 1);
    EXPECT_DOUBLE_EQ(last->x(), 133 - c.x) << "the newest card comes from the player's seat";
    EXPECT_DOUBLE_EQ(last->y(), 163 - 97);
    tb.h.advance(300);
    for (int i = 0; i < c.players; ++i) {
      auto img = std::dynamic_pointer_cast<display::Image>(row.getChildAt(i));
      EXPECT_DOUBLE_EQ(img->x(), 31 * i);
      EXPECT_DOUBLE_EQ(img->y(), 0);
      EXPECT_EQ(img->width(), 30);
      EXPECT_EQ(img->height(), 40);
      EXPECT_EQ(tb.h.texName(*img), "hearts_" + std::to_string(6 + i));
    }
    // The first card of a new trick lies at the row's left end.
    tb.t->setStepCards(core::Value::list({card("9", "clubs")}));
    tb.h.advance(300);
    EXPECT_DOUBLE_EQ(row.getChildAt(0)->x(), 0);
  }
}

TEST(GameTableTrick, GatherCandidate) {
  // A trump beats higher plain cards, and among trumps the higher rank wins. Ranks are compared as
  // numbers, so 10 beats 9, which text order would reverse. The result is an index into the list,
  // with -1 for no cards.
  struct Case {
    std::vector<std::pair<const char*, const char*>> cards;
    const char* trump;
    int expected;
  } cases[] = {
      {{{"9", "hearts"}, {"10", "hearts"}, {"6", "spades"}}, "spades", 2},
      {{{"9", "hearts"}, {"6", "spades"}, {"8", "spades"}}, "spades", 2},
      {{{"9", "hearts"}, {"6", "clubs"}}, "spades", 0},
      {{{"9", "hearts"}, {"10", "hearts"}}, "clubs", 1},
      {{{"14", "diamonds"}, {"10", "diamonds"}, {"9", "clubs"}}, "", 0},
      {{}, "spades", -1},
  };
  for (const auto& c : cases) {
    auto list = core::Value::list();
    for (const auto& [r, s] : c.cards) list.push(card(r, s));
    EXPECT_EQ(GameTable::gatherCandidate(list, c.trump), c.expected);
  }
}

TEST(GameTableTrick, GatherHoldsRowChangesUntilItEnds) {
  struct Case {
    const char* winner;
    int endsAtMs;
    // The target is in the row's coordinates: seat 2 of six is (43, 9) and a four-card row starts
    // at (98.5, 97), giving (-55.5, -88). A winner without a seat sends the cards to a fixed point
    // instead, and that gather is 400 ms shorter.
    double targetX, targetY;
  } cases[] = {{"u2", 1500, 43 - 98.5, 9 - 97}, {"nobody", 1100, 218, 166}};
  for (const auto& c : cases) {
    Table tb;
    tb.seat(6);
    tb.t->setStepGamers(core::Value::list({"u1", "u2", "u3", "u4"}));
    // Spades become trump, so the 6 of spades at position 2 gathers the others.
    tb.t->setStar(card("9", "spades"));
    tb.t->setStepCards(core::Value::list(
        {card("9", "hearts"), card("10", "hearts"), card("6", "spades"), card("7", "hearts")}));
    tb.h.advance(300);
    const auto images = tb.t->rowImages();
    tb.t->addWinsCount(c.winner);
    EXPECT_TRUE(tb.t->gatherRunning());
    // New cards during a gather are only noted; the four old images stay in the row until it is
    // over.
    tb.t->setStepCards(core::Value::list({card("8", "clubs")}));
    EXPECT_TRUE(tb.t->rowChanged());
    EXPECT_EQ(tb.t->rowImages().size(), 4u);
    tb.h.advance(500);
    ASSERT_EQ(tb.h.sent.size(), 1u) << c.winner;
    EXPECT_EQ(tb.h.sent[0].type, "cardsToWinnerSound");
    EXPECT_EQ(tb.t->cpanel()->getChildAt(3), images[2]) << "the 6 of spades goes on top";
    tb.h.advance(c.endsAtMs - 500 - 1);
    EXPECT_TRUE(tb.t->gatherRunning()) << c.winner;
    EXPECT_TRUE(images[0]->visible());
    tb.h.advance(1);
    EXPECT_FALSE(tb.t->gatherRunning()) << c.winner;
    EXPECT_DOUBLE_EQ(images[0]->x(), c.targetX) << c.winner;
    EXPECT_DOUBLE_EQ(images[0]->y(), c.targetY) << c.winner;
    EXPECT_FALSE(images[0]->visible());
    EXPECT_FALSE(tb.t->rowChanged());
    ASSERT_EQ(tb.t->rowImages().size(), 1u) << "the held row is drawn now";
  }
}

TEST(GameTableTrick, AGatherWithoutCardsEndsAndNewGameResetsTheMarks) {
  Table tb;
  tb.seat(4);
  tb.t->addWinsCount("u1");
  EXPECT_FALSE(tb.t->gatherRunning()) << "nothing to gather: it ends at once";
  EXPECT_EQ(tb.t->block("u1")->winsCount(), 1);
  EXPECT_EQ(tb.t->gameArea()->getChildAt(tb.t->gameArea()->numChildren() - 1), tb.t->bankLabel());

  // Both ways of resetting must drop the running gather together with the row it held back. The
  // clock then runs for 2 s, past the 1500 ms a gather to a seat takes, to prove that the old one
  // draws nothing.
  for (bool viaClear : {false, true}) {
    tb.t->setStepCards(core::Value::list({card("9", "hearts"), card("10", "hearts")}));
    tb.t->addWinsCount("u1");
    tb.t->setStepCards(core::Value::list({card("8", "clubs")}));
    ASSERT_TRUE(tb.t->rowChanged());
    if (viaClear) {
      tb.t->clearTable();
    } else {
      tb.t->newGame();
    }
    EXPECT_FALSE(tb.t->gatherRunning());
    EXPECT_FALSE(tb.t->rowChanged());
    tb.h.advance(2000);
    EXPECT_TRUE(tb.t->rowImages().empty()) << "a stale gather draws nothing";
    tb.t->addGamers(seats(4));
  }
}

TEST(GameTableTrump, StarDeckBoxAndTheAceAnimation) {
  Table tb;
  tb.seat(4);
  tb.t->aceAnimationTo("u1");  // nothing shown yet
  tb.t->setStar(core::Value());
  EXPECT_FALSE(tb.t->trumpCard());
  tb.t->setStar(card("14", "hearts"));
  ASSERT_TRUE(tb.t->trumpCard());
  EXPECT_EQ(tb.h.texName(*tb.t->trumpCard()), "hearts_14");
  // The width keeps the 30 by 40 shape of the cards in the row: 42 * 30 / 40 = 31.5.
  EXPECT_EQ(tb.t->trumpCard()->height(), 42);
  EXPECT_EQ(tb.t->trumpCard()->width(), 31.5);
  EXPECT_EQ(tb.t->trumpCard()->x(), 86);
  EXPECT_EQ(tb.t->trumpCard()->y(), 143);
  EXPECT_EQ(tb.h.texName(*tb.t->deckBack()), "rubashka");
  EXPECT_EQ(tb.t->deckBack()->height(), 29);
  EXPECT_EQ(tb.t->deckBack()->x(), 79);
  const auto& area = *tb.t->gameArea();
  EXPECT_EQ(area.getChildIndex(tb.t->deckBack().get()),
            area.getChildIndex(tb.t->trumpCard().get()) + 1);
  EXPECT_EQ(area.getChildAt(area.numChildren() - 1), tb.t->kinfobox);
  EXPECT_TRUE(tb.t->kinfobox->visible());
  EXPECT_TRUE(tb.t->kinfobox->heartsIcon->visible());
  EXPECT_FALSE(tb.t->kinfobox->spadesIcon->visible());
  tb.t->setCardsCount(16);
  EXPECT_EQ(tb.t->kinfobox->cardsCountStr->text(), "16");
  // A name that is none of the four suits hides the whole box, not just the icon.
  tb.t->setStarIcon("stars");
  EXPECT_FALSE(tb.t->kinfobox->visible());

  // The card flies to u1's seat at (16, 87) in 0.3 s and is then hidden but still held; newGame is
  // what drops it.
  tb.t->aceAnimationTo("u1");
  tb.h.advance(300);
  EXPECT_EQ(tb.t->trumpCard()->x(), 16);
  EXPECT_EQ(tb.t->trumpCard()->y(), 87);
  EXPECT_FALSE(tb.t->trumpCard()->visible());
  tb.t->newGame();
  EXPECT_FALSE(tb.t->trumpCard());
  EXPECT_FALSE(tb.t->kinfobox->visible());
}

TEST(GameTableMessages, TheRedealMessageIsNotCutByTheStarRepeatTimer) {
  Table tb;
  tb.t->sayText1 = "Trump again";
  tb.t->sayText2 = "Re-deal";
  tb.t->repeatStar();
  EXPECT_TRUE(tb.t->starRepeatCloud()->visible());
  EXPECT_EQ(tb.t->starRepeatCloud()->text(), "Trump again");
  // The first message is due to go at 4000 ms. The second starts at 3000, so the check at 4500
  // fails if the old timer still acts, and at 5000 its own 2 s are over.
  tb.h.advance(3000);
  tb.t->renewGame();
  tb.h.advance(1500);
  EXPECT_TRUE(tb.t->starRepeatCloud()->visible()) << "4 s passed, but the text changed";
  tb.h.advance(500);
  EXPECT_FALSE(tb.t->starRepeatCloud()->visible());
  tb.t->repeatStar();
  tb.h.advance(3999);
  EXPECT_TRUE(tb.t->starRepeatCloud()->visible());
  tb.h.advance(1);
  EXPECT_FALSE(tb.t->starRepeatCloud()->visible());
}

TEST(GameTableResults, WinnersNotesCardsAndBlink) {
  vomp::testing::ShippedLang lang("ru");
  Table tb;
  tb.seat(4);
  tb.t->userStatus("u1", "stat_vomp");
  // u1 wins and brings cards to show, u2 only loses, and the stranger has no seat and must be
  // passed over.
  auto wb = core::Value::object(
      {{"u1", core::Value::object(
                  {{"plus", 100},
                   {"full", 1},
                   {"show", 1},
                   {"winscount", 3},
                   {"cards", core::Value::list({card("6", "hearts"), card("7", "hearts")})}})},
       {"u2", core::Value::object({{"minus", 100}})},
       {"stranger", core::Value::object({{"plus", 5}})}});
  tb.t->showWiners(wb);
  auto b1 = tb.t->block("u1");
  // Blinking may have the note hidden at this moment, so either state is accepted.
  EXPECT_TRUE(b1->winNote()->visible() || b1->blinking());
  EXPECT_FALSE(b1->statusIcon());
  ASSERT_TRUE(b1->cardsPanel());
  ASSERT_EQ(b1->cardsPanel()->numChildren(), 2u);
  EXPECT_EQ(b1->cardsPanel()->getChildAt(1)->x(), 25);
  EXPECT_EQ(b1->cardsPanel()->getChildAt(1)->width(), 24);
  EXPECT_EQ(b1->cardsPanel()->getChildAt(1)->height(), 32);
  EXPECT_TRUE(b1->blinking());
  EXPECT_FALSE(tb.t->block("u2")->blinking());
  tb.t->showFullWiner(core::Value::object({{"u2", core::Value::object({{"plus", 400}})}}));
  EXPECT_EQ(tb.t->block("u2")->winNote()->f1->text(), "Забирает банк");
}

TEST(GameTableDeal, ANewDealEndsTheRunningOneFirst) {
  Table tb;
  tb.seat(5);
  std::vector<std::string> log;
  // Dealer and receivers are zero-based here, unlike the indexes in the records: dealer 2 is the
  // third place, (187, 0).
  tb.t->startRAnimation(2, {0, 1, 3, 4}, [&] { log.push_back("first"); });
  auto first = tb.t->ranimation;
  ASSERT_EQ(first->backs().size(), 16u);
  EXPECT_EQ(first->backs()[0]->x(), 187);
  tb.h.advance(400);
  tb.t->startRAnimation(0, {1}, [&] { log.push_back("second"); });
  // The old deal's callback has run by the time the second start returns, with no clock step in
  // between.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "first");
  EXPECT_FALSE(first->parent());
  EXPECT_EQ(tb.t->gameArea()->getChildAt(tb.t->gameArea()->numChildren() - 1), tb.t->ranimation);
  tb.h.advance(900);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], "second");
}

TEST(GameTableBank, LabelShowsTheShortMoneyText) {
  Table tb;
  CurrencyFormatterEx::currencySymbol = "$";
  tb.t->bank(25000);
  // The text opens with the space that follows the caption in a form such as Pot $12.3K; this test
  // loads no language. 25000 becomes 25.0K, keeping one decimal even when it is zero.
  EXPECT_EQ(tb.t->bankLabel()->text(), " $25.0K");
  CurrencyFormatterEx::currencySymbol.clear();
  tb.h.layout();
  EXPECT_EQ(tb.t->bankLabel()->textFormat().color, 0x000000u);
  EXPECT_TRUE(tb.t->bankLabel()->textFormat().bold);
}

}  // namespace
}  // namespace vomp::app

namespace vomp::app {
namespace {

TEST(GameTableItems, FixedItemsInDrawingOrder) {
  testing::TableHarness h;
  auto t = GameTable::create(h.env);
  h.root->addChild(t);
  t->setSize(800, 480);
  h.layout();
  const auto& area = *t->gameArea();
  struct Item {
    display::DisplayObjectPtr o;
    // A width or height of -1 is not checked.
    double x, y, w, h;
    bool visible;
    const char* texture;  // "" for no picture
  };
  const Item items[] = {
      {area.getChildAt(0), 0, 0, 320, 240, true, ""},
      {t->tablePicture(), 47, 32, 226, 164, true, "table"},
      {t->starRepeatCloud(), 92, 108, 136, -1, false, ""},
      {t->bankLabel(), 109, 74, 100, -1, true, ""},
      {t->stm, 0, 0, -1, -1, true, ""},
      {t->kinfobox, 80, 172, 40, 18, false, ""},
      {t->cpanel(), 160 - 61 / 2.0, 97, -1, -1, true, ""},
      {t->lockIcon, 215, 73, 16, 16, false, "button_lock_up"},
  };
  // An assert, as the loop asks for children by index. Child order is drawing order, so a later
  // item covers an earlier one. The empty row stands where two cards would be centred, at 160 - 61
  // / 2 = 129.5.
  ASSERT_EQ(area.numChildren(), std::size(items));
  for (std::size_t i = 0; i < std::size(items); ++i) {
    const auto& it = items[i];
    EXPECT_EQ(area.getChildAt(i), it.o) << i;
    EXPECT_DOUBLE_EQ(it.o->x(), it.x) << i;
    EXPECT_DOUBLE_EQ(it.o->y(), it.y) << i;
    if (it.w >= 0) {
      EXPECT_DOUBLE_EQ(it.o->width(), it.w) << i;
    }
    if (it.h >= 0) {
      EXPECT_DOUBLE_EQ(it.o->height(), it.h) << i;
    }
    EXPECT_EQ(it.o->visible(), it.visible) << i;
    if (*it.texture) {
      EXPECT_EQ(h.texName(dynamic_cast<const display::Image&>(*it.o)), it.texture) << i;
    }
  }
  EXPECT_EQ(area.getChildAt(0)->alpha(), 0) << "the backing is fully transparent";
  EXPECT_EQ(t->stm->centerX, 105);
  EXPECT_EQ(t->stm->centerY, 73);
  EXPECT_EQ(t->lockIcon->scaleX(), 0.25);
  // The deck box: its picture, four suit icons at (22, 2) and the count at (3, 2).
  const auto& box = *t->kinfobox;
  EXPECT_EQ(h.texName(dynamic_cast<const display::Image&>(*box.getChildAt(0))), "kolodainfobox");
  // The icons share one place, so no more than one should show at a time; before a trump is set,
  // none does.
  for (const auto& icon : {box.heartsIcon, box.clubsIcon, box.spadesIcon, box.diamondsIcon}) {
    EXPECT_EQ(icon->x(), 22);
    EXPECT_EQ(icon->y(), 2);
    EXPECT_EQ(icon->width(), 15);
    EXPECT_FALSE(icon->visible());
  }
  EXPECT_EQ(box.cardsCountStr->x(), 3);
  EXPECT_EQ(box.cardsCountStr->y(), 2);
}

TEST(GameTableItems, AddedMoneySpeaksAtTheSeat) {
  testing::TableHarness h;
  auto t = GameTable::create(h.env);
  CurrencyFormatterEx::currencySymbol = " R";
  auto rec = core::Value::object(
      {{"gamers", core::Value::list({"7"})},
       {"gamers_data",
        core::Value::object({{"7", core::Value::object({{"index", 4}, {"addMoney", 300}})}})}});
  // The symbol is set first because the cloud's text is made during this call. No seat count was
  // set, and (133, 163) for index 4 shows that the four-seat layout is the default.
  t->addGamers(rec);
  CurrencyFormatterEx::currencySymbol.clear();
  auto b = t->block("7");
  ASSERT_TRUE(b);
  EXPECT_TRUE(b->sayCloud()->visible());
  EXPECT_EQ(b->x(), 133);
  EXPECT_EQ(b->y(), 163);
}

// Each amount of the table in its own money form, in the player's language: the pot and a seat's
// balance as short money text with the symbol where the account's currency puts it, the added
// stake as the bare amount with the symbol always after it.
TEST(GameTableItems, AmountsInTheirFormsInEitherLanguage) {
  struct Case {
    const char* lang;
    const char* symbol;
    // Puts the symbol after the amount for the pot and the balance; the added stake has it there
    // in either case. A symbol that needs a space before it brings its own.
    bool after;
    const char* pot;
    // 9999.9 is cut to 9 999 and still written out, while the pot of 12345.5 is shortened to
    // 12.3K.
    const char* balance;
    const char* added;
  };
  for (const Case& c :
       {Case{"en", "$", false, "Pot $12.3K", "$9 999", "Into the pot: 300$"},
        Case{"ru", "$", false, "Банк $12.3K", "$9 999", "В банк: 300$"},
        Case{"en", " RUB", true, "Pot 12.3K RUB", "9 999 RUB", "Into the pot: 300 RUB"},
        Case{"ru", " R", true, "Банк 12.3K R", "9 999 R", "В банк: 300 R"}}) {
    SCOPED_TRACE(std::string(c.lang) + c.symbol);
    vomp::testing::ShippedLang lang(c.lang);
    testing::TableHarness h;
    auto t = GameTable::create(h.env);
    CurrencyFormatterEx::currencySymbol = c.symbol;
    CurrencyFormatterEx::currencySymbolAppend = c.after;
    t->addGamers(core::Value::object(
        {{"gamers", core::Value::list({"7"})},
         {"gamers_data", core::Value::object({{"7", core::Value::object({{"index", 4},
                                                                         {"balance", 9999.9},
                                                                         {"addMoney", 300}})}})}}));
    t->bank(12345.5);
    auto b = t->block("7");
    ASSERT_TRUE(b);
    EXPECT_EQ(t->bankLabel()->text(), c.pot);
    EXPECT_EQ(b->balanceLabel()->text(), c.balance);
    EXPECT_EQ(b->sayCloud()->text(), c.added);
  }
  // Static settings outlive the table, so both are put back for the tests that follow.
  CurrencyFormatterEx::currencySymbol.clear();
  CurrencyFormatterEx::currencySymbolAppend = false;
}

}  // namespace
}  // namespace vomp::app
