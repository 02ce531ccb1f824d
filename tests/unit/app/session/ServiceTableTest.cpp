/*
 * Plays the server's side against a ServiceProxy and checks what comes out: facade notifications,
 * frames emitted on the channel, service calls made and the gamer's state. Many tests follow one
 * path: sitDown() seats the player at table 42, event() brings in a channel frame, answer()
 * completes a service call, and the assertions then read the facade log and the proxy. The log and
 * the sent frames pile up until they are cleared, so a test clears them just before the step it
 * measures. Time moves only when a test advances the scheduler, which makes delays and reconnects
 * exact.
 */
#include <gtest/gtest.h>

#include "app/game/ApplicationFacade.h"
#include "app/game/controllers/GamerCommand.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/LangProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/models/vo/ConnectAnswer.h"
#include "core/Json.h"
#include "core/Log.h"
#include "support/ShippedLang.h"
#include "unit/app/session/SessionFixture.h"

namespace {

using vomp::app::ApplicationFacade;
using vomp::app::GamerProxy;
using vomp::app::ServiceProxy;
using vomp::core::toJson;
using vomp::core::Value;

// A complete JSON object that closes its own braces, so callers splice it in as the value of
// "gamers" and add the closing braces of the enclosing record. It includes "1001", the uid the
// player's own calls carry, and a hand of two cards, the size that the resync tests compare with
// the hand on show.
constexpr const char* kGamers =
    R"({"gamers":["104","1001","102","103"],"gamers_data":{"104":{"index":1},"1001":{"index":2},)"
    R"("102":{"index":3},"103":{"index":4}},"possibleUsersCount":4,"myCards":[["6","clubs"],)"
    R"(["7","clubs"]]})";

class ServiceTableTest : public vomp::testing::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // Registered so that the table's notifications also run their command; the tests look at its
    // effects as well as at the log.
    facade.registerCommand<vomp::app::GamerCommand>(ApplicationFacade::GAMER_COMAND);
  }
  // Texts of the refusal codes; the set-up fills them from the language, so after it.
  void codeTexts() {
    // Each text ends in a colon, so a value appended to it stays visible: code 3 with a level of 5
    // reads "e3:5". Codes above 7 get no text here.
    for (int n = 1; n <= 7; ++n) proxy->errorStrs[n] = "e" + std::to_string(n) + ":";
  }
  // Sits at table 42: seat granted, the server's "success_connect", the table set up.
  void sitDown() {
    connect();
    // The order matters: each answer() needs its call to have been made already, and the
    // connectedToGame call goes out only on "success_connect".
    proxy->connectToTable(42);
    answer("GamesService/connectToGame", json(R"({"status":1,"gcount":4})"));
    event("success_connect");
    answer("GamesService/connectedToGame",
           json(std::string(R"({"status":0,"gamers":)") + kGamers + "}"));
    // Seating sends notifications of its own; clearing them lets a test count from zero.
    facade.clear();
  }
  // Keeps the log's order. An empty result means no note of that type was shown, while an empty
  // string in it means a note was shown with no text to read.
  std::vector<std::string> notes(const std::string& type) {
    std::vector<std::string> out;
    for (const auto& e : facade.log) {
      if (e.name == ServiceProxy::SHOW_NOTE && e.type == type)
        out.push_back(vomp::core::toText(e.body.get("message")));
    }
    return out;
  }
  // Index of the first delivery under `key` ("name" or "name:type"), -1 when none.
  int position(const std::string& key) {
    for (std::size_t i = 0; i < facade.log.size(); ++i) {
      if (facade.log[i].key() == key || facade.log[i].name == key) return static_cast<int>(i);
    }
    return -1;
  }
  // Drops the channel and lets it come back; the reconnect asks for the seat again.
  void reconnect() {
    // The reconnect goes through the scheduler, so the first runPending has to come before
    // accept(): the socket accepted must be the new one, not the dropped one. The second lets the
    // proxy deal with the accepted channel before the server's event arrives.
    socket().drop();
    sched.runPending();
    socket().accept();
    sched.runPending();
    event("success_connect");
  }
};

