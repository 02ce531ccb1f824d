/*
 * Checks the requests a ServiceProxy makes for rates, chat, private tables, gifts, shop,
 * tournaments and friends, and what it does with the answers. A typical test connects, calls one
 * method, compares the arguments sent, feeds in an answer and then reads the gamer's state, the
 * notes and the notifications. Requests leave by remoting call, socket frame or page call, and
 * argOf, payloads and page.calls read these back. Arguments are compared as JSON text, so key
 * order and the difference between 1 and "1" matter. Tests that loop over cases reset the gamer
 * and clear the facade first, because both keep their state between cases.
 */
#include <gtest/gtest.h>

#include "app/game/models/GamerProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "core/Json.h"
#include "core/Text.h"
#include "unit/app/session/RequestsFixture.h"

namespace {

using vomp::app::GamerProxy;
using vomp::app::ServiceProxy;
using vomp::core::toJson;
using vomp::core::toText;
using vomp::core::Value;

// Adds nothing to the fixture; it gives the tests below a suite name of their own.
class ServiceRequestsTest : public vomp::testing::RequestsFixture {};

// ---- rates --------------------------------------------------------------------------------------

TEST_F(ServiceRequestsTest, TwoRatesAnswersLeaveOnlyTheLatestEntries) {
  // Scores and level records are two parallel lists joined by position, so three money scores with
  // two level records give two entries. The second answer replaces all the lists: those it does
  // not mention become empty and do not keep their old entries.
  connect();
  proxy->refreshRates();
  answer("RateService/GetRates", json(R"({
    "money_rate": [{"uid": 1, "score": 900}, {"uid": 2, "score": 800}, {"uid": 3, "score": 700}],
    "money_rate_levels": [{"uid": 1, "level": 5}, {"uid": 2, "level": 4}],
    "play_rate": [{"uid": 1, "score": 40}], "play_rate_levels": [{"uid": 1, "level": 5}],
    "reach_rate": [{"uid": 9, "score": 5}], "reach_rate_levels": [{"uid": 9}]})"));
  // The third money score has no level record beside it.
  EXPECT_EQ(toJson(proxy->moneyRates),
            R"([{"uid":1,"level":5,"balance":900},{"uid":2,"level":4,"balance":800}])");
  // The score is named games_count in this list and balance in the money and reach lists.
  EXPECT_EQ(toJson(proxy->playRates), R"([{"uid":1,"level":5,"games_count":40}])");
  // The level record of uid 9 has no level, so the field is left out of the entry and not filled
  // with a default.
  EXPECT_EQ(toJson(proxy->reachRates), R"([{"uid":9,"balance":5}])");

  facade.clear();
  proxy->refreshRates();
  answer("RateService/GetRates", json(R"({
    "money_rate": [{"uid": 7, "score": 50}], "money_rate_levels": [{"uid": 7, "level": 1}]})"));
  EXPECT_EQ(toJson(proxy->moneyRates), R"([{"uid":7,"level":1,"balance":50}])");
  EXPECT_EQ(toJson(proxy->playRates), "[]");
  EXPECT_EQ(toJson(proxy->reachRates), "[]");
  // The notification carries all four lists, the empty ones too, so a receiver can redraw
  // everything from it.
  EXPECT_EQ(toJson(facade.bodyOf(ServiceProxy::UPDATE_RATES)),
            R"({"tournir_rates":[],"money_rates":[{"uid":7,"level":1,"balance":50}],)"
            R"("play_rates":[],"reach_rates":[]})");
}

// Winners are grouped by the keys "1", "2" and "3" across all tournaments, and one entry per uid
// is kept within a group. Uid 5 wins under "2" in both tournaments and gets count 2. Uid 6 wins
// once under "1" and once under "3", which stay two entries.
TEST_F(ServiceRequestsTest, AWinnerTwiceForPlaceTwoIsOneEntryWithTheGoldCup) {
  connect();
  proxy->refreshRates();
  answer("RateService/GetRates", json(R"({"tournirs": [
    {"1": [{"uid": 6, "rank": 1}, {"uid": 8, "rank": 2}], "2": [{"uid": 5, "rank": 1}],
     "3": [{"uid": 4, "rank": 1}]},
    {"2": [{"uid": "5", "rank": "1"}], "3": [{"uid": 6, "rank": 1}]}]})"));
  const Value t = proxy->tournirRates;
  ASSERT_EQ(t.size(), 4u);  // 6 in "1", 5 in "2", 4 and 6 in "3"; the rank 2 entry does not count
  const std::string cups = "http://127.0.0.1:1/assets/images/tournir/";
  // cup is a file name below the image path above; title is a language key that text() resolves.
  struct Want {
    int uid;
    const char *cup, *title;
    int count;
  };
  // Entries come group by group, "1", "2" and "3", and inside a group in the order the winners
  // first appear.
  const Want want[] = {{6, "pl_cup.png", "lp3", 1},
                       {5, "gold_cup.png", "lp1", 2},
                       {4, "se_cup.png", "lp2", 1},
                       {6, "se_cup.png", "lp2", 1}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // Compared as text because the answer gives this uid once as the number 5 and once as the
    // string "5", and both count as the same player.
    EXPECT_EQ(toText(t.at(i).get("uid")), std::to_string(want[i].uid));
    EXPECT_EQ(toText(t.at(i).get("prizesrc")), cups + want[i].cup);
    EXPECT_EQ(toText(t.at(i).get("mstr")), text(want[i].title));
    EXPECT_EQ(t.at(i).get("count").asInt(), want[i].count);
  }
}

