/*
 * Checks how a ServiceProxy opens, loses and reopens its game socket, and what it puts on that
 * socket and into remoting calls, using recorded sockets and HTTP requests and a clock moved by
 * hand. set_user_data opens a socket, and a test then plays the server through accept(), deliver()
 * or drop() on the current one. Queued work runs in sched.runPending() or sched.advance(), so its
 * effects are read after those calls. Results show up as notifications in the facade, frames in
 * socket().sent and calls in http.sent. Clearing the facade in mid-test limits its counts to what
 * follows.
 */
#include "app/game/models/ServiceProxy.h"

#include <gtest/gtest.h>

#include "app/Constants.h"
#include "app/game/controllers/StartNetworkCommand.h"
#include "app/game/models/AuthProxy.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/vo/AuthData.h"
#include "app/utils/D.h"
#include "mvc/Facade.h"
#include "platform/Crypto.h"
#include "platform/ManualScheduler.h"
#include "support/RecordingFacade.h"
#include "unit/app/session/SessionFixture.h"

namespace {

using vomp::app::AuthData;
using vomp::app::GamerProxy;
using vomp::app::ServiceProxy;
using vomp::core::Value;
using vomp::testing::ScriptedSockets;

using RecordingFacade = vomp::testing::RecordingFacade<>;

using ServiceProxyTest = vomp::testing::SessionFixture;

// An entry built without a port ends up on 443, and the user id travels in the query together with
// its hash.
TEST_F(ServiceProxyTest, SocketAddressPortAndQuery) {
  proxy->set_user_data(entry(), auth);
  // The hash is put together from md5Hex here, not taken from ServiceProxy::uidHash, so the URL is
  // held against the formula itself.
  std::string hash =
      vomp::platform::md5Hex("1001" + vomp::platform::md5Hex("abcdefghij0123456789k"));
  EXPECT_EQ(proxy->SOCKET_PORT, "443");
  const std::string& url = socket().url;
  EXPECT_NE(url.find("127.0.0.1:443"), std::string::npos) << url;
  EXPECT_NE(url.find("a=1"), std::string::npos) << url;
  EXPECT_NE(url.find("uid=1001"), std::string::npos) << url;
  EXPECT_NE(url.find("uid_hash=" + hash), std::string::npos) << url;

  Value e = entry("8443");
  // An https socket_url comes out as a wss address with the entry's port, 8443, added to it.
  e.set("socket_url", "https://game.example");
  proxy->set_user_data(e, auth);
  // rfind with start position 0 can match only at index 0, which makes this a starts-with test.
  EXPECT_EQ(socket().url.rfind("wss://game.example:8443", 0), 0u) << socket().url;
}

// The second set-up arrives before the first socket was accepted. It has to take down that socket
// with its listeners: a listener left behind would report the one drop() below a second time and
// make the count 2.
TEST_F(ServiceProxyTest, TwoSetUpsLeaveOneSocketWithOneSetOfListeners) {
  proxy->set_user_data(entry("3000"), auth);
  proxy->set_user_data(entry("3000"), auth);
  ASSERT_EQ(sockets.opened.size(), 2u);
  // The record in sockets.opened outlives its socket, so the flag can still be read after the
  // socket is gone.
  EXPECT_FALSE(*sockets.opened[0].alive);
  socket().accept();
  sched.runPending();
  facade.clear();
  socket().drop();
  sched.runPending();
  EXPECT_EQ(facade.count(ServiceProxy::CONNECTION_ERROR), 1);
}

// With no table joined, a loss shows the loading state and retries without delay. A refused retry
// is followed by a wait of 2000 ms before the next one, and a successful connection sets the retry
// counter back to 0.
TEST_F(ServiceProxyTest, LossInTheLobbyReconnectsAtOnceThenEveryTwoSeconds) {
  proxy->set_user_data(entry("3000"), auth);
  socket().accept();
  sched.runPending();
  EXPECT_TRUE(proxy->fSocketOk);
  facade.clear();

  socket().drop();
  sched.runPending();
  EXPECT_EQ(facade.count(ServiceProxy::SHOW_LOADING_STATE), 1);
  EXPECT_EQ(facade.count(ServiceProxy::CONNECTION_ERROR), 1);
  // Read after the immediate retry, so the comparisons below count just the delayed one.
  std::size_t attempts = sockets.opened.size();

  // The new attempt is refused: the next one waits 2 s.
  socket().drop();
  sched.runPending();
  EXPECT_EQ(sockets.opened.size(), attempts);
  // 1999 ms and then 1 ms pin the delay to exactly 2000 ms: a shorter one fails the first check, a
  // longer one the second.
  sched.advance(1999);
  EXPECT_EQ(sockets.opened.size(), attempts);
  sched.advance(1);
  EXPECT_EQ(sockets.opened.size(), attempts + 1);
  EXPECT_EQ(facade.count(ServiceProxy::CONNECTION_ERROR), 2);

  socket().accept();
  sched.runPending();
  EXPECT_EQ(proxy->reconnectCount, 0);
  // The gamer sits at no table, so the new connection must not ask for a seat.
  for (const auto& s : socket().sent) EXPECT_EQ(s.find("connectToGame"), std::string::npos) << s;
}

TEST_F(ServiceProxyTest, LossIsLoggedOnTheWsChannelWithItsReasonAndNoQuery) {
  using vomp::app::D;
  std::vector<std::pair<std::string, std::string>> lines;
  // The sink receives string views, so both parts are copied into strings that can be read after
  // the call.
  D::setSink([&](D::Level, std::string_view channel, std::string_view line) {
    lines.emplace_back(std::string(channel), std::string(line));
  });
  proxy->set_user_data(entry("3000"), auth);
  socket().accept();
  sched.runPending();
  // The sink is removed right after this call with no runPending() between, so the line has to be
  // written during drop() itself.
  socket().drop({vomp::platform::WebSocket::CloseReason::READ,
                 std::make_error_code(std::errc::connection_reset), 0});
  // The sink refers to the local vector, so it is taken out before the first ASSERT, which can
  // leave the test early.
  D::setSink(nullptr);
  std::vector<std::string> ws;
  for (const auto& [channel, line] : lines)
    if (channel == "WS") ws.push_back(line);
  // The sink was in place before the set-up, so a count of 1 also means that opening and accepting
  // write nothing on this channel.
  ASSERT_EQ(ws.size(), 1u);
  // The error text comes from the error code because its wording differs between platforms.
  EXPECT_EQ(ws[0], "closed http://127.0.0.1:3000: read: " +
                       std::make_error_code(std::errc::connection_reset).message());
  EXPECT_EQ(ws[0].find("uid"), std::string::npos);
}

// The log line holds the event name, the number of records if there are several, the sequence or
// its first and last value, and the size of the whole frame. Parts that do not apply are left out,
// as for tables_data, which has no sequence.
TEST_F(ServiceProxyTest, EachEventReceivedIsLoggedWithItsRecordsSequencesAndSize) {
  using vomp::app::D;
  proxy->set_user_data(entry("3000"), auth);
  socket().accept();
  sched.runPending();
  std::vector<std::string> lines;
  D::setSink(
      [&](D::Level, std::string_view channel, std::string_view line) {
        if (channel == "SOCKET") lines.emplace_back(line);
      },
      false);
  struct Case {
    const char* name;
    const char* args;
    const char* line;
  };
  const Case cases[] = {
      {"public_message", R"({"sequence":12},{"sequence":13},{"sequence":14})",
       "recv public_message 3 records seq 12..14"},
      {"private_message", R"({"sequence":15,"action":["set_cards"]})",
       "recv private_message seq 15"},
      {"tables_data", R"({"1001":{"bank":5}})", "recv tables_data"},
  };
  for (const auto& c : cases) {
    lines.clear();
    // The size covers the frame and not just its arguments. For tables_data that is 4 + 11 + 2 +
    // 19 + 1 characters, so the line ends in "37 B".
    const std::string frame = std::string("42[\"") + c.name + "\"," + c.args + "]";
    event(c.name, c.args);
    ASSERT_EQ(lines.size(), 1u) << c.name;
    EXPECT_EQ(lines[0], std::string(c.line) + " " + std::to_string(frame.size()) + " B");
  }
  D::setSink(nullptr);
}

// The seat request is triggered by the socket connecting while the gamer is already marked as in
// game; no drop() is needed for it. The field reconnect tells this request from a first
// connectToGame.
TEST_F(ServiceProxyTest, LossAtATableAsksForTheSeatAgainWithEveryField) {
  proxy->set_user_data(entry("3000"), auth);
  proxy->_game_id = 7;
  // Both the table and the in-game mark must be set before the connection is reported, since the
  // request is made at that moment.
  facade.retrieve<GamerProxy>(GamerProxy::NAME)->setInGame(true);
  socket().accept();
  sched.runPending();
  EXPECT_EQ(emitted("connectToGame"),
            std::vector<std::string>{
                R"(42["connectToGame",{"uid":"1001","game_id":7,"invite":"","reconnect":1}])"});
}

TEST_F(ServiceProxyTest, PlannedCloseStartsNothing) {
  proxy->set_user_data(entry("3000"), auth);
  socket().accept();
  sched.runPending();
  facade.clear();
  // This flag marks the coming close as planned. Without it the same drop() would start the
  // reconnecting checked in the lobby test.
  proxy->socketIsNull = true;
  socket().drop();
  // Ten seconds would leave room for several retries at the 2 s interval.
  sched.advance(10000);
  EXPECT_EQ(facade.count(ServiceProxy::SHOW_LOADING_STATE), 0);
  EXPECT_EQ(facade.count(ServiceProxy::CONNECTION_ERROR), 0);
  EXPECT_EQ(sockets.opened.size(), 1u);
}

// A single argument becomes the message as it is, while several are joined with commas, so "a" and
// 2 give "a,2".
TEST_F(ServiceProxyTest, SystemNotifyShowsASingleTextUnchanged) {
  proxy->set_user_data(entry("3000"), auth);
  socket().accept();
  sched.runPending();
  facade.clear();
  socket().deliver(R"(42["SYSTEM_NOTIFY","Server restarts at 12:00"])");
  socket().deliver(R"(42["SYSTEM_NOTIFY","a",2])");
  sched.runPending();
  std::vector<std::string> messages;
  for (const auto& e : facade.log) {
    if (e.name == ServiceProxy::SHOW_NOTE && e.type == "SIMPLE_NOTE") {
      messages.push_back(vomp::core::toText(e.body.get("message")));
    }
  }
  EXPECT_EQ(messages, (std::vector<std::string>{"Server restarts at 12:00", "a,2"}));
}

TEST_F(ServiceProxyTest, SendLogCarriesTheGameSequenceAndTheCredentialsHeader) {
  proxy->sendLog("before set-up");  // nowhere to send it: dropped
  proxy->set_user_data(entry("3000"), auth);
  // The sequence id is appended to the logged text, which turns "boom" into "boom gi=77".
  facade.retrieve<GamerProxy>(GamerProxy::NAME)->gamesequenceid = "77";
  proxy->sendLog("boom");
  sched.runPending();
  // Calls do not wait for each other: the log goes out while the first variables are unanswered.
  ASSERT_EQ(http.sent.size(), 2u);
  // The set-up itself sends this first request. The log follows as the second, and the text logged
  // before the set-up would have made a third.
  EXPECT_EQ(http.sent[0].message.bodies.at(0).target, "CommonService/GetFirstVars");
  ASSERT_FALSE(http.sent[0].message.headers.empty());
  EXPECT_EQ(http.sent[0].message.headers[0].name, "amfservice");
  EXPECT_EQ(http.sent[0].message.headers[0].value.get("u").asString(), "1001");
  const auto& body = http.sent[1].message.bodies.at(0);
  EXPECT_EQ(body.target, "GamesService/LogErrors");
  EXPECT_EQ(vomp::core::toText(body.value.at(0)), "boom gi=77");
  // Answering request 0 is enough to set fFirstOk, although the log request is still open.
  answerAt(0, Value::map());
  EXPECT_TRUE(proxy->fFirstOk);
}

TEST_F(ServiceProxyTest, RemotingFailureClosesOnlyAConnectedSocket) {
  proxy->set_user_data(entry("3000"), auth);
  sched.runPending();
  // A transfer error stands for a request that failed on the way, without an answer from the
  // server.
  vomp::platform::HttpResult fail;
  fail.error = vomp::platform::HttpResult::Error::Transfer;
  http.sent.at(0).done(fail);  // socket not connected yet: nothing happens
  sched.runPending();
  // Still one socket, so the failure did not start a second attempt either.
  EXPECT_EQ(sockets.opened.size(), 1u);
  ASSERT_NE(proxy->socket(), nullptr);
  EXPECT_TRUE(proxy->socket()->connecting());  // the attempt under way was left alone
  EXPECT_TRUE(*sockets.opened[0].alive);
  EXPECT_EQ(facade.count(ServiceProxy::CONNECTION_ERROR), 0);
}

// The old socket goes before the uid is looked at: afterwards there is no socket, and the count of
// opened ones has not grown.
TEST_F(ServiceProxyTest, EntryWithoutUidStopsAfterDroppingTheOldSocket) {
  proxy->set_user_data(entry("3000"), auth);
  auto none = std::make_shared<AuthData>();
  proxy->set_user_data(entry("3000"), none);
  EXPECT_EQ(proxy->socket(), nullptr);
  EXPECT_EQ(sockets.opened.size(), 1u);
}

}  // namespace

