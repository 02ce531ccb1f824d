// Public, private and shared intake of GamerProxy: notification order, the deal gate and the
// field rules of each record.

#include <gtest/gtest.h>

#include "unit/app/gamer/GamerHarness.h"

namespace {

using gamer_test::Harness;
using gamer_test::json;
using vomp::core::toJson;
using vomp::core::Value;
using Keys = std::vector<std::string>;

// Lays the fields of a new hand over the four-seat record, so a key present in both ends up with
// the new-hand value. nextStepper is set last from the argument because the tests differ in whose
// turn opens the hand: "101" is the local player seated by the fixture, "102" is an opponent.
Value newHandRecord(const std::string& stepper) {
  Value r = gamer_test::fourSeatRecord();
  const Value extra = json(R"({"sequence":10,"new_game":1,"hid":"h77","tblid":7,"bank":400,
        "stavka":100,"alladdtobank":1,"indexR":1,"star":["9","spades"],"cardsCount":16,
        "step":"first_answer"})");
  for (const auto& [k, v] : extra.entries()) r.set(k, v);
  r.set("nextStepper", Value(stepper));
  return r;
}

// Each test starts with "101" already seated at a four-seat table. In that state the deal gate is
// open: a record without new_game gets its turn and trump announced at once, unlike a bare Harness
// that never joined.
class Intake : public ::testing::Test {
 protected:
  void SetUp() override {
    h.join("101", gamer_test::fourSeatRecord(), 4);
    // Drops whatever joining recorded, so key lists and positions such as h.bus.log[0] count from
    // the record under test.
    h.clear();
  }
  Harness h;
};

// A new_game record stores the turn and trump but announces neither; both wait for gameStartTimer,
// which stands for the end of the deal animation. That is why next_my_stepper, set_star and
// next_stepper are absent from the first key list and make up the whole second one.
TEST_F(Intake, NewHandHoldsTurnAndTrumpUntilTheDealEnds) {
  h.gp->processPublic(newHandRecord("101"));
  EXPECT_EQ(h.keys(), (Keys{"set_balance", "new_chat|other", "add_gamers", "game_action|new_game",
                            "gamer_command|public", "game_action|new_game_reset", "cards_count"}));
  // While newGame is true the gate is closed. The deal end clears it and sets gameStarted.
  EXPECT_TRUE(h.gp->newGame);
  EXPECT_EQ(h.gp->gamesequenceid, "h77");
  EXPECT_EQ(h.gp->nextStepper, "101");
  // Positions in the log match the key list above, so entry 1 is the "new_chat|other" line. The
  // harness speaks Russian unless a language is passed to it.
  EXPECT_EQ(h.bus.log[1].body.asString(), "Игра началась");
  // The same rotated record travels with "add_gamers" and "game_action" "new_game".
  EXPECT_TRUE(h.bus.log[2].body.identical(h.bus.log[3].body));

  // The mark separates what the record raised from what the deal end raises; entries from m on
  // belong to gameStartTimer.
  const auto m = h.mark();
  h.gp->gameStartTimer();
  EXPECT_EQ(h.keysSince(m), (Keys{"game_action|next_my_stepper", "game_action|set_star",
                                  "game_action|next_stepper"}));
  EXPECT_EQ(h.bus.log[m].body.asString(), "101");
  EXPECT_EQ(toJson(h.bus.log[m + 1].body), R"(["9","spades"])");
  EXPECT_FALSE(h.gp->newGame);
  EXPECT_TRUE(h.gp->gameStarted);
}

// new_game_reset and next_my_stepper depend on the opening stepper being the local player. With
// "102" to move, the deal end still sends the trump and the general next_stepper.
TEST_F(Intake, NewHandOfAnotherStepperHasNoResetAndNoOwnTurn) {
  h.gp->processPublic(newHandRecord("102"));
  EXPECT_TRUE(h.find("game_action|new_game_reset").empty());
  const auto m = h.mark();
  h.gp->gameStartTimer();
  EXPECT_EQ(h.keysSince(m), (Keys{"game_action|set_star", "game_action|next_stepper"}));
}

