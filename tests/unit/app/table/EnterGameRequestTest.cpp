/*
 * Feeds JSON records about locking, opening and entering a table to a joined client and checks the
 * buttons, speech, notes and waits that follow. EntryHarness adds a ServiceProxy on scripted
 * transports to the table harness and takes a seat. Its lock method empties the facade log before
 * sending a record, so later checks see what that record and the time after it caused. Time moves
 * only through advance, in milliseconds, which lets tests look at both sides of a deadline.
 */
#include <gtest/gtest.h>

#include "app/game/models/ServiceProxy.h"
#include "unit/app/session/ScriptedTransports.h"
#include "unit/app/table/TableHarness.h"

namespace vomp::app::testing {
namespace {

using core::Value;

struct EntryHarness : TableHarness {
  explicit EntryHarness(const std::string& game = "vomp") : TableHarness(game) {
    // The members handed to the proxy are already built when the constructor body runs. The proxy
    // is registered before join(), so it is in place for whatever joining sends.
    proxy = std::make_shared<ServiceProxy>(
        facade, ServiceProxy::Services{scheduler, settings, *storage, sockets, connections});
    facade.registerProxy(proxy);
    join();
  }
  // The facade belongs to the base and outlives the members below. Without this removal it could
  // keep the proxy after its settings, storage and sockets are gone.
  ~EntryHarness() {
    facade.removeProxy(ServiceProxy::NAME);
    proxy.reset();
  }
  void lock(const std::string& json, const std::string& type = "private") {
    // Clearing also drops the notes of an earlier record, so a test has to check those before it
    // calls lock again.
    facade.clear();
    note(ApplicationFacade::ENTERGAMEREQUEST_COMMAND, TableHarness::json(json), type);
  }
  std::vector<std::string> notes() const {
    std::vector<std::string> out;
    // The log holds other notifications too, such as the loading state; only SHOW_NOTE entries
    // count, in the order they were sent.
    for (const auto& e : facade.log)
      if (e.name == ServiceProxy::SHOW_NOTE) out.push_back(core::toText(e.body.get("message")));
    return out;
  }
  platform::Settings settings;
  std::unique_ptr<platform::Storage> storage = platform::Storage::open(":memory:");
  vomp::testing::ScriptedSockets sockets;
  vomp::testing::RecordingHttp http;
  // Takes http by reference at construction, so http has to stay declared above it.
  net::amf::NetConnectionSingleton connections{http, scheduler, 30.0};
  std::shared_ptr<ServiceProxy> proxy;
};

TEST(EnterGameRequest, TableStateAndVotes) {
  struct Case {
    const char* record;
    int lockShown, unlockShown;  // -1: unchanged
    int lockEnabled, unlockEnabled;
    int icon;
    const char* said;  // what seat 102 says
    std::vector<std::string> notes;
  };
  // In these rows "l" sets the state itself, "v" and "vu" are votes that act on the lock and the
  // unlock button, and "vv" only makes the seat speak. An "f" beside a yes vote changes the phrase
  // but not the button: {"v":1,"u":102} gives ls56, with "f":1 it gives ls55, and both disable the
  // lock button.
  const std::vector<Case> cases = {
      {R"({"l":0})", 1, 0, 1, -1, 0, "", {"ls53"}},
      {R"({"l":1})", 0, 1, -1, 1, 1, "", {"ls52"}},
      {R"({"v":0,"u":102})", 1, 0, 1, -1, -1, "ls54", {}},
      {R"({"v":1,"u":102,"f":1})", -1, -1, 0, -1, -1, "ls55", {}},
      {R"({"v":1,"u":102})", -1, -1, 0, -1, -1, "ls56", {}},
      {R"({"vu":0,"u":102})", 0, 1, -1, 1, -1, "ls57", {}},
      {R"({"vu":1,"u":102,"f":1})", -1, -1, -1, 0, -1, "ls58", {}},
      {R"({"vu":1,"u":102})", -1, -1, -1, 0, -1, "ls59", {}},
      {R"({"vv":0,"u":102})", -1, -1, -1, -1, -1, "ls60", {}},
      {R"({"vv":1,"u":102})", -1, -1, -1, -1, -1, "ls61", {}},
  };
  for (const auto& c : cases) {
    EntryHarness h;
    // A known start for each row: {"l":1} must then hide the first button and show the second.
    h.gamer->lockTableButton->setVisible(true);
    h.gamer->unlockTableButton->setVisible(false);
    h.lock(c.record);
    SCOPED_TRACE(c.record);
    // A column of -1 skips its check altogether, so such a row makes no claim about that property.
    if (c.lockShown >= 0) {
      EXPECT_EQ(h.gamer->lockTableButton->visible(), c.lockShown == 1);
    }
    if (c.unlockShown >= 0) {
      EXPECT_EQ(h.gamer->unlockTableButton->visible(), c.unlockShown == 1);
    }
    if (c.lockEnabled >= 0) {
      EXPECT_EQ(h.gamer->lockTableButton->isEnabled(), c.lockEnabled == 1);
    }
    if (c.unlockEnabled >= 0) {
      EXPECT_EQ(h.gamer->unlockTableButton->isEnabled(), c.unlockEnabled == 1);
    }
    if (c.icon >= 0) {
      EXPECT_EQ(h.table->lockIcon->visible(), c.icon == 1);
    }
    // These two are compared in all rows, so "" and {} assert that nothing was said and no note
    // appeared.
    EXPECT_EQ(h.saidBy("102"), c.said);
    EXPECT_EQ(h.notes(), c.notes);
  }
}

TEST(EnterGameRequest, YesVoteDisablesTheButtonForFifteenSeconds) {
  EntryHarness h;
  h.lock(R"({"v":1,"u":102})");
  // After 14999 ms the button is still off, and one more millisecond turns it on. No second record
  // is needed; the passing of time does it.
  h.advance(14999);
  EXPECT_FALSE(h.gamer->lockTableButton->isEnabled());
  h.advance(1);
  EXPECT_TRUE(h.gamer->lockTableButton->isEnabled());
}

TEST(EnterGameRequest, QuestionsOnlyForExactlyOne) {
  struct Case {
    const char* record;
    const char* question;
  };
  for (const auto& c : std::vector<Case>{{R"({"r":1,"u":102})", "show_tableclose_request"},
                                         {R"({"ru":1,"u":102})", "show_tableopen_request"},
                                         {R"({"r":2,"u":102})", ""},
                                         {R"({"ru":0,"u":102})", ""}}) {
    EntryHarness h;
    h.lock(c.record);
    SCOPED_TRACE(c.record);
    // An empty question string means that none is expected; the sound has to agree with that in
    // both directions, so a value of 2 or 0 must stay silent.
    const bool asked = *c.question != 0;
    EXPECT_EQ(h.facade.sent("play_action_sound:youStepSound"), asked);
    if (asked) {
      EXPECT_TRUE(h.facade.sent(c.question));
    }
  }
}

TEST(EnterGameRequest, OutsiderRequestHidesTheBalanceInKesta) {
  for (const char* game : {"vomp", "kesta"}) {
    EntryHarness h(game);
    // Here "u" is a whole player object, not a seat number, because the player asking is not at
    // the table. Kesta passes the balance on as -1 in place of 700, while the chat line names the
    // player "Zed" in both games.
    h.lock(R"({"r2":1,"u":{"uid":555,"name":"Zed","balance":700}})");
    const Value asked = h.facade.bodyOf("show_request");
    SCOPED_TRACE(game);
    EXPECT_EQ(core::toNumber(asked.get("u").get("balance")),
              std::string(game) == "kesta" ? -1 : 700);
    EXPECT_EQ(core::toText(h.facade.bodyOf(GamerCommand::NEW_SYSTEM_CHAT).get("gamerId")), "Zed");
  }
}

TEST(EnterGameRequest, OwnRequestWaitsFortySeconds) {
  EntryHarness h;
  h.lock(R"({"wr":1})", "");
  EXPECT_EQ(core::toText(h.facade.bodyOf(ServiceProxy::SHOW_LOADING_STATE)), "ls64");
  // Drops the records of the start, so the checks below see only what the end of the wait sends.
  h.facade.clear();
  h.advance(39999);
  EXPECT_TRUE(h.notes().empty());
  h.advance(1);
  EXPECT_TRUE(h.facade.sent(ServiceProxy::HIDE_LOADING_STATE));
  EXPECT_EQ(h.notes(), std::vector<std::string>{"ls65"});
}

TEST(EnterGameRequest, SecondRequestReplacesTheFirstWait) {
  EntryHarness h;
  h.lock(R"({"wr":1})", "");
  // The first wait would end at 40000 ms. The second starts at 20000 and ends at 60000, so the
  // check at 45000 lies past the first deadline and the last one falls exactly on the second.
  h.advance(20000);
  h.lock(R"({"wr":1})", "");
  h.advance(25000);
  EXPECT_TRUE(h.notes().empty());  // the first wait no longer ends with a note
  h.advance(15000);
  EXPECT_EQ(h.notes(), std::vector<std::string>{"ls65"});
}

TEST(EnterGameRequest, RefusalEndsTheWait) {
  EntryHarness h;
  h.lock(R"({"wr":1})", "");
  h.lock(R"({"res":0})");
  EXPECT_TRUE(h.facade.sent(ServiceProxy::HIDE_LOADING_STATE));
  EXPECT_EQ(h.notes(), std::vector<std::string>{"ls63"});
  h.facade.clear();
  // Well past the 40000 ms of the wait: a timer left running would add ls65 here.
  h.advance(60000);
  EXPECT_TRUE(h.notes().empty());
}

TEST(EnterGameRequest, AnswersForOthersInPublicRecordsAreIgnored) {
  EntryHarness h;
  h.lock(R"({"wr":1})", "");
  // The same fields in a public record neither end the running wait nor start a new one. Since
  // lock empties the log first, the loading state shown by the player's own request is not counted
  // below.
  h.lock(R"({"res":0,"wr":1})", "public");
  EXPECT_FALSE(h.facade.sent(ServiceProxy::HIDE_LOADING_STATE));
  EXPECT_FALSE(h.facade.sent(ServiceProxy::SHOW_LOADING_STATE));
  EXPECT_TRUE(h.notes().empty());
  h.advance(40000);
  EXPECT_EQ(h.notes(), std::vector<std::string>{"ls65"});
}

}  // namespace
}  // namespace vomp::app::testing