TEST_F(ServiceRequestsTest, GetRatesAsksTheServerOnlyWhileNoListsArrived) {
  proxy->set_user_data(entry("3000"), auth);
  socket().accept();
  sched.runPending();
  // Nothing is stored yet, so this call sends a request and leaves the notification to the answer.
  proxy->getRates();
  EXPECT_EQ(calls("RateService/GetRates"), 1);
  EXPECT_FALSE(facade.sent(ServiceProxy::UPDATE_RATES));
  // An answer without any list still counts as arrived: it publishes the empty rates and stops
  // further requests.
  answer("RateService/GetRates", Value::map());
  EXPECT_EQ(facade.count(ServiceProxy::UPDATE_RATES), 1);
  // Now the stored lists are published at once, and the number of requests stays at 1.
  proxy->getRates();
  EXPECT_EQ(calls("RateService/GetRates"), 1);
  EXPECT_EQ(facade.count(ServiceProxy::UPDATE_RATES), 2);
}

// No rates are asked for here by the test: the answer to the first variables makes the proxy
// request them.
TEST_F(ServiceRequestsTest, EveryFirstVariablesAnswerRebuildsTheRates) {
  connect();
  proxy->getFirstVars();
  answer("CommonService/GetFirstVars", Value::map());
  answer("RateService/GetRates",
         json(R"({"money_rate":[{"score":3}],"money_rate_levels":[{"uid":"x"}]})"));
  // The uid comes from the level record, as the score record in this answer has none.
  EXPECT_EQ(toJson(proxy->moneyRates), R"([{"uid":"x","balance":3}])");
}

// ---- chat ---------------------------------------------------------------------------------------

TEST_F(ServiceRequestsTest, ChatLinesAreCutAt137CharactersCountedAsCodePoints) {
  // A line longer than 137 characters keeps its first 137 and gets three dots, 140 in all; one of
  // exactly 137 stays as it is.
  struct Case {
    std::string text, sent;
  };
  const std::string a137(137, 'a');
  std::string cyr137;
  // This letter takes two bytes in UTF-8, so 137 of them are 274 bytes. A limit counted in bytes
  // would cut the line in half.
  for (int i = 0; i < 137; ++i) cyr137 += "ж";
  // In the emoji case 136 letters and two emoji make 138 characters, so the cut falls between the
  // emoji. One is kept whole, and no four-byte sequence is split.
  const Case cases[] = {
      {std::string(140, 'a'), a137 + "..."},
      {a137, a137},
      {a137 + "b", a137 + "..."},
      {cyr137 + "жж", cyr137 + "..."},
      {cyr137, cyr137},
      {std::string(136, 'a') + "😀😀", std::string(136, 'a') + "😀..."},
      {"", ""},
  };
  connect();
  // These three values are not arguments of sendUserMessage; the proxy collects them from its own
  // fields and from the gamer for the payload checked at the end.
  proxy->_game_id = 42;
  gamer().gamesequenceid = "h77";
  proxy->externalUserId = "ext5";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.size());
    // Frames of the previous case are removed so that exactly one new_chat can be expected.
    socket().sent.clear();
    proxy->sendUserMessage(c.text);
    auto sent = payloads("new_chat");
    ASSERT_EQ(sent.size(), 1u);
    Value payload = json(sent[0]);
    EXPECT_EQ(toText(payload.get("msg")), c.sent);
    EXPECT_LE(vomp::core::utf8Length(toText(payload.get("msg"))), 140u);
  }
  // What is left in the socket belongs to the last case, the empty text. An empty line is
  // therefore sent too, with all its fields.
  EXPECT_EQ(payloads("new_chat")[0],
            R"({"msg":"","user":"1001","externalid":"ext5","gameid":42,"gamesequenceid":"h77"})");
}