// A record without new_game that arrives while the gate is closed opens it: newGame drops to false
// and next_stepper goes out immediately. The trump of the hand is still unsent, so gameStartTimer
// delivers it later and announces the stepper a second time.
TEST_F(Intake, RecordDuringTheDealActsAtOnceAndTheGateRepeatsTheStepper) {
  h.gp->processPublic(newHandRecord("102"));
  auto m = h.mark();
  h.gp->processPublic(json(R"({"nextStepper":"103","step":"first_answer","lastStepper":"102",
      "last_action":[{"gamerId":"102","action":"vomp"}]})"));
  EXPECT_EQ(h.keysSince(m), (Keys{"gamers_action", "new_chat|system_chat", "gamer_command|public",
                                  "game_action|next_stepper"}));
  EXPECT_FALSE(h.gp->newGame);
  EXPECT_EQ(h.gp->lastStepper, "102");
  m = h.mark();
  h.gp->gameStartTimer();
  EXPECT_EQ(h.keysSince(m), (Keys{"game_action|set_star", "game_action|next_stepper"}));
  // The gate reads the stored stepper when it fires, so it repeats "103" from the later record and
  // not "102" from the new hand.
  EXPECT_EQ(h.bus.log[m + 1].body.asString(), "103");
}

// Without a join the gate is closed from the start, although no new_game was seen. Turn and trump
// are kept for gameStartTimer, but star_repeat is not replayed: only starRepeatMode remembers it.
// The uid is set by hand so that "101" still counts as the local player.
TEST(IntakeGate, BeforeTheFirstDealSignalsAreStoredAndAStarRepeatIsLost) {
  Harness h;
  h.gp->gamerUid = "101";
  h.gp->processPublic(json(R"({"nextStepper":"101","star":["9","spades"],"starRepeat":1,
      "step":"first_answer"})"));
  EXPECT_EQ(h.keys(), (Keys{"gamer_command|public"}));
  EXPECT_EQ(h.gp->nextStepper, "101");
  EXPECT_EQ(h.gp->starRepeatMode, 1);
  const auto m = h.mark();
  h.gp->gameStartTimer();
  EXPECT_EQ(h.keysSince(m), (Keys{"game_action|next_my_stepper", "game_action|set_star",
                                  "game_action|next_stepper"}));
  EXPECT_TRUE(h.find("game_action|star_repeat").empty());
}

// With the gate open the stepper goes out before the trump, the reverse of gameStartTimer, which
// sends set_star before next_stepper. star_repeat comes last, after the trump it refers to.
TEST_F(Intake, OpenGateSendsTurnTrumpAndStarRepeatInOrder) {
  // When a record has both delays, pauseDelay wins over delayStar, so the value becomes 2 and not
  // 3.
  h.gp->processPublic(json(R"({"nextStepper":"101","star":["9","spades"],"starRepeat":1,
      "delayStar":3,"pauseDelay":2,"step":"first_answer"})"));
  EXPECT_EQ(h.keys(),
            (Keys{"gamer_command|public", "game_action|next_my_stepper", "game_action|next_stepper",
                  "game_action|set_star", "game_action|star_repeat"}));
  EXPECT_EQ(h.gp->starRepeatMode, 1);
  EXPECT_EQ(h.gp->pauseDelay, 2);
  // A trump without starRepeat switches the mode back to 0 but leaves the earlier pauseDelay of 2
  // alone.
  h.gp->processPublic(json(R"({"star":["9","spades"]})"));
  EXPECT_EQ(h.gp->starRepeatMode, 0);
  EXPECT_EQ(h.gp->pauseDelay, 2);
  // With no pauseDelay in the record, delayStar supplies the value, which moves from 2 to 3.
  h.gp->processPublic(json(R"({"star":["9","spades"],"starRepeat":1,"delayStar":3})"));
  EXPECT_EQ(h.gp->pauseDelay, 3);
  // Without a trump the mode stays as it was.
  h.gp->processPublic(json(R"({"starRepeat":1})"));
  EXPECT_EQ(h.gp->starRepeatMode, 1);
}

// For a public record the step is acted on first: enable_change_answer comes right after
// gamer_command and before the card count, trick cards and turn taken from the same record. The
// private path does this the other way round.
TEST_F(Intake, PublicRoutingRunsBeforeTheSharedIntake) {
  h.gp->processPublic(json(R"({"step":"change_step","nextStepper":"101","cardsCount":12,
      "stepCards":[["10","hearts"]]})"));
  EXPECT_EQ(h.keys(), (Keys{"gamer_command|public", "gamer_action|enable_change_answer",
                            "cards_count", "gamer_action|enable_steps_node",
                            "game_action|next_my_stepper", "game_action|next_stepper"}));
  EXPECT_EQ(h.gp->currentStep, "change_step");
}

