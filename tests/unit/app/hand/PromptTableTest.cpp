/*
 * Checks the answer prompts as a table: which texts and buttons each opener shows and which move
 * record each button produces. The harness gives numbered texts "t1" to "t37" for actionText and
 * records each move as JSON, so a row can be compared as plain strings. Further tests cover the
 * automatic flags that answer in place of a prompt, the replacing of one prompt by another, the
 * translated discard-pile line and the status line after a move.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/ShippedLang.h"
#include "unit/app/hand/HandHarness.h"

namespace vomp::app {
namespace {

using testing::HandHarness;

// A table record with fixed amounts. The bet of 100 explains the expected "100" where the whole
// bet is sent and "50" where half of it is. With mayopen 1 the bet prompt of enableCHANGEANSWER2
// has a middle button, "t32"; with 0 that button is left out and fold moves from place 2 to place
// 1.
core::Value kestaTable(int mayopen) {
  return core::Value::object(
      {{"stavka", 100}, {"startstavka", 20}, {"maxbet", 1000}, {"mayopen", mayopen}});
}

// One prompt of the table: opened in a game, with a table's may-open flag and a discard-pile
// count, it shows its texts and buttons, and each button yields one move ("" for none: the
// prompt opens again).
struct PromptCase {
  // Only used to name the row in a failure message; the call itself is in open.
  const char* opener;
  const char* game;
  int mayopen;
  // Above 0, the prompts that mention the discard pile show the count in place of their usual help
  // text: 3 turns "t29" into a line about three cards.
  int snos;
  // The second argument is the record from kestaTable. Openers that need no amounts ignore it.
  std::function<void(Gamer&, const core::Value&)> open;
  const char* message;
  const char* help;
  std::vector<std::string> labels;
  // Runs parallel to labels: sent[i] belongs to the button labelled labels[i], so both lists must
  // have the same length.
  std::vector<std::string> sent;
};

std::vector<PromptCase> promptCases() {
  const std::string fold = R"({"action":"fold"})";
  // The form of "selected" is part of what is checked. Fold has no such key, help without an
  // amount sends null, help with an amount sends text such as "50", and answers that carry cards
  // send a list, which is [] here because no card has been chosen.
  const std::string helpNull = R"({"action":"help","selected":null})";
  // An opener is listed twice when its result depends on the game, the discard count or the
  // may-open flag. The first button of enableCHANGEANSWER has no move because changing cards needs
  // a selection, and the single button of the four check prompts just brings the same prompt up
  // again.
  return {
      {"enableFIRSTANSWER",
       "vomp",
       0,
       0,
       [](Gamer& g, auto&) { g.enableFIRSTANSWER(); },
       "t22",
       "t23",
       {"t18", "t21"},
       {R"({"action":"vomp"})", fold}},
      {"enableFIRSTANSWER2",
       "kesta",
       0,
       0,
       [](Gamer& g, auto&) { g.enableFIRSTANSWER2(); },
       "t22",
       "t23",
       {"t18", "t21"},
       {helpNull, fold}},
      {"enableFIRSTANSWER_AD",
       "vomp",
       0,
       0,
       [](Gamer& g, auto&) { g.enableFIRSTANSWER_AD(); },
       "t24",
       "t25",
       {"t18", "t21"},
       {R"({"action":"vomp_ad"})", fold}},
      {"enableFIRSTANSWER_AD",
       "kesta",
       0,
       0,
       [](Gamer& g, auto&) { g.enableFIRSTANSWER_AD(); },
       "t24",
       "t25",
       {"t18", "t21"},
       {R"({"action":"vomp_ad"})", fold}},
      {"enableVOMPANSWER",
       "vomp",
       0,
       0,
       [](Gamer& g, auto&) { g.enableVOMPANSWER(); },
       "t28",
       "t29",
       {"t18", "t21"},
       {helpNull, fold}},
      {"enableVOMPANSWER",
       "vomp",
       0,
       3,
       [](Gamer& g, auto&) { g.enableVOMPANSWER(); },
       "t28",
       "3 карты из сноса",
       {"t18", "t21"},
       {helpNull, fold}},
      {"enableVOMPANSWER2",
       "kesta",
       0,
       0,
       [](Gamer& g, const core::Value& ti) { g.enableVOMPANSWER2(ti); },
       "t26",
       "t27",
       {"t18", "t21"},
       {R"({"action":"help","selected":"50"})", fold}},
      {"enableVOMPANSWER_AD",
       "vomp",
       0,
       0,
       [](Gamer& g, auto&) { g.enableVOMPANSWER_AD(); },
       "t26",
       "t27",
       {"t18", "t21"},
       {R"({"action":"help_ad","selected":null})", fold}},
      {"enableVOMPANSWER_AD2",
       "kesta",
       0,
       0,
       [](Gamer& g, auto&) { g.enableVOMPANSWER_AD2(); },
       "t26",
       "t27",
       {"t18", "t21"},
       {R"({"action":"help_ad","selected":null})", fold}},
      {"enableCHANGEANSWER",
       "vomp",
       0,
       0,
       [](Gamer& g, auto&) { g.enableCHANGEANSWER(); },
       "t4",
       "t7",
       {"t5", "t6"},
       {"", R"({"action":"change","selected":[]})"}},
      {"enableCHANGEANSWER2",
       "kesta",
       1,
       0,
       [](Gamer& g, const core::Value& ti) { g.enableCHANGEANSWER2(ti); },
       "t28",
       "t29",
       {"t30", "t32", "t31"},
       {R"({"action":"help","selected":"100"})", R"({"action":"change","selected":[]})", fold}},
      {"enableCHANGEANSWER2",
       "kesta",
       0,
       0,
       [](Gamer& g, const core::Value& ti) { g.enableCHANGEANSWER2(ti); },
       "t28",
       "t29",
       {"t30", "t31"},
       {R"({"action":"help","selected":"100"})", fold}},
      {"enablePYATOKANSWER",
       "vomp",
       0,
       0,
       [](Gamer& g, auto&) { g.enablePYATOKANSWER(); },
       "t34",
       "t35",
       {"t18", "t21"},
       {R"({"action":"pyatok"})", R"({"action":"pyatok_end","selected":[]})"}},
      {"enablePYATOKANSWER",
       "kesta",
       0,
       2,
       [](Gamer& g, auto&) { g.enablePYATOKANSWER(); },
       "t34",
       "2 карты из сноса",
       {"t18", "t21"},
       {R"({"action":"pyatok"})", R"({"action":"pyatok_end","selected":[]})"}},
      {"enableSHESTOKANSWER",
       "vomp",
       0,
       0,
       [](Gamer& g, auto&) { g.enableSHESTOKANSWER(); },
       "t36",
       "t37",
       {"t18", "t21"},
       {R"({"action":"shestok"})", R"({"action":"shestok_end","selected":[]})"}},
      {"enableVOMPTUZANSWER",
       "vomp",
       0,
       0,
       [](Gamer& g, auto&) { g.enableVOMPTUZANSWER(); },
       "t32",
       "t33",
       {"t18", "t21"},
       {R"({"action":"vomptuz"})", R"({"action":"vomptuz_end","selected":[]})"}},
      {"enableVERTOLETANSWER",
       "vomp",
       0,
       0,
       [](Gamer& g, auto&) { g.enableVERTOLETANSWER(); },
       "t30",
       "t31",
       {"t18", "t21"},
       {R"({"action":"vertolet"})", R"({"action":"vertolet_end"})"}},
      {"enableCONTINUEANSWER",
       "kesta",
       0,
       0,
       [](Gamer& g, auto&) { g.enableCONTINUEANSWER(); },
       "t17",
       "t20",
       {"t18", "t19"},
       {R"({"action":"continue_step","selected":1})",
        R"({"action":"continue_step","selected":0})"}},
      {"checkGameSelect",
       "vomp",
       0,
       0,
       [](Gamer& g, auto&) { g.checkGameSelect(); },
       "t1",
       "t3",
       {"t2"},
       {""}},
      {"checkPyatokSelect",
       "vomp",
       0,
       0,
       [](Gamer& g, auto&) { g.checkPyatokSelect(); },
       "t14",
       "t16",
       {"t15"},
       {""}},
      {"checkShestokSelect",
       "vomp",
       0,
       0,
       [](Gamer& g, auto&) { g.checkShestokSelect(); },
       "t11",
       "t13",
       {"t12"},
       {""}},
      {"checkVomptuzSelect",
       "vomp",
       0,
       0,
       [](Gamer& g, auto&) { g.checkVomptuzSelect(); },
       "t8",
       "t10",
       {"t9"},
       {""}},
  };
}

TEST(PromptTable, EveryPromptShowsItsTextsAndEachButtonYieldsItsMove) {
  // Needed for the rows with a discard count, whose help line comes from the Russian language
  // file. It has to outlive the loops, since prompts are opened in every pass.
  vomp::testing::ShippedLang lang("ru");
  for (const PromptCase& c : promptCases()) {
    // A press uses up the prompt, so each button gets a fresh harness: a row with three labels is
    // opened three times.
    for (std::size_t button = 0; button < c.labels.size(); ++button) {
      SCOPED_TRACE(std::string(c.opener) + " " + c.game + " may-open " + std::to_string(c.mayopen) +
                   " button " + std::to_string(button));
      HandHarness h;
      // Game, discard count and hand are in place before the opener runs, and after the harness
      // constructor, which would set the game back to "vomp".
      Constants::CURRENT_GAME = c.game;
      h.gamer->snoscardscount = c.snos;
      // Five cards and none chosen: the precondition for the empty lists and the rows without a
      // move.
      h.gamer->setCards(HandHarness::hand(5));
      c.open(*h.gamer, kestaTable(c.mayopen));
      h.layout();
      GameAlert* p = h.prompt();
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->message(), c.message);
      EXPECT_EQ(p->help(), c.help);
      EXPECT_EQ(p->labels(), c.labels);
      // index is the number a button reports, so it has to match the button's place in the row or
      // the wrong move would be sent.
      for (std::size_t i = 0; i < p->buttons().size(); ++i)
        EXPECT_EQ(p->buttons()[i]->index, static_cast<int>(i));
      h.press(button);
      if (c.sent[button].empty()) {
        EXPECT_TRUE(h.moves.empty());
        // The prompt is fetched again rather than read through p, because pressing the button
        // replaced the panel that p points to.
        ASSERT_NE(h.prompt(), nullptr);
        EXPECT_EQ(h.prompt()->message(), c.message);
      } else {
        // Stops the test here when no move was raised, before moves[0] is read.
        ASSERT_EQ(h.moves.size(), 1u);
        EXPECT_EQ(h.moves[0].sent, c.sent[button]);
        // A button takes its prompt off the overlay.
        EXPECT_EQ(h.panels(), 0);
      }
    }
  }
}

// The automatic answers an opener honours instead of opening its prompt.
TEST(PromptTable, AutomaticFlagsAnswerAtOnceWhereThePromptHonoursThem) {
  struct Case {
    const char* opener;
    std::function<void(Gamer&)> open;
    // Picks the flag that is switched on: autoOption for true, autoOptionFold for false.
    bool accept;
    const char* sent;  // "" : the prompt opens
  };
  // The lambdas below capture this by value, so each row keeps its own copy.
  auto ti = kestaTable(1);
  // The two flags are not honoured alike. The AD prompts and the trump prompt obey only the
  // decline flag, the helicopter offer obeys neither, and the accept flag on the bet help sends
  // null instead of half the bet. Accepting "continue" is not a row here because that answer comes
  // after a delay, not at once.
  const std::vector<Case> cases = {
      {"first vomp", [](Gamer& g) { g.enableFIRSTANSWER(); }, true, R"({"action":"vomp"})"},
      {"first vomp", [](Gamer& g) { g.enableFIRSTANSWER(); }, false, R"({"action":"fold"})"},
      {"first kesta", [](Gamer& g) { g.enableFIRSTANSWER2(); }, true,
       R"({"action":"help","selected":null})"},
      {"first kesta", [](Gamer& g) { g.enableFIRSTANSWER2(); }, false, R"({"action":"fold"})"},
      {"first AD", [](Gamer& g) { g.enableFIRSTANSWER_AD(); }, true, ""},
      {"first AD", [](Gamer& g) { g.enableFIRSTANSWER_AD(); }, false, R"({"action":"fold"})"},
      {"help", [](Gamer& g) { g.enableVOMPANSWER(); }, true,
       R"({"action":"help","selected":null})"},
      {"help", [](Gamer& g) { g.enableVOMPANSWER(); }, false, R"({"action":"fold"})"},
      {"help bet", [ti](Gamer& g) { g.enableVOMPANSWER2(ti); }, true,
       R"({"action":"help","selected":null})"},
      {"help bet", [ti](Gamer& g) { g.enableVOMPANSWER2(ti); }, false, R"({"action":"fold"})"},
      {"help AD", [](Gamer& g) { g.enableVOMPANSWER_AD(); }, true, ""},
      {"help AD kesta", [](Gamer& g) { g.enableVOMPANSWER_AD2(); }, false, R"({"action":"fold"})"},
      {"five", [](Gamer& g) { g.enablePYATOKANSWER(); }, true, R"({"action":"pyatok"})"},
      {"five", [](Gamer& g) { g.enablePYATOKANSWER(); }, false,
       R"({"action":"pyatok_end","selected":[]})"},
      {"six", [](Gamer& g) { g.enableSHESTOKANSWER(); }, true, R"({"action":"shestok"})"},
      {"six", [](Gamer& g) { g.enableSHESTOKANSWER(); }, false,
       R"({"action":"shestok_end","selected":[]})"},
      {"trump", [](Gamer& g) { g.enableVOMPTUZANSWER(); }, true, ""},
      {"trump", [](Gamer& g) { g.enableVOMPTUZANSWER(); }, false,
       R"({"action":"vomptuz_end","selected":[]})"},
      {"continue", [](Gamer& g) { g.enableCONTINUEANSWER(); }, false, ""},
      {"helicopter", [](Gamer& g) { g.enableVERTOLETANSWER(); }, true, ""},
      {"helicopter", [](Gamer& g) { g.enableVERTOLETANSWER(); }, false, ""},
      {"change", [](Gamer& g) { g.enableCHANGEANSWER(); }, true, ""},
      {"bet", [ti](Gamer& g) { g.enableCHANGEANSWER2(ti); }, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.opener) + (c.accept ? " accept" : " decline"));
    // The game stays "vomp" in all rows, including those named after kesta, so the result depends
    // on the opener and the flag alone.
    HandHarness h;
    h.gamer->setCards(HandHarness::hand(5));
    (c.accept ? h.gamer->autoOption : h.gamer->autoOptionFold) = true;
    // Called after the flag is set, since an opener decides while it runs whether to answer or to
    // show its prompt.
    c.open(*h.gamer);
    // Tests the first character, so an empty string takes the branch where the prompt must open.
    if (*c.sent) {
      ASSERT_EQ(h.moves.size(), 1u);
      EXPECT_EQ(h.moves[0].sent, c.sent);
      // An automatic answer must not leave a panel behind as well.
      EXPECT_EQ(h.prompt(), nullptr);
    } else {
      EXPECT_TRUE(h.moves.empty());
      EXPECT_NE(h.prompt(), nullptr);
    }
  }
}

TEST(PromptTable, ANewPromptReplacesTheOldOne) {
  HandHarness h;
  h.gamer->enableFIRSTANSWER();
  // Keeps the first panel alive so that its released state and missing parent can be checked after
  // two more prompts have opened.
  auto first = h.gamer->alertInstance;
  h.gamer->enableVERTOLETANSWER();
  h.gamer->enableCHANGEANSWER2(kestaTable(1));
  h.layout();
  EXPECT_EQ(h.panels(), 1);
  EXPECT_TRUE(first->released());
  EXPECT_EQ(first->parent(), nullptr);
  // "t28" is the message of the last opener called.
  EXPECT_EQ(h.prompt()->message(), "t28");
}

// The discard-pile line is a text of the language files: English players read English.
TEST(PromptTable, DiscardPileLineSpeaksThePlayersLanguage) {
  for (const auto& [lang, line] :
       {std::pair{"en", "3 cards from the discard pile"}, {"ru", "3 карты из сноса"}}) {
    // Loaded before the harness and dropped at the end of each pass, so the two languages do not
    // mix.
    vomp::testing::ShippedLang shipped(lang);
    HandHarness h;
    h.gamer->snoscardscount = 3;
    h.gamer->setCards(HandHarness::hand(5));
    h.gamer->enableVOMPANSWER();
    h.layout();
    ASSERT_NE(h.prompt(), nullptr);
    // All other prompt texts are the harness's "tN" strings, so this line is the one that can
    // change with the language.
    EXPECT_EQ(h.prompt()->help(), line) << lang;
  }
}

TEST(PromptTable, StatusLineAfterTheOwnMoveInVompOnly) {
  struct Case {
    const char* game;
    const char* move;
    bool changes;
  };
  // In vomp the AD answer and a card change leave the line alone, while the other listed moves
  // rewrite it. In kesta neither of the two listed moves touches it, even though both do in vomp.
  const std::vector<Case> cases = {
      {"vomp", "vomp", true},   {"vomp", "vertolet", true}, {"vomp", "vomptuz", true},
      {"vomp", "help", true},   {"vomp", "pyatok", true},   {"vomp", "shestok", true},
      {"vomp", "fold", true},   {"vomp", "vomp_ad", false}, {"vomp", "change", false},
      {"kesta", "vomp", false}, {"kesta", "fold", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.game) + " " + c.move);
    HandHarness h;
    Constants::CURRENT_GAME = c.game;
    // A known text to start from, so that an untouched line can be told from a rewritten one.
    h.gamer->myStatus("before");
    h.gamer->myStatusAfterMove(c.move);
    // No language is loaded here: a changed line is the (empty) text of its key.
    EXPECT_EQ(h.gamer->mystatusLabel->text() == "before", !c.changes);
    // An empty status hides the label, so visibility must agree with the text check: still visible
    // exactly when the line was left alone.
    EXPECT_EQ(h.gamer->mystatusLabel->visible(), !c.changes);
  }
}

}  // namespace
}  // namespace vomp::app