TEST_F(ServiceRequestsTest, ChatLinesWaitForNoSocket) {
  proxy->set_user_data(entry("3000"), auth);
  // The socket has been opened but not accepted, so the line must not be written to it.
  proxy->sendUserMessage("hello");
  EXPECT_TRUE(socket().sent.empty());
}

// ---- private tables and invitations -------------------------------------------------------------

TEST_F(ServiceRequestsTest, WithoutPrivateStatusThePrivateRequestsStopAtTheBuyNote) {
  // The three requests would leave by three different routes: a remoting call, a socket frame and
  // a page call. The status is checked ahead of each, so all three routes stay silent and the buy
  // note appears three times.
  usePage();
  connect();
  facade.clear();
  proxy->connectToPrivatTable(1009);
  proxy->inviteFriendToGame("502");
  proxy->inviteFriendToGameNotify(Value::object({{"uid", "b2"}}));
  EXPECT_EQ(facade.count("show_note_window:BUY_PRIVAT"), 3);
  EXPECT_EQ(calls("GamesService/connectToPrivatGame"), 0);
  EXPECT_TRUE(payloads("inviteFriendToGame").empty());
  EXPECT_EQ(page.count("inviteFriendToGameNotify"), 0);
  EXPECT_FALSE(facade.sent(GamerProxy::SHOW_TABLES_BYTYPE));
}

TEST_F(ServiceRequestsTest, WithPrivateStatusThePrivateRequestsGoOut) {
  usePage();
  connect();
  // The status opens the private requests, and the table id is the one that invitations will name.
  gamer().privatStatus = 1;
  gamer().privatStatusTableId = 77;
  gamer().setGamerData(Value::object({{"gid", "1001"}, {"first_name", "Neo"}}));
  facade.clear();
  // Joining takes two steps: the remoting call asks for permission, and the seat is requested on
  // the socket after an answer with status 1.
  proxy->connectToPrivatTable(1009);
  EXPECT_EQ(toJson(argOf("GamesService/connectToPrivatGame")), R"({"game_id":1009,"uid":"1001"})");
  EXPECT_TRUE(facade.sent(ServiceProxy::SHOW_LOADING_STATE));
  answer("GamesService/connectToPrivatGame", json(R"({"status":1,"gcount":6})"));
  EXPECT_EQ(payloads("connectToGame").back(), R"({"uid":"1001","game_id":1009,"invite":""})");
  // gcount from the answer is kept as the highest table index.
  EXPECT_EQ(gamer().maxTableIndex, 6);

  // The invitation names the gamer's own private table, 77, and not table 1009 that was just
  // joined.
  proxy->inviteFriendToGame("502");
  EXPECT_EQ(payloads("inviteFriendToGame").back(), R"({"game_id":77,"invite":"502"})");
  EXPECT_EQ(notes().back(), text("lrequestsended"));
  proxy->inviteFriendToGameNotify(Value::object({{"uid", "b2"}}));
  ASSERT_EQ(page.count("inviteFriendToGameNotify"), 1);
  // The page gets the friend's record unchanged, followed by the inviting gamer's first name and
  // id.
  EXPECT_EQ(toJson(page.calls.back().args), R"([{"uid":"b2"},"Neo","1001"])");
  EXPECT_EQ(facade.count(GamerProxy::SHOW_TABLES_BYTYPE), 2);
  EXPECT_EQ(facade.bodyOf(GamerProxy::SHOW_TABLES_BYTYPE).asInt(), 4);

  // A gamer who already has the status gets a note, and no purchase is sent.
  proxy->byuPrivatByStack(1);
  EXPECT_EQ(calls("CommonService/BuyPrivateByStack"), 0);
  EXPECT_EQ(notes().back(), text("lprivatalreadyexist"));
}

