/*
 * Covers what the session does beyond its server: calls to and from the hosting page, the check
 * for a second running copy, and the two friends timers. Tests with a page call usePage(), then
 * connect(), and most then call checkCopyExist(). When no other copy answers, that check starts
 * listening and registers the externalData callback, through which the page sends its commands.
 * The doubles in the fixture record both directions.
 */
#include <gtest/gtest.h>

#include "app/game/models/GamerProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "core/Json.h"
#include "unit/app/session/RequestsFixture.h"

namespace {

using vomp::app::GamerProxy;
using vomp::app::ServiceProxy;
using vomp::core::toJson;
using vomp::core::toText;
using vomp::core::Value;

class ServicePageTest : public vomp::testing::RequestsFixture {};

TEST_F(ServicePageTest, WithoutAHostingPageTheBridgeCallsDoNothing) {
  connect();
  proxy->postsStrs["millioner"] = "rich";
  facade.clear();
  // The log-in has already sent frames and posts, so the test compares against these counts and
  // not against zero.
  const auto sentBefore = socket().sent.size();
  const auto callsBefore = http.sent.size();
  proxy->wallPost("millioner");
  proxy->wallPost("no such post");
  proxy->exception();
  proxy->callFriendRequest("502");
  proxy->checkCopyExist();  // nobody answers: the handlers are attached, the page hears nothing
  EXPECT_TRUE(facade.log.empty());
  EXPECT_EQ(socket().sent.size(), sentBefore);
  EXPECT_EQ(http.sent.size(), callsBefore);
  // Half a million past the mark asks the missing page for a wall post: nothing happens either.
  gamer().setBalance(500000);
  gamer().setBalance(1500000);
  EXPECT_EQ(gamer().balance(), 1500000);
}

TEST_F(ServicePageTest, TheBridgeCallsReachAHostingPage) {
  usePage();
  connect();
  proxy->postsStrs["millioner"] = "I am rich";
  proxy->postsStrs["full_bank"] = "";
  proxy->wallPost("millioner");
  proxy->wallPost("full_bank");  // an empty text posts nothing
  proxy->exception();
  proxy->callFriendRequest("502");
  ASSERT_EQ(page.calls.size(), 3u);
  EXPECT_EQ(page.calls[0].name, "wallPost");
  EXPECT_EQ(toJson(page.calls[0].args), R"(["I am rich"])");
  EXPECT_EQ(page.calls[1].name, "flashexception");
  EXPECT_EQ(page.calls[2].name, "sendFriendRequest");
  EXPECT_EQ(toJson(page.calls[2].args), R"(["502"])");
  // The game state's millionaire post goes through the session to the page.
  gamer().setBalance(999999);
  // Going from 999999 to 1000001 crosses the million. The count is 2 because the direct call above
  // made the first post and this step adds one.
  gamer().setBalance(1000001);
  EXPECT_EQ(page.count("wallPost"), 2);
}

TEST_F(ServicePageTest, ASecondCopyShowsTheOverlayAndAttachesNothing) {
  usePage();
  page.parameters["network"] = Value("vk");
  local.answers = true;
  connect();
  facade.clear();
  proxy->checkCopyExist();
  // The channel name is "VompGameLC" followed by the page's network parameter, here "vk". The next
  // test sets no parameter and gets the bare name.
  EXPECT_EQ(local.sent, std::vector<std::string>{"VompGameLCvk|gameExist"});
  EXPECT_EQ(toText(facade.bodyOf(ServiceProxy::SHOW_LOADING_STATE)),
            "Another copy of the game is running");
  EXPECT_TRUE(local.listening.empty());
  EXPECT_TRUE(page.callbacks.empty());
  EXPECT_EQ(page.count("setLoaded"), 0);
}

TEST_F(ServicePageTest, TheFirstCopyListensRegistersWithThePageAndRunsTheFriendsTimers) {
  usePage();
  connect();
  proxy->checkCopyExist();
  ASSERT_EQ(local.listening.count("VompGameLC"), 1u);
  // This reply is what a later copy would receive to its "gameExist" question, so it has to be
  // true.
  EXPECT_TRUE(local.listening["VompGameLC"]("gameExist").asBool());
  EXPECT_EQ(page.count("setLoaded"), 1);
  ASSERT_EQ(page.callbacks.count("externalData"), 1u);

  // Set before sitting down, because leaving the table is the moment the timers start, and they
  // depend on this flag.
  proxy->interfaceConfig.useFriendsAndRates = true;
  sitDown();
  EXPECT_FALSE(proxy->friendsTimerRunning());
  proxy->exitFromTable();
  EXPECT_TRUE(proxy->friendsTimerRunning());
  EXPECT_TRUE(proxy->friendsOnlineTimerRunning());
  facade.clear();
  // Both timers start on leaving the table: 8 s for the question to the page and 15 s for the
  // friends in game. The 8000 ms here and the 7000 ms below reach each first shot exactly.
  advanceAlive(8000);
  EXPECT_EQ(page.count("GetUserFriendsOnline"), 1);
  EXPECT_EQ(toJson(page.calls.back().args), "[0]");
  advanceAlive(7000);
  // No friends in game: an empty list, no socket event.
  EXPECT_EQ(facade.count(ServiceProxy::UPDATE_ONLINE_FRIENDS), 1);
  EXPECT_EQ(toJson(facade.bodyOf(ServiceProxy::UPDATE_ONLINE_FRIENDS)), "[]");
  EXPECT_TRUE(payloads("getOnlineFriends").empty());

  gamer().friendsInGame = json(R"([{"gid":502},{"gid":503}])");
  advanceAlive(15000);  // both re-armed in the lobby
  // The second 15 s shot, at 30 s, finds two friends and sends their gid values as fids. The first
  // shot had an empty list and sent no event.
  EXPECT_EQ(payloads("getOnlineFriends"), std::vector<std::string>{R"({"fids":[502,503]})"});
  EXPECT_EQ(page.count("GetUserFriendsOnline"), 3);  // at 8, 16 and 24 s

  // At a table neither re-arms, and entering the table stops them.
  sitDown();
  EXPECT_FALSE(proxy->friendsTimerRunning());
  EXPECT_FALSE(proxy->friendsOnlineTimerRunning());
  proxy->stopTimers();
  EXPECT_FALSE(proxy->friendsTimerRunning());
}

// Neither a page nor the copy check is set up here. One friend is in the list, so an empty list
// cannot explain the silence, and 30 s would be enough for two shots of the 15 s timer.
TEST_F(ServicePageTest, WithoutTheCopyCheckTheFriendsTimersRunButNeverAct) {
  connect();
  proxy->interfaceConfig.useFriendsAndRates = true;
  sitDown();
  proxy->exitFromTable();
  EXPECT_TRUE(proxy->friendsTimerRunning());
  gamer().friendsInGame = json(R"([{"gid":502}])");
  facade.clear();
  advanceAlive(30000);
  EXPECT_FALSE(facade.sent(ServiceProxy::UPDATE_ONLINE_FRIENDS));
  EXPECT_TRUE(payloads("getOnlineFriends").empty());
  EXPECT_FALSE(proxy->friendsTimerRunning());  // one shot, nothing re-armed it
}

TEST_F(ServicePageTest, TheFriendsAnswerRestartsTheTimersWhenTheConfigurationAsks) {
  connect();
  proxy->interfaceConfig.useFriendsAndRates = true;
  proxy->getFriendsInGame(json(R"([{"uid":"b2"}])"));
  // Even an empty answer starts both timers; what counts is the configuration flag, not the number
  // of friends found.
  answer("CommonService/getFriendsInGame", json("[]"));
  EXPECT_TRUE(proxy->friendsTimerRunning());
  EXPECT_TRUE(proxy->friendsOnlineTimerRunning());
}

TEST_F(ServicePageTest, ThePagesCallsIntoTheClient) {
  usePage();
  connect();
  proxy->checkCopyExist();
  auto externalData = page.callbacks.at("externalData");

  facade.clear();
  externalData("friends_online", json(R"([{"uid":"b2"}])"));
  EXPECT_EQ(toJson(facade.bodyOf(ServiceProxy::UPDATE_ONLINESITE_FRIENDS)), R"([{"uid":"b2"}])");

  externalData("tables_info", json(R"([{"uid":"vk7","first_name":"Ann","pic_2":"p"},{"x":1}])"));
  // The page sends an array and the lobby receives a map keyed by uid. The element without a uid
  // must not spoil the entry for "vk7".
  EXPECT_EQ(toJson(facade.bodyOf(ServiceProxy::UPDATE_TABLES_INFO).get("vk7")),
            R"({"uid":"vk7","first_name":"Ann","pic_2":"p"})");

  externalData("user_friends", json("[]"));
  EXPECT_TRUE(facade.sent(GamerProxy::USER_FRIENDS_UPDATED));
  // An empty friends list is still announced in the client, but it is not worth a server call. In
  // the next step only the uids are passed on, not the whole records.
  EXPECT_EQ(calls("CommonService/getFriendsInGame"), 0);
  externalData("user_friends", json(R"([{"uid":"b2"}])"));
  EXPECT_EQ(toJson(argOf("CommonService/getFriendsInGame")),
            R"({"uid":"1001","friends":["b2"],"network":"guest"})");

  // A command the client does not know must pass without harm; the steps after it show that the
  // session still works.
  externalData("unknown", Value());

  // Closing the page at a table: the player controls leave, and the channel closes for good.
  sitDown();
  facade.clear();
  const auto opened = sockets.opened.size();
  externalData("close_page", Value());
  EXPECT_TRUE(facade.sent(ServiceProxy::PAGE_CLOSED));
  EXPECT_TRUE(proxy->socketIsNull);
  EXPECT_FALSE(proxy->socket()->connected());
  sched.advance(5000);
  // Five seconds later no new socket has been opened and no connection error was raised, so the
  // session treats this close as intended and not as a lost connection.
  EXPECT_EQ(sockets.opened.size(), opened);
  EXPECT_FALSE(facade.sent(ServiceProxy::CONNECTION_ERROR));
}

TEST_F(ServicePageTest, ThePagesUserDataIsASetUp) {
  usePage();
  connect();
  proxy->checkCopyExist();
  auto externalData = page.callbacks.at("externalData");
  Value e = entry("3001");
  e.set("authdata", json(R"({"uid":"3003","access_token":"pt"})"));
  externalData("user_data", e);
  // The uid now comes from the authdata block, and the newest socket's address carries it too, so
  // the session has been set up again on a new channel.
  EXPECT_EQ(proxy->uid(), "3003");
  EXPECT_NE(socket().url.find("uid=3003"), std::string::npos);
  // Without credentials the old channel is gone and nothing else starts.
  const auto opened = sockets.opened.size();
  externalData("user_data", entry("3001"));
  EXPECT_EQ(sockets.opened.size(), opened);
  // Null here means the session has destroyed its newest socket, not merely closed it, since
  // last() checks whether the object is alive.
  EXPECT_EQ(sockets.last(), nullptr);
}

}  // namespace
