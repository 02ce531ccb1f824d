// Lobby init, account data, preferences and the notifying setters of GamerProxy.

#include <gtest/gtest.h>

#include "unit/app/gamer/GamerHarness.h"

namespace {

using gamer_test::Harness;
using gamer_test::json;
using vomp::core::toJson;
using vomp::core::Value;
using Keys = std::vector<std::string>;

// The user's money and data must be announced before init_lobby, and the tables come last, so an
// observer of init_lobby finds the account already up to date.
TEST(Lobby, InitTakesTheUserAndForwardsTheTables) {
  Harness h;
  const Value answer = json(R"({"wheelmatrix":{"w":1},"tables":[{"id":1}],
      "user":{"balance":1500,"gold":"7","avatar_url":"http://x/a.png","first_name":"Me",
              "privatStatus":1,"vid":44,"goods":{"g":1},"twins":{"t":1}}})");
  h.gp->initLobby(answer);
  EXPECT_EQ(h.keys(),
            (Keys{"set_balance", "set_gold", "set_gamer_data", "init_lobby", "update_tables"}));
  EXPECT_EQ(h.gp->balance(), 1500);
  // Gold came as the string "7" and is held as a number.
  EXPECT_EQ(h.gp->gold(), 7);
  EXPECT_EQ(h.gp->avatarSrc(), "http://x/a.png");
  EXPECT_TRUE(h.gp->userData.identical(answer.get("user")));
  EXPECT_EQ(h.gp->privatStatus, 1);
  // The table id of the private status arrives under the key vid.
  EXPECT_EQ(h.gp->privatStatusTableId, 44);
  EXPECT_EQ(toJson(h.gp->goods), R"({"g":1})");
  EXPECT_EQ(toJson(h.gp->twins), R"({"t":1})");
  EXPECT_EQ(toJson(h.gp->wheelmatrix), R"({"w":1})");
  EXPECT_TRUE(h.find("init_lobby")[0].body.identical(answer));
  EXPECT_EQ(toJson(h.find("update_tables")[0].body), R"([{"id":1}])");
}

TEST(Lobby, InitWithoutAUserLeavesTheAccountAlone) {
  Harness h;
  h.gp->setBalance(50);
  // Drops the set_balance sent by the line above, so that the log holds only what initLobby()
  // sends.
  h.clear();
  h.gp->initLobby(json(R"({"tables":[]})"));
  EXPECT_EQ(h.keys(), (Keys{"init_lobby", "update_tables"}));
  EXPECT_EQ(h.gp->balance(), 50);
  // A missing gold reads as 0.
  h.gp->initLobby(json(R"({"user":{"balance":5}})"));
  EXPECT_EQ(h.gp->gold(), 0);
}

// Stored preference values and the switches they must give. An undefined Value stands for a key
// that was never stored.
struct PrefCase {
  Value sound, vibro;
  bool soundOn, vibroOn;
};

// The two switches fall back in opposite directions. Sound is on only for exactly "on", and
// vibration is off only for exactly "off", so "yes" leaves the sound off and 0 leaves vibration
// on.
TEST(Lobby, PreferencesReadFromTheNetworkStore) {
  for (const auto& c :
       {PrefCase{Value(), Value(), false, true}, PrefCase{Value("on"), Value("off"), true, false},
        PrefCase{Value("off"), Value("on"), false, true},
        PrefCase{Value("yes"), Value(0), false, true}}) {
    Harness h;
    if (vomp::core::defined(c.sound)) h.host->prefs["playActionSound"] = c.sound;
    if (vomp::core::defined(c.vibro)) h.host->prefs["playActionVibro"] = c.vibro;
    h.host->prefs["playMusicSound"] = Value("on");
    h.gp->initLobby(json("{}"));
    EXPECT_EQ(h.gp->playActionSound(), c.soundOn) << toJson(c.sound);
    EXPECT_EQ(h.gp->playActionVibro(), c.vibroOn) << toJson(c.vibro);
    // The stored "on" for music is not taken up by initLobby(), and no notification starts it.
    EXPECT_FALSE(h.gp->playMusicSound());
    EXPECT_EQ(h.host->flushes, 0);  // read only
    EXPECT_TRUE(h.find("play_music_sound").empty());
  }
}

TEST(Lobby, PreferencesWithoutAHostReadAsAbsent) {
  Harness h;
  // An empty pointer takes away the host that the harness installed.
  h.gp->setHost({});
  h.gp->initLobby(json("{}"));
  EXPECT_FALSE(h.gp->playActionSound());
  EXPECT_TRUE(h.gp->playActionVibro());
  h.gp->setPlayActionSound(true);  // nowhere to write, and no harm
  EXPECT_TRUE(h.gp->playActionSound());
}