TEST(ConnectAnswerTest, ReadsEveryFieldAndSurvivesBadShapes) {
  struct Case {
    const char* json;
    bool granted;
    int stepDelay, gcount, error;
  };
  // Status 1 grants the seat as a number or as text, while 2 does not. An error given as the text
  // "12" is read as 12, and one that is no number becomes -1, so it still differs from 0, no
  // error. Out-of-range values fall back to 0 (gcount 99, stepDelay -4) without taking the grant
  // away, and a list in place of a record gives all defaults.
  const Case cases[] = {
      {R"({"status":1,"stepDelay":20,"gcount":5})", true, 20, 5, 0},
      {R"({"status":"1","stepDelay":0})", true, 0, 0, 0},
      {R"({"status":2})", false, 0, 0, 0},
      {R"({"error":3,"minlevel":5})", false, 0, 0, 3},
      {R"({"error":"12"})", false, 0, 0, 12},
      {R"({"error":"boom"})", false, 0, 0, -1},
      {R"({"status":1,"gcount":99,"stepDelay":-4})", true, 0, 0, 0},
      {R"([1,2])", false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    Value v;
    // An assertion that ends the test, because the checks below would mean nothing on a value that
    // was not parsed.
    ASSERT_TRUE(vomp::core::parseJson(c.json, v));
    auto a = vomp::app::ConnectAnswer::fromValue(v);
    EXPECT_EQ(a.granted, c.granted) << c.json;
    EXPECT_EQ(a.stepDelay, c.stepDelay) << c.json;
    EXPECT_EQ(a.gcount, c.gcount) << c.json;
    EXPECT_EQ(a.error, c.error) << c.json;
  }
}

TEST_F(ServiceTableTest, ConnectAnswerTable) {
  struct Case {
    const char* answer;
    // Picks the request: quickConnect() when true, connectToTable(42) when false. The same error
    // can end differently on the two.
    bool quick;
    const char* noteType;  // "" none
    // Compared for SIMPLE_NOTE alone; a note of another type is only counted.
    const char* message;
    const char* other;   // another notification expected, "" none
    const char* logged;  // the log's TABLE line
  };
  // Codes 3 and 5 append the limit that came with them, so minbalance 1000 gives "e5:1000". A text
  // from the server wins over the code's own: error 7 shows "Closed", not "e7:". Error 12 at a
  // chosen table raises a request to enter instead of a note, but in quick play it shows a note. A
  // status other than 1 with no error is a refusal too, logged as error 0.
  const Case cases[] = {
      {R"({"error":3,"minlevel":5})", false, "SIMPLE_NOTE", "e3:5", "",
       "seat refused at 42 error 3"},
      {R"({"error":5,"minbalance":1000})", true, "SIMPLE_NOTE", "e5:1000", "",
       "seat refused at quick play error 5"},
      {R"({"error":10})", false, "BUY_PRIVAT", "", "", "seat refused at 42 error 10"},
      {R"({"error":12})", false, "", "", "EnterGameRequestCommand", "seat refused at 42 error 12"},
      {R"({"error":12,"errorstr":"Wait"})", true, "SIMPLE_NOTE", "Wait", "",
       "seat refused at quick play error 12"},
      {R"({"error":12})", true, "SIMPLE_NOTE", "", "", "seat refused at quick play error 12"},
      {R"({"error":7,"errorstr":"Closed"})", false, "SIMPLE_NOTE", "Closed", "",
       "seat refused at 42 error 7"},
      {R"({"error":4})", false, "SIMPLE_NOTE", "e4:", "", "seat refused at 42 error 4"},
      {R"({"status":2})", false, "SIMPLE_NOTE", "", "", "seat refused at 42 error 0"},
      {R"({"status":2})", true, "SIMPLE_NOTE", "", "", "seat refused at quick play error 0"},
  };
  connect();
  codeTexts();
  for (const auto& c : cases) {
    facade.clear();
    std::vector<std::string> logged;
    // The sink holds a reference to this row's vector, so it must be taken off again before the
    // row ends.
    vomp::core::Log::setSink(
        [&](vomp::core::Log::Level, std::string_view channel, std::string_view line) {
          if (channel == "TABLE") logged.emplace_back(line);
        });
    if (c.quick) {
      proxy->quickConnect(1);
      answer("GamesService/quickConnectToGame", json(c.answer));
    } else {
      proxy->connectToTable(42);
      answer("GamesService/connectToGame", json(c.answer));
    }
    // Removed ahead of the checks because an ASSERT below can leave the test early, and the sink
    // would then outlive the vector it writes to.
    vomp::core::Log::setSink(nullptr);
    SCOPED_TRACE(c.answer);
    // Compares the whole list, so a refusal logged twice fails as well as one not logged.
    EXPECT_EQ(logged, std::vector<std::string>{c.logged});
    EXPECT_TRUE(facade.sent(ServiceProxy::HIDE_LOADING_STATE));
    if (*c.noteType) {
      auto shown = notes(c.noteType);
      ASSERT_EQ(shown.size(), 1u);
      if (std::string(c.noteType) == "SIMPLE_NOTE") {
        EXPECT_EQ(shown[0], c.message);
      }
    } else {
      EXPECT_FALSE(facade.sent(ServiceProxy::SHOW_NOTE));
    }
    if (*c.other) {
      EXPECT_EQ(toJson(facade.bodyOf(c.other)), R"({"wr":1})");
    }
    // A refused seat must not go on to ask the channel for the table, in any row.
    EXPECT_TRUE(emitted("connectToGame").empty());
  }
}

TEST_F(ServiceTableTest, GrantedSeatsAskTheChannelForTheTable) {
  connect();
  proxy->connectToTable(42);
  EXPECT_EQ(toJson(argOf("GamesService/connectToGame")), R"({"game_id":42,"uid":"1001"})");
  EXPECT_TRUE(facade.sent(ServiceProxy::SHOW_LOADING_STATE));
  facade.clear();
  answer("GamesService/connectToGame", json(R"({"status":1,"stepDelay":20,"gcount":5})"));
  // The answer's stepDelay and gcount end up in the gamer's state, and the delay is also announced
  // in UPDATE_DELAY.
  EXPECT_EQ(gamer().stepDelay, 20);
  EXPECT_EQ(gamer().maxTableIndex, 5);
  EXPECT_EQ(toJson(facade.bodyOf(ServiceProxy::UPDATE_DELAY)), "20");
  EXPECT_FALSE(facade.sent(ServiceProxy::HIDE_LOADING_STATE));  // until "success_connect"
  EXPECT_EQ(emitted("connectToGame"),
            std::vector<std::string>{R"(42["connectToGame",{"uid":"1001","game_id":42,)"
                                     R"("invite":""}])"});

  // Quick play: any stake for a negative one; the table comes with the answer.
  facade.clear();
  proxy->quickConnect(-1);
  EXPECT_EQ(toJson(argOf("GamesService/quickConnectToGame")), R"({"uid":"1001","type":0})");
  answer("GamesService/quickConnectToGame", json(R"({"status":1,"stepDelay":0,"game_id":77})"));
  // A stepDelay of 0 counts as no delay given: nothing is announced and the 20 from the first
  // answer stays.
  EXPECT_FALSE(facade.sent(ServiceProxy::UPDATE_DELAY));
  EXPECT_EQ(gamer().stepDelay, 20);
  // Quick play names no table when it asks, so the id is taken from the answer before the channel
  // is asked for that table.
  EXPECT_EQ(proxy->_game_id.asInt(), 77);
  // The frame starts with 42 although the table is 77: the prefix belongs to the frame's format,
  // and the table's id is in game_id.
  EXPECT_EQ(emitted("connectToGame").back(),
            R"(42["connectToGame",{"uid":"1001","game_id":77,"invite":""}])");
}

TEST_F(ServiceTableTest, FirstEntrySetsTheTableUp) {
  connect();
  proxy->connectToTable(42);
  answer("GamesService/connectToGame", json(R"({"status":1})"));
  facade.clear();
  event("success_connect");
  EXPECT_TRUE(gamer().inGame());
  EXPECT_TRUE(facade.sent(ApplicationFacade::OPEN_TABLE));
  // The loading state has to be gone before the table opens.
  EXPECT_LT(position(ServiceProxy::HIDE_LOADING_STATE), position(ApplicationFacade::OPEN_TABLE));
  EXPECT_EQ(toJson(argOf("GamesService/connectedToGame")), R"({"game_id":42,"uid":"1001"})");
  answer("GamesService/connectedToGame",
         json(std::string(R"({"status":0,"gamers":)") + kGamers + "}"));
  // The players are added before the table is drawn, so the view finds them in place.
  EXPECT_LT(position(GamerProxy::ADD_GAMERS), position(ServiceProxy::VIEW_TABLE));
  EXPECT_TRUE(gamer().gameStarted);
  EXPECT_FALSE(gamer().newGame);
}

TEST_F(ServiceTableTest, SocketFramesReachTheTableNotifications) {
  sitDown();
  // One event can carry several records, and each is handed on. The sequence number never goes
  // back: 9 followed by 0 leaves 9.
  event("public_message", R"({"sequence":9,"step":"idle_step"},{"sequence":0,"step":"idle_step"})");
  EXPECT_EQ(facade.count("gamer_command:public"), 2);
  EXPECT_EQ(facade.count("game_action:idle_step"), 2);
  EXPECT_EQ(proxy->messageSequenceId, 9u);
  // Private records move the same sequence number as public ones, so the second record here takes
  // it from 9 to 12 even though it has no action.
  event("private_message", R"({"action":["set_cards"],"cards":[["6","clubs"]]},{"sequence":12})");
  EXPECT_EQ(facade.count("gamer_command:private"), 2);
  EXPECT_TRUE(facade.sent("gamer_action:set_cards"));
  EXPECT_EQ(proxy->messageSequenceId, 12u);
  event("gamer_exit_event", R"(["102"])");
  EXPECT_EQ(toJson(facade.bodyOf(ServiceProxy::EXIT_EVENT)), R"(["102"])");
}

// A batch's argument that is not a record is dropped, and one warning names the event and what
// came; the records beside it go on as usual.
TEST_F(ServiceTableTest, ABatchArgumentThatIsNoRecordIsDroppedWithOneWarning) {
  struct Case {
    const char* event;
    const char* args;
    // Counts the notifications handed on to the command. A bad argument adds nothing, but a good
    // record beside it still counts.
    int handled;          // records that reached the table
    const char* warning;  // "" none
  };
  // The warning describes what came by its kind, with the length for a list. Three bad arguments
  // in one event are joined into one warning rather than giving three. A list of valid records is
  // not unpacked: it is dropped whole, also when it holds a single record.
  const Case cases[] = {
      {"public_message", R"([{"sequence":9,"step":"idle_step"},{"sequence":10}])", 0,
       "public_message dropped: a list of 2 where a record belongs"},
      {"public_message", R"(5,"idle_step",null)", 0,
       "public_message dropped: a number, a text, nothing where a record belongs"},
      {"public_message", R"({"sequence":9,"step":"idle_step"},[1])", 1,
       "public_message dropped: a list of 1 where a record belongs"},
      {"public_message", R"({"sequence":9,"step":"idle_step"})", 1, ""},
      {"private_message", R"([{"action":["set_cards"],"cards":[["6","clubs"]]}])", 0,
       "private_message dropped: a list of 1 where a record belongs"},
  };
  sitDown();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.event) + " " + c.args);
    facade.clear();
    std::vector<std::string> warnings;
    vomp::core::Log::setSink(
        [&](vomp::core::Log::Level level, std::string_view channel, std::string_view line) {
          // Lines of other levels are let through unrecorded, so ordinary logging does not upset
          // the exact comparison below.
          if (level == vomp::core::Log::Level::Warn)
            warnings.push_back(std::string(channel) + " " + std::string(line));
        });
    event(c.event, c.args);
    vomp::core::Log::setSink(nullptr);
    const bool isPublic = std::string(c.event) == "public_message";
    EXPECT_EQ(facade.count(isPublic ? "gamer_command:public" : "gamer_command:private"), c.handled);
    if (*c.warning) {
      EXPECT_EQ(warnings, std::vector<std::string>{std::string("SOCKET ") + c.warning});
    } else {
      EXPECT_EQ(warnings, std::vector<std::string>{});
    }
  }
}