namespace {

// The command writes gid and authdata into the entry it is given. A second run with the same entry
// must replace the values of the first, or the session would go on under uid "1".
TEST_F(ServiceProxyTest, StartNetworkTwiceOverwritesTheEntrysCredentials) {
  facade.registerProxy(std::make_shared<vomp::app::AuthProxy>(facade, *storage, sched.clock()));
  facade.registerCommand<vomp::app::StartNetworkCommand>("StartNetworkCommand");
  auto authProxy = facade.retrieve<vomp::app::AuthProxy>(vomp::app::AuthProxy::NAME);
  // The same Value is passed twice and read back afterwards, so the command's changes are visible
  // through this variable.
  Value e = entry("3000");
  authProxy->getData()->uid = "1";
  authProxy->getData()->access_token = "secret";
  facade.sendNotification("StartNetworkCommand", e);
  EXPECT_EQ(e.get("gid").asString(), "1");
  authProxy->getData()->uid = "2";
  facade.sendNotification("StartNetworkCommand", e);
  EXPECT_EQ(e.get("gid").asString(), "2");
  EXPECT_EQ(e.get("authdata").get("uid").asString(), "2");
  // The token set above stays out of the entry; the uid is copied.
  EXPECT_FALSE(e.get("authdata").has("access_token"));
  EXPECT_EQ(proxy->uid(), "2");
  EXPECT_EQ(sockets.opened.size(), 2u);
}

}  // namespace