// For a private record the turn and table info are taken in first, and only then are the command
// and its action sent. A set_cards handler therefore runs when the proxy already holds the new
// table info and stepper.
TEST_F(Intake, PrivateRoutingRunsAfterTheSharedIntake) {
  h.gp->processPrivate(json(R"({"nextStepper":"101","table_info":{"bank":10},"step":"game_step",
      "action":["set_cards"],"cards":[["6","clubs"],["7","clubs"]]})"));
  EXPECT_EQ(h.keys(), (Keys{"game_action|next_my_stepper", "game_action|next_stepper",
                            "set_tableinfo", "gamer_command|private", "gamer_action|set_cards"}));
  EXPECT_EQ(h.gp->currentStep, "game_step");
  EXPECT_EQ(toJson(h.gp->tableInfo), R"({"bank":10})");
}

// The order of notifications is fixed by the intake and not by the order of keys in the record.
// For example, nextStepper is written before show_winers here, yet next_stepper is raised after
// the winners, the exits and the trick cards.
TEST_F(Intake, SharedIntakeOrderOfEveryField) {
  // The chat line for added money takes the name from gamersNames, so the expected "Bob" depends
  // on this entry.
  h.gp->gamersNames["102"] = "Bob";
  h.gp->processPublic(json(R"({"tableLock":{"r":1,"u":"102"},"possibleUsersCount":4,
      "cardsCount":9,"nextStepper":"102","show_winers":1,
      "winer_balances":{"101":{"plus":100,"winscount":2}},"fourt":"103","exit_gamers":["104"],
      "lastStepCards":[["6","clubs"]],"step_gamers":["101","102"],"last_winer":"102",
      "autocontinue":1,"star":["9","spades"],"starRepeat":1,
      "addWaitUser":{"uid":"105","index":1,"first_name":"Dan"},
      "addMoneyUsers":{"102":{"user":"102","money":100}},"table_info":{"bank":5}})"));
  EXPECT_EQ(
      h.keys(),
      (Keys{"gamer_command|public", "EnterGameRequestCommand|public", "cards_count",
            "game_action|show_winers", "game_action|show_winers_fourt", "gamer_exit_event",
            "gamer_action|enable_steps_node", "game_action|step_gamers", "new_chat|last_winer",
            "game_action|next_stepper", "game_action|set_star", "game_action|star_repeat",
            "add_wait_user", "user_add_money", "new_chat", "set_tableinfo"}));
  EXPECT_TRUE(h.gp->autocontinue);
  // find matches the whole key, type included. The earlier "new_chat|last_winer" is therefore not
  // counted, and the first plain "new_chat" is the money line.
  EXPECT_EQ(h.find("new_chat").at(0).body.asString(), "Bob добавляет в банк 100$");
  EXPECT_EQ(toJson(h.find("user_add_money").at(0).body), R"({"user":"102","money":100})");
  // The fourt value is kept together with the winners' data as well as being announced through
  // show_winers_fourt.
  EXPECT_EQ(h.gp->lastWinnersData.get("fourt").asString(), "103");
  // A waiting player's first_name is remembered under the uid, so later lines can name someone who
  // has no seat yet.
  EXPECT_EQ(h.gp->gamersNames["105"], "Dan");
  // Every record sets autocontinue; absent means off.
  h.gp->processPrivate(json("{}"));
  EXPECT_FALSE(h.gp->autocontinue);
}

// The table's chat lines come from the language files: an English player reads English, and a
// name that looks like a placeholder stays as it is.
TEST(IntakeTexts, ChatLinesSpeakThePlayersLanguage) {
  struct Case {
    const char* lang;
    const char* started;
    const char* added;
  };
  for (const Case& c : {Case{"en", "The game has started", "{1} Bob adds 100$ to the pot"},
                        Case{"ru", "Игра началась", "{1} Bob добавляет в банк 100$"}}) {
    Harness h(c.lang);
    h.join("101", gamer_test::fourSeatRecord(), 4);
    h.clear();
    h.gp->processPublic(newHandRecord("101"));
    EXPECT_EQ(h.find("new_chat|other").at(0).body.asString(), c.started) << c.lang;
    // The name itself contains placeholder syntax. Both expected lines keep "{1} Bob" literally,
    // so an inserted value must not be scanned again for placeholders when the amount is filled
    // in.
    h.gp->gamersNames["102"] = "{1} Bob";
    h.gp->processPublic(json(R"({"addMoneyUsers":{"102":{"user":"102","money":100}}})"));
    EXPECT_EQ(h.find("new_chat").at(0).body.asString(), c.added) << c.lang;
  }
}