TEST_F(ServiceTableTest, ChatReachesTheTableOnlyWhenEnabled) {
  connect(json(R"({"config":{"chat_enabled":0}})"));
  event("new_chat", R"({"uid":"5","text":"hi"})");
  EXPECT_FALSE(facade.sent("gamer_command:chat"));
  // The flag is not fixed at connection: a later GetFirstVars answer turns chat on without a new
  // channel. The message that came while chat was off is not delivered afterwards.
  proxy->getFirstVars();
  answer("CommonService/GetFirstVars", json(R"({"config":{"chat_enabled":1}})"));
  event("new_chat", R"({"uid":"5","text":"hi"})");
  EXPECT_EQ(toJson(facade.bodyOf("gamer_command:chat")), R"({"uid":"5","text":"hi"})");
}

TEST_F(ServiceTableTest, BlockscreenStopsTheBatchAndTheChannel) {
  sitDown();
  // Remembered so that the end of the test can prove no further socket was opened.
  std::size_t opened = sockets.opened.size();
  // The second record is a marker: had the batch gone on, the sequence number would be 50 and
  // set_cards would have reached the command.
  event("private_message", R"({"blockscreen":1},{"sequence":50,"action":["set_cards"]})");
  EXPECT_FALSE(facade.sent("gamer_command:private"));
  EXPECT_NE(proxy->messageSequenceId, 50u);
  EXPECT_FALSE(gamer().inGame());
  EXPECT_TRUE(facade.sent(ApplicationFacade::OPEN_LOBBY));
  EXPECT_TRUE(proxy->socketIsNull);
  EXPECT_TRUE(facade.sent(ServiceProxy::SHOW_LOADING_STATE));
  // Long enough for a scheduled reconnect to show itself. The close is deliberate, so neither a
  // new socket nor a connection error may follow.
  sched.advance(10000);
  EXPECT_EQ(sockets.opened.size(), opened);  // no reconnect
  EXPECT_FALSE(facade.sent(ServiceProxy::CONNECTION_ERROR));
}