TEST_F(ServiceRequestsTest, BuyingPrivateStatusByStack) {
  struct Case {
    const char* answer;
    int status, tableId, bytype;  // bytype -1: no "show_tables_bytype"
    const char* note;             // a language key, a plain text, or "" for none
    double balance;
  };
  // Error 11 explains the lack of money and switches to table type 0, while error 12 passes
  // without any sign. Success stores vid as the private table, takes the new balance and switches
  // to type 4.
  const Case cases[] = {
      {R"({"error":11})", 0, 0, 0, "lnomoneyforprivat", 10000},
      {R"({"error":12})", 0, 0, -1, "", 10000},
      {R"({"status":1,"balance":5000,"vid":1009})", 1, 1009, 4, "You have bought private status",
       5000},
  };
  connect();
  proxy->_game_id = 42;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // The status has to be taken away before each case, since a gamer who has it is turned down
    // before the purchase is sent.
    gamer().privatStatus = 0;
    gamer().privatStatusTableId = 0;
    gamer().setBalance(10000);
    facade.clear();
    proxy->byuPrivatByStack(2);
    EXPECT_EQ(toJson(argOf("CommonService/BuyPrivateByStack")),
              R"({"game_id":42,"uid":"1001","item":2})");
    answer("CommonService/BuyPrivateByStack", json(c.answer));
    EXPECT_EQ(gamer().privatStatus, c.status);
    EXPECT_EQ(gamer().privatStatusTableId, c.tableId);
    EXPECT_EQ(gamer().balance(), c.balance);
    if (c.bytype < 0) {
      EXPECT_FALSE(facade.sent(GamerProxy::SHOW_TABLES_BYTYPE));
    } else {
      EXPECT_EQ(facade.bodyOf(GamerProxy::SHOW_TABLES_BYTYPE).asInt(), c.bytype);
    }
    // A note that begins with "l" is a language key and is looked up. "You have bought private
    // status" begins with another letter and is compared as it stands.
    const std::string want = std::string(c.note).rfind("l", 0) == 0 ? text(c.note) : c.note;
    if (want.empty()) {
      EXPECT_TRUE(notes().empty());
    } else {
      EXPECT_EQ(notes(), std::vector<std::string>{want});
    }
  }
}

// The answer goes the way of an ordinary tables answer: it fills currentTables and viewTablesIds
// and announces the tables.
TEST_F(ServiceRequestsTest, VipTablesAreATablesAnswerAndTheOtherPrivateCallsGoOutPlainly) {
  connect();
  proxy->_game_id = 42;
  gamer().friendsInGame = json(R"([{"gid":502},{"gid":"503"}])");
  proxy->getVipTables();
  // The ids of friends in game are passed on with their types kept, the number 502 beside the
  // string "503".
  EXPECT_EQ(toJson(argOf("CommonService/GetVipTables")),
            R"({"uid":"1001","type":4,"fin":[502,"503"]})");
  answer("CommonService/GetVipTables", json(R"({"tables":[{"gameId":1009,"private":1}]})"));
  ASSERT_EQ(proxy->currentTables.size(), 1u);
  EXPECT_TRUE(facade.sent(GamerProxy::UPDATE_TABLES));
  ASSERT_EQ(proxy->viewTablesIds.size(), 1u);
  proxy->changePrivateType(2);
  EXPECT_EQ(toJson(argOf("CommonService/SetVipTableType")), R"({"uid":"1001","type":2})");
  proxy->resetUserEnterRequest();
  EXPECT_EQ(toJson(argOf("GamesService/resetUserEnterRequest")), R"({"game_id":42,"uid":"1001"})");
  // Unlike the two calls before it, this one goes out on the socket.
  proxy->inviteDiscard("502");
  EXPECT_EQ(payloads("discard_invite").back(), R"({"uid":"502"})");

  facade.clear();
  // The ids asked for are those in viewTablesIds, so this step needs the tables answer from above;
  // 1009 comes from there.
  proxy->refreshTablesUsers();
  EXPECT_EQ(toJson(argOf("CommonService/RefreshTablesUsers")), R"({"uid":"1001","ids":[1009]})");
  answer("CommonService/RefreshTablesUsers", json(R"({"1009":{"bank":300,"gamers":{}}})"));
  // The answer is wrapped in a list of one, so receivers of the notification find the tables in
  // its first element.
  EXPECT_EQ(toJson(facade.bodyOf(GamerProxy::UPDATE_TABLES_DATA)),
            R"([{"1009":{"bank":300,"gamers":{}}}])");
}

// ---- gifts, goods, wheel ------------------------------------------------------------------------

TEST_F(ServiceRequestsTest, GiftAnswers) {
  struct Case {
    const char* answer;
    const char* note;
    double balance;
    int gold;
  };
  // Error 1 means too little money. A result of 0 and a missing result both count as failure, and
  // success without balance or gold leaves 10000 and 5 as they were.
  const Case cases[] = {
      {R"({"error":1})", "lgiftsnomoney", 10000, 5},
      {R"({"result":0})", "lgiftserror", 10000, 5},
      {R"({})", "lgiftserror", 10000, 5},
      {R"({"result":1,"balance":9500,"gold":4})", "lgiftssuccess", 9500, 4},
      {R"({"result":1})", "lgiftssuccess", 10000, 5},
  };
  connect();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    gamer().setBalance(10000);
    gamer().setGold(5);
    facade.clear();
    // The receiver is given as a number but goes out as the string "700001"; the gift id stays a
    // number.
    proxy->sendGiftTo(2, 700001);
    EXPECT_EQ(toJson(argOf("CommonService/sendGiftTo")),
              R"({"uid":"1001","giftid":2,"toid":"700001"})");
    answer("CommonService/sendGiftTo", json(c.answer));
    EXPECT_EQ(notes(), std::vector<std::string>{text(c.note)});
    EXPECT_EQ(gamer().balance(), c.balance);
    EXPECT_EQ(gamer().gold(), c.gold);
  }
}

