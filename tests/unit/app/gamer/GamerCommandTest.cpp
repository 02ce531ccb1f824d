// Step routing of public records and action routing of private records by GamerCommand.

#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "unit/app/gamer/GamerHarness.h"

namespace {

using gamer_test::Harness;
using gamer_test::json;
using vomp::app::ApplicationFacade;
using vomp::core::toJson;
using vomp::core::Value;
using Keys = std::vector<std::string>;

// One public record and the keys, in "name|type" form, that the command must send in reply. Empty
// keys mean the step is taken in silently.
struct StepCase {
  const char* record;
  Keys keys;
};

class StepRouting : public ::testing::TestWithParam<StepCase> {};

// Sends the record straight to the command, without going through GamerProxy, and compares the
// full list of replies. An extra notification therefore fails the test just as a missing one does.
TEST_P(StepRouting, SendsWhatTheStepAsks) {
  Harness h;
  // The local player's uid. Steps meant for one player are answered only when nextStepper names
  // this uid.
  h.gp->gamerUid = "101";
  const Value record = json(GetParam().record);
  h.bus.sendNotification(ApplicationFacade::GAMER_COMAND, record, "public");
  Keys keys = h.keys();
  // The bus logs a notification before delivering it, so the trigger comes ahead of the replies it
  // causes.
  keys.erase(keys.begin());  // the command's own notification
  EXPECT_EQ(keys, GetParam().keys) << GetParam().record;
  // The step is remembered even when it sends nothing, for instance when it is another player's
  // turn. The last case has no step, so there is nothing to compare.
  if (record.get("step").isString()) {
    EXPECT_EQ(h.gp->currentStep, record.get("step").asString());
  }
}

// Cases come in pairs that differ in one field. A nextStepper of 101 matches as a number or as
// text, and an etype of "2" works like 2, while 3 or a missing etype sends nothing. first_answer
// needs both new_game and the local player. idle_step goes out whoever is next, even with no
// nextStepper. vomp_step, game_step and continue_answer send nothing even on the local player's
// turn.
INSTANTIATE_TEST_SUITE_P(
    Steps, StepRouting,
    ::testing::Values(
        StepCase{R"({"step":"first_answer","nextStepper":"101","new_game":1})",
                 {"game_action|new_game_reset"}},
        StepCase{R"({"step":"first_answer","nextStepper":"101"})", {}},
        StepCase{R"({"step":"first_answer","nextStepper":"102","new_game":1})", {}},
        StepCase{R"({"step":"change_step","nextStepper":"101"})",
                 {"gamer_action|enable_change_answer"}},
        StepCase{R"({"step":"change_step","nextStepper":101})",
                 {"gamer_action|enable_change_answer"}},
        StepCase{R"({"step":"change_step","nextStepper":"102"})", {}},
        StepCase{R"({"step":"change_step"})", {}},
        StepCase{R"({"step":"pyatok_step","etype":1,"nextStepper":"101"})",
                 {"gamer_action|enable_pyatok_answer"}},
        StepCase{R"({"step":"pyatok_step","etype":2,"nextStepper":"101"})",
                 {"gamer_action|enable_shestok_answer"}},
        StepCase{R"({"step":"pyatok_step","etype":"2","nextStepper":"101"})",
                 {"gamer_action|enable_shestok_answer"}},
        StepCase{R"({"step":"pyatok_step","etype":3,"nextStepper":"101"})", {}},
        StepCase{R"({"step":"pyatok_step","nextStepper":"101"})", {}},
        StepCase{R"({"step":"pyatok_step","etype":1,"nextStepper":"102"})", {}},
        StepCase{R"({"step":"vomptuz_step","nextStepper":"101"})",
                 {"gamer_action|enable_vomptuz_answer"}},
        StepCase{R"({"step":"vomptuz_step","nextStepper":"103"})", {}},
        StepCase{R"({"step":"vomp_step","nextStepper":"101"})", {}},
        StepCase{R"({"step":"game_step","nextStepper":"101"})", {}},
        StepCase{R"({"step":"continue_answer","nextStepper":"101"})", {}},
        StepCase{R"({"step":"idle_step","nextStepper":"101"})", {"game_action|idle_step"}},
        StepCase{R"({"step":"idle_step","nextStepper":"102"})", {"game_action|idle_step"}},
        StepCase{R"({"step":"idle_step"})", {"game_action|idle_step"}},
        StepCase{R"({"nextStepper":"101"})", {}}),
    [](const auto& info) { return vomp::testing::caseName(info.index, info.param.record); });

// One private record with the expected keys and bodies. The two lists run in parallel: bodies[i]
// belongs to keys[i].
struct ActionCase {
  const char* record;
  Keys keys;
  std::vector<std::string> bodies;  // JSON of each body, in order
};

class ActionRouting : public ::testing::TestWithParam<ActionCase> {};

// Nothing here advances the clock, so only what the command sends at once is seen. That is why the
// vertolet_answer case expects the offer but not the hand that came with it.
TEST_P(ActionRouting, SendsEachActionsNotificationsInOrder) {
  Harness h;
  h.bus.sendNotification(ApplicationFacade::GAMER_COMAND, json(GetParam().record), "private");
  // Entry 0 is the command's own notification, so the replies start at 1.
  const auto sent = h.since(1);
  Keys keys;
  std::vector<std::string> bodies;
  for (const auto& r : sent) {
    keys.push_back(r.key());
    // A notification sent without a body is written as the word undefined, which keeps it apart
    // from an empty list or a JSON null.
    bodies.push_back(r.body.isUndefined() ? "undefined" : toJson(r.body));
  }
  EXPECT_EQ(keys, GetParam().keys) << GetParam().record;
  EXPECT_EQ(bodies, GetParam().bodies) << GetParam().record;
}

// Several actions end in the same set_cards notification. set_vompad_cards and set_helpad_cards
// follow it with enable_removeonecard_answer, whose body is the action's own name. replace_cards
// takes its hand from replaced_cards, not from cards, and a score adds set_cardsscore after the
// hand. splice_cards is a field, not an action: it goes out first and without a type, wherever it
// stands in the record. A number in the action list is skipped, and an action given as a plain
// string instead of a list sends nothing.
INSTANTIATE_TEST_SUITE_P(
    Actions, ActionRouting,
    ::testing::Values(
        ActionCase{R"({"action":["set_cards"],"cards":[["6","clubs"]],"score":21})",
                   {"gamer_action|set_cards", "gamer_action|set_cardsscore"},
                   {R"([["6","clubs"]])", "21"}},
        ActionCase{R"({"action":["set_cards"],"cards":[["6","clubs"]]})",
                   {"gamer_action|set_cards"},
                   {R"([["6","clubs"]])"}},
        ActionCase{R"({"action":["set_newgame_cards"],"cards":[["7","hearts"]]})",
                   {"gamer_action|set_newgame_cards"},
                   {R"([["7","hearts"]])"}},
        ActionCase{R"({"action":["replace_cards"],"cards":[],"replaced_cards":[["8","spades"]]})",
                   {"gamer_action|replace_cards"},
                   {R"([["8","spades"]])"}},
        ActionCase{R"({"action":["set_pyatok_cards"],"cards":[["9","spades"]]})",
                   {"gamer_action|set_cards"},
                   {R"([["9","spades"]])"}},
        ActionCase{R"({"action":["set_shestok_cards"],"cards":[["9","spades"]]})",
                   {"gamer_action|set_cards"},
                   {R"([["9","spades"]])"}},
        ActionCase{R"({"action":["set_vompad_cards"],"cards":[["9","spades"]]})",
                   {"gamer_action|set_cards", "gamer_action|enable_removeonecard_answer"},
                   {R"([["9","spades"]])", R"("set_vompad_cards")"}},
        ActionCase{R"({"action":["set_helpad_cards"],"cards":[["9","spades"]]})",
                   {"gamer_action|set_cards", "gamer_action|enable_removeonecard_answer"},
                   {R"([["9","spades"]])", R"("set_helpad_cards")"}},
        ActionCase{R"({"action":["show_available_cards"],"available_indexes":[0,2]})",
                   {"gamer_action|show_available_cards"},
                   {"[0,2]"}},
        ActionCase{R"({"action":["vertolet_answer"],"cards":[["6","clubs"]]})",
                   {"gamer_action|vertolet_answer"},
                   {"undefined"}},
        ActionCase{R"({"action":["shuffle"],"cards":[["6","clubs"]]})", {}, {}},
        ActionCase{R"({"splice_cards":[1],"action":["set_cards"],"cards":[]})",
                   {"splice_cards", "gamer_action|set_cards"},
                   {"[1]", "[]"}},
        ActionCase{R"({"action":["replace_cards","show_available_cards"],
                      "replaced_cards":[["8","spades"]],"available_indexes":[]})",
                   {"gamer_action|replace_cards", "gamer_action|show_available_cards"},
                   {R"([["8","spades"]])", "[]"}},
        // A hand of the wrong shape is not passed on; the rest of the routing still runs.
        ActionCase{R"({"action":["set_helpad_cards",7],"cards":"none"})",
                   {"gamer_action|enable_removeonecard_answer"},
                   {R"("set_helpad_cards")"}},
        ActionCase{R"({"action":"set_cards","cards":[]})", {}, {}}),
    [](const auto& info) { return vomp::testing::caseName(info.index, info.param.record); });