namespace {

// A fixed digest also catches an error in md5Hex, which would go unseen where both sides of a
// comparison use that function.
TEST(ServiceProxyUidHash, GoldenValue) {
  // md5hex("1001" + md5hex(salt)), computed with md5sum.
  EXPECT_EQ(ServiceProxy::uidHash("1001", "abcdefghij0123456789k"),
            "9d2222d45fb1b00af1eadd532c0cc272");
}

}  // namespace

namespace {

// The proxy adds the table and the user to the arguments by itself. The comparison is on JSON
// text, so the order of the keys counts as well.
TEST_F(ServiceProxyTest, TableCallsCarryTheTableAndTheUser) {
  connect();
  proxy->_game_id = 42;
  proxy->sendTableLockVote(1);
  proxy->sendTableUnlockLockVote(0);
  // The vote is the first parameter and the other player's id the second, but vuid comes before
  // vote in the call.
  proxy->sendEnterGameVote(1, "777");
  proxy->updateClient("555");
  sched.runPending();
  struct Expect {
    const char* target;
    const char* json;
  };
  const Expect expected[] = {
      {"GamesService/lockTableRequest", R"({"game_id":42,"uid":"1001","vote":1})"},
      {"GamesService/unlockTableRequest", R"({"game_id":42,"uid":"1001","vote":0})"},
      {"GamesService/userEnterRequest", R"({"game_id":42,"uid":"1001","vuid":"777","vote":1})"},
      {"GamesService/autoUpdateClient2", R"({"game_id":42,"uid":"1001","suid":"555"})"}};
  for (const auto& e : expected) {
    EXPECT_EQ(vomp::core::toJson(argOf(e.target)), e.json) << e.target;
  }
  // The server's auto_update event makes the proxy call a different method from updateClient, and
  // without a suid.
  event("auto_update");
  EXPECT_EQ(vomp::core::toJson(argOf("GamesService/autoUpdate")), R"({"game_id":42,"uid":"1001"})");
}

// Leaving clears the in-game mark, opens the lobby, restarts the tables timer and tells the server
// on the socket. The balance kept from before the game, 500, replaces the 120 held at the table.
TEST_F(ServiceProxyTest, LeavingATableSendsTheStoredLogAndGameExit) {
  connect();
  auto gamer = facade.retrieve<GamerProxy>(GamerProxy::NAME);
  gamer->setInGame(true);
  proxy->_game_id = "auto17";
  gamer->balanceBeforeAutoGame = 500;
  gamer->setBalance(120);
  proxy->setSharedValue("log", Value::list({"e1", "e2"}));
  facade.clear();
  proxy->exitFromTable();
  sched.runPending();
  EXPECT_FALSE(gamer->inGame());
  EXPECT_TRUE(facade.sent("open_lobby"));
  EXPECT_EQ(gamer->balance(), 500);
  // The stored log is emptied once it is handed over, so its entries are not sent again; both of
  // them go out in one LogErrors call.
  EXPECT_TRUE(proxy->getSharedObject().get("log").empty());
  EXPECT_EQ(calls("GamesService/LogErrors"), 1);
  EXPECT_TRUE(proxy->tablesTimerRunning());
  bool exitSent = false;
  // The exit frame may stand among others, so the whole list is searched and one match is enough.
  for (const auto& s : socket().sent) exitSent |= s == R"(42["game_exit",{"game_id":"auto17"}])";
  EXPECT_TRUE(exitSent);
}

}  // namespace