TEST_F(ServiceRequestsTest, BuyingGoodsTakesBalanceAndGoods) {
  struct Case {
    const char* answer;
    const char* note;
    double balance;
    const char* goods;
  };
  // The status is accepted as 1 or "1". With status 0 the rest of the answer is ignored, so the
  // balance of 1 in the last case must not replace 10000.
  const Case cases[] = {
      {R"({"status":1,"balance":9400,"goods":{"1":2}})", "lshopsuccess1", 9400, R"({"1":2})"},
      {R"({"status":"1","balance":9000})", "lshopsuccess1", 9000, "{}"},
      {R"({"status":0,"balance":1})", "lshopfail1", 10000, "{}"},
  };
  connect();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    gamer().setBalance(10000);
    // Emptied for each case, so goods found afterwards can only come from the current answer.
    gamer().goods = Value::map();
    facade.clear();
    proxy->buyShopItem(1, 2);
    EXPECT_EQ(toJson(argOf("ShopService/BuyItem")), R"({"itemid":1,"uid":"1001","count":2})");
    EXPECT_EQ(toText(facade.bodyOf(ServiceProxy::SHOW_LOADING_STATE)), text("lshopproccess"));
    answer("ShopService/BuyItem", json(c.answer));
    // The loading state ends with the answer whether the purchase worked or not.
    EXPECT_TRUE(facade.sent(ServiceProxy::HIDE_LOADING_STATE));
    EXPECT_EQ(notes(), std::vector<std::string>{text(c.note)});
    EXPECT_EQ(gamer().balance(), c.balance);
    EXPECT_EQ(toJson(gamer().goods), c.goods);
  }
}

// On success the balance is taken at once and fresh cabinet data is requested, while the note
// waits 1000 ms. A failure is noted without that delay.
TEST_F(ServiceRequestsTest, ExchangingGoodsNotesItsSuccessASecondLaterAndAsksForTheCabinet) {
  connect();
  facade.clear();
  proxy->exchangeItem(1, 2);
  EXPECT_EQ(toText(facade.bodyOf(ServiceProxy::SHOW_LOADING_STATE)), text("lshopchange"));
  facade.clear();
  answer("ShopService/ExchangeItem", json(R"({"status":1,"balance":10400,"goods":{}})"));
  EXPECT_EQ(gamer().balance(), 10400);
  EXPECT_EQ(calls("CommonService/GetCabinetData"), 1);
  EXPECT_TRUE(notes().empty());
  // 999 ms and then 1 ms fix the delay at exactly one second.
  sched.advance(999);
  EXPECT_TRUE(notes().empty());
  sched.advance(1);
  EXPECT_EQ(notes(), std::vector<std::string>{text("lshopsuccess")});

  facade.clear();
  proxy->exchangeItem(1, 2);
  answer("ShopService/ExchangeItem", json(R"({"status":0})"));
  EXPECT_EQ(notes(), std::vector<std::string>{text("lshopfail")});
  // The count runs over the whole test, so it still shows the one request made by the successful
  // exchange.
  EXPECT_EQ(calls("CommonService/GetCabinetData"), 1);
}

TEST_F(ServiceRequestsTest, TheWheelAnswerGoesOutWhole) {
  connect();
  proxy->getFortunaData();
  EXPECT_EQ(toJson(argOf("CommonService/getFortunaWheelResult")), R"({"uid":"1001"})");
  answer("CommonService/getFortunaWheelResult", json(R"({"status":1,"sector":3})"));
  // The body is passed on as received, with the status still in it.
  EXPECT_EQ(toJson(facade.bodyOf(ServiceProxy::FORTUNAWHEEL_RESULT)), R"({"status":1,"sector":3})");
}

// ---- tournaments --------------------------------------------------------------------------------

