/*
 * Puts a player at a simulated table, opens turns and checks the JSON moves sent, the prompt, the
 * step timer and the sounds. A test normally joins, sets the step and its variant through myTurn,
 * then answers by event, button, card tap or back key, or lets the time run out. Tests that skip
 * join() check that the same input does nothing away from a table. Delays are set in seconds while
 * advance takes milliseconds, and moves pile up in h.sent, so tests clear it before checking for
 * silence.
 */
#include <gtest/gtest.h>

#include "unit/app/table/TableHarness.h"

namespace vomp::app::testing {
namespace {

using core::Value;

// The variant decides what a move means. Declining an offer that belongs to the step sends nothing
// and clears the variant; FIRST_ANSWER_AD at vomp_step does not belong there, so that fold goes
// out as usual and the variant stays. Accepting an offer adds "_ad" to the action, and at
// pyatok_step the variant picks between vompad_end, helpad_end and pyatok_end. Most card moves
// carry a list, but continue_step carries one number: {1} gives 1 and {0,1} gives 0.
TEST(GamerMediator, MoveEventBecomesTheExactRecord) {
  struct Case {
    const char* action;
    const char* step;
    const char* variant;
    std::optional<std::string> additional;
    std::vector<int> selection;
    const char* sent;  // "" for nothing sent
    const char* variantAfter;
  };
  const std::vector<Case> cases = {
      {"fold", "first_answer", "FIRST_ANSWER_AD", {}, {}, "", ""},
      {"fold", "vomp_step", "HELP_AD", {}, {}, "", ""},
      {"fold", "first_answer", "", {}, {}, R"({"action":"fold"})", ""},
      {"fold", "vomp_step", "FIRST_ANSWER_AD", {}, {}, R"({"action":"fold"})", "FIRST_ANSWER_AD"},
      {"vomp", "first_answer", "FIRST_ANSWER_AD", {}, {}, R"({"action":"vomp_ad"})", ""},
      {"vomp", "first_answer", "", {}, {}, R"({"action":"vomp"})", ""},
      {"help", "vomp_step", "HELP_AD", "250", {}, R"({"action":"help_ad","selected":"250"})", ""},
      {"help", "vomp_step", "", {}, {}, R"({"action":"help","selected":null})", ""},
      {"change", "change_step", "", {}, {0, 3}, R"({"action":"change","selected":[0,3]})", ""},
      {"pyatok_end",
       "pyatok_step",
       "set_vompad_cards",
       {},
       {2},
       R"({"action":"vompad_end","selected":[2]})",
       ""},
      {"pyatok_end",
       "pyatok_step",
       "set_helpad_cards",
       {},
       {1},
       R"({"action":"helpad_end","selected":[1]})",
       ""},
      {"pyatok_end",
       "pyatok_step",
       "",
       {},
       {1, 4},
       R"({"action":"pyatok_end","selected":[1,4]})",
       ""},
      {"gamer_step", "game_step", "", {}, {3}, R"({"action":"gamer_step","selected":[3]})", ""},
      {"vertolet", "vomp_step", "", {}, {}, R"({"action":"vertolet"})", ""},
      {"vomptuz", "vomptuz_step", "", {}, {}, R"({"action":"vomptuz"})", ""},
      {"continue_step",
       "continue_answer",
       "",
       {},
       {1},
       R"({"action":"continue_step","selected":1})",
       ""},
      {"continue_step",
       "continue_answer",
       "",
       {},
       {0, 1},
       R"({"action":"continue_step","selected":0})",
       ""},
  };
  for (const auto& c : cases) {
    TableHarness h;
    h.join();
    // Makes it the player's own turn without going through a server record.
    h.gp->nextStepper = h.gp->gamerUid;
    h.gp->currentStep = c.step;
    h.gp->additionalStep = c.variant;
    h.gamer->selectedCardsIndexes = c.selection;
    // Joining has already filled the log, so the search below starts here and finds only what the
    // move itself raised.
    const std::size_t before = h.facade.log.size();
    h.raise(c.action, c.additional);
    SCOPED_TRACE(std::string(c.action) + " at " + c.step + " / " + c.variant);
    EXPECT_EQ(h.lastMove(), c.sent);
    EXPECT_EQ(h.gp->additionalStep, c.variantAfter);
    if (std::string(c.sent).empty()) {
      // The declined offer opens the ordinary answer instead.
      bool reopened = false;
      for (std::size_t i = before; i < h.facade.log.size(); ++i)
        reopened |= h.facade.log[i].key() == "game_action:next_my_stepper";
      EXPECT_TRUE(reopened);
    }
  }
}

TEST(GamerMediator, TurnSignalOpensTheAnswerOfTheStep) {
  struct Case {
    const char* game;
    const char* step;
    const char* variant;
    bool prompt;
    double timer;  // 0: no timer
    bool sound;
  };
  // Steps answered with cards, change_step and game_step, still run the timer but open no prompt
  // and play no sound.
  const std::vector<Case> cases = {
      {"vomp", "first_answer", "", true, 30, true},
      {"vomp", "first_answer", "FIRST_ANSWER_AD", true, 30, true},
      {"kesta", "first_answer", "", true, 30, true},
      {"kesta", "first_answer", "FIRST_ANSWER_AD", true, 30, true},
      {"vomp", "vomp_step", "", true, 30, true},
      {"vomp", "vomp_step", "HELP_AD", true, 30, true},
      {"kesta", "vomp_step", "", true, 30, true},
      {"kesta", "vomp_step", "HELP_AD", true, 30, true},
      {"vomp", "vomptuz_step", "", true, 30, true},
      {"vomp", "change_step", "", false, 30, false},
      {"kesta", "game_step", "", false, 30, false},
  };
  for (const auto& c : cases) {
    TableHarness h(c.game);
    h.join();
    h.gp->stepDelay = 30;
    // Hands the new step length to the timer; the log is then cleared so that the sound check
    // covers the turn alone.
    h.note(ServiceProxy::UPDATE_DELAY);
    h.facade.clear();
    h.myTurn(c.step, c.variant);
    SCOPED_TRACE(std::string(c.game) + " " + c.step + " " + c.variant);
    EXPECT_EQ(h.prompt() != nullptr, c.prompt);
    EXPECT_EQ(h.gamer->aTimer.running(), c.timer > 0);
    if (c.timer > 0) {
      EXPECT_EQ(h.gamer->aTimer.seconds(), c.timer);
    }
    EXPECT_EQ(h.facade.sent("play_action_sound:youStepSound"), c.sound);
  }
}

TEST(GamerMediator, KestaOfferTimerIsThirtySecondsWhateverTheStepLength) {
  TableHarness h("kesta");
  h.join();
  h.gp->stepDelay = 12;
  h.note(ServiceProxy::UPDATE_DELAY);
  h.note(GamerCommand::EXIT_TEMP);  // away: one-second steps
  h.myTurn("first_answer", "FIRST_ANSWER_AD");
  // Neither the table's 12 seconds nor the one-second away step applies to the offer in kesta,
  // while the ordinary question right after it is back to 1.
  EXPECT_EQ(h.gamer->aTimer.seconds(), 30);
  h.myTurn("first_answer", "");
  EXPECT_EQ(h.gamer->aTimer.seconds(), 1);
}

TEST(GamerMediator, NoTimerOrPromptAwayFromTheTable) {
  TableHarness h;
  // The turn is addressed to the player's own id although no seat was taken, so being at a table
  // is the one condition that fails.
  h.gp->gamerUid = "101";
  h.myTurn("first_answer");
  EXPECT_EQ(h.prompt(), nullptr);
  EXPECT_FALSE(h.gamer->aTimer.running());
  EXPECT_FALSE(h.facade.sent("play_action_sound:youStepSound"));
  // Resuming must not start a timer that the turn did not start.
  h.note(ServiceProxy::RESUME_TIMER);
  EXPECT_FALSE(h.gamer->aTimer.running());
}

TEST(GamerMediator, StarRepeatFoldComesAfterThePauseAndOnlyAtTheSameTable) {
  TableHarness h;
  h.join();
  // In this mode the offer is not shown: its variant is cleared at once and a fold follows after
  // pauseDelay, so 2 means 2000 ms.
  h.gp->starRepeatMode = 1;
  h.gp->pauseDelay = 2;
  h.myTurn("first_answer", "FIRST_ANSWER_AD");
  EXPECT_EQ(h.prompt(), nullptr);
  EXPECT_FALSE(h.gamer->aTimer.running());
  EXPECT_EQ(h.gp->additionalStep, "");
  h.advance(1999);
  EXPECT_TRUE(h.sent.empty());
  h.advance(1);
  EXPECT_EQ(h.lastMove(), R"({"action":"fold","skipLastAction":1})");

  // Left before it came due, and already seated at the next table: nothing reaches it.
  h.sent.clear();
  h.myTurn("first_answer");
  // The player is in a game again when the old fold falls due, so a check for being seated would
  // not be enough to hold it back; the move has to be tied to the seat it was made for.
  h.gp->setInGame(false);
  h.gp->setInGame(true);
  h.advance(5000);
  EXPECT_TRUE(h.sent.empty());
}

TEST(GamerMediator, AlwaysContinueAnswersAfterThePauseWithoutTimerOrPrompt) {
  TableHarness h;
  h.join();
  h.gp->pauseDelay = 1.5;
  h.myTurn("continue_answer");
  // No countdown runs during the pause, so the automatic answer cannot compete with a time-out.
  EXPECT_FALSE(h.gamer->aTimer.running());
  EXPECT_FALSE(h.facade.sent("play_action_sound:youStepSound"));
  h.advance(1500);
  EXPECT_EQ(h.lastMove(), R"({"action":"continue_step","selected":1})");

  // Unticked: the question with a timer and no sound.
  h.om->view()->c1->setSelected(false);
  // Empties the automatic move and its notes, so the checks below concern the second question
  // alone.
  h.sent.clear();
  h.facade.clear();
  h.myTurn("continue_answer");
  EXPECT_TRUE(h.gamer->aTimer.running());
  EXPECT_NE(h.prompt(), nullptr);
  EXPECT_FALSE(h.facade.sent("play_action_sound:youStepSound"));
}

TEST(GamerMediator, AutomaticContinueDoesNotReachTheNextTable) {
  TableHarness h;
  h.join();
  h.gp->pauseDelay = 1.5;
  h.myTurn("continue_answer");
  h.gp->setInGame(false);
  h.gp->setInGame(true);
  // Twice the pause of 1500 ms, with the player seated anew: the pending answer must have gone
  // with the old table.
  h.advance(3000);
  EXPECT_TRUE(h.sent.empty());
}

TEST(GamerMediator, TableChangeClosesTheOldTablesQuestion) {
  TableHarness h;
  h.join();
  h.gp->stepDelay = 30;
  h.note(ServiceProxy::UPDATE_DELAY);
  h.myTurn("first_answer");
  // Stops the test here if there was no open question, since the checks after the table change
  // would then pass without proving anything.
  ASSERT_NE(h.prompt(), nullptr);
  ASSERT_TRUE(h.gamer->aTimer.running());
  h.note(ServiceProxy::CHANGE_TABLE, Value(77));
  EXPECT_EQ(h.prompt(), nullptr);
  EXPECT_FALSE(h.gamer->aTimer.running());
  // Beyond the 30-second step, so a timer that survived the change would have sent its move by
  // now.
  h.advance(40000);
  EXPECT_TRUE(h.sent.empty()) << "no answer and no time-out move for the old question";
}

TEST(GamerMediator, SecondTimeOutLeavesTheTableAnsweringInBetweenOrNot) {
  TableHarness h;
  h.join();
  h.gp->stepDelay = 30;
  h.note(ServiceProxy::UPDATE_DELAY);
  h.myTurn("vomp_step");
  h.advance(30000);
  // The first time-out only plays the turn automatically and closes the question; the second adds
  // "exit":1 and leaves.
  EXPECT_EQ(h.lastMove(), R"({"action":"auto"})");
  EXPECT_EQ(h.prompt(), nullptr);
  h.myTurn("vomp_step");
  h.raise("fold");  // answering does not reset the count
  h.myTurn("vomp_step");
  h.advance(30000);
  EXPECT_EQ(h.lastMove(), R"({"action":"auto","exit":1})");
  EXPECT_EQ(h.calls, std::vector<std::string>{"exitFromTable"});
  // Leaving starts the count afresh, so the next table again allows one time-out.
  EXPECT_EQ(h.gm->stepTimeoutCount, 0);
}

TEST(GamerMediator, ActivationBetweenTimeOutsStartsTheCountAgain) {
  TableHarness h;
  h.join();
  h.myTurn("vomp_step");
  h.advance(30000);
  // Coming back to the app between the two time-outs resets the count, so the second one sends a
  // plain auto and the player keeps the seat. In the test above, a fold in between did not have
  // that effect.
  h.note("APP_SUSPEND");
  h.note("APP_ACTIVATED");
  EXPECT_EQ(h.calls, std::vector<std::string>{"checkSocket"});
  h.myTurn("vomp_step");
  h.advance(30000);
  EXPECT_EQ(h.lastMove(), R"({"action":"auto"})");
  EXPECT_TRUE(h.gp->inGame());
}

TEST(GamerMediator, AwayOnOwnTurnSendsAutoAtOnceAndTheNextTurnLeaves) {
  TableHarness h;
  h.join();
  h.myTurn("vomp_step");
  // Going away during one's own turn does not wait for the timer: auto is sent at once and counts
  // as the first time-out. Steps then last one second, so the next turn runs out after 1000 ms as
  // the second time-out and leaves the table.
  h.note(GamerCommand::EXIT_TEMP);
  EXPECT_EQ(h.lastMove(), R"({"action":"auto"})");
  EXPECT_EQ(h.gamer->timerDelay, 1);
  ASSERT_NE(h.tm->tableOverflow(), nullptr);
  h.myTurn("vomp_step");
  h.advance(1000);
  EXPECT_EQ(h.lastMove(), R"({"action":"auto","exit":1})");
  EXPECT_FALSE(h.gp->inGame());
}

TEST(GamerMediator, AwayModeEndsWithTheTable) {
  TableHarness h;
  h.join();
  h.gp->stepDelay = 20;
  h.note(GamerCommand::EXIT_TEMP);
  EXPECT_TRUE(h.gm->IsTempExit);
  // Leaving by itself ends the away mode: the overlay goes and the delay returns from 1 to the
  // table's 20, with no UPDATE_DELAY sent.
  h.gp->setInGame(false);  // "open_lobby"
  EXPECT_FALSE(h.gm->IsTempExit);
  EXPECT_EQ(h.gamer->timerDelay, 20);
  EXPECT_EQ(h.tm->tableOverflow(), nullptr);
  h.join();
  h.myTurn("vomp_step");
  EXPECT_EQ(h.gamer->aTimer.seconds(), 20);
}

TEST(GamerMediator, BackgroundTimeOutAtTheContinueQuestionContinues) {
  TableHarness h;
  h.join();
  // Without this the question would be answered automatically, and the move below would not prove
  // anything about the time-out.
  h.om->view()->c1->setSelected(false);
  h.note("APP_DEACTIVATED");
  h.myTurn("continue_answer");
  h.advance(30000);
  // In the background the time-out at this question means yes; at the other steps tested here it
  // sends auto.
  EXPECT_EQ(h.lastMove(), R"({"action":"continue_step","selected":1})");
}

TEST(GamerMediator, OnlyTheBackKeyLeavesAndOnlyAtATable) {
  TableHarness h;
  auto screen = ui::Screen::create();
  // Swaps in a mediator that has a screen, so that back keys can reach it. The table mediator is
  // taken out and registered again afterwards, so it still comes after the gamer mediator.
  h.facade.removeMediator(GamerMediator::NAME);
  auto gm = std::make_shared<GamerMediator>(h.facade, h.gamer, screen);
  // Reuses the recorded callbacks, so exitFromTable still shows up in h.calls.
  gm->calls = h.gm->calls;
  h.facade.removeMediator(TableMediator::NAME);
  h.facade.registerMediator(gm);
  h.facade.registerMediator(h.tm);
  EXPECT_FALSE(screen->handleBackKey());  // not at a table: the key goes on
  h.join();
  EXPECT_TRUE(screen->handleBackKey());  // consumed at the table
  EXPECT_EQ(h.lastMove(), R"({"action":"auto","exit":1})");
  EXPECT_EQ(h.calls, std::vector<std::string>{"exitFromTable"});
  EXPECT_FALSE(screen->handleBackKey());  // back in the lobby
  EXPECT_FALSE(gm->onBackKey());
  // The two key presses after leaving added no move.
  EXPECT_EQ(h.sent.size(), 1u);
}

TEST(GamerMediator, ExitButtonSendsNothingAwayFromTheTable) {
  TableHarness h;
  h.gamer->exitButton->dispatchEventWith(ui::events::TRIGGERED, false);
  EXPECT_TRUE(h.sent.empty());
  // The same button works once the player is seated, so the silence before came from not being at
  // a table.
  h.join();
  h.gamer->exitButton->dispatchEventWith(ui::events::TRIGGERED, false);
  EXPECT_EQ(h.lastMove(), R"({"action":"auto","exit":1})");
}

TEST(GamerMediator, ViewTableSetsTheLockButtonsAndTheHand) {
  TableHarness h;
  h.join();
  Value record = TableHarness::fourSeats();
  record.set("isLocked", 1);
  record.set("myCards", HandHarness::hand(4));
  record.get("gamers_data").get("101").set("wins", 2);
  // Pressing the button disables it until the table answers; the view record that follows swaps
  // the two buttons and enables the one it shows.
  h.gamer->lockTableButton->dispatchEventWith(ui::events::TRIGGERED, false);
  EXPECT_FALSE(h.gamer->lockTableButton->isEnabled());
  h.note(ServiceProxy::VIEW_TABLE, record);
  EXPECT_FALSE(h.gamer->lockTableButton->visible());
  EXPECT_TRUE(h.gamer->unlockTableButton->visible());
  EXPECT_TRUE(h.gamer->unlockTableButton->isEnabled());
  EXPECT_EQ(h.gamer->myCards.size(), 4u);
  EXPECT_EQ(h.gamer->winscount, 2);
  h.gamer->unlockTableButton->dispatchEventWith(ui::events::TRIGGERED, false);
  EXPECT_EQ(h.calls, (std::vector<std::string>{"lock1", "unlock1"}));
  record.set("isLocked", 0);
  // With no hand in the record the player is shown as waiting for a game.
  record.set("myCards", Value());
  h.note(ServiceProxy::VIEW_TABLE, record);
  EXPECT_TRUE(h.gamer->lockTableButton->visible());
  EXPECT_TRUE(h.gamer->lockTableButton->isEnabled());
  EXPECT_EQ(h.gamer->mystatusLabel->text(), "lwaitgame");
}

TEST(GamerMediator, DealEndShowsTheHandAndReleasesTheHeldTurn) {
  TableHarness h;
  h.join();
  // The turn is set while the game has not begun, so nothing opens yet. The end of the deal
  // animation sends the held turn signal, which opens the question.
  h.gp->gameStarted = false;
  h.gp->nextStepper = "101";
  h.gp->currentStep = "first_answer";
  h.facade.clear();
  h.note(TableMediator::CARDS_ANIMATION_STOP);
  EXPECT_TRUE(h.facade.sent("game_action:next_my_stepper"));
  EXPECT_NE(h.prompt(), nullptr);
}

// A quick answer to the helicopter offer: the play question reaches the overlay before the hand
// that followed the offer, and that late hand must not take the play mode away.
TEST(GamerMediator, PlayModeSurvivesTheLateHandOfTheHelicopterOffer) {
  TableHarness h;
  h.join();
  // One record brings both the offer and three new cards, and the cards are drawn only after a
  // delay.
  h.gp->processPrivate(TableHarness::json(
      R"({"action":["vertolet_answer"],"cards":[[6,"hearts"],[7,"hearts"],[8,"hearts"]]})"));
  h.layout();
  h.prompt()->pressButton(0);
  h.layout();
  EXPECT_EQ(h.lastMove(), R"({"action":"vertolet"})");
  // The step arrives in the public record and the playable indexes in the private one, both before
  // the delayed hand is drawn.
  h.gp->processPublic(TableHarness::json(R"({"step":"game_step","nextStepper":"101"})"));
  h.gp->processPrivate(
      TableHarness::json(R"({"action":["show_available_cards"],"available_indexes":[1,2]})"));
  h.layout();
  h.advance(300);  // the hand that followed the offer
  ASSERT_EQ(h.gamer->cardsImages.size(), 3u);
  // Only indexes 1 and 2 were announced as available, so card 0 is covered and the other two stay
  // open even after the hand is redrawn.
  EXPECT_TRUE(h.gamer->cardsImages[0]->covered());
  EXPECT_FALSE(h.gamer->cardsImages[1]->covered());
  EXPECT_FALSE(h.gamer->cardsImages[2]->covered());
  h.tapCard(0);  // covered: not playable
  EXPECT_TRUE(h.gamer->selectedCardsIndexes.empty());
  // Tapping selects the card and opens a confirmation; its first button sends the move.
  h.tapCard(2);
  ASSERT_NE(h.prompt(), nullptr);
  h.prompt()->pressButton(0);
  h.layout();
  EXPECT_EQ(h.lastMove(), R"({"action":"gamer_step","selected":[2]})");
  // The helicopter answer and the played card, nothing else; the hand drops from three cards to
  // two.
  EXPECT_EQ(h.sent.size(), 2u);
  EXPECT_EQ(h.gamer->myCards.size(), 2u);
  EXPECT_EQ(h.prompt(), nullptr);
}

}  // namespace
}  // namespace vomp::app::testing
