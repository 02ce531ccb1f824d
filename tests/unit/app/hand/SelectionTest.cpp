/*
 * Drives a Gamer through HandHarness the way a player would: a hand is set, a selection mode is
 * opened, cards are tapped and a prompt button is pressed. The checks then read the chosen
 * indexes, the recorded moves and the hand that is left. A table covers the modes with the same
 * steps, and separate tests follow the rules a table row can't show, such as replacement places,
 * index shifts, and flags that live from one hand to the next. Order matters in each test: the
 * hand comes before the taps, and an accepted offer shows its card prompt at the following
 * setCards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "unit/app/hand/HandHarness.h"

namespace vomp::app {
namespace {

using testing::HandHarness;

// A selection mode from its opener: which cards take touches, how many stay chosen, which
// move the confirm button raises with which selection, and the hand afterwards.
struct ModeCase {
  const char* name;
  std::function<void(Gamer&)> open;
  // Card indexes, tapped in this order; a repeated index is a second tap on the same card.
  std::vector<std::size_t> taps;
  std::vector<int> selected;  // after the taps, in selection order
  std::vector<int> raised;    // cards above their place after the tweens
  std::size_t confirm;        // button pressed
  // Never null, because the test reads its first character to choose between the two outcomes.
  const char* sent;           // the move record, or "" for none (the prompt opens again)
  std::size_t handAfter;      // cards left
};

// The hand has six cards in each case, so handAfter shows what the confirm does to it: a play or
// single discard leaves 5, a double discard 4, while a change or trump pick keeps 6 because cards
// are swapped, not removed.
std::vector<ModeCase> modeCases() {
  auto play = [](std::vector<int> idx) {
    // idx is captured by value since the returned opener runs long after play() has ended. An
    // empty idx gives an empty list, which leaves the whole hand playable.
    return [idx](Gamer& g) {
      core::Value l = core::Value::list();
      for (int i : idx) l.push(i);
      g.showAvailableCards(l);
    };
  };
  auto discardOne = [](Gamer& g) { g.setPyatokListeners(); };
  auto discardTwo = [](Gamer& g) { g.checkShestokSelect(); };
  auto change = [](Gamer& g) { g.enableCHANGEANSWER(); };
  auto trump = [](Gamer& g) {
    // The pick puts the card held in star into the chosen place, so star has to be filled before
    // the confirm.
    g.star = HandHarness::card(14, "spades");
    g.checkVomptuzSelect();
  };
  // selected keeps the order of the taps, raised does not need to: taps 4, 1 give the selection
  // [4,1] and the move sends it in that order, while raised is only searched for each index. With
  // a limit of two, taps 0, 2, 5 push out 0 and leave [2,5]. Button 1 in change mode sends an
  // empty list even though 1 and 3 are still chosen.
  return {
      {"play one of all",
       play({}),
       {2},
       {2},
       {2},
       0,
       R"({"action":"gamer_step","selected":[2]})",
       5},
      {"play: second tap replaces the first",
       play({}),
       {1, 4},
       {4},
       {4},
       0,
       R"({"action":"gamer_step","selected":[4]})",
       5},
      {"play: same card twice is none", play({}), {3, 3}, {}, {}, 0, "", 6},
      {"play: nothing chosen opens again", play({}), {}, {}, {}, 0, "", 6},
      {"play: covered cards take no touch",
       play({0, 5}),
       {2, 5},
       {5},
       {5},
       0,
       R"({"action":"gamer_step","selected":[5]})",
       5},
      {"discard one",
       discardOne,
       {0, 3},
       {3},
       {3},
       0,
       R"({"action":"pyatok_end","selected":[3]})",
       5},
      {"discard two in selection order",
       discardTwo,
       {4, 1},
       {4, 1},
       {1, 4},
       0,
       R"({"action":"shestok_end","selected":[4,1]})",
       4},
      {"discard two: a third drops the oldest",
       discardTwo,
       {0, 2, 5},
       {2, 5},
       {2, 5},
       0,
       R"({"action":"shestok_end","selected":[2,5]})",
       4},
      {"discard two with one chosen opens again", discardTwo, {3}, {3}, {3}, 0, "", 6},
      {"change any number",
       change,
       {5, 0, 2},
       {5, 0, 2},
       {0, 2, 5},
       0,
       R"({"action":"change","selected":[5,0,2]})",
       6},
      {"change: tap again deselects",
       change,
       {1, 2, 1},
       {2},
       {2},
       0,
       R"({"action":"change","selected":[2]})",
       6},
      {"change with none opens again", change, {}, {}, {}, 0, "", 6},
      {"keep all drops the selection",
       change,
       {1, 3},
       {1, 3},
       {1, 3},
       1,
       R"({"action":"change","selected":[]})",
       6},
      {"trump pick", trump, {2, 1}, {1}, {1}, 0, R"({"action":"vomptuz_end","selected":[1]})", 6},
  };
}

// The harness is built anew for each case, so moves and prompts of one mode can't count in the
// next. A failed ASSERT ends the whole test, not just the case, and the trace tells which mode it
// was in.
TEST(HandSelection, EveryModeChoosesAndSendsAsItsRuleSays) {
  for (const ModeCase& c : modeCases()) {
    SCOPED_TRACE(c.name);
    HandHarness h;
    h.gamer->setCards(HandHarness::hand(6));
    c.open(*h.gamer);
    h.layout();
    for (std::size_t i : c.taps) h.tapCard(i);
    // Lets the raise tweens run out; read earlier, the positions would still lie between 0 and the
    // raised place.
    h.advance(400);
    EXPECT_EQ(h.gamer->selectedCardsIndexes, c.selected);
    const auto ys = h.cardYs();
    for (std::size_t i = 0; i < ys.size(); ++i) {
      // Raised cards sit at a negative y, since up is towards smaller values; a card tapped and
      // then replaced or deselected must be back at 0.
      const bool up =
          std::find(c.raised.begin(), c.raised.end(), static_cast<int>(i)) != c.raised.end();
      EXPECT_DOUBLE_EQ(ys[i], up ? -Gamer::kRaise : 0) << "card " << i;
    }
    // Copied before the press, because the prompt it comes from may be gone afterwards. The text
    // is compared again when the mode has to reopen.
    const std::string message = h.prompt()->message();
    h.press(c.confirm);
    if (*c.sent) {
      ASSERT_EQ(h.moves.size(), 1u);
      EXPECT_EQ(h.moves[0].sent, c.sent);
    } else {
      EXPECT_TRUE(h.moves.empty());
      ASSERT_NE(h.prompt(), nullptr);
      EXPECT_EQ(h.prompt()->message(), message);
      // Reopening must not stack a second panel over the first.
      EXPECT_EQ(h.panels(), 1);
    }
    // The card values and their images are separate lists and must shrink together, as taps and
    // positions use the same index for both.
    EXPECT_EQ(h.gamer->myCards.size(), c.handAfter);
    EXPECT_EQ(h.gamer->cardsImages.size(), c.handAfter);
  }
}

// The hand starts at the 6 of hearts, so index 3 is the 9 and index 1 the 7. Taps 3, 1 therefore
// store the 9 first.
TEST(HandSelection, AnyNumberModeKeepsTheCardsInSelectionOrder) {
  HandHarness h;
  h.gamer->setCards(HandHarness::hand(4));
  h.gamer->enableCHANGEANSWER();
  for (std::size_t i : {3u, 1u}) h.tapCard(i);
  ASSERT_EQ(h.gamer->selectedCards.size(), 2u);
  EXPECT_EQ(core::toJson(h.gamer->selectedCards[0]), R"([9,"hearts"])");
  EXPECT_EQ(core::toJson(h.gamer->selectedCards[1]), R"([7,"hearts"])");
  // The cards sent stay chosen: the replacements go to these places.
  h.press(0);
  // A tap after the confirm changes nothing, which keeps the places fixed until the replacements
  // arrive.
  h.tapCard(0);
  EXPECT_EQ(h.gamer->selectedCardsIndexes, (std::vector<int>{3, 1}));
  // Replacements are matched by selection order, not by place: the first card goes to index 3, the
  // second to index 1. The selection is emptied afterwards.
  h.gamer->replaceSelectedCards(
      core::Value::list({HandHarness::card(14, "clubs"), HandHarness::card(13, "clubs")}));
  EXPECT_EQ(core::toJson(h.gamer->myCards[3]), R"([14,"clubs"])");
  EXPECT_EQ(core::toJson(h.gamer->myCards[1]), R"([13,"clubs"])");
  EXPECT_TRUE(h.gamer->selectedCardsIndexes.empty());
}

TEST(HandSelection, PlayModeCoversTheCardsThatMayNotBePlayed) {
  HandHarness h;
  h.gamer->setCards(HandHarness::hand(5));
  // In a hand of five, 9 is past the end and "x" is no index, so just 1 and 3 stay open and 0, 2
  // and 4 are covered.
  h.gamer->showAvailableCards(core::Value::list({1, 3, 9, "x"}));
  std::vector<bool> covered;
  for (const auto& c : h.gamer->cardsImages) covered.push_back(c->covered());
  EXPECT_EQ(covered, (std::vector<bool>{true, false, true, false, true}));
  EXPECT_TRUE(h.gamer->gameselect);
  // The cover is more than a picture: a covered card has no handler, so its tap selects nothing.
  EXPECT_EQ(h.gamer->cardHandler(0), Gamer::Select::None);
  EXPECT_EQ(h.gamer->cardHandler(1), Gamer::Select::Play);

  h.tapCard(3);
  h.press(0);
  ASSERT_EQ(h.moves.size(), 1u);
  EXPECT_EQ(h.moves[0].sent, R"({"action":"gamer_step","selected":[3]})");
  // One card fewer, none covered, play mode over.
  EXPECT_EQ(h.gamer->cardsImages.size(), 4u);
  for (const auto& c : h.gamer->cardsImages) EXPECT_FALSE(c->covered());
  EXPECT_FALSE(h.gamer->gameselect);
  EXPECT_TRUE(h.gamer->selectedCardsIndexes.empty());
}

// An empty list means no restriction, not that nothing may be played.
TEST(HandSelection, EmptyPlayableListMakesEveryCardPlayable) {
  HandHarness h;
  h.gamer->setCards(HandHarness::hand(3));
  h.gamer->showAvailableCards(core::Value::list());
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_FALSE(h.gamer->cardsImages[i]->covered());
    EXPECT_EQ(h.gamer->cardHandler(i), Gamer::Select::Play);
  }
}

// Both indexes refer to the hand before the discard. With taps 1, 4 the 7 goes first and the 10
// moves from place 4 to 3; without lowering the second index the 11 would go instead.
TEST(HandSelection, DiscardTwoLowersTheSecondIndexAboveTheFirst) {
  struct Case {
    std::vector<std::size_t> taps;
    std::string left;
  };
  // Hand 6..11 of hearts.
  const std::vector<Case> cases = {
      {{1, 4}, "[6,8,9,11]"},  // j above i: removed at 3 after i went
      {{4, 1}, "[6,8,9,11]"},  // j below i: removed where it is
      {{0, 5}, "[7,8,9,10]"},
  };
  for (const auto& c : cases) {
    HandHarness h;
    h.gamer->setCards(HandHarness::hand(6));
    h.gamer->checkShestokSelect();
    for (std::size_t i : c.taps) h.tapCard(i);
    h.press(0);
    std::string ranks = "[";
    // ranks holds just the bracket before the first card, so the size test puts a comma before the
    // later ones only.
    for (const auto& card : h.gamer->myCards)
      ranks += (ranks.size() > 1 ? "," : "") + core::toText(card.at(0));
    EXPECT_EQ(ranks + "]", c.left);
    EXPECT_FALSE(h.gamer->shestokselect);
  }
}

// Accepting only sends a move; the choice of card waits for the new hand. cardHandler then tells
// which rule is active: one card for five and trump, two for six.
TEST(HandSelection, AcceptedOffersOpenTheirCardPromptAtTheNextHand) {
  struct Case {
    const char* name;
    std::function<void(Gamer&)> offer;
    const char* accepted;
    const char* promptMessage;
    Gamer::Select mode;
  };
  const std::vector<Case> cases = {
      {"five", [](Gamer& g) { g.enablePYATOKANSWER(); }, R"({"action":"pyatok"})", "t14",
       Gamer::Select::One},
      {"six", [](Gamer& g) { g.enableSHESTOKANSWER(); }, R"({"action":"shestok"})", "t11",
       Gamer::Select::Two},
      {"trump", [](Gamer& g) { g.enableVOMPTUZANSWER(); }, R"({"action":"vomptuz"})", "t8",
       Gamer::Select::One},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HandHarness h;
    h.gamer->setCards(HandHarness::hand(4));
    c.offer(*h.gamer);
    h.press(0);
    ASSERT_EQ(h.moves.size(), 1u);
    EXPECT_EQ(h.moves[0].sent, c.accepted);
    // No card prompt until the hand arrives.
    EXPECT_EQ(h.prompt(), nullptr);
    // The hand arrives with the extra cards already in it: one more than the four held, or two
    // more for six.
    h.gamer->setCards(HandHarness::hand(c.mode == Gamer::Select::Two ? 6 : 5));
    ASSERT_NE(h.prompt(), nullptr);
    EXPECT_EQ(h.prompt()->message(), c.promptMessage);
    EXPECT_EQ(h.gamer->cardHandler(0), c.mode);
  }
}

// The flag set by accepting lives across setCards: it blocks a second offer, makes the next hand
// open the pick, and falls when the pick is sent.
TEST(HandSelection, TrumpPickPutsTheTrumpInTheHandAndClearsTheFlag) {
  HandHarness h;
  h.gamer->star = HandHarness::card(14, "spades");
  h.gamer->setCards(HandHarness::hand(4));
  h.gamer->enableVOMPTUZANSWER();
  h.press(0);
  EXPECT_TRUE(h.gamer->vomptuzselect);
  // The offer does not open again while its pick is pending.
  h.gamer->enableVOMPTUZANSWER();
  EXPECT_EQ(h.prompt(), nullptr);
  h.gamer->setCards(HandHarness::hand(4));
  h.tapCard(2);
  h.press(0);
  // Two moves are recorded by now, the acceptance and the pick, so the last one is read.
  EXPECT_EQ(h.lastSent(), R"({"action":"vomptuz_end","selected":[2]})");
  EXPECT_EQ(core::toJson(h.gamer->myCards[2]), R"([14,"spades"])");
  EXPECT_FALSE(h.gamer->vomptuzselect);
}

TEST(HandSelection, BadIndexesAreSkipped) {
  HandHarness h;
  h.gamer->setCards(HandHarness::hand(4));
  // The text "1" counts as index 1, while 7, -1 and null are passed over; null is not read as 0,
  // or the 6 would be gone. Removing 1 must not change what 3 means: the 7 and the 9 go, the 6 and
  // the 8 stay.
  h.gamer->spliceCards(core::Value::list({"1", 3, 7, -1, core::Value::null()}));
  ASSERT_EQ(h.gamer->myCards.size(), 2u);
  EXPECT_EQ(core::toJson(h.gamer->myCards[0]), R"([6,"hearts"])");
  EXPECT_EQ(core::toJson(h.gamer->myCards[1]), R"([8,"hearts"])");
  // A replacement list shorter than the selection replaces what it holds; garbage changes nothing.
  h.gamer->enableCHANGEANSWER();
  h.tapCard(0);
  h.tapCard(1);
  h.gamer->replaceSelectedCards(core::Value::list({HandHarness::card(14, "clubs")}));
  EXPECT_EQ(core::toJson(h.gamer->myCards[0]), R"([14,"clubs"])");
  EXPECT_EQ(core::toJson(h.gamer->myCards[1]), R"([8,"hearts"])");
  h.gamer->replaceSelectedCards(core::Value("nonsense"));
  // A value that is not a list gives an empty hand instead of keeping the old one.
  h.gamer->setCards(core::Value::object({{"a", 1}}));
  EXPECT_TRUE(h.gamer->myCards.empty());
}

// gameselect alone does not make cards selectable: stepsMode sets it and still takes the handler
// away.
TEST(HandSelection, StepsModeAndCardTouchOffLeaveNoHandler) {
  HandHarness h;
  h.gamer->setCards(HandHarness::hand(3));
  h.gamer->enableCHANGEANSWER();
  h.gamer->stepsMode();
  EXPECT_TRUE(h.gamer->gameselect);
  h.tapCard(1);
  EXPECT_TRUE(h.gamer->selectedCardsIndexes.empty());
  // Opened again so that there is a handler for the next offer to remove.
  h.gamer->enableCHANGEANSWER();
  h.gamer->enableVOMPANSWER();
  h.tapCard(1);
  EXPECT_TRUE(h.gamer->selectedCardsIndexes.empty());
}

}  // namespace
}  // namespace vomp::app