TEST_F(ServiceRequestsTest, TournamentListsAndRegistration) {
  // The list answer is unwrapped before it is announced, but the answer for a single tournament
  // goes out whole, with its outer tournirs key.
  connect();
  facade.clear();
  proxy->getTournirsData();
  EXPECT_EQ(toText(facade.bodyOf(ServiceProxy::SHOW_LOADING_STATE)), text("lloading"));
  answer("TournirsService/getAll", json(R"({"tournirs":[{"tid":1},{"tid":2}]})"));
  EXPECT_EQ(toJson(facade.bodyOf(ServiceProxy::UPDATE_TOURNIRS)), R"([{"tid":1},{"tid":2}])");
  EXPECT_TRUE(facade.sent(ServiceProxy::HIDE_LOADING_STATE));

  proxy->getTournirsDataById(2);
  EXPECT_EQ(toJson(argOf("TournirsService/getById")), R"({"uid":"1001","tid":2})");
  answer("TournirsService/getById", json(R"({"tournirs":[{"tid":2}]})"));
  EXPECT_EQ(toJson(facade.bodyOf(ServiceProxy::UPDATE_TOURNIRS_ONE)),
            R"({"tournirs":[{"tid":2}]})");

  facade.clear();
  proxy->tournirConnect(1);
  EXPECT_EQ(toText(facade.bodyOf(ServiceProxy::SHOW_LOADING_STATE)), text("ltournirssend"));
  EXPECT_EQ(toJson(argOf("TournirsService/ConnectTo")), R"({"tid":1,"uid":"1001"})");
  answer("TournirsService/ConnectTo", json(R"({"status":1,"balance":9000,"tdata":{"tid":1}})"));
  EXPECT_EQ(gamer().balance(), 9000);
  // After registration the same notification carries the bare tdata record, so its receivers meet
  // two shapes.
  EXPECT_EQ(toJson(facade.bodyOf(ServiceProxy::UPDATE_TOURNIRS_ONE)), R"({"tid":1})");
  EXPECT_EQ(notes(), std::vector<std::string>{text("ltournirssuccess")});

  facade.clear();
  proxy->tournirConnect(2);
  answer("TournirsService/ConnectTo", json(R"({"status":0,"errortext":"Too poor"})"));
  // A refusal shows the server's own text, not one from the language file.
  EXPECT_EQ(notes(), std::vector<std::string>{"Too poor"});
  // The tournament requested again is number 1, although the refused registration was for number
  // 2.
  EXPECT_EQ(toJson(argOf("TournirsService/getById")), R"({"uid":"1001","tid":1})");
  // The pending getById is the last request sent, so the refusal caused a new one; the earlier
  // getById has already been answered.
  EXPECT_EQ(pending("TournirsService/getById"), static_cast<int>(http.sent.size()) - 1);
}

// Both calls end like a normal quick play: the game id from the answer is stored and a seat is
// requested on the socket. The id may be a number such as 1005 or a string such as "auto7", and it
// keeps its type.
TEST_F(ServiceRequestsTest, TournamentAndAutomaticQuickPlayAreQuickPlayAnswers) {
  connect();
  proxy->quickConnectTournir(3);
  EXPECT_EQ(toJson(argOf("GamesService/quickConnectToGameTournir")), R"({"uid":"1001","type":3})");
  answer("GamesService/quickConnectToGameTournir", json(R"({"status":1,"game_id":1005})"));
  EXPECT_EQ(proxy->_game_id.asInt(), 1005);
  proxy->quickAutoConnect();
  EXPECT_EQ(toJson(argOf("GamesService/quickConnectToAutoGame")), R"({"uid":"1001"})");
  answer("GamesService/quickConnectToAutoGame", json(R"({"status":1,"game_id":"auto7"})"));
  EXPECT_EQ(toText(proxy->_game_id), "auto7");
  EXPECT_EQ(payloads("connectToGame").back(), R"({"uid":"1001","game_id":"auto7","invite":""})");
  // Outside tournament mode a refusal asks for nothing more.
  proxy->quickConnectTournir(3);
  answer("GamesService/quickConnectToGameTournir", json(R"({"error":7,"errorstr":"Full"})"));
  EXPECT_EQ(calls("TournirsService/getById"), 0);
}

TEST_F(ServiceRequestsTest, TournamentModeExitTexts) {
  struct Case {
    const char* why;
    const char* type;
    std::string message;
  };
  // The first three reasons give a plain note with its text. Lack of money has a note type of its
  // own in this mode and no message.
  const Case cases[] = {
      {"NO_MONEY_ADD", "SIMPLE_NOTE", text("lnomoneytoaddbank")},
      {"TOURNIR_END1", "SIMPLE_NOTE",
       "The qualifying games are over. Unfortunately you did not reach the final."},
      {"TOURNIR_END2", "SIMPLE_NOTE", "The tournament is over"},
      {"NO_MONEY", "NO_MONEYTOURNIR", ""},
  };
  connect();
  proxy->tournirMode = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // The exit in the previous case left the table, so the gamer has to be seated again.
    sitDown();
    gamer().setBalance(700);
    gamer().balanceBeforeAutoGame = 2500;
    facade.clear();
    // The exit ends the batch: the record behind it must not add a note, which would make the
    // count below 2 for the plain notes.
    proxy->processPrivateBatch(Value::list(
        {Value::object({{"EXIT_LOBBY", c.why}}), Value::object({{"system_message", "never"}})}));
    EXPECT_FALSE(gamer().inGame());
    EXPECT_EQ(gamer().balance(), 2500);  // the balance from before the tournament table
    ASSERT_EQ(notes(c.type).size(), 1u);
    EXPECT_EQ(notes(c.type)[0], c.message);
    // This is the window for running out of money outside a tournament, which must not open here.
    EXPECT_FALSE(facade.sent("show_note_window:NO_MONEY"));
  }
  // A refused quick play in tournament mode asks for tournament 1.
  proxy->quickConnect(0);
  answer("GamesService/quickConnectToGame", json(R"({"error":7,"errorstr":"Full"})"));
  EXPECT_EQ(toJson(argOf("TournirsService/getById")), R"({"uid":"1001","tid":1})");
}

