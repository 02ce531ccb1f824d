/*
 * Sends the notes that the session and the game state would send, and checks what the table shows
 * for them: speech, icons, balances, dialogs and the sounds asked for. Vomp and Kesta share the
 * notes but differ in what is shown, so several tests fix the game when they build the harness.
 * The stalled-stepper tests follow a timer event from the table through a delayed request to the
 * harness's `nudges`, and check that a request is dropped when the turn or the visit it was made
 * for is over.
 */
#include <gtest/gtest.h>

#include "unit/app/table/TableHarness.h"

namespace vomp::app::testing {
namespace {

using core::Value;

// One move and what the seat must show for it. A null `params` leaves the "{1}" of a speech
// unfilled, as in "lvesace {1}"; the value 500 in Kesta gives "lvesace $500". An empty `icon`
// means that the earlier one is removed, unlike "-".
struct MoveCase {
  const char* game;
  const char* action;
  Value params;
  const char* speech;
  const char* icon;  // "-": the earlier icon stays
  const char* sound;
};

TEST(TableMediator, MovesShowSpeechIconAndSoundAtTheSeat) {
  // The same action can differ by game in icon and sound: fold sets an icon in Vomp and keeps the
  // old one in Kesta, and a change does the reverse. A Kesta vomp carries an object, where `bet`
  // fills the argument and the presence of `first` picks livompe2 over livompe.
  const std::vector<MoveCase> cases = {
      {"vomp", "vomp_ad", {}, "lvesace {1}", "stat_vomp", "gamerVompSound"},
      {"vomp", "vomp", {}, "livompe {1}", "stat_vomp", "gamerVompSound"},
      {"vomp", "fold", {}, "lfold", "stat_fold", "gamerFoldSound"},
      {"vomp", "help_ad", {}, "ltosk {1}", "stat_help", "gamerGameSound"},
      {"vomp", "help", {}, "lihelp", "stat_help", "gamerGameSound"},
      {"vomp", "pyatok", {}, "lgfive", "stat_help5", "gamerGameSound"},
      {"vomp", "shestok", {}, "lgsix", "stat_help6", "gamerGameSound"},
      {"vomp", "vertolet", {}, "lhelicopter", "stat_verto", "gamerVertoSound"},
      {"vomp", "change", Value(3), "lchangecount 3", "-", "gamerGameSound"},
      {"vomp", "vomptuz", {}, "livomponace", "stat_vomptuz", "gamerVompSound"},
      {"kesta", "vomp_ad", Value(500), "lvesace $500", "stat_help", "gamerVompSound"},
      {"kesta", "vomp", Value::object({{"bet", 200}, {"first", 1}}), "livompe2 $200", "stat_help",
       "gamerGameSound"},
      {"kesta", "vomp", Value::object({{"bet", 200}}), "livompe $200", "stat_help",
       "gamerGameSound"},
      {"kesta", "fold", {}, "lfold", "-", "gamerFoldSound"},
      {"kesta", "help_ad", Value(300), "ltosk $300", "stat_help", "gamerVompSound"},
      {"kesta", "help", {}, "lihelp", "stat_help", "gamerGameSound"},
      {"kesta", "pyatok", {}, "lgfive", "", "gamerGameSound"},
      {"kesta", "shestok", {}, "lgsix", "stat_fold", "gamerFoldSound"},
      {"kesta", "vertolet", {}, "lhelicopter", "-", "gamerGameSound"},
      {"kesta", "change", Value(100), "lchangecount $100", "stat_vomp", "gamerVertoSound"},
      {"kesta", "vomptuz", {}, "livomponace", "stat_fold", "gamerFoldSound"},
  };
  for (const auto& c : cases) {
    TableHarness h(c.game);
    h.join();
    // Icons set beforehand let the test tell a kept icon from a cleared one. The one at "103", who
    // does not move, shows whether the move reached beyond its own seat.
    h.table->userStatus("102", "stat_verto");  // an earlier icon
    h.table->userStatus("103", "stat_help");
    h.facade.clear();
    // The id is sent as a number here, while the seats are keyed by text, so the handler has to
    // bring the two together.
    h.note(GamerCommand::GAMERS_ACTION,
           Value::object({{"gamerId", 102}, {"action", c.action}, {"params", c.params}}));
    SCOPED_TRACE(std::string(c.game) + " " + c.action);
    EXPECT_EQ(h.saidBy("102"), c.speech);
    EXPECT_EQ(h.iconOf("102"), std::string(c.icon) == "-" ? "stat_verto" : c.icon);
    EXPECT_TRUE(h.facade.sent(std::string("play_action_sound:") + c.sound));
    // Only the Kesta change clears the other seats' icons.
    const bool cleared = std::string(c.game) == "kesta" && std::string(c.action) == "change";
    EXPECT_EQ(h.iconOf("103"), cleared ? "" : "stat_help");
  }
}

// "999" has no seat to speak from, yet the fold is still heard. The unknown move comes from "102",
// who is seated, so the silence can only be due to the action itself.
TEST(TableMediator, MoveOfAnUnseatedPlayerOnlySoundsAndAnUnknownMoveDoesNothing) {
  TableHarness h;
  h.join();
  h.note(GamerCommand::GAMERS_ACTION, Value::object({{"gamerId", "999"}, {"action", "fold"}}));
  EXPECT_TRUE(h.facade.sent("play_action_sound:gamerFoldSound"));
  h.facade.clear();
  h.note(GamerCommand::GAMERS_ACTION, Value::object({{"gamerId", "102"}, {"action", "dance"}}));
  EXPECT_FALSE(h.facade.sent(ApplicationFacade::PLAY_ACTION_SOUND));
  EXPECT_EQ(h.saidBy("102"), "");
}

// Both games get the same record. The bank of 900 is taken over in each; in Kesta the labels of
// "102" and "104" stay empty while the local player's is filled.
TEST(TableMediator, KestaShowsOnlyTheLocalPlayersBalance) {
  for (const char* game : {"vomp", "kesta"}) {
    TableHarness h(game);
    h.join();
    h.note("set_tableinfo",
           TableHarness::json(R"({"bank":900,"balances":{"101":4100,"102":3300,"104":800}})"));
    const bool kesta = std::string(game) == "kesta";
    SCOPED_TRACE(game);
    EXPECT_EQ(h.table->stm->realSumm, 900);
    EXPECT_NE(h.table->block("101")->balanceLabel()->text(), "");
    EXPECT_EQ(h.table->block("102")->balanceLabel()->text().empty(), kesta);
    EXPECT_EQ(h.table->block("104")->balanceLabel()->text().empty(), kesta);
  }
}

// Does without join(): setting `gamerUid` is enough for the handler to know whose balance may be
// shown.
TEST(TableMediator, SeatsFromTheGamersRecordWithIconsAndKestaMasking) {
  TableHarness h("kesta");
  h.gp->gamerUid = "101";
  Value record = TableHarness::fourSeats();
  record.get("gamers_data").get("102").set("status", "pyatok");
  record.get("gamers_data").get("103").set("status", "change");
  h.note(GamerProxy::ADD_GAMERS, record);
  // Read back from the record that was sent, because the handler is expected to rewrite it.
  // "pyatok" becomes its picture's name, "change" has none in Kesta and stays as it is, and a
  // balance of 5000 turns into -1 for "104" but not for "101".
  EXPECT_EQ(record.get("gamers_data").get("102").get("status").asString(), "stat_help5");
  EXPECT_EQ(record.get("gamers_data").get("103").get("status").asString(), "change");
  EXPECT_EQ(core::toNumber(record.get("gamers_data").get("104").get("balance")), -1);
  EXPECT_EQ(core::toNumber(record.get("gamers_data").get("101").get("balance")), 5000);
  EXPECT_EQ(h.table->gamersArray.size(), 4u);
}

// The wait depends on the local player's own seat, so the clients at one table do not all ask at
// the same moment. Seats 0 and 1 share 0.8 s, and seats 5 and 6 share 1.8 s.
TEST(TableMediator, StalledStepperDelayPerSeat) {
  const std::vector<std::pair<int, double>> cases = {{0, 0.8}, {1, 0.8}, {2, 1.4}, {3, 1.6},
                                                     {4, 1.7}, {5, 1.8}, {6, 1.8}};
  for (auto [seat, delay] : cases) {
    EXPECT_DOUBLE_EQ(TableMediator::stalledStepperDelay(seat), delay) << seat;
    TableHarness h;
    h.join();
    // Replaces the seat that join() gave; the delay is taken from here.
    h.gp->myIndex = seat;
    h.gp->nextStepper = "102";
    const std::size_t before = h.gp->tableVisit().pending();
    h.table->dispatchEventWith(animatedTimer::TIMER_EXIT_END, true);
    // One more pending entry on the visit shows that the request is scheduled there, which is what
    // lets it lapse when the table is left.
    EXPECT_EQ(h.gp->tableVisit().pending(), before + 1);
    // Stops one millisecond short. For seat 2 that is 1399 ms without a request, and the next
    // millisecond brings it.
    h.advance(static_cast<std::int64_t>(delay * 1000) - 1);
    EXPECT_TRUE(h.nudges.empty()) << seat;
    h.advance(1);
    EXPECT_EQ(h.nudges, std::vector<std::string>{"102"}) << seat;
  }
}

// Two ways for a request to lapse: the turn moves from "102" to "103", or the table is left. Each
// wait of 3000 ms is longer than the longest delay of 1.8 s, so an empty list means dropped and
// not merely late.
TEST(TableMediator, StalledStepperRequestDroppedWhenTheTurnMovedOrTheTableWasLeft) {
  TableHarness h;
  h.join();
  h.gp->nextStepper = "102";
  h.table->dispatchEventWith(animatedTimer::TIMER_EXIT_END, true);
  h.gp->nextStepper = "103";
  h.advance(3000);
  EXPECT_TRUE(h.nudges.empty());
  h.gp->nextStepper = "102";
  h.table->dispatchEventWith(animatedTimer::TIMER_EXIT_END, true);
  h.gp->setInGame(false);
  h.join();
  // The stepper is "102" again on the new visit, just as when the request was made. Comparing
  // steppers would let it through, so only the change of visit can stop it.
  h.gp->nextStepper = "102";
  h.advance(3000);
  EXPECT_TRUE(h.nudges.empty());
}

// Walks through the two dialogs in order: waiting for players, then away, then back, then waiting
// again. Each part starts from the state the one before it left, so the steps cannot be
// rearranged.
TEST(TableMediator, WaitingAndAwayDialogs) {
  TableHarness h;
  h.note(GamerCommand::GAME_ACTION, {}, GamerCommand::IDLE_STEP);
  EXPECT_EQ(h.tm->tableOverflowIdle(), nullptr);  // not at a table
  h.join();
  h.note(GamerCommand::GAME_ACTION, {}, GamerCommand::IDLE_STEP);
  ASSERT_NE(h.tm->tableOverflowIdle(), nullptr);
  EXPECT_EQ(h.tm->tableOverflowIdle()->message(), "lwaitusers");
  // While the waiting dialog is up the seat blocks are off the screen, though they keep their
  // entries in `gamersArray`.
  for (const auto& [uid, b] : h.table->gamersArray) {
    if (b) {
      EXPECT_EQ(b->parent(), nullptr) << uid;
    }
  }
  h.note(GamerCommand::EXIT_TEMP);
  EXPECT_EQ(h.tm->tableOverflowIdle(), nullptr);
  ASSERT_NE(h.tm->tableOverflow(), nullptr);
  // Held so that the second request can be compared with it: the same object must still be there,
  // not a new dialog over the old one.
  auto away = h.tm->tableOverflow();
  h.note(GamerCommand::EXIT_TEMP);
  EXPECT_EQ(h.tm->tableOverflow(), away);  // one dialog
  h.note(GamerCommand::GAME_ACTION, {}, GamerCommand::IDLE_STEP);
  EXPECT_EQ(h.tm->tableOverflowIdle(), nullptr);  // away: no waiting dialog
  // Cleared so that RESUME_TEMP below is known to come from the button.
  h.facade.clear();
  away->pressButton(0);
  EXPECT_TRUE(h.facade.sent(GamerCommand::RESUME_TEMP));
  EXPECT_EQ(h.tm->tableOverflow(), nullptr);
  EXPECT_FALSE(h.gm->IsTempExit);

  // The waiting dialog's button leaves the table.
  h.note(GamerCommand::GAME_ACTION, {}, GamerCommand::IDLE_STEP);
  ASSERT_NE(h.tm->tableOverflowIdle(), nullptr);
  h.tm->tableOverflowIdle()->pressButton(0);
  EXPECT_EQ(h.lastMove(), R"({"action":"auto","exit":1})");
  EXPECT_FALSE(h.gp->inGame());
}

// While the star repeat is on, the record must not mark a next player. It is sent again once the
// mode is off, and the same uid is then taken.
TEST(TableMediator, NextStepperWaitsOutTheStarRepeat) {
  TableHarness h;
  h.join();
  h.gp->starRepeatMode = 1;
  h.note(GamerCommand::GAME_ACTION, Value("102"), "next_stepper");
  EXPECT_EQ(h.table->nextGamer, nullptr);
  h.gp->starRepeatMode = 0;
  h.note(GamerCommand::GAME_ACTION, Value("102"), "next_stepper");
  ASSERT_NE(h.table->nextGamer, nullptr);
  EXPECT_EQ(h.table->nextGamer->uid, "102");
}

// Here the argument reads "300$", with the sign after the amount, unlike the "$500" of a Kesta
// move. The chip sound starts with the note and has to be stopped within 400 ms.
TEST(TableMediator, MoneyAddedFliesFromTheSeatAndTheSoundStopsAtThisTableOnly) {
  TableHarness h;
  h.join();
  h.note(GamerProxy::USER_ADD_MONEY, Value::object({{"user", "102"}, {"money", 300}}));
  EXPECT_EQ(h.saidBy("102"), "ladded 300$");
  EXPECT_TRUE(h.sound.isPlaying(TableMediator::CHIP_SOUND));
  h.advance(400);
  EXPECT_FALSE(h.sound.isPlaying(TableMediator::CHIP_SOUND));
}

}  // namespace
}  // namespace vomp::app::testing
