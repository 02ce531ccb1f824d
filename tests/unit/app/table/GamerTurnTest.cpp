// The moves the local player's controls make by themselves on a timer go out only during his own
// turn; his own answers and leaving go out whenever he sits at the table (the server rules on
// them); and the session can read the hand on screen.
#include <gtest/gtest.h>

#include "net/amf/NetConnectionSingleton.h"
#include "platform/Storage.h"
#include "unit/app/session/ScriptedTransports.h"
#include "unit/app/table/TableHarness.h"

namespace vomp::app::testing {
namespace {

using core::Value;

// Each case leaves something from the local player's turn behind, lets the turn pass to "102"
// and then lets the leftover act.
struct Leftover {
  const char* name;
  void (*before)(TableHarness&);  // while it is his turn
  void (*after)(TableHarness&);   // once the turn has passed
};

// Seats the player, leaves the case's leftover during his turn, passes the turn to "102" and lets
// the leftover act.
void passTheTurn(TableHarness& h, const Leftover& leftover) {
  h.join();
  leftover.before(h);
  h.gp->nextStepper = "102";
  h.note(GamerCommand::GAME_ACTION, Value("102"), "next_stepper");
  leftover.after(h);
}

// The case's name with its spaces and quotes as underscores.
std::string leftoverName(const ::testing::TestParamInfo<Leftover>& info) {
  std::string n = info.param.name;
  for (auto& ch : n)
    if (ch == ' ' || ch == '\'') ch = '_';
  return n;
}

class OutsideTheTurn : public ::testing::TestWithParam<Leftover> {};

TEST_P(OutsideTheTurn, NothingIsSent) {
  TableHarness h;
  passTheTurn(h, GetParam());
  EXPECT_TRUE(h.sent.empty()) << GetParam().name << ": " << h.lastMove();
  EXPECT_EQ(h.gm->stepTimeoutCount, 0);
  EXPECT_TRUE(h.gp->inGame());
}

INSTANTIATE_TEST_SUITE_P(
    Leftovers, OutsideTheTurn,
    ::testing::Values(
        // A resynchronisation restarted the timer and the session sent the pending move again.
        Leftover{"a restarted timer",
                 [](TableHarness& h) {
                   h.myTurn("vomp_step");
                   h.raise("fold");
                   h.sent.clear();
                   h.note(ServiceProxy::RESUME_TIMER);
                 },
                 [](TableHarness& h) { h.advance(60000); }},
        // The star-repeat fold comes due after the server has already moved on.
        Leftover{"a late answer",
                 [](TableHarness& h) {
                   h.gp->starRepeatMode = 1;
                   h.gp->pauseDelay = 2;
                   h.myTurn("first_answer");
                 },
                 [](TableHarness& h) { h.advance(5000); }}),
    leftoverName);

// What the player answers himself goes out even when the last record named another stepper: a
// question such as a discard reaches him by a private record that need not name him, and the
// server, not the client, decides whether the answer still counts.
class OwnAnswer : public ::testing::TestWithParam<Leftover> {};

TEST_P(OwnAnswer, GoesOutWhileAtTheTable) {
  TableHarness h;
  passTheTurn(h, GetParam());
  EXPECT_EQ(h.sent.size(), 1u) << GetParam().name;
  EXPECT_TRUE(h.gp->inGame());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, OwnAnswer,
    ::testing::Values(
        // A discard question, answered after a record named the next player.
        Leftover{"an open prompt",
                 [](TableHarness& h) {
                   h.note(GamerCommand::GAMER_ACTION, HandHarness::hand(5), "set_cards");
                   h.note(GamerCommand::GAMER_ACTION, Value("set_vompad_cards"),
                          "enable_removeonecard_answer");
                 },
                 [](TableHarness& h) {
                   h.tapCard(0);
                   ASSERT_EQ(h.gamer->selectedCardsIndexes.size(), 1u);
                   h.prompt()->pressButton(0);
                   EXPECT_EQ(h.moves.size(), 1u);  // the overlay did raise it
                 }},
        // The continue question of the last hand, hidden by the new one and shown at its deal end.
        Leftover{"the last hand's prompt",
                 [](TableHarness& h) {
                   h.om->view()->c1->setSelected(false);
                   h.myTurn("continue_answer");
                   h.note(GamerCommand::GAME_ACTION, Value::map(), "new_game");
                 },
                 [](TableHarness& h) {
                   h.note(TableMediator::CARDS_ANIMATION_STOP);
                   ASSERT_NE(h.prompt(), nullptr);
                   EXPECT_TRUE(h.prompt()->visible());
                   h.prompt()->pressButton(0);
                   EXPECT_EQ(h.moves.size(), 1u);  // the overlay did raise it
                 }}),
    leftoverName);

// The bots were quicker than the deal: a record of the new hand opened the gate and asked the
// player, who answered before the deal ended and before the server's next record came.
TEST(GamerTurn, DealEndDoesNotAskAgainWhatWasAnsweredDuringTheDeal) {
  TableHarness h;
  h.join();
  Value hand = TableHarness::fourSeats();
  hand.set("new_game", 1);
  hand.set("step", "first_answer");
  hand.set("nextStepper", "102");
  h.gp->processPublic(hand);
  h.layout();
  EXPECT_EQ(h.prompt(), nullptr);  // the gate is closed during the deal
  h.gp->processPublic(TableHarness::json(R"({"step":"first_answer","nextStepper":"101"})"));
  h.layout();
  ASSERT_NE(h.prompt(), nullptr);
  h.prompt()->pressButton(0);
  EXPECT_EQ(h.lastMove(), R"({"action":"vomp"})");
  h.facade.clear();
  h.note(TableMediator::CARDS_ANIMATION_STOP);
  EXPECT_EQ(h.prompt(), nullptr);
  EXPECT_FALSE(h.gamer->aTimer.running());
  EXPECT_EQ(h.sent.size(), 1u);
  EXPECT_TRUE(h.facade.sent("game_action:next_stepper"));

  // Asked during the next deal and not answered yet: the deal end asks again, as before.
  h.gp->processPublic(hand);
  h.gp->processPublic(TableHarness::json(R"({"step":"first_answer","nextStepper":"101"})"));
  h.layout();
  h.gamer->removeAlertInstance();
  h.note(TableMediator::CARDS_ANIMATION_STOP);
  EXPECT_NE(h.prompt(), nullptr);
  EXPECT_TRUE(h.gamer->aTimer.running());
}

TEST(GamerTurn, LeavingGoesOutAnyTimeAndNoAnswerAfterIt) {
  TableHarness h;
  h.join();
  h.myTurn("vomp_step");
  h.prompt()->pressButton(1);
  EXPECT_EQ(h.lastMove(), R"({"action":"fold"})");
  h.gp->nextStepper = "103";
  h.gamer->exitButton->dispatchEventWith(ui::events::TRIGGERED, false);
  EXPECT_EQ(h.lastMove(), R"({"action":"auto","exit":1})");
  ASSERT_FALSE(h.gp->inGame());
  // An answer raised once the table is left has no table to go to.
  const auto before = h.sent.size();
  h.raise("fold");
  EXPECT_EQ(h.sent.size(), before);
}

// A session of its own on scripted transports, so the controls can hand it the hand reader.
struct WithSession : TableHarness {
  WithSession() {
    facade.removeMediator(GameOptionsMediator::NAME);
    facade.removeMediator(TableMediator::NAME);
    facade.removeMediator(GamerMediator::NAME);
    session = std::make_shared<ServiceProxy>(
        facade, ServiceProxy::Services{scheduler, settings, *storage, sockets, connections});
    facade.registerProxy(session);
    facade.registerMediator(gm);
    facade.registerMediator(tm);
    facade.registerMediator(om);
  }
  ~WithSession() {
    // The session goes before the transports it was built on.
    facade.removeProxy(ServiceProxy::NAME);
    session.reset();
  }
  platform::Settings settings;
  std::unique_ptr<platform::Storage> storage = platform::Storage::open(":memory:");
  vomp::testing::ScriptedSockets sockets;
  vomp::testing::RecordingHttp http;
  net::amf::NetConnectionSingleton connections{http, scheduler, 30.0};
  std::shared_ptr<ServiceProxy> session;
};

TEST(GamerTurn, TheSessionReadsTheHandOnScreen) {
  WithSession h;
  ASSERT_TRUE(h.session->shownHandSize);
  EXPECT_EQ(h.session->shownHandSize(), 0);
  h.join();
  h.note(GamerCommand::GAMER_ACTION, HandHarness::hand(4), "set_cards");
  EXPECT_EQ(h.session->shownHandSize(), 4);
  h.note(GamerCommand::SPLICE_CARDS, Value::list({0}));
  EXPECT_EQ(h.session->shownHandSize(), 3);
  Value record = TableHarness::fourSeats();
  record.set("myCards", HandHarness::hand(5));
  h.note(ServiceProxy::VIEW_TABLE, record);
  EXPECT_EQ(h.session->shownHandSize(), 5);
  h.note(GamerCommand::GAME_ACTION, Value::map(), "show_winers");
  EXPECT_EQ(h.session->shownHandSize(), 0);
  h.facade.removeMediator(GamerMediator::NAME);
  EXPECT_FALSE(h.session->shownHandSize);
}

// The AD first answer of the next hand comes by a private record while the last hand's results
// still show (before the record of the new hand), and the deal end signals the same turn again:
// the player is asked once, when the deal ends, with one sound and one timer.
TEST(GamerTurn, NextHandsAdQuestionBeforeItsRecordIsAskedOnceAtTheDealEnd) {
  TableHarness h;
  h.join();
  h.gp->processPublic(TableHarness::json(
      R"({"show_winers":1,"winer_balances":{"101":{"balance":5100,"winscount":2}}})"));
  h.layout();
  h.facade.clear();
  h.gp->processPrivate(TableHarness::json(
      R"({"additional_step":"FIRST_ANSWER_AD","nextStepper":"101","step":"first_answer"})"));
  h.layout();
  EXPECT_EQ(h.prompt(), nullptr);  // not over the last hand's results
  EXPECT_FALSE(h.gamer->aTimer.running());
  Value hand = TableHarness::fourSeats();
  hand.set("new_game", 1);
  hand.set("step", "first_answer");
  hand.set("nextStepper", "101");
  h.gp->processPublic(hand);
  h.layout();
  EXPECT_EQ(h.prompt(), nullptr);
  h.play(8000);  // the deal runs and ends
  ASSERT_TRUE(h.facade.sent("cardsanimationstop"));
  ASSERT_NE(h.prompt(), nullptr);
  EXPECT_EQ(h.panels(), 1);
  EXPECT_EQ(h.facade.count("play_action_sound:youStepSound"), 1);
  EXPECT_TRUE(h.gamer->aTimer.running());
  h.prompt()->pressButton(0);
  h.layout();
  EXPECT_EQ(h.lastMove(), R"({"action":"vomp_ad"})");
  EXPECT_EQ(h.sent.size(), 1u);
}

}  // namespace
}  // namespace vomp::app::testing