// The same record is sent twice, and just the mode differs. Outside tournament mode it is ignored
// and the gamer keeps the seat.
TEST_F(ServiceRequestsTest, TheTournamentExitRecordLeavesOnlyInTournamentMode) {
  connect();
  sitDown();
  proxy->processPrivateBatch(json(R"([{"exit_lobby_tournir":1}])"));
  EXPECT_TRUE(gamer().inGame());
  proxy->tournirMode = true;
  proxy->processPrivateBatch(json(R"([{"exit_lobby_tournir":1}])"));
  EXPECT_FALSE(gamer().inGame());
}

// ---- friends ------------------------------------------------------------------------------------

TEST_F(ServiceRequestsTest, FriendsWhoPlayHereMoveToTheFrontWithTheirGameData) {
  // The server is sent bare ids, and its answer is matched back through network and id joined by a
  // colon. Friends found that way are marked and moved ahead of the others.
  connect();
  proxy->getFriendsInGame(json(R"([{"uid":"a1","first_name":"Ann"},{"uid":"b2","first_name":"Bob"},
                                  {"uid":"c3","first_name":"Cid"}])"));
  EXPECT_EQ(toJson(argOf("CommonService/getFriendsInGame")),
            R"({"uid":"1001","friends":["a1","b2","c3"],"network":"guest"})");
  facade.clear();
  // The record for a1 belongs to another network than the "guest" asked for, so its gid and
  // balance must not be attached to Ann.
  answer("CommonService/getFriendsInGame", json(R"([
    {"network_idenity":"guest:c3","gid":503,"balance":30,"level":2,"online2":0},
    {"network_idenity":"vk:a1","gid":501,"balance":10,"level":1,"online2":1},
    {"network_idenity":"guest:b2","gid":502,"balance":20,"level":3,"online2":1,"ingame":1001}])"));
  // Bob stands before Cid although the answer lists them the other way round, and Ann keeps her
  // two original fields at the end. The field ingame appears just where the answer has it.
  EXPECT_EQ(toJson(gamer().userFriends),
            R"([{"uid":"b2","first_name":"Bob","isFriend":true,"balance":20,"level":3,"gid":502,)"
            R"("online2":1,"ingame":1001},{"uid":"c3","first_name":"Cid","isFriend":true,)"
            R"("balance":30,"level":2,"gid":503,"online2":0},{"uid":"a1","first_name":"Ann"}])");
  ASSERT_EQ(gamer().friendsInGame.size(), 2u);
  EXPECT_EQ(toText(gamer().friendsInGame.at(0).get("uid")), "b2");
  // Names are stored under the game id as text, not under the network id. The unmatched 501 gets
  // no name.
  EXPECT_EQ(gamer().gamersNames["502"], "Bob");
  EXPECT_EQ(gamer().gamersNames["503"], "Cid");
  EXPECT_EQ(gamer().gamersNames.count("501"), 0u);
  EXPECT_TRUE(facade.sent(GamerProxy::USER_FRIENDS_UPDATED));
  // The configuration does not ask for the friends timers.
  EXPECT_FALSE(proxy->friendsTimerRunning());
}

// A friends_online event without an argument is announced as an empty list, so receivers get a
// list in all three cases.
TEST_F(ServiceRequestsTest, FriendsAndInvitationEventsFromTheServer) {
  connect();
  facade.clear();
  event("friends_online", R"([{"gid":502}])");
  event("friends_online", "[]");
  event("friends_online");
  ASSERT_EQ(facade.count(ServiceProxy::UPDATE_ONLINE_FRIENDS), 3);
  std::vector<std::string> bodies;
  for (const auto& e : facade.log)
    if (e.name == ServiceProxy::UPDATE_ONLINE_FRIENDS) bodies.push_back(toJson(e.body));
  EXPECT_EQ(bodies, (std::vector<std::string>{R"([{"gid":502}])", "[]", "[]"}));

  event("invite_game", R"({"uid":"4004","game_id":1009})");
  // The invitation is handed to its window complete, so the window has both the inviting player
  // and the table.
  EXPECT_EQ(toJson(facade.bodyOf("show_note_window:invite_window")),
            R"({"uid":"4004","game_id":1009})");
  event("invite_discarded", R"({"uid":"4005"})");
  EXPECT_EQ(notes(), std::vector<std::string>{text("lrequestdeclined")});
}

