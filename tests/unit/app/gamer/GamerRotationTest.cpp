// Seat rotation of GamerProxy::addGamers: the local player always gets the last view seat.

#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "unit/app/gamer/GamerHarness.h"

namespace {

using gamer_test::Harness;
using gamer_test::json;
using vomp::core::Value;

// Players "u1" .. "uN" at server seats 1 .. N.
Value tableOf(int seats) {
  // Uid, seat and name share one number, so a test can tell a player's server seat from the uid
  // after the index has been rewritten. "u3" sits on server seat 3 and is called "N3".
  Value gamers = Value::list();
  Value data = Value::map();
  for (int s = 1; s <= seats; ++s) {
    const std::string uid = "u" + std::to_string(s);
    gamers.push(Value(uid));
    data.set(uid, Value::object({{"index", s}, {"name", "N" + std::to_string(s)}, {"photo", ""}}));
  }
  return Value::object({{"gamers", gamers}, {"gamers_data", data}, {"possibleUsersCount", seats}});
}

// For own seat p among N seats, server seat s becomes s - p, plus N when that is zero or less.
// With six seats and own seat 2, seat 1 gives -1 + 6 = 5, seat 2 gives 0 + 6 = 6 and seat 3 gives
// 1.
struct RotationCase {
  int seats;
  int ownSeat;             // 0: the local player only watches
  std::vector<int> views;  // view seat of server seats 1 .. seats
};

class Rotation : public ::testing::TestWithParam<RotationCase> {};

TEST_P(Rotation, ServerSeatsBecomeViewSeats) {
  const auto& c = GetParam();
  Harness h;
  // The uid "watcher" is absent from the record, so the proxy finds no seat of its own.
  h.gp->gamerUid = c.ownSeat ? "u" + std::to_string(c.ownSeat) : "watcher";
  // The record is const, yet its indexes change, because a Value handle refers to shared contents.
  // It is built anew for each case, so no case starts from seats that were already rotated.
  const Value record = tableOf(c.seats);
  h.gp->addGamers(record);

  ASSERT_EQ(h.find("add_gamers").size(), 1u);
  const Value sent = h.find("add_gamers")[0].body;
  EXPECT_TRUE(sent.identical(record));  // rotated in place
  for (int s = 1; s <= c.seats; ++s) {
    const std::string uid = "u" + std::to_string(s);
    EXPECT_EQ(sent.get("gamers_data").get(uid).get("index").asInt(), c.views[s - 1]) << uid;
    EXPECT_EQ(h.gp->gamersNames[uid], "N" + std::to_string(s));
  }
  EXPECT_EQ(h.gp->maxTableIndex, c.seats);
  // A watcher gets the highest seat as myIndex. The shift then comes to nothing, and the server
  // numbering stays.
  EXPECT_EQ(h.gp->myIndex, c.ownSeat ? c.ownSeat : c.seats);
  EXPECT_EQ(h.gp->gamers.size(), static_cast<std::size_t>(c.seats));
  if (c.ownSeat) {
    EXPECT_EQ(sent.get("gamers_data").get(h.gp->gamerUid).get("index").asInt(), c.seats);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, Rotation,
    ::testing::Values(RotationCase{6, 2, {5, 6, 1, 2, 3, 4}}, RotationCase{4, 1, {4, 1, 2, 3}},
                      RotationCase{4, 4, {1, 2, 3, 4}}, RotationCase{5, 3, {3, 4, 5, 1, 2}},
                      RotationCase{4, 0, {1, 2, 3, 4}}, RotationCase{6, 0, {1, 2, 3, 4, 5, 6}}),
    [](const auto& info) {
      return vomp::testing::caseName(info.index, "seats " + std::to_string(info.param.seats) +
                                                     " own " + std::to_string(info.param.ownSeat));
    });

// Seat data that is missing, or is a list where a map by uid is needed, stops the whole record
// before anything is announced.
TEST(RotationRecord, WithoutSeatDataNothingIsSent) {
  Harness h;
  h.gp->addGamers(json(R"({"gamers":["1"]})"));
  h.gp->addGamers(json(R"({"gamers":["1"],"gamers_data":[1]})"));
  EXPECT_TRUE(h.keys().empty());
}

// Money entries are matched to seats by uid. Seats without an entry do not get an addMoney field
// at all, not even a zero.
TEST(RotationRecord, AddedMoneyIsCopiedOntoTheSeat) {
  Harness h;
  h.gp->gamerUid = "u2";
  Value r = tableOf(4);
  r.set("addMoneyUsers", json(R"({"u3":{"user":"u3","money":250}})"));
  h.gp->addGamers(r);
  EXPECT_EQ(r.get("gamers_data").get("u3").get("addMoney").asInt(), 250);
  EXPECT_FALSE(r.get("gamers_data").get("u1").has("addMoney"));
}

// indexRServer keeps the number as the server sent it, and each conversion starts from there: 4 -
// 2 + 1 = 3. Starting from the converted 3 instead would give 1 after the next seats record.
TEST(RotationDealer, DealerSeatIsConvertedFromServerNumberingEveryTime) {
  Harness h;
  h.gp->gamerUid = "u2";
  Value hand = tableOf(4);
  hand.set("new_game", 1);
  hand.set("indexR", 1);
  h.gp->processPublic(hand);
  EXPECT_EQ(h.gp->indexRServer, 1);
  EXPECT_EQ(h.gp->indexR, 4 - 2 + 1);
  // A later seats record without a dealer seat (a resync) must not shift it again.
  h.gp->addGamers(tableOf(4));
  h.gp->addGamers(tableOf(4));
  EXPECT_EQ(h.gp->indexR, 3);
  // Seats the layout cannot hold give no dealer seat rather than seat 0 or below.
  for (int bad : {7, -2}) {
    h.gp->processPublic(Value::object({{"indexR", bad}}));
    EXPECT_EQ(h.gp->indexR, 0) << bad;
  }
}

// With four seats only 1 to 4 are valid, so u9, u0 and u5 lose their place. The repeated u1, the
// list entry and "ghost", who has no seat data, go as well. u3 stays because a seat number given
// as a string is accepted.
TEST(RotationSeats, SeatsOutsideTheLayoutAndRepeatsAreSkipped) {
  Harness h;
  h.gp->gamerUid = "u2";
  const Value r = json(R"({"possibleUsersCount":4,
      "gamers":["u1","u2","u9","u0","u5","u1",["x"],"ghost","u3"],
      "gamers_data":{"u1":{"index":1},"u2":{"index":2},"u9":{"index":9},"u0":{"index":0},
                     "u5":{"index":-1},"u3":{"index":"3"}}})");
  h.gp->addGamers(r);
  // The filtered list is written back into the record as well as into the proxy, so receivers of
  // add_gamers see the same players. Rotating u1 again for its second entry would turn 3 into 1.
  EXPECT_EQ(vomp::core::toJson(r.get("gamers")), R"(["u1","u2","u3"])");
  EXPECT_EQ(vomp::core::toJson(h.gp->gamers), R"(["u1","u2","u3"])");
  EXPECT_EQ(r.get("gamers_data").get("u1").get("index").asInt(), 3);  // rotated once only
  EXPECT_EQ(r.get("gamers_data").get("u3").get("index").asInt(), 1);
  EXPECT_EQ(r.get("gamers_data").get("u9").get("index").asInt(), 9);  // left as sent, unseated
  EXPECT_EQ(h.find("add_gamers").size(), 1u);
}

// Seat 8 does not exist at a four-seat table, so it is not used for rotation. myIndex becomes 4,
// the same as for a watcher, and u1 keeps server seat 1.
TEST(RotationSeats, AnOwnSeatOutsideTheLayoutMeansWatching) {
  Harness h;
  h.gp->gamerUid = "u2";
  const Value r = tableOf(4);
  r.get("gamers_data").get("u2").set("index", 8);
  h.gp->addGamers(r);
  EXPECT_EQ(h.gp->myIndex, 4);
  EXPECT_EQ(r.get("gamers_data").get("u1").get("index").asInt(), 1);
}

TEST(RotationLeave, LeavingClearsTheOwnSeatSoTheNextTableIsNotRotatedByIt) {
  Harness h;
  h.join("u2", tableOf(4), 4);
  EXPECT_EQ(h.gp->myIndex, 2);
  const auto m = h.mark();
  // Leaving must reset myIndex to 0. If the old seat 2 survived, u1 at the next table would be
  // moved from seat 1 to 3.
  h.gp->setInGame(false);
  EXPECT_EQ(h.keysSince(m), (std::vector<std::string>{"open_lobby"}));
  EXPECT_EQ(h.gp->myIndex, 0);
  // Watching another table: the server's own numbering.
  h.gp->setInGame(true);
  const Value other = tableOf(4);
  // The second table has no seat count and no entry for the local player, so nothing in the record
  // itself could replace a leftover seat.
  other.remove("possibleUsersCount");
  other.get("gamers_data").remove("u2");
  other.set("gamers", json(R"(["u1","u3","u4"])"));
  h.gp->addGamers(other);
  EXPECT_EQ(other.get("gamers_data").get("u1").get("index").asInt(), 1);
  EXPECT_EQ(other.get("gamers_data").get("u4").get("index").asInt(), 4);
}

// Own seat 2 of six gives 1 - 2 + 6 = 5, 3 - 2 = 1 and 6 - 2 = 4. Indexes 0 and 7 lie outside the
// six seats and raise nothing.
TEST(RotationWait, WaitingPlayersFollowTheSameRotation) {
  Harness h;
  h.join("u2", tableOf(6), 6);
  for (const auto& [server, view] : std::vector<std::pair<int, int>>{{1, 5}, {3, 1}, {6, 4}}) {
    // The handle is kept so that the index can be read back after the intake has rewritten it
    // inside the record.
    const Value wait = Value::object({{"uid", "w"}, {"index", server}});
    h.gp->processPublic(Value::object({{"addWaitUser", wait}}));
    EXPECT_EQ(wait.get("index").asInt(), view) << server;
  }
  const auto before = h.find("add_wait_user").size();
  h.gp->processPublic(json(R"({"addWaitUser":{"uid":"w","index":0}})"));
  h.gp->processPublic(json(R"({"addWaitUser":{"uid":"w","index":7}})"));
  EXPECT_EQ(h.find("add_wait_user").size(), before);
}

}  // namespace
