/*
 * Follows the answer prompt through its life on the overlay: opening with an amount slider, being
 * replaced or removed, answering by itself after a delay, and being shown again by the step timer.
 * The prompt on display is gamer->alertInstance as long as its parent is the overlay; after a
 * button press the pointer stays while the parent goes, which is why h.prompt() and alertInstance
 * can differ. Time comes from the harness's manual clock, so the delays are exact to the
 * millisecond.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game/models/TableVisit.h"
#include "unit/app/hand/HandHarness.h"

namespace vomp::app {
namespace {

using testing::HandHarness;

TEST(AmountSlider, KestaHelpOpensAtHalfTheBetAndNeverGoesBelowIt) {
  HandHarness h;
  // Set after the harness is built, because its constructor puts CURRENT_GAME back to "vomp".
  Constants::CURRENT_GAME = "kesta";
  h.gamer->enableVOMPANSWER2(
      core::Value::object({{"stavka", 100}, {"startstavka", 20}, {"maxbet", 1000}}));
  GameAlert* p = h.prompt();
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->addSlider);
  // This prompt halves the table's amounts: 100 opens at 50, the start bet 20 gives a minimum and
  // step of 10, and 1000 gives a maximum of 500.
  EXPECT_EQ(p->addSlider->value(), 50);
  EXPECT_EQ(p->addLabel->text(), "50$");
  EXPECT_EQ(p->addSlider->minimum(), 10);
  EXPECT_EQ(p->addSlider->maximum(), 500);
  EXPECT_EQ(p->addSlider->step(), 10);
  EXPECT_EQ(p->addValOrig, 50);
  // 30 is inside the slider's own range of 10 to 500 but below the opening amount, so it is lifted
  // back to 50. The floor is addValOrig, not minimum().
  p->addSlider->setValue(30);
  EXPECT_EQ(p->addSlider->value(), 50);
  EXPECT_EQ(p->addLabel->text(), "50$");
  p->addSlider->setValue(73);  // snapped to the step
  EXPECT_EQ(p->addSlider->value(), 70);
  EXPECT_EQ(p->addLabel->text(), "70$");
  EXPECT_EQ(p->addVal, 70);
  h.press(0);
  // The amount travels as text, "70", not as a number.
  EXPECT_EQ(h.lastSent(), R"({"action":"help","selected":"70"})");
}

TEST(AmountSlider, RangesFromTheTableRecordOrSafeDefaults) {
  struct Case {
    const char* name;
    core::Value tableInfo;
    // True opens the prompt that halves the amounts, false the one that takes them whole.
    bool half;
    double value, min, max, step;
  };
  // The rows cover one rule each. Off grid: 55 / 2 = 27.5 goes up to 30 on a step of 10. Garbage:
  // a negative bet and a start bet that is no number count as 0, the step falls back to 1 and the
  // maximum is capped at 2000000000. Maximum below the bet: the opening amount 500 comes down to
  // 300.
  const std::vector<Case> cases = {
      {"bet", core::Value::object({{"stavka", 200}, {"startstavka", 50}, {"maxbet", 1000}}), false,
       200, 50, 1000, 50},
      {"text amounts",
       core::Value::object({{"stavka", "300"}, {"startstavka", "100"}, {"maxbet", "900"}}), false,
       300, 100, 900, 100},
      // An opening amount off the grid goes up to the next step, never below itself.
      {"off grid", core::Value::object({{"stavka", 55}, {"startstavka", 20}, {"maxbet", 1000}}),
       true, 30, 10, 500, 10},
      {"no table record yet", core::Value::map(), false, 0, 0, 0, 1},
      {"garbage", core::Value::object({{"stavka", -5}, {"startstavka", "x"}, {"maxbet", 1e300}}),
       false, 0, 0, 2000000000, 1},
      {"maximum below the bet",
       core::Value::object({{"stavka", 500}, {"startstavka", 100}, {"maxbet", 300}}), false, 300,
       100, 300, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HandHarness h;
    if (c.half)
      h.gamer->enableVOMPANSWER2(c.tableInfo);
    else
      h.gamer->enableCHANGEANSWER2(c.tableInfo);
    GameAlert* p = h.prompt();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->addSlider->value(), c.value);
    EXPECT_EQ(p->addSlider->minimum(), c.min);
    EXPECT_EQ(p->addSlider->maximum(), c.max);
    EXPECT_EQ(p->addSlider->step(), c.step);
    // Any value the slider accepts is a whole number not below the opening amount.
    for (double v : {c.min - 1, c.value + 0.4 * c.step, c.max + 10}) {
      p->addSlider->setValue(v);
      EXPECT_GE(p->addSlider->value(), c.value);
      EXPECT_EQ(p->addSlider->value(), std::floor(p->addSlider->value()));
    }
  }
}

TEST(PromptLife, APromptReopenedFromItsOwnListenerIsReleasedAfterIt) {
  HandHarness h;
  h.gamer->setCards(HandHarness::hand(4));
  h.gamer->showAvailableCards(core::Value::list());
  // Holding the first prompt keeps the object alive, so released() can still be read and the
  // second cannot turn up at the same address.
  std::shared_ptr<GameAlert> first = h.gamer->alertInstance;
  h.press(0);  // nothing chosen: the same prompt again, built inside the button's listener
  std::shared_ptr<GameAlert> second = h.gamer->alertInstance;
  ASSERT_TRUE(second);
  EXPECT_NE(first, second);
  EXPECT_TRUE(first->released());
  EXPECT_FALSE(second->released());
  EXPECT_EQ(h.panels(), 1);
  // Again and again: the new one works.
  h.press(0);
  h.press(0);
  EXPECT_EQ(h.panels(), 1);
  // With a card chosen the same button finally plays it, which shows that the prompt rebuilt
  // several times is wired like the first.
  h.tapCard(1);
  h.press(0);
  EXPECT_EQ(h.lastSent(), R"({"action":"gamer_step","selected":[1]})");
}

TEST(PromptLife, AButtonRemovesButKeepsNamingItsPrompt) {
  HandHarness h;
  h.gamer->enableVERTOLETANSWER();
  auto p = h.gamer->alertInstance;
  h.press(1);
  // The overlay keeps its pointer to the prompt, but the panel has no parent and no buttons left,
  // so later calls that use alertInstance meet an empty panel.
  EXPECT_EQ(h.gamer->alertInstance, p);
  EXPECT_EQ(p->parent(), nullptr);
  EXPECT_TRUE(p->buttons().empty());
  // Pressing a gone button again does nothing.
  p->pressButton(0);
  EXPECT_EQ(h.moves.size(), 1u);
  // Showing it again (new hand, step timer) does not bring it back onto the overlay.
  h.gamer->newGame();
  h.gamer->startStepTimer("vomp_step");
  EXPECT_EQ(h.panels(), 0);
}

TEST(PromptLife, AutomaticContinueAnswersAfterItsDelay) {
  HandHarness h;
  h.gamer->delayForContinue = 2;
  h.gamer->autoOption = true;
  h.gamer->enableCONTINUEANSWER();
  // In automatic mode nothing is put on the overlay; the answer just waits out delayForContinue,
  // here 2 s.
  EXPECT_EQ(h.prompt(), nullptr);
  h.advance(1990);
  EXPECT_TRUE(h.moves.empty());
  h.advance(20);
  EXPECT_EQ(h.lastSent(), R"({"action":"continue_step","selected":1})");
  EXPECT_EQ(h.moves.size(), 1u);
  // The answer is given once, so more time must not add a second move.
  h.advance(5000);
  EXPECT_EQ(h.moves.size(), 1u);
}

TEST(PromptLife, AutomaticContinueIsCancelledWhenItsPromptGoesOrTheVisitChanges) {
  struct Case {
    const char* name;
    std::function<void(Gamer&, TableVisit&)> meanwhile;
  };
  const std::vector<Case> cases = {
      {"prompt removed", [](Gamer& g, TableVisit&) { g.removeAlertInstance(); }},
      {"another prompt", [](Gamer& g, TableVisit&) { g.enableFIRSTANSWER(); }},
      {"another table", [](Gamer&, TableVisit& v) { v.next(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HandHarness h;
    TableVisit visit(h.scheduler);
    h.gamer->setTableVisit(&visit);
    h.gamer->autoOption = true;
    h.gamer->enableCONTINUEANSWER();
    // Switched off again before the meanwhile step. Otherwise enableFIRSTANSWER in the second row
    // would answer at once with its own move, and the list would not stay empty.
    h.gamer->autoOption = false;
    h.advance(500);
    c.meanwhile(*h.gamer, visit);
    h.advance(3000);
    EXPECT_TRUE(h.moves.empty());
  }
}

TEST(PromptLife, StepTimerEndsOnceAndStopsWithoutAnEvent) {
  HandHarness h;
  int ends = 0;
  h.gamer->aTimer.addEventListener(HiddenStepTimer::TIMER_END, [&](display::Event&) { ++ends; });
  h.gamer->timerDelay = 30;
  h.gamer->enableFIRSTANSWER();
  h.gamer->alertInstance->setVisible(false);
  h.gamer->startStepTimer("first_answer");
  // Starting the timer also brings a hidden prompt back into view.
  EXPECT_TRUE(h.gamer->alertInstance->visible());
  EXPECT_EQ(h.gamer->aTimer.step, "first_answer");
  h.advance(20000);
  // 20 s of the first 30 s run are gone. The restart counts 5 s from now, so the end falls between
  // 4990 and 5010 ms, and the remainder of the first run must not end a second time.
  h.gamer->startStepTimer("first_answer", 5);  // starts over
  h.advance(4990);
  EXPECT_EQ(ends, 0);
  h.advance(20);
  EXPECT_EQ(ends, 1);
  h.gamer->startStepTimer();
  h.advance(10000);
  h.gamer->youStep(true);
  EXPECT_TRUE(h.gamer->aTimer.running());
  // youStep(true) left the timer running; youStep(false) stops it. The 60 s that follow are twice
  // the 30 s delay, yet no further end is raised.
  h.gamer->youStep(false);
  h.advance(60000);
  EXPECT_EQ(ends, 1);
}

TEST(PromptLife, PanelColumnFromMessageToHelpLine) {
  HandHarness h;
  Constants::scale = 1.5;
  Constants::DialogLeftPos = 300;
  h.gamer->enableVOMPANSWER2(
      core::Value::object({{"stavka", 100}, {"startstavka", 20}, {"maxbet", 1000}}));
  h.layout();
  GameAlert* p = h.prompt();
  ASSERT_NE(p, nullptr);
  // The panel's picture is cut 10 from the top left and 5 from the bottom right.
  auto* back = dynamic_cast<display::Image*>(p->backgroundSkin().get());
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(back->scale9Grid());
  EXPECT_EQ(back->scale9Grid()->x, 10);
  EXPECT_EQ(back->scale9Grid()->y, 10);
  // The harness's alert_back picture is 40 x 40, so 40 - 10 - 5 leaves a stretchable middle of 25.
  EXPECT_EQ(back->scale9Grid()->width, 25);
  EXPECT_EQ(back->scale9Grid()->height, 25);
  EXPECT_EQ(back->width(), p->actualWidth());
  // Message, amount and slider, buttons, help line, top to bottom, inside a 5-point margin.
  const double message = p->messageLabel()->getBounds(p).y;
  const double amount = p->addLabel->getBounds(p).y;
  const double buttons = p->buttons()[0]->getBounds(p).y;
  const double help = p->helpLabel()->getBounds(p).y;
  EXPECT_EQ(message, GameAlert::kPadding);
  EXPECT_LT(message, amount);
  EXPECT_LT(amount, buttons);
  EXPECT_LT(buttons, help);
  EXPECT_LE(p->helpLabel()->getBounds(p).bottom(), p->actualHeight() - GameAlert::kPadding + 1e-9);
  EXPECT_TRUE(p->helpLabel()->wordWrap());
  EXPECT_FALSE(p->messageLabel()->wordWrap());
  // Buttons at least 80 points times the content scale.
  for (const auto& b : p->buttons()) EXPECT_GE(b->actualWidth(), 120);
  EXPECT_EQ(p->x(), 300);
  EXPECT_DOUBLE_EQ(p->y() + p->actualHeight(), 480 - GameAlert::kBottom);
}

TEST(PromptLife, TrickCountAndStatusLine) {
  HandHarness h;
  h.gamer->winText1 = "Tricks:";
  h.gamer->myStatus("waiting");
  h.gamer->myWinCount(2);  // count mode off: the line stays
  EXPECT_EQ(h.gamer->mystatusLabel->text(), "waiting");
  h.gamer->stepsModeEnabled1 = true;
  h.gamer->myWinCount(3);
  EXPECT_EQ(h.gamer->mystatusLabel->text(), "Tricks: 3");
  EXPECT_EQ(h.gamer->winscount, 3);
  // A negative count is stored in winscount but leaves the text of the line alone.
  h.gamer->myWinCount(-1);
  EXPECT_EQ(h.gamer->mystatusLabel->text(), "Tricks: 3");
  EXPECT_EQ(h.gamer->winscount, -1);
  // An empty status hides the label instead of showing a blank line.
  h.gamer->myStatus("");
  EXPECT_FALSE(h.gamer->mystatusLabel->visible());
}

}  // namespace
}  // namespace vomp::app