// ---- moves and the test entry -------------------------------------------------------------------

TEST_F(ServiceRequestsTest, AMoveAndExitLeavesTheTableWhenItsAnswerArrives) {
  // The gamer stays seated until the server answers the move, because leaving at once would send
  // game_exit ahead of that answer.
  connect();
  sitDown();
  proxy->sendGamerActionAndExit(json(R"({"action":"auto","exit":1})"));
  EXPECT_EQ(toJson(argOf("GamesService/gamerAction")),
            R"({"action":"auto","exit":1,"game_id":42,"uid":"1001"})");
  EXPECT_FALSE(proxy->lastGamerAction().has_value());  // not a pending move
  EXPECT_TRUE(gamer().inGame());
  answer("GamesService/gamerAction", json(R"({"status":1})"));
  EXPECT_FALSE(gamer().inGame());
  EXPECT_EQ(payloads("game_exit").back(), R"({"game_id":42})");

  sitDown();
  proxy->sendGamerActionAndExit(json(R"({"action":"auto","exit":1})"));
  // A failure reply ends at the lobby as well, so a rejected move cannot keep the gamer at the
  // table.
  answer("GamesService/gamerAction", json(R"({"faultString":"no"})"), "onStatus");
  EXPECT_FALSE(gamer().inGame());
}

// start() switches to another user: it replaces the channel and signs the new address with the new
// uid's hash. The seat is requested by a remoting call, not by the socket event of the same name.
TEST_F(ServiceRequestsTest, TheTestEntryOpensAFreshChannelForTheUidAndAsksForTheSeat) {
  connect();
  // Taken before the switch, so opened - 1 is the index of the channel that start() has to close.
  const auto opened = sockets.opened.size();
  proxy->start("2002", 1003);
  EXPECT_FALSE(*sockets.opened[opened - 1].alive);  // the old channel is gone
  EXPECT_EQ(sockets.opened.size(), opened + 1);
  EXPECT_NE(socket().url.find("uid=2002"), std::string::npos);
  EXPECT_NE(socket().url.find("uid_hash=" + ServiceProxy::uidHash("2002", "abcdefghij0123456789k")),
            std::string::npos);
  EXPECT_EQ(toJson(argOf("GamesService/connectToGame")), R"({"game_id":1003,"uid":"2002"})");
  const int before = calls("GamesService/connectToGame");
  // An empty table value changes the user without asking for a seat.
  proxy->start("2003", Value());
  EXPECT_EQ(calls("GamesService/connectToGame"), before);
  EXPECT_EQ(proxy->uid(), "2003");
}

// Records are replayed by number, not in the order of the answer, and those up to
// messageSequenceId are skipped. With 2 already seen, "2" is dropped, "3" comes before "4", and
// the public part of "4" comes before its private part.
TEST_F(ServiceRequestsTest, TheOlderResyncReplaysTheMissedRecordsInOrder) {
  connect();
  proxy->messageSequenceId = 2;
  facade.clear();
  // The bound is the largest unsigned 32-bit value, so a 32-bit counter stepping through it would
  // wrap to 0. The key "x" is no number and 4294967296 lies one past the bound; neither is
  // replayed.
  proxy->replayLastActions(json(R"({"sequence": 4294967295, "s": {
    "4": {"public": {"nextStepper": "104"}, "private": {"step": "s4"}},
    "2": {"public": {"nextStepper": "old"}},
    "3": {"public": {"nextStepper": "103"}},
    "x": {"public": {"nextStepper": "bad"}},
    "4294967296": {"public": {"nextStepper": "late"}}}})"));
  std::vector<std::string> routed;
  for (const auto& e : facade.log) {
    // Both fields are joined to the type to make one comparable string; a field that is absent
    // reads as "undefined".
    if (e.name == "gamer_command" && (e.type == "public" || e.type == "private"))
      routed.push_back(e.type + ":" + toText(e.body.get("nextStepper")) +
                       toText(e.body.get("step")));
  }
  EXPECT_EQ(routed, (std::vector<std::string>{"public:103undefined", "public:104undefined",
                                              "private:undefineds4"}));
  // The later record wins: 103 was set first and then replaced by 104.
  EXPECT_EQ(gamer().nextStepper, "104");
  EXPECT_EQ(gamer().currentStep, "s4");
  proxy->replayLastActions(json(R"({"s": {"5": {"public": {}}}})"));  // no sequence: nothing
  EXPECT_EQ(gamer().nextStepper, "104");
}

}  // namespace
