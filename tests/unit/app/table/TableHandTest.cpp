/*
 * Plays a hand's animations on the harness's clock: stakes fly to the bank, the cards are dealt,
 * the deal's end opens the gate, and the payout sends chips between the bank and the seats. A test
 * seats the player with join(), builds a record with newHand() or results(), sends it as a note
 * and steps time with play() or advance(). What happened is read from the facade's log, the fake
 * sound's lists and the chips still in flight. Several tests clear the log between setting up and
 * the note they examine, because join() leaves earlier entries in it. Hands that are interrupted
 * or whose table is left midway are covered too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "unit/app/table/TableHarness.h"

namespace vomp::app::testing {
namespace {

using core::Value;

// A new-hand record as the game state passes it on: rotated, the local player "101" at view
// seat 4, the dealer at view seat `dealer`.
Value newHand(TableHarness& h, bool allAdd, int dealer = 2) {
  // The dealer goes into `gp->indexR`, not into the record, so a later call with another dealer
  // also changes what an earlier record is dealt with. `alladdtobank` is absent, not 0, when the
  // stakes are not to fly.
  Value record = TableHarness::fourSeats();
  h.gp->addGamers(record);
  record.set("bank", 400);
  record.set("stavka", 100);
  if (allAdd) record.set("alladdtobank", 1);
  h.gp->indexR = dealer;
  return record;
}

// Gives the position of the first logged note with this key, at or after `from`. The tests compare
// it with npos: equal means the note has not gone out yet, which is how they tell that a deal has
// not started or ended.
std::size_t indexOf(const TableHarness& h, const std::string& key, std::size_t from = 0) {
  for (std::size_t i = from; i < h.facade.log.size(); ++i)
    if (h.facade.log[i].key() == key) return i;
  return std::string::npos;
}

// With no stakes to wait for, the deal's start is logged within the note itself and the stack
// shows the record's bank of 400 at once. The hand panel stays hidden until the deal ends.
TEST(TableHand, WithoutStakesTheDealStartsAtOnceAndItsEndOpensTheGate) {
  TableHarness h;
  h.join();
  Value record = newHand(h, false);
  h.facade.clear();
  h.note(GamerCommand::GAME_ACTION, record, GamerCommand::NEW_GAME);
  EXPECT_NE(indexOf(h, GamerCommand::STARTCARDS_ANIMATION), std::string::npos);
  EXPECT_EQ(h.table->stm->stackSumm(), 400);
  EXPECT_TRUE(h.sound.isPlaying(TableMediator::DEAL_SOUND));
  EXPECT_FALSE(h.gamer->cardsPanel->visible());
  // Checked before any time passes, so that the end found after play() is known to come from the
  // animation and not from the note.
  EXPECT_EQ(indexOf(h, TableMediator::CARDS_ANIMATION_STOP), std::string::npos);
  h.play(5000);
  EXPECT_NE(indexOf(h, TableMediator::CARDS_ANIMATION_STOP), std::string::npos);
  EXPECT_FALSE(h.sound.isPlaying(TableMediator::DEAL_SOUND));
  EXPECT_TRUE(h.gamer->cardsPanel->visible());
}

// Counterpart of the case above: `alladdtobank` puts four stakes in the air, one for each seat,
// and the start of the deal hangs on their landing.
TEST(TableHand, AllStakesFlyTogetherAndTheDealWaitsForThem) {
  TableHarness h;
  h.join();
  Value record = newHand(h, true);
  h.facade.clear();
  h.note(GamerCommand::GAME_ACTION, record, GamerCommand::NEW_GAME);
  EXPECT_EQ(h.table->stm->flyingCount(), 4u);
  EXPECT_EQ(indexOf(h, GamerCommand::STARTCARDS_ANIMATION), std::string::npos);
  EXPECT_TRUE(h.sound.isPlaying(TableMediator::CHIP_SOUND));
  // Steps by 50 ms for at most 5000 ms and stops at the step that starts the deal. Playing a fixed
  // time instead would run on into the deal, and the checks below would no longer describe the
  // moment it begins.
  for (int i = 0; i < 100 && indexOf(h, GamerCommand::STARTCARDS_ANIMATION) == std::string::npos;
       ++i)
    h.advance(50);
  EXPECT_NE(indexOf(h, GamerCommand::STARTCARDS_ANIMATION), std::string::npos);
  EXPECT_FALSE(h.sound.isPlaying(TableMediator::CHIP_SOUND));
  EXPECT_EQ(h.table->stm->flyingCount(), 0u);
}

// The dealer is at view seat 2. Seats count from 1 in the record and from 0 among the receivers,
// so seats 1, 3 and 4 become 0, 2 and 3.
TEST(TableHand, DealerSeatGetsNoCardBacks) {
  TableHarness h;
  h.join();
  Value record = newHand(h, false, 2);
  std::vector<int> receivers;
  for (const auto& u : record.get("gamers").items()) {
    int index = static_cast<int>(
        core::toNumber(record.get("gamers_data").get(core::toText(u)).get("index")));
    if (index != 2) receivers.push_back(index - 1);
  }
  h.note(GamerCommand::GAME_ACTION, record, GamerCommand::NEW_GAME);
  ASSERT_NE(h.table->ranimation, nullptr);
  // Sorted because the record lists the players in its own order, which need not be the order of
  // their seats.
  std::sort(receivers.begin(), receivers.end());
  EXPECT_EQ(receivers, (std::vector<int>{0, 2, 3}));
}

// Dealer index 0 matches none of the seats 1 to 4. The end of the deal must be announced all the
// same, since the gate stays closed until that note comes.
TEST(TableHand, DealerOutsideTheLayoutStillEndsTheDeal) {
  TableHarness h;
  h.join();
  Value record = newHand(h, false, 0);
  h.facade.clear();
  h.note(GamerCommand::GAME_ACTION, record, GamerCommand::NEW_GAME);
  h.play(5000);
  EXPECT_NE(indexOf(h, TableMediator::CARDS_ANIMATION_STOP), std::string::npos);
}

// The second start arrives 200 ms into the first deal. The cut-off deal must not announce an end
// of its own, or the gate would open while the second is still running; hence exactly one end in
// the log.
TEST(TableHand, InterruptedDealOpensTheGateOnceAndKeepsTheNewSound) {
  TableHarness h;
  h.join();
  Value record = newHand(h, false);
  h.facade.clear();
  h.note(GamerCommand::STARTCARDS_ANIMATION, record);
  h.advance(200);
  h.note(GamerCommand::STARTCARDS_ANIMATION, record);
  // Kept by channel, not by name: both deals play the same sound, so isPlaying() could not tell
  // whether the one left running belongs to the first or the second.
  const int secondDeal = h.sound.plays.back().channel;
  EXPECT_EQ(indexOf(h, TableMediator::CARDS_ANIMATION_STOP), std::string::npos);
  EXPECT_TRUE(h.sound.playing.count(secondDeal));
  h.play(5000);
  EXPECT_EQ(h.facade.count(TableMediator::CARDS_ANIMATION_STOP), 1);
}

// The table is left while the stakes are in flight, and what should follow their landing is still
// outstanding. Joining again straight away makes `inGame` true once more, so that flag alone
// cannot hold back the old hand; it has to be tied to the visit it began in.
TEST(TableHand, DealOfALeftTableNeverOpensTheNextTablesGate) {
  TableHarness h;
  h.join();
  Value record = newHand(h, true);
  h.note(GamerCommand::GAME_ACTION, record, GamerCommand::NEW_GAME);
  h.gp->setInGame(false);
  h.join();
  h.facade.clear();
  h.play(6000);
  EXPECT_EQ(indexOf(h, GamerCommand::STARTCARDS_ANIMATION), std::string::npos);
  EXPECT_EQ(indexOf(h, TableMediator::CARDS_ANIMATION_STOP), std::string::npos);
}

// Payout of one hand: "101" wins 300, "102" and "103" lose 100 each, and "999" wins 50 without
// having a seat at the table.
Value results() {
  return TableHarness::json(R"({"101":{"plus":300},"102":{"minus":100},"103":{"minus":100},
                               "999":{"plus":50}})");
}

// Each row sets the flag under test together with lower-ranking ones, so the expected chat shows
// which was obeyed: `nosetbank` goes before `full_cashback`, and that before `full_winer`. "Bob"
// is the name fourSeats() gives to "102".
TEST(TableHand, PayoutVariantPrecedence) {
  struct Case {
    const char* flags;
    const char* chat;  // the note of the variant, "" for none
  };
  const std::vector<Case> cases = {
      {R"({"nosetbank":1,"full_cashback":1})", ""},
      {R"({"full_cashback":1,"full_winer":"102","full_bank":900})", "lreturnsmoney"},
      {R"({"full_winer":"102","full_bank":900})", "lgallbank Bob"},
      {R"({})", ""},
  };
  for (const auto& c : cases) {
    TableHarness h;
    h.join();
    h.gp->lastWinnersData = TableHarness::json(c.flags);
    h.facade.clear();
    h.note(GamerCommand::GAME_ACTION, results(), GamerCommand::SHOW_WINERS);
    SCOPED_TRACE(c.flags);
    EXPECT_TRUE(h.sound.isPlaying(TableMediator::CHIP_SOUND));
    EXPECT_EQ(h.sound.plays.back().loops, 6);
    h.play(20000);
    std::string chat;
    // Keeps the last untyped chat note, so "" means that none was sent. Notes with a type are
    // passed over.
    for (const auto& e : h.facade.log)
      if (e.name == GamerCommand::NEW_CHAT && e.type.empty()) chat = core::toText(e.body);
    EXPECT_EQ(chat, c.chat);
    // The variant's own play is stopped (an earlier play of the payout runs out by itself).
    EXPECT_EQ(h.sound.playing.count(h.sound.plays.back().channel), 0u);
  }
}

// Kesta holds the payout back: nothing sounds or flies at 2999 ms, and one more millisecond starts
// both. The steps use advance() because play() moves by 50 ms and would blur the limit.
TEST(TableHand, KestaPayoutWaitsThreeSeconds) {
  TableHarness h("kesta");
  h.join();
  h.note(GamerCommand::GAME_ACTION, results(), GamerCommand::SHOW_WINERS);
  EXPECT_TRUE(h.sound.plays.empty());
  EXPECT_EQ(h.table->stm->flyingCount(), 0u);
  h.advance(2999);
  EXPECT_TRUE(h.sound.plays.empty());
  h.advance(1);
  ASSERT_EQ(h.sound.plays.size(), 1u);
  EXPECT_EQ(h.sound.plays[0].loops, 3);  // one winner and two losers with seats
  EXPECT_GT(h.table->stm->flyingCount(), 0u);
}

// "777" is not among the four seated players, so there is no seat to fly the bank of 900 to. The
// chip sound must be stopped even so; FakeSound keeps a channel playing until it is told to stop.
TEST(TableHand, FullWinnerWithoutASeatGetsNoChipsAndTheSoundStillStops) {
  TableHarness h;
  h.join();
  h.gp->lastWinnersData = TableHarness::json(R"({"full_winer":"777","full_bank":900})");
  h.note(GamerCommand::GAME_ACTION, results(), GamerCommand::SHOW_WINERS);
  h.play(20000);
  EXPECT_EQ(h.sound.playing.count(h.sound.plays.back().channel), 0u);
  for (const auto& [uid, b] : h.table->gamersArray)
    if (b) {
      EXPECT_FALSE(b->winNote() && b->winNote()->visible() && uid == "777");
    }
}

// Leaves during Kesta's three-second wait and joins again before it is over. The 10 seconds played
// afterwards run well past the wait, so a payout that outlived its visit would be heard here.
TEST(TableHand, PayoutOfALeftTableStopsThere) {
  TableHarness h("kesta");
  h.join();
  h.note(GamerCommand::GAME_ACTION, results(), GamerCommand::SHOW_WINERS);
  h.gp->setInGame(false);
  h.join();
  h.play(10000);
  EXPECT_TRUE(h.sound.plays.empty());
}

// A question still open from the last hand must not stay on screen through the new deal, nor may
// its timer run on and act for the player.
TEST(TableHand, NewHandResetsTheLocalPlayersPanel) {
  TableHarness h;
  h.join();
  h.myTurn("vomp_step");
  ASSERT_NE(h.prompt(), nullptr);
  h.note(GamerCommand::GAME_ACTION, newHand(h, false), GamerCommand::NEW_GAME);
  EXPECT_FALSE(h.gamer->aTimer.running());
  // Hidden, not removed: prompt() still returns the overlay's question, so it can be dereferenced
  // here.
  EXPECT_FALSE(h.prompt()->visible());
  EXPECT_EQ(h.gamer->infoLabel1->text(), "lbank $400");
  EXPECT_EQ(h.gamer->infoLabel2->text(), "lbet $100");
}

// The overlay's mute toggle is the player's sound setting: muted, a hand's stakes and deal make
// no sound; unmuted again, they do.
TEST(TableHand, TheMuteToggleSilencesTheChipsAndTheDeal) {
  TableHarness h;
  h.join();
  h.gp->setPlayActionSound(true);
  h.note(ApplicationFacade::OPEN_TABLE);
  EXPECT_FALSE(h.gamer->muteButton->isSelected());
  // The order matters: the setting starts as unmuted and each tap flips it, so the first pass has
  // to be the muted one.
  for (const bool muted : {true, false}) {
    SCOPED_TRACE(muted ? "muted" : "unmuted");
    h.tapAt(h.centre(*h.gamer->muteButton));
    EXPECT_EQ(h.gamer->muteButton->isSelected(), muted);
    EXPECT_EQ(h.gp->playActionSound(), !muted);
    // Dropped for each pass, so the counts below belong to this hand alone.
    h.sound.plays.clear();
    h.note(GamerCommand::GAME_ACTION, newHand(h, true), GamerCommand::NEW_GAME);
    // Long enough for the stakes and the deal to finish, which leaves nothing in flight when the
    // next pass starts its own hand. The log is cleared after the check so that the second pass
    // cannot be satisfied by the first deal's end.
    h.play(8000);
    ASSERT_TRUE(h.facade.sent(TableMediator::CARDS_ANIMATION_STOP));
    h.facade.clear();
    EXPECT_EQ(h.sound.count(TableMediator::CHIP_SOUND), muted ? 0 : 1);
    EXPECT_EQ(h.sound.count(TableMediator::DEAL_SOUND), muted ? 0 : 1);
  }
}

// The places of the chips in flight: where each has landed (faded out at its target), or, with
// `landed` false, where each is now.
std::set<std::pair<long, long>> chipPlaces(const StackManager& stm, bool landed) {
  // Chips sit two levels down: the manager's sprites are layers, and the FishkiStack children of a
  // layer are the chips. Anything else found on the way is skipped.
  std::set<std::pair<long, long>> out;
  for (const auto& layer : stm.children()) {
    auto* sprite = dynamic_cast<display::Sprite*>(layer.get());
    if (!sprite) continue;
    for (const auto& c : sprite->children()) {
      if (!dynamic_cast<FishkiStack*>(c.get())) continue;
      // An alpha of 0 marks a chip that has arrived. With `landed` false there is no filter, so
      // arrived chips that are still on their layer are included.
      if (landed && c->alpha() != 0) continue;
      // Rounded to whole pixels like place(), so positions can be compared exactly. Chips on the
      // same pixel count as one entry.
      out.insert({std::lround(c->x()), std::lround(c->y())});
    }
  }
  return out;
}

std::pair<long, long> place(display::Point p) {
  return {std::lround(p.x), std::lround(p.y)};
}

// Chips fly to and from the seat a player has on screen (rotated so that the local player sits
// last), and to the local player's place also when he has no seat block.
TEST(TableHand, ChipsFlyBetweenTheBankAndEachPlayersSeat) {
  TableHarness h;
  h.join();
  h.layout();
  // The stakes leave every seat.
  h.note(GamerCommand::GAME_ACTION, newHand(h, true), GamerCommand::NEW_GAME);
  const auto& t = *h.table;
  // Taken before the clock moves, while the stakes are still at their starting points; the exact
  // match also rules out a chip from anywhere else.
  EXPECT_EQ(chipPlaces(*t.stm, false),
            (std::set<std::pair<long, long>>{
                place(t.getKoordsByIndex(1)), place(t.getKoordsByIndex(2)),
                place(t.getKoordsByIndex(3)), place(t.getKoordsByIndex(4))}));
  h.play(8000);

  // "102" (server seat 3) sits at view seat 1; the local player, here without a block, last.
  // ("104" is paid last, so that the two payments before it are seen landed.)
  h.table->gamersArray.erase("101");
  h.gp->lastWinnersData = TableHarness::json(R"({"nosetbank":1})");
  h.note(GamerCommand::GAME_ACTION, TableHarness::json(R"({"102":{"plus":300},"101":{"plus":200},
      "104":{"plus":100},"103":{"minus":100}})"),
         GamerCommand::SHOW_WINERS);
  // Gathered over many steps, since a chip is at a given spot for a short time and is gone once
  // its flight is over. One look at the end would find nothing.
  std::set<std::pair<long, long>> landed, seen;
  // Ends when the last chip is gone, or after 300 steps of 20 ms, so a flight that hangs fails the
  // checks below instead of looping for ever.
  for (int i = 0; i < 300 && t.stm->flyingCount() > 0; ++i) {
    for (const auto& p : chipPlaces(*t.stm, true)) landed.insert(p);
    for (const auto& p : chipPlaces(*t.stm, false)) seen.insert(p);
    h.advance(20);
  }
  // View seat 1 belongs to "102" and seat 4 to "101". The second check holds although the block of
  // "101" was erased above, so the target comes from the seat's place and not from its block.
  EXPECT_TRUE(landed.count(place(t.getKoordsByIndex(1))));
  EXPECT_TRUE(landed.count(place(t.getKoordsByIndex(4))));
  // The loser's chips leave view seat 2 for the bank.
  EXPECT_TRUE(seen.count(place(t.getKoordsByIndex(2))));
}

}  // namespace
}  // namespace vomp::app::testing