TEST_F(ServiceTableTest, FailpingIsReportedOnceAndStopsTheBatch) {
  sitDown();
  event("private_message", R"({"type":"failping","x":1},{"sequence":50})");
  EXPECT_EQ(calls("GamesService/failping"), 1);
  // The record goes back as it came, with a msg added that is built from the table and the player:
  // "lfc:" then 42 and 1001.
  EXPECT_EQ(toJson(argOf("GamesService/failping")),
            R"({"type":"failping","x":1,"msg":"lfc:42:1001"})");
  EXPECT_FALSE(facade.sent("gamer_command:private"));
  EXPECT_NE(proxy->messageSequenceId, 50u);
}

TEST_F(ServiceTableTest, ExitLobbyForMoneyReasons) {
  struct Case {
    const char* why;
    bool noBody;
  };
  for (const Case& c : {Case{"NO_MONEY", true}, Case{"NO_MONEY_ADD", false},
                        Case{"NO_MONEY_ADD_STAVKA", false}, Case{"OTHER", false}}) {
    // Every reason sends the player to the lobby, so each row has to sit down again.
    sitDown();
    // A balance above zero makes the reset by NO_MONEY visible.
    gamer().setBalance(300);
    facade.clear();
    event("private_message", std::string(R"({"EXIT_LOBBY":")") + c.why + R"("})");
    SCOPED_TRACE(c.why);
    EXPECT_FALSE(gamer().inGame());
    EXPECT_TRUE(facade.sent(ApplicationFacade::OPEN_LOBBY));
    // Unlike blockscreen, leaving for the lobby does not swallow the record.
    EXPECT_EQ(facade.count("gamer_command:private"), 1);  // still handed on
    if (std::string(c.why) == "OTHER") {
      EXPECT_FALSE(facade.sent("show_note_window:NO_MONEY"));
      continue;
    }
    ASSERT_TRUE(facade.sent("show_note_window:NO_MONEY"));
    // Plain NO_MONEY sets the balance to 0 and sends the note with no body. The two reasons that
    // begin with NO_MONEY_ADD send a note with a message in it.
    if (c.noBody) {
      EXPECT_EQ(gamer().balance(), 0);
      EXPECT_FALSE(vomp::core::defined(facade.bodyOf("show_note_window:NO_MONEY")));
    } else {
      EXPECT_TRUE(facade.bodyOf("show_note_window:NO_MONEY").has("message"));
    }
  }
}

TEST_F(ServiceTableTest, EachLevelNoteCarriesItsOwnRecordTwoSecondsLater) {
  sitDown();
  event("private_message", R"({"levels":{"isNewLevel":1,"level":3}})");
  // The records arrive at 0 and 1000 ms, so their notes are due at 2000 and 3000. The first is
  // still waiting when the second arrives, which would expose a single shared record or timer: the
  // levels would then not come out as 3 and 4.
  sched.advance(1000);
  event("private_message", R"({"levels":{"isNewLevel":1,"level":4}})");
  EXPECT_FALSE(facade.sent("show_note_window:ADD_LEVEL"));
  sched.advance(1000);
  EXPECT_EQ(facade.count("show_note_window:ADD_LEVEL"), 1);
  sched.advance(1000);
  std::vector<std::string> bodies;
  for (const auto& e : facade.log)
    if (e.key() == "show_note_window:ADD_LEVEL") bodies.push_back(toJson(e.body.get("level")));
  EXPECT_EQ(bodies, (std::vector<std::string>{"3", "4"}));
}

TEST_F(ServiceTableTest, ALevelNoteSurvivesLeavingTheTable) {
  sitDown();
  event("private_message", R"({"levels":{"isNewLevel":1,"level":5}})");
  // Leaving must not cancel the waiting note, since the level was gained whatever table the player
  // is at.
  proxy->exitFromTable();
  sched.advance(2000);
  EXPECT_EQ(facade.count("show_note_window:ADD_LEVEL"), 1);
}

TEST_F(ServiceTableTest, SystemMessageIsAKeyOrAText) {
  sitDown();
  event("private_message", R"({"system_message":"A ready text"})");
  EXPECT_EQ(notes("SIMPLE_NOTE"), std::vector<std::string>{"A ready text"});
}

TEST_F(ServiceTableTest, ChangeTableMovesOnlyThePlayersNamed) {
  // Loads the language's real texts, which the note about the change is compared with below.
  vomp::testing::ShippedLang lang("ru");
  sitDown();
  // Names another player only, so this one stays at 42 and sends nothing.
  event("public_message", R"({"sequence":20,"changetable":77,"users":["102"]})");
  EXPECT_EQ(proxy->_game_id.asInt(), 42);
  EXPECT_FALSE(proxy->changeTableFlag);
  EXPECT_TRUE(emitted("game_exit").empty());

  socket().sent.clear();
  // The visit's token is kept to show that a change of table starts a new visit, even though the
  // player never passes through the lobby.
  const auto visit = gamer().tableVisit().token();
  // Leaves a move unanswered, so that the change has one to drop; it belongs to the old table and
  // must not follow the player.
  proxy->sendGamerAction(json(R"({"action":"fold"})"));
  event("public_message", R"({"sequence":21,"changetable":77,"users":["1001"]},{"sequence":22})");
  EXPECT_EQ(proxy->messageSequenceId, 21u);  // the rest belongs to the old table
  // Compares all frames in order: the old table is left before the new one is asked for.
  EXPECT_EQ(socket().sent,
            (std::vector<std::string>{R"(42["game_exit",{"game_id":42}])",
                                      R"(42["connectToGame",{"uid":"1001","game_id":77,)"
                                      R"("invite":""}])"}));
  EXPECT_TRUE(proxy->changeTableFlag);
  EXPECT_NE(gamer().tableVisit().token(), visit);
  EXPECT_FALSE(proxy->lastGamerAction().has_value());
  EXPECT_EQ(notes("SIMPLE_NOTE"), std::vector<std::string>{"Смена игрового стола"});

  // The new table is a first entry although the player is at a table.
  event("success_connect");
  EXPECT_FALSE(proxy->changeTableFlag);
  EXPECT_EQ(toJson(argOf("GamesService/connectedToGame")), R"({"game_id":77,"uid":"1001"})");
  // checkLastAction2 is the resync of a reconnect. A change of table must not take that path,
  // because there is no earlier state at the new table to compare with.
  EXPECT_EQ(calls("GamesService/checkLastAction2"), 0);
}

TEST_F(ServiceTableTest, ChangeTableCountsOnlyATableId) {
  struct Case {
    const char* changetable;
    bool moves;
  };
  // A table id is a whole positive number, or a text of digits alone worth more than zero. So
  // "0077" moves the player, while "-77", "7 7", 7.5, 0 and a record or list do not.
  const Case cases[] = {
      {"77", true},        {R"("77")", true},   {R"({"id":77})", false},
      {"[77]", false},     {R"("abc")", false}, {R"("7 7")", false},
      {R"("-77")", false}, {"7.5", false},      {"true", false},
      {R"("")", false},    {"0", false},        {R"("0077")", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.changetable);
    sitDown();
    socket().sent.clear();
    event("public_message", std::string(R"({"sequence":21,"changetable":)") + c.changetable +
                                R"(,"users":["1001"]})");
    EXPECT_EQ(proxy->changeTableFlag, c.moves);
    EXPECT_EQ(emitted("connectToGame").size(), c.moves ? 1u : 0u);
    // The id is stored in the form it came in: the text "0077" keeps its quotes and zeros, and a
    // refused value leaves 42.
    EXPECT_EQ(toJson(proxy->_game_id), c.moves ? std::string(c.changetable) : "42");
    EXPECT_EQ(facade.count(ServiceProxy::CHANGE_TABLE), c.moves ? 1 : 0);
    // Takes the player from the table and lowers the flag by hand, so the next row starts from the
    // lobby whether or not this one moved.
    proxy->exitFromTable();
    proxy->changeTableFlag = false;
  }
}

// A change the server never completes ends after the setting's time in the lobby, with the note
// that the table could not be joined; one that completes in time ends nothing.
TEST_F(ServiceTableTest, ChangeTableThatNeverEntersGivesUpToTheLobby) {
  sitDown();
  event("public_message", R"({"sequence":21,"changetable":77,"users":["1001"]})");
  ASSERT_TRUE(proxy->changeTableFlag);
  ASSERT_EQ(facade.count(ServiceProxy::CHANGE_TABLE), 1);
  // 29000 ms is still inside the default wait, and the 1500 ms that follow pass it, so the limit
  // lies between 29 and 30.5 seconds.
  advanceAlive(29000);
  EXPECT_TRUE(gamer().inGame());
  EXPECT_FALSE(facade.sent(ApplicationFacade::OPEN_LOBBY));
  // The change itself already sent a game_exit; without this the one sent on giving up could not
  // be counted alone.
  socket().sent.clear();
  advanceAlive(1500);
  EXPECT_FALSE(gamer().inGame());
  EXPECT_FALSE(proxy->changeTableFlag);
  EXPECT_TRUE(facade.sent(ApplicationFacade::OPEN_LOBBY));
  EXPECT_EQ(notes("SIMPLE_NOTE"),
            (std::vector<std::string>{vomp::app::LangProxy::getString("lchangetable"),
                                      vomp::app::LangProxy::getString("lconnectionfail")}));
  EXPECT_EQ(emitted("game_exit").size(), 1u);
  // Back in the lobby, the timer for the list of tables has to run again.
  EXPECT_TRUE(proxy->tablesTimerRunning());
  // A late entry is a first entry, as from the lobby.
  facade.clear();
  event("success_connect");
  EXPECT_TRUE(gamer().inGame());

  // Entered in time: the time-out is gone.
  proxy->exitFromTable();
  sitDown();
  // The setting is in seconds: entering after 3000 ms is in time, and the 10000 ms that follow
  // would have run well past the limit if entry had not cancelled it.
  settings.set(ServiceProxy::CHANGE_TABLE_TIMEOUT_SETTING, 5);
  event("public_message", R"({"sequence":31,"changetable":78,"users":["1001"]})");
  advanceAlive(3000);
  event("success_connect");
  facade.clear();
  advanceAlive(10000);
  EXPECT_TRUE(gamer().inGame());
  EXPECT_TRUE(notes("SIMPLE_NOTE").empty());
  EXPECT_FALSE(facade.sent(ApplicationFacade::OPEN_LOBBY));

  // The setting shortens the wait.
  event("public_message", R"({"sequence":41,"changetable":79,"users":["1001"]})");
  // Just past the 5 seconds set above, and far short of the default, so giving up here shows that
  // the setting is in force.
  advanceAlive(5500);
  EXPECT_FALSE(gamer().inGame());
}

TEST_F(ServiceTableTest, MovesCarryTheTableAndEndWithAnyAnswer) {
  sitDown();
  // The caller gives the move alone; the table and the uid are added on sending.
  proxy->sendGamerAction(json(R"({"action":"change","selected":[0,2]})"));
  EXPECT_EQ(toJson(argOf("GamesService/gamerAction")),
            R"({"action":"change","selected":[0,2],"game_id":42,"uid":"1001"})");
  ASSERT_TRUE(proxy->lastGamerAction().has_value());
  // Status 0 ends the move as well: what counts is that the server answered, not what it said.
  answer("GamesService/gamerAction", json(R"({"status":0})"));
  EXPECT_FALSE(proxy->lastGamerAction().has_value());

  proxy->sendGamerAction(json(R"({"action":"fold"})"));
  // A failed call is no answer. The move is kept but no longer in flight, which is what lets a
  // resync send it again.
  answer("GamesService/gamerAction", json(R"({"code":1})"), "onStatus");
  ASSERT_TRUE(proxy->lastGamerAction().has_value());
  EXPECT_FALSE(proxy->lastGamerAction()->inFlight);
}

TEST_F(ServiceTableTest, ResyncSameSequenceWithThePlayerToMoveResendsOnce) {
  sitDown();
  event("public_message", R"({"sequence":30,"nextStepper":"1001","step":"vomp_step"})");
  proxy->sendGamerAction(json(R"({"action":"fold"})"));
  // pending() gives a signed index, which is below zero when no such call is waiting, while
  // failAt() takes an unsigned one; hence the cast.
  failAt(static_cast<std::size_t>(pending("GamesService/gamerAction")));  // lost on the way
  facade.clear();
  reconnect();
  EXPECT_EQ(emitted("connectToGame").back(),
            R"(42["connectToGame",{"uid":"1001","game_id":42,"invite":"","reconnect":1}])");
  EXPECT_EQ(toJson(argOf("GamesService/checkLastAction2")),
            R"({"game_id":42,"uid":"1001","sequence":30})");
  // The server is still at sequence 30, the one the proxy knows, and still waits for 1001. So the
  // lost move never arrived and is sent again; the table has not changed, so the timer resumes
  // without a redraw.
  answer("GamesService/checkLastAction2",
         json(std::string(R"({"sequence":30,"s":{"30":{"public":{"nextStepper":"1001"}}},)") +
              R"("data":{"status":1,"gamers":)" + kGamers + "}}"));
  EXPECT_TRUE(facade.sent(ServiceProxy::RESUME_TIMER));
  EXPECT_FALSE(facade.sent(ServiceProxy::VIEW_TABLE));
  // The lost call and its resend.
  EXPECT_EQ(calls("GamesService/gamerAction"), 2);
  EXPECT_EQ(toJson(argOf("GamesService/gamerAction")),
            R"({"action":"fold","game_id":42,"uid":"1001"})");

  // A second reconnect while the resend is still under way sends nothing more.
  reconnect();
  answer("GamesService/checkLastAction2",
         json(std::string(R"({"sequence":30,"s":{"30":{"public":{"nextStepper":"1001"}}},)") +
              R"("data":{"status":1,"gamers":)" + kGamers + "}}"));
  EXPECT_EQ(calls("GamesService/gamerAction"), 2);
}

// The server read the lost move and went on: a later question to the player is not answered with
// the old move when the channel comes back.
TEST_F(ServiceTableTest, ALostMoveIsNotResentAtALaterQuestion) {
  sitDown();
  event("public_message", R"({"sequence":30,"nextStepper":"1001","step":"vomp_step"})");
  proxy->sendGamerAction(json(R"({"action":"fold"})"));
  failAt(static_cast<std::size_t>(pending("GamesService/gamerAction")));
  // The turn passes to 102 at 31 and comes back at 32. The resync then matches in sequence and in
  // player, as in a true resend, but the move was made at 30 and would answer the wrong question.
  // The count of calls therefore stays at 1.
  event("public_message", R"({"sequence":31,"nextStepper":"102","step":"change_step"})");
  event("public_message", R"({"sequence":32,"nextStepper":"1001","step":"change_step"})");
  facade.clear();
  reconnect();
  EXPECT_EQ(toJson(argOf("GamesService/checkLastAction2")),
            R"({"game_id":42,"uid":"1001","sequence":32})");
  answer("GamesService/checkLastAction2",
         json(std::string(R"({"sequence":32,"s":{"32":{"public":{"nextStepper":"1001"}}},)") +
              R"("data":{"status":1,"gamers":)" + kGamers + "}}"));
  EXPECT_TRUE(facade.sent(ServiceProxy::RESUME_TIMER));
  EXPECT_EQ(calls("GamesService/gamerAction"), 1);
}

TEST_F(ServiceTableTest, ResyncSameSequenceSameHandDoesNothingElse) {
  sitDown();
  // Two matches the two cards of myCards in the answer, so there is nothing to redraw.
  proxy->shownHandSize = [] { return std::optional<int>(2); };
  event("public_message", R"({"sequence":30,"nextStepper":"102"})");
  reconnect();
  facade.clear();
  answer("GamesService/checkLastAction2",
         json(std::string(R"({"sequence":30,"s":{"30":{"public":{"nextStepper":"102"}}},)") +
              R"("data":{"status":1,"gamers":)" + kGamers + "}}"));
  // Compares every notification since the clear, so any extra one fails the test.
  EXPECT_EQ(facade.keys(), std::vector<std::string>{ServiceProxy::HIDE_LOADING_STATE});

  // A hand of another size is redrawn.
  proxy->shownHandSize = [] { return std::optional<int>(3); };
  reconnect();
  facade.clear();
  answer("GamesService/checkLastAction2",
         json(std::string(R"({"sequence":30,"data":{"status":1,"gamers":)") + kGamers + "}}"));
  EXPECT_TRUE(facade.sent(ServiceProxy::VIEW_TABLE));
}

TEST_F(ServiceTableTest, ResyncNewerSequenceRedrawsAndReplays) {
  sitDown();
  event("public_message", R"({"sequence":30})");
  reconnect();
  facade.clear();
  // The proxy stands at 30 and the server at 33, so the table was missed in part: it is redrawn
  // from data, and then the records stored under "33" are played on top.
  answer("GamesService/checkLastAction2",
         json(std::string(R"({"sequence":33,"s":{"33":{"public":{"step":"game_step",)") +
              R"("nextStepper":"102"},"private":{"action":["set_cards"],)" +
              R"("cards":[["6","clubs"]],"splice_cards":[1]}}},"data":{"status":1,"gamers":)" +
              kGamers + "}}"));
  const int view = position(ServiceProxy::VIEW_TABLE);
  const int pub = position("gamer_command:public");
  const int priv = position("gamer_command:private");
  // The view is checked against zero first, because a missing notification gives -1, which would
  // also sort ahead of the others.
  EXPECT_TRUE(view >= 0 && view < pub && pub < priv) << view << " " << pub << " " << priv;
  EXPECT_EQ(proxy->messageSequenceId, 33u);
  EXPECT_EQ(gamer().currentStep, "game_step");
  // The answer's splice_cards of [1] is emptied before the replay: the hand just redrawn must not
  // lose a card again.
  EXPECT_EQ(facade.bodyOf("gamer_command:private").get("splice_cards").size(), 0u);
  // The stored private record has no sequence of its own; it is given the answer's.
  EXPECT_EQ(facade.bodyOf("gamer_command:private").get("sequence").asInt(), 33);
}

TEST_F(ServiceTableTest, ResyncAfterTheGameEndedShowsTheResult) {
  sitDown();
  reconnect();
  facade.clear();
  // Status 0 with a winresult means the game is over, so the player gets the result note that
  // leads out of the table, not a redraw.
  answer(
      "GamesService/checkLastAction2",
      json(
          R"({"sequence":5,"data":{"status":0,"winresult":{"plus":10,"minus":0,"winscount":2}}})"));
  EXPECT_EQ(notes("SIMPLE_NOTE_EXIT_FROM_TABLE").size(), 1u);
  EXPECT_FALSE(facade.sent(ServiceProxy::VIEW_TABLE));
}

TEST_F(ServiceTableTest, APendingMoveIsNotResentAtAnotherTable) {
  sitDown();
  event("public_message", R"({"sequence":30,"nextStepper":"1001"})");
  proxy->sendGamerAction(json(R"({"action":"auto","exit":1})"));
  failAt(static_cast<std::size_t>(pending("GamesService/gamerAction")));
  proxy->exitFromTable();
  proxy->connectToTable(43);
  answer("GamesService/connectToGame", json(R"({"status":1})"));
  event("success_connect");
  answer("GamesService/connectedToGame", json(R"({"status":0})"));
  reconnect();
  // The resync at table 43 names sequence 30 and this player, as if the move made at table 42 were
  // still wanted. Leaving that table must have dropped it, so only the original call is counted.
  answer(
      "GamesService/checkLastAction2",
      json(R"({"sequence":30,"s":{"30":{"public":{"nextStepper":"1001"}}},"data":{"status":1}})"));
  EXPECT_EQ(calls("GamesService/gamerAction"), 1);
}

TEST_F(ServiceTableTest, AMoveGoesOutWhileAnEarlierOneIsUnanswered) {
  sitDown();
  proxy->sendGamerAction(json(R"({"action":"fold"})"));
  // The index is taken before the second move goes out, so the earlier call can still be answered
  // on its own later.
  const int first = pending("GamesService/gamerAction");
  proxy->sendGamerAction(json(R"({"action":"auto","exit":1})"));
  ASSERT_EQ(calls("GamesService/gamerAction"), 2);
  EXPECT_EQ(argOf("GamesService/gamerAction").get("action").asString(), "auto");
  // The earlier move's late answer leaves the newer one pending; the newer one's answer ends it.
  answerAt(static_cast<std::size_t>(first), json(R"({"status":1})"));
  ASSERT_TRUE(proxy->lastGamerAction().has_value());
  EXPECT_EQ(proxy->lastGamerAction()->action.get("action").asString(), "auto");
  answer("GamesService/gamerAction", json(R"({"status":1})"));
  EXPECT_FALSE(proxy->lastGamerAction().has_value());
}

TEST_F(ServiceTableTest, ASlowCallHoldsNoMoveBack) {
  sitDown();
  proxy->getTables();  // never answered
  proxy->sendGamerAction(json(R"({"action":"fold"})"));
  // The move's call is already waiting for its answer, so it was not queued behind the open
  // GetTables call.
  ASSERT_GE(pending("GamesService/gamerAction"), 0);
  answer("GamesService/gamerAction", json(R"({"status":1})"));
  EXPECT_FALSE(proxy->lastGamerAction().has_value());
  // The slow call is still open at the end, so the move neither waited for it nor cancelled it.
  EXPECT_GE(pending("CommonService/GetTables"), 0);
}

}  // namespace