TEST(ChatRouting, ChatLineGoesOutUnchangedAsAUserChat) {
  Harness h;
  const Value chat = json(R"({"user":"102","msg":"hi"})");
  h.bus.sendNotification(ApplicationFacade::GAMER_COMAND, chat, "chat");
  ASSERT_EQ(h.keys(), (Keys{"gamer_command|chat", "new_chat|user"}));
  // Entry 0 is the incoming command, and entry 1 is the line sent on as new_chat.
  EXPECT_TRUE(h.bus.log[1].body.identical(chat));
  h.clear();
  // A type the command does not know leaves only the trigger in the log.
  h.bus.sendNotification(ApplicationFacade::GAMER_COMAND, chat, "other");
  EXPECT_EQ(h.keys(), (Keys{"gamer_command|other"}));
}

// The record carries both an offer and a hand. The offer goes out at once, and the hand waits 200
// ms on the manual clock.
TEST(VertoletHand, FollowsTheOfferAfterTwoTenths) {
  Harness h;
  h.gp->setInGame(true);
  h.gp->processPrivate(json(R"({"action":["vertolet_answer"],"cards":[["6","clubs"]]})"));
  EXPECT_EQ(h.find("gamer_action|vertolet_answer").size(), 1u);
  // 199 ms is the last moment before the hand is due, and one more millisecond releases it.
  // Together they pin the delay exactly.
  h.clock.advance(199);
  EXPECT_TRUE(h.find("gamer_action|set_cards").empty());
  h.clock.advance(1);
  ASSERT_EQ(h.find("gamer_action|set_cards").size(), 1u);
  EXPECT_EQ(toJson(h.find("gamer_action|set_cards")[0].body), R"([["6","clubs"]])");
}