// The same zero means different things by source. From 300, a public seat balance of 0 changes
// nothing, a public 250 is taken while the 9 belonging to "102" is not, and a private 0 is
// accepted and announced.
TEST_F(Intake, LocalSeatBalanceOfZeroIsIgnoredButAPrivateZeroIsTaken) {
  h.gp->setBalance(300);
  h.gp->processPublic(json(R"({"gamers_data":{"101":{"balance":0}}})"));
  EXPECT_EQ(h.gp->balance(), 300);
  h.gp->processPublic(json(R"({"gamers_data":{"101":{"balance":250},"102":{"balance":9}}})"));
  EXPECT_EQ(h.gp->balance(), 250);
  h.gp->processPrivate(json(R"({"balance":0})"));
  EXPECT_EQ(h.gp->balance(), 0);
  EXPECT_EQ(h.find("set_balance").back().body.asDouble(), 0);
}

// The post needs a balance below 1000000 before and above it after. 999999 to 1000001 posts;
// starting at exactly 1000000, or stopping at exactly 1000000, does not; and going from 1000001 to
// 2000000 crosses nothing.
TEST(IntakeMillion, PostOnlyWhenCrossingAMillionStrictly) {
  struct Case {
    double from, to;
    bool posts;
  };
  for (const Case& c :
       {Case{999999, 1000001, true}, Case{1000000, 1000001, false}, Case{999999, 1000000, false},
        Case{1000001, 2000000, false}, Case{0, 5000000, true}}) {
    Harness h;
    h.gp->setBalance(c.from);
    // Setting the starting balance may itself cross the line, as with 1000001, so its posts are
    // thrown away before the step being checked.
    h.host->posts.clear();
    h.gp->setBalance(c.to);
    EXPECT_EQ(h.host->posts.size(), c.posts ? 1u : 0u) << c.from << " -> " << c.to;
    if (c.posts) {
      EXPECT_EQ(h.host->posts[0], "millioner");
    }
  }
}

// The post requires exactly four wins for the local player; three and five give nothing. Player
// "102" has four wins in every record, which shows that an opponent's count does not trigger it.
TEST_F(Intake, FullBankPostOnlyForFourTricksOfTheLocalPlayer) {
  // The first string is pasted into the JSON as it stands, so the entry with inner quotes yields a
  // string "4" and the others yield numbers. Both forms of four must count.
  for (const auto& [wins, posts] : std::vector<std::pair<std::string, bool>>{
           {"4", true}, {"\"4\"", true}, {"3", false}, {"5", false}}) {
    h.host->posts.clear();
    h.gp->processPublic(json(R"({"show_winers":1,"winer_balances":{"101":{"winscount":)" + wins +
                             R"(},"102":{"winscount":4}}})"));
    EXPECT_EQ(h.host->posts, posts ? Keys{"full_bank"} : Keys{}) << wins;
  }
}

TEST_F(Intake, WaitingPlayerIsRotatedAndTheLocalOneIgnored) {
  h.gp->processPublic(json(R"({"addWaitUser":{"uid":"101","index":2,"first_name":"Me"}})"));
  EXPECT_TRUE(h.find("add_wait_user").empty());
  // The uid may come as a number. Server seat 1 turns into view seat 3, which is 1 - 2 + 4 for a
  // local player on seat 2 of four.
  h.gp->processPublic(json(R"({"addWaitUser":{"uid":105,"index":1,"first_name":"Dan"}})"));
  ASSERT_EQ(h.find("add_wait_user").size(), 1u);
  EXPECT_EQ(h.find("add_wait_user")[0].body.get("index").asInt(), 3);
}

// When one record has both the finished trick and new cards, the finished trick is shown at once
// and the new cards follow 700 ms later. The clock steps of 699 and 1 pin that limit exactly.
TEST_F(Intake, TrickCardsFollowTheLastTrickAfterSevenTenths) {
  h.gp->processPublic(
      json(R"({"lastStepCards":[["6","clubs"],["7","clubs"]],"stepCards":[["8","clubs"]]})"));
  auto steps = h.find("gamer_action|enable_steps_node");
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(toJson(steps[0].body), R"([["6","clubs"],["7","clubs"]])");
  h.clock.advance(699);
  EXPECT_EQ(h.find("gamer_action|enable_steps_node").size(), 1u);
  h.clock.advance(1);
  steps = h.find("gamer_action|enable_steps_node");
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(toJson(steps[1].body), R"([["8","clubs"]])");

  h.clear();
  // Without lastStepCards there is nothing to wait for, so the list goes out immediately and no
  // delayed copy follows. An empty list is sent too and not treated as a missing field.
  h.gp->processPublic(json(R"({"stepCards":[]})"));
  EXPECT_EQ(h.keys(), (Keys{"gamer_command|public", "gamer_action|enable_steps_node"}));
  h.clock.advance(1000);
  EXPECT_EQ(h.find("gamer_action|enable_steps_node").size(), 1u);
}