TEST(Setters, PreferencesAreWrittenAndFlushed) {
  Harness h;
  h.gp->setPlayActionSound(false);
  h.gp->setPlayActionVibro(true);
  EXPECT_EQ(h.host->prefs["playActionSound"].asString(), "off");
  EXPECT_EQ(h.host->prefs["playActionVibro"].asString(), "on");
  EXPECT_EQ(h.host->flushes, 2);
  // The action switches are written without telling anyone, whereas the music switch below also
  // notifies, with a different name for on and off.
  EXPECT_TRUE(h.keys().empty());

  h.gp->setPlayMusicSound(true);
  EXPECT_EQ(h.host->prefs["playMusicSound"].asString(), "on");
  h.gp->setPlayMusicSound(false);
  EXPECT_EQ(h.host->prefs["playMusicSound"].asString(), "off");
  EXPECT_EQ(h.keys(), (Keys{"play_music_sound", "stop_music_sound"}));
}

// A table change ends the visit, so work the old table deferred never runs at the new one, and
// leaving forgets the seat; the money setters carry their new values.
TEST(Setters, TableChangesEndTheVisitAndMoneyCarriesItsValue) {
  Harness h;
  int ran = 0;
  h.gp->tableVisit().defer(1, [&] { ++ran; });
  // The token identifies the current visit. It must change with setInGame(), because deferred work
  // is tied to the visit it was made in.
  const auto first = h.gp->tableVisit().token();
  h.gp->setInGame(true);
  EXPECT_NE(h.gp->tableVisit().token(), first);
  h.gp->myIndex = 3;
  h.gp->tableVisit().defer(1, [&] { ++ran; });
  h.gp->setInGame(false);
  // Both delays have run out by now, so a count of 0 means the work was cancelled: the first by
  // entering the table, the second by leaving it.
  h.clock.advance(2000);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(h.gp->myIndex, 0);
  EXPECT_FALSE(h.gp->inGame());
  h.gp->setGold(3);
  h.gp->setBalance(10.5);
  EXPECT_EQ(h.keys(), (Keys{"open_table", "open_lobby", "set_gold", "set_balance"}));
  EXPECT_EQ(h.find("set_gold")[0].body.asInt(), 3);
  EXPECT_EQ(h.find("set_balance")[0].body.asDouble(), 10.5);
}

TEST(Account, GamerDataGivesUidBalanceAndAvatar) {
  Harness h;
  h.gp->setGamerData(json(R"({"gid":101,"balance":300,"photo":"http://p/1.jpg"})"));
  // The gid came as a number and is kept as text, the form in which uids are compared.
  EXPECT_EQ(h.gp->gamerUid, "101");
  EXPECT_EQ(h.keys(), (Keys{"set_balance", "set_avatar"}));
  EXPECT_EQ(h.gp->avatarSrc(), "http://p/1.jpg");
  EXPECT_EQ(h.gp->storedRecord().get("balance").asInt(), 300);
  h.clear();
  h.gp->setPhotoUrl("");
  // An empty photo address does not announce a new avatar.
  EXPECT_TRUE(h.keys().empty());
}

TEST(Account, FriendsAndTableData) {
  Harness h;
  h.gp->setUserFriends(json(R"(["7","8"])"));
  h.gp->setUserFriends(Value::null());
  h.gp->updateTablesData(json(R"({"t":1})"));
  // Two calls to setUserFriends() give one notification. Null is accepted, and the list ends up
  // empty.
  EXPECT_EQ(h.keys(), (Keys{"user_friends_updated", "update_tables_data"}));
  EXPECT_EQ(h.gp->userFriends.size(), 0u);
}

TEST(Account, AdViewsCountPerUtcDay) {
  Harness h;
  EXPECT_TRUE(h.gp->isAdAllowed());
  h.gp->adAdView();
  h.gp->adAdView();
  // c counts the views and d marks the day they belong to. When the clock passes into the next
  // day, the count starts again, so c is 1 and not 3.
  EXPECT_EQ(toJson(h.gp->userData.get("addata")), R"({"c":2,"d":1})");
  h.clock.advance(24 * 3600 * 1000);
  h.gp->adAdView();
  EXPECT_EQ(toJson(h.gp->userData.get("addata")), R"({"c":1,"d":2})");
  EXPECT_TRUE(h.gp->isAdAllowed());
}

}  // namespace