// Taken at once, the offer's new hand comes before the hand that followed the offer is due: that
// older hand must not take the newer one's place, whose indexes the server's next questions use.
TEST(VertoletHand, ANewerHandOvertakesTheDeferredOne) {
  Harness h;
  h.gp->setInGame(true);
  h.gp->processPrivate(json(R"({"action":["vertolet_answer"],"cards":[["6","clubs"]]})"));
  h.clock.advance(100);
  // Arrives at 100 ms, halfway through the 200 ms wait, and is sent without delay.
  h.gp->processPrivate(json(R"({"action":["set_cards"],"cards":[["9","hearts"],["7","spades"]]})"));
  // Moves the clock to 1100 ms, far past the old hand's due time. A single set_cards in the log
  // then shows that the old hand was dropped, not just held back.
  h.clock.advance(1000);
  const auto hands = h.find("gamer_action|set_cards");
  ASSERT_EQ(hands.size(), 1u);
  EXPECT_EQ(toJson(hands[0].body), R"([["9","hearts"],["7","spades"]])");
}

TEST(VertoletHand, WithoutCardsOnlyTheOffer) {
  Harness h;
  h.gp->processPrivate(json(R"({"action":["vertolet_answer"]})"));
  h.clock.advance(1000);
  // processPrivate() hands the record to GamerCommand over the bus, which is why
  // gamer_command|private comes first. With no cards in the record, no empty hand follows even
  // after the wait.
  EXPECT_EQ(h.keys(), (Keys{"gamer_command|private", "gamer_action|vertolet_answer"}));
}

}  // namespace