// The balance is announced twice: first 700 from the record itself, then 900 from levels, because
// isNewLevel is set. The later value stays. As in the public intake, table_info is sent near the
// end although it is written first.
TEST_F(Intake, PrivateIntakeOrder) {
  h.gp->processPrivate(json(R"({"table_info":{"bank":1},"balance":700,"newgift":1,
      "additional_step":"HELP_AD","pauseDelay":1.5,"nextStepper":"102","paymentticket":1,
      "levels":{"level":3,"pcount":40,"isNewLevel":1,"balance":900,"bonus":50},
      "step":"vomp_step"})"));
  EXPECT_EQ(h.keys(), (Keys{"set_balance", "show_note_window|gift_window", "update_moneyticket",
                            "set_balance", "update_levels", "game_action|next_stepper",
                            "set_tableinfo", "gamer_command|private"}));
  EXPECT_EQ(h.gp->additionalStep, "HELP_AD");
  EXPECT_EQ(h.gp->pauseDelay, 1.5);
  EXPECT_EQ(h.gp->level, 3);
  EXPECT_EQ(h.gp->playCount, 40);
  EXPECT_EQ(h.gp->balance(), 900);
  EXPECT_EQ(h.gp->currentStep, "vomp_step");
  EXPECT_EQ(h.find("update_levels")[0].body.get("bonus").asInt(), 50);
}

// Without isNewLevel the 900 inside levels is ignored and the balance stays at 100, while the
// level and play count are still updated.
TEST_F(Intake, LevelsWithoutANewLevelKeepTheBalance) {
  h.gp->setBalance(100);
  h.gp->processPrivate(json(R"({"levels":{"level":2,"pcount":7,"balance":900}})"));
  EXPECT_EQ(h.gp->balance(), 100);
  EXPECT_EQ(h.gp->level, 2);
}

// Each case lists the complete notifications of one payment record, with gamer_command last. An
// unknown category raises only that command and shows no note, which the null texts mark.
TEST_F(Intake, Payments) {
  struct Case {
    const char* record;
    Keys keys;
    const char* russian;
    const char* english;
  };
  const std::vector<Case> cases = {
      {R"({"payment":1,"category":"chips","balance":9000,"level":4,"pcount":12,"vid":55})",
       {"set_balance", "set_balance", "update_levels", "show_note_window|SIMPLE_NOTE",
        "gamer_command|private"},
       "Ваш баланс успешно пополнен",
       "Your balance has been topped up"},
      {R"({"payment":1,"category":"gold","gold":30})",
       {"set_gold", "show_note_window|SIMPLE_NOTE", "gamer_command|private"},
       "Монеты успешно куплены",
       "Coins bought successfully"},
      {R"({"payment":1,"category":"other"})", {"gamer_command|private"}, nullptr, nullptr},
      {R"({"paymentfortuna":1,"fattempts":6})",
       {"update_fattempts", "show_note_window|SIMPLE_NOTE", "gamer_command|private"},
       "Количество попыток пополнено",
       "Your attempts have been topped up"},
      {R"({"paymentprivat":1,"vid":31})",
       {"show_note_window|SIMPLE_NOTE", "show_tables_bytype", "gamer_command|private"},
       "Вы успешно приобрели приват статус",
       "You have bought private status"},
  };
  // The notes speak the player's language: the English files have texts of their own.
  for (const char* lang : {"ru", "en"}) {
    // The language is switched under a living harness, so the notes must look up their text when
    // they are raised. Proxy state carries over from one case and language to the next; only the
    // log is cleared.
    vomp::app::LangProxy::getInstance2("vomp", lang);
    for (const auto& c : cases) {
      h.clear();
      h.gp->processPrivate(json(c.record));
      EXPECT_EQ(h.keys(), c.keys) << c.record;
      if (c.russian) {
        EXPECT_EQ(h.find("show_note_window|SIMPLE_NOTE").at(0).body.get("message").asString(),
                  std::string(lang) == "ru" ? c.russian : c.english)
            << lang;
      }
    }
  }
  // These checks read what all the cases left behind, so each value comes from the case that sets
  // it, such as gold 30 from the second one. The final show_tables_bytype check also needs the
  // private status case to stay last, since every case starts with a cleared log.
  EXPECT_EQ(h.gp->balance(), 9000);
  EXPECT_EQ(h.gp->level, 4);
  EXPECT_EQ(h.gp->playCount, 12);
  EXPECT_EQ(h.gp->gold(), 30);
  EXPECT_EQ(h.gp->userData.get("fattempts").asInt(), 6);
  EXPECT_EQ(h.gp->privatStatus, 1);
  EXPECT_EQ(h.gp->privatStatusTableId, 31);
  EXPECT_EQ(h.find("show_tables_bytype").at(0).body.asInt(), 4);
}

