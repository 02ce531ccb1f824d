/*
 * Drives the hand overlay with touches and mouse input on the stage and checks the result: a
 * selected card, a move, a button state, a toggle event or the place of a control. Each test
 * builds its own HandHarness, whose constructor resets Constants, so anchors are set after it and
 * before the next layout. Card animation follows the manual clock and stands still until a test
 * advances it.
 */
#include <gtest/gtest.h>

#include "unit/app/hand/HandHarness.h"

namespace vomp::app {
namespace {

using testing::HandHarness;

TEST(HandInput, ADragFromTheHandOntoAPromptButtonPressesNothing) {
  HandHarness h;
  // The hand row ends at 800 - 380 = 420 and the prompt starts at 440, so the last card and the
  // play button lie side by side without overlapping.
  Constants::CardsPanelRightPos = 380;
  Constants::DialogLeftPos = 440;
  h.gamer->setCards(HandHarness::hand(5));
  h.gamer->showAvailableCards(core::Value::list());
  h.layout();
  const display::Point from = h.centre(*h.gamer->cardsImages[4]);
  const display::Point to = h.centre(*h.prompt()->buttons()[0]);
  h.stage->touchBegan(1, from.x, from.y);
  // Six moves 16 ms apart; at i = 6 the fraction is 1 and the finger is on the button's centre,
  // where the touch then ends.
  for (int i = 1; i <= 6; ++i) {
    h.scheduler.advance(16);
    h.stage->touchMoved(1, from.x + (to.x - from.x) * i / 6, from.y + (to.y - from.y) * i / 6);
  }
  h.stage->touchEnded(1, to.x, to.y);
  h.layout();
  // The touch chose the card it began on and nothing else; the play button stays up.
  EXPECT_EQ(h.gamer->selectedCardsIndexes, std::vector<int>{4});
  EXPECT_TRUE(h.moves.empty());
  ASSERT_NE(h.prompt(), nullptr);
  EXPECT_EQ(h.prompt()->buttons()[0]->currentState(), ui::ButtonState::Up);
  // A tap on the button now plays the card.
  h.press(0);
  EXPECT_EQ(h.lastSent(), R"({"action":"gamer_step","selected":[4]})");
}

TEST(HandInput, ButtonsShowTheirPressedStateAndCancelWhenTheFingerLeaves) {
  HandHarness h;
  Constants::DialogLeftPos = 300;
  h.gamer->enableVERTOLETANSWER();
  h.layout();
  auto button = h.prompt()->buttons()[0];
  const display::Point p = h.centre(*button);
  h.stage->touchBegan(1, p.x, p.y);
  EXPECT_EQ(button->currentState(), ui::ButtonState::Down);
  // 200 points up is well outside the button. Ending the touch there must raise no move and leave
  // the prompt open for the mouse click below.
  h.stage->touchMoved(1, p.x, p.y - 200);
  EXPECT_EQ(button->currentState(), ui::ButtonState::Up);
  h.stage->touchEnded(1, p.x, p.y - 200);
  EXPECT_TRUE(h.moves.empty());
  // With the mouse (desktop) a click works as a tap.
  h.stage->hover(p.x, p.y);
  EXPECT_EQ(button->currentState(), ui::ButtonState::Hover);
  h.stage->touchBegan(display::Stage::kMouseId, p.x, p.y);
  h.stage->touchEnded(display::Stage::kMouseId, p.x, p.y);
  EXPECT_EQ(h.lastSent(), R"({"action":"vertolet"})");
}

TEST(HandInput, ATapRaisesTheCardOverThreeTenthsOfASecond) {
  HandHarness h;
  h.gamer->setCards(HandHarness::hand(3));
  h.gamer->enableCHANGEANSWER();
  h.tapCard(1);
  EXPECT_EQ(h.gamer->selectedCardsIndexes, std::vector<int>{1});
  h.advance(150);
  // Half of the 300 ms has passed. Up is negative y, so the card is somewhere between 0 and
  // -kRaise.
  const double half = h.gamer->cardsImages[1]->y();
  EXPECT_LT(half, 0);
  EXPECT_GT(half, -Gamer::kRaise);
  // Tapped again mid-way: it heads back down from where it is.
  h.tapCard(1);
  // One frame after the second tap the card is already lower than at the halfway point, so the new
  // movement started from its current place and did not finish the raise first.
  h.advance(17);
  EXPECT_GT(h.gamer->cardsImages[1]->y(), half);
  h.advance(400);
  EXPECT_EQ(h.gamer->cardsImages[1]->y(), 0);
  h.tapCard(2);
  h.advance(320);
  EXPECT_EQ(h.gamer->cardsImages[2]->y(), -Gamer::kRaise);
  // A hand redraw drops every raise and cover.
  h.gamer->setCardsView();
  h.layout();
  for (const auto& c : h.gamer->cardsImages) EXPECT_EQ(c->y(), 0);
}

TEST(HandInput, TheOverlayTakesNoTouchOutsideItsControls) {
  HandHarness h;
  auto under = display::Quad::create(800, 480);
  h.stage->addChildAt(under, 0);
  // The quad lies below the overlay's root, so getting it back from the hit test means that the
  // overlay let the point through.
  EXPECT_EQ(h.stage->hitTest({400, 200}), under);
}

TEST(HandInput, MuteToggleRaisesItsNewState) {
  HandHarness h;
  std::vector<bool> states;
  h.gamer->addEventListener(Gamer::TOGGLE_SOUND,
                            [&](display::Event& e) { states.push_back(e.data().asBool()); });
  // The starting state is muted, so two taps give false and then true. An event from this call
  // would add a third entry to the list.
  h.gamer->setMuted(true);  // from the settings: no event
  h.layout();
  h.tapAt(h.centre(*h.gamer->muteButton));
  h.tapAt(h.centre(*h.gamer->muteButton));
  EXPECT_EQ(states, (std::vector<bool>{false, true}));
}

TEST(HandInput, ControlsKeepTheirPlaces) {
  HandHarness h;
  Constants::ExitButtonLeftPos = 700;
  Constants::infoLabelsPosTop = 200;
  h.gamer->exitButton->setBlabel("Exit");
  h.gamer->exitTempButton->setBlabel("Away");
  h.gamer->myStatus("Your turn");
  h.gamer->infoLabel1->setText("Pot 100");
  h.gamer->infoLabel2->setText("Bet 10");
  auto box = ui::Check::create("Always continue");
  h.gamer->setAlwaysContinueCheckBox(box);
  h.gamer->setAlwaysContinueCheckBox(ui::Check::create("second"));
  h.layout();
  auto& g = *h.gamer;
  EXPECT_EQ(g.exitButton->y(), 5);
  // ExitButtonLeftPos is measured from the right side of the stage: 700 on a width of 800 puts the
  // button's right edge at 100.
  EXPECT_DOUBLE_EQ(g.exitButton->x() + g.exitButton->actualWidth(), 800 - 700);
  EXPECT_EQ(g.mystatusLabel->x(), 5);
  EXPECT_EQ(g.mystatusLabel->y(), 200);
  EXPECT_DOUBLE_EQ(g.infoLabel1->y(), 200 + g.mystatusLabel->actualHeight());
  EXPECT_DOUBLE_EQ(g.infoLabel2->y(), g.infoLabel1->y() + g.infoLabel1->actualHeight());
  // The first check box is kept; the second one passed in does not replace it.
  EXPECT_EQ(g.alwaysContinueCheckBox, box);
  EXPECT_EQ(box->parent(), h.gamer.get());
  EXPECT_DOUBLE_EQ(box->x() + box->actualWidth(), 800 - 3);
  // The right column stacks downwards from here, each place derived from the actual height of the
  // control above: check box, mute button, lock button, away button.
  EXPECT_DOUBLE_EQ(g.muteButton->y(), 2 + box->actualHeight() + 1);
  EXPECT_DOUBLE_EQ(g.muteButton->x() + g.muteButton->actualWidth(), 800 - 2);
  const double lockTop = g.muteButton->y() + g.muteButton->actualHeight() + 3;
  EXPECT_DOUBLE_EQ(g.lockTableButton->y(), lockTop);
  // Lock and unlock share one place, which works because only one of them is shown at a time.
  EXPECT_DOUBLE_EQ(g.unlockTableButton->y(), lockTop);
  EXPECT_FALSE(g.unlockTableButton->visible());
  EXPECT_DOUBLE_EQ(g.exitTempButton->y(), lockTop + g.lockTableButton->actualHeight() + 7);
  EXPECT_DOUBLE_EQ(g.exitTempButton->x() + g.exitTempButton->actualWidth(), 800 - 5);
  // The score line goes with the hand row.
  g.setCards(HandHarness::hand(2));
  g.setHandVisible(false);
  h.layout();
  EXPECT_FALSE(g.infoLabel3->visible());
  g.setHandVisible(true);
  EXPECT_TRUE(g.infoLabel3->visible());
}

}  // namespace
}  // namespace vomp::app