// A missing vid does not keep the old table id: 9 is replaced by 0 while no log-in record is
// there. Once setGamerData has supplied vid 12, the same payment record gives 12.
TEST_F(Intake, PrivateStatusWithoutATableIdFallsBackToTheLogInRecord) {
  h.gp->privatStatusTableId = 9;
  h.gp->processPrivate(json(R"({"paymentprivat":1})"));
  EXPECT_EQ(h.gp->privatStatus, 1);
  EXPECT_EQ(h.gp->privatStatusTableId, 0);
  h.gp->setGamerData(json(R"({"gid":"101","vid":12})"));
  h.gp->processPrivate(json(R"({"paymentprivat":1})"));
  EXPECT_EQ(h.gp->privatStatusTableId, 12);
}

// removeUser is handled before the public command, whereas exit_gamers raises its event after it.
// snoscards is accepted as a string, and a record without it resets the count to 0.
TEST_F(Intake, RemovedUserAndSnosCards) {
  h.gp->processPublic(json(R"({"removeUser":"103","snoscards":"3"})"));
  EXPECT_EQ(h.keys(), (Keys{"user_exit", "gamer_command|public"}));
  EXPECT_EQ(h.bus.log[0].body.asString(), "103");
  EXPECT_EQ(h.gp->snoscardscount, 3);
  h.gp->processPublic(json("{}"));
  EXPECT_EQ(h.gp->snoscardscount, 0);
}

// Fields of the wrong shape are skipped one by one; the rest of the record still counts.
TEST_F(Intake, MalformedFieldsAreSkippedOneByOne) {
  // Only lastStepper is usable here, and it must be stored even though the fields around it are
  // refused. A seat count of 99 leaves maxTableIndex at 4, and a waiting player at index 9 is
  // outside the layout and raises nothing.
  h.gp->processPublic(json(R"({"possibleUsersCount":99,"nextStepper":["x"],"star":"ace",
      "step":5,"last_action":{"a":1},"gamers_data":[1,2],"cardsCount":{"n":1},
      "exit_gamers":"104","stepCards":[["6"]],"table_info":"x","addMoneyUsers":[1],
      "addWaitUser":{"uid":"105","index":9},"pauseDelay":"soon","lastStepper":"102"})"));
  EXPECT_EQ(h.keys(), (Keys{"gamer_command|public"}));
  EXPECT_EQ(h.gp->maxTableIndex, 4);
  EXPECT_EQ(h.gp->nextStepper, "");
  EXPECT_FALSE(h.gp->star.isList());
  EXPECT_EQ(h.gp->lastStepper, "102");
  EXPECT_EQ(h.gp->pauseDelay, 0);

  // An action list of 5000 entries is dropped as a whole, even though each entry is well formed,
  // so no action or chat line appears. cardsCount in the same record is still processed.
  Value huge = Value::list();
  for (int i = 0; i < 5000; ++i) huge.push(Value::object({{"gamerId", "102"}, {"action", "vomp"}}));
  h.clear();
  h.gp->processPublic(Value::object({{"last_action", huge}, {"cardsCount", 3}}));
  EXPECT_EQ(h.keys(), (Keys{"gamer_command|public", "cards_count"}));

  h.clear();
  // A value that is not a map is refused before any routing, so not even gamer_command is raised.
  h.gp->processPublic(Value("not a record"));
  h.gp->processPrivate(Value::list({1, 2}));
  EXPECT_TRUE(h.keys().empty());
}

}  // namespace
