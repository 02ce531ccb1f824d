/*
 * Drives the GET_SERVERS_DATA notification from sending to its outcome. The fixture joins a
 * recording facade to services built on a hand-answered HTTP client, a manual scheduler and
 * in-memory storage. Each test calls run(), which leaves one request pending, and then either
 * answers it or moves the clock. Results are read from the facade's log, the static Constants and
 * LoginProxy values, and the stored auth record. The statics outlive a single test, so SetUp puts
 * them back before the notification goes out.
 */
#include "app/game/controllers/GetServersDataCommand.h"

#include <gtest/gtest.h>

#include <any>

#include "app/AppServices.h"
#include "app/Constants.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/models/AuthProxy.h"
#include "app/game/models/LangProxy.h"
#include "app/game/models/LoginProxy.h"
#include "core/Json.h"
#include "platform/HeadlessRuntime.h"
#include "platform/ManualScheduler.h"
#include "support/RecordingFacade.h"

namespace {

using vomp::app::ApplicationFacade;
using vomp::app::AuthData;
using vomp::app::AuthProxy;
using vomp::app::Constants;
using vomp::app::LoginProxy;
using vomp::core::Value;

// Answers each request when the test says so.
class ManualHttp : public vomp::platform::HttpClient {
 public:
  vomp::platform::HttpCall send(vomp::platform::HttpRequest request, Done done, Progress) override {
    requests.push_back(request);
    pending.push_back(std::move(done));
    // The new State gives the caller a valid handle but is not kept here, so an entry stays in
    // `pending` until answer() takes it, whatever the caller does with the handle.
    return vomp::platform::HttpCall(std::make_shared<vomp::platform::HttpCall::State>());
  }
  void answer(int status, const std::string& body) {
    vomp::platform::HttpResult r;
    r.response.status = status;
    r.response.body = body;
    // The callback leaves the list before it runs. If it sent another request from inside, popping
    // afterwards would throw away that new entry instead of this one.
    auto done = std::move(pending.back());
    pending.pop_back();
    done(r);
  }
  std::vector<vomp::platform::HttpRequest> requests;
  std::vector<Done> pending;
};

class NoSockets : public vomp::platform::WebSocketFactory {
 public:
  std::unique_ptr<vomp::platform::WebSocket> open(const std::string&,
                                                  const vomp::platform::WebSocket::Options&,
                                                  vomp::platform::WebSocket::Handlers) override {
    return nullptr;
  }
};

class RecordingFacade : public vomp::testing::RecordingFacade<ApplicationFacade> {
 public:
  RecordingFacade() {
    onNote = [this](const vomp::mvc::Notification& n) {
      if (n.getName() != START_AUTHORIZATION) return;
      // A body that is not a shared AuthData is stored as null, so a later check of `auth` fails
      // for a wrong body type as well as for a notification that never came.
      auto* a = n.objectAs<std::shared_ptr<AuthData>>();
      auth = a ? *a : nullptr;
    };
  }
  std::shared_ptr<AuthData> auth;
};

// Builds the server's JSON answer. An undefined `updates` leaves the key out while an empty map is
// written as it is, so both cases can be tested; withLogin = false drops the login block, which
// the failure test expects to be refused.
std::string answerText(Value updates, bool withLogin = true) {
  Value config = Value::object({{"cashadvurl", "http://127.0.0.1:9/adv"}});
  if (vomp::core::defined(updates)) config.set("updates", updates);
  if (withLogin) {
    config.set("login",
               Value::object({{"cashloginurl", "http://127.0.0.1:9/pellix?x=1"}, {"use1", 1}}));
  }
  Value servers =
      Value::object({{"free5", Value::object({{"vomp", Value::object({{"network", "guest"}})}})}});
  return vomp::core::toJson(Value::object({{"servers", servers}, {"config", config}}));
}

class GetServersDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Constants::resetForTests();
    LoginProxy::CASH_GAME_OAUTH_URL() = "";
    settings.set("web_host", "http://127.0.0.1:9");
    facade.setServices(&services);
    services.setFlagUse1 = [this](const Value& v) { flagUse1 = v; };
    vomp::app::LangSources sources;
    sources.directory = std::string(VOMP_SOURCE_DIR) + "/assets/lang";
    sources.storage = storage.get();
    vomp::app::LangProxy::install(facade, sources);
    vomp::app::LangProxy::getInstance2("vomp", "en");
    facade.registerProxy(std::make_shared<AuthProxy>(facade, *storage, sched.clock()));
    // A stored record from an earlier run that must be reset.
    auto old = std::make_shared<AuthData>();
    old->network = "vk";
    old->uid = "5";
    // BlockingUpdateDoesNotResetTheRecord reads uid "5" back from storage, so setData has to write
    // the record through to the store and not just hold it in memory.
    facade.retrieve<AuthProxy>(AuthProxy::NAME)->setData(old);
  }
  void TearDown() override { LoginProxy::CASH_GAME_OAUTH_URL() = ""; }
  // Exactly one callback must be waiting. answer() pops it, so a test may run again and again, but
  // a run left unanswered would make the next one count 2.
  void run() {
    facade.sendNotification(ApplicationFacade::GET_SERVERS_DATA);
    ASSERT_EQ(http.pending.size(), 1u);
  }
  bool sent(const std::string& name) const { return facade.sent(name); }

  vomp::platform::ManualScheduler sched;
  vomp::platform::HeadlessRuntime runtime;
  vomp::platform::Settings settings;
  std::unique_ptr<vomp::platform::Storage> storage = vomp::platform::Storage::open(":memory:");
  ManualHttp http;
  NoSockets sockets;
  // Built from the members above, with *storage dereferenced on the spot, so it must stay declared
  // below them. The facade holds a pointer to it and comes after it, so it is destroyed first.
  vomp::app::AppServices services{sched, runtime, settings, *storage, http, sockets};
  RecordingFacade facade;
  Value flagUse1;
};

TEST_F(GetServersDataTest, AnswerLeadsToTheForcedLogIn) {
  run();
  EXPECT_EQ(http.requests[0].method, "GET");
  // rfind with position 0 can match only at the very start, which makes this a prefix test and
  // leaves the rest of the path open.
  EXPECT_EQ(http.requests[0].url.rfind("http://127.0.0.1:9/getserversdata/", 0), 0u);
  http.answer(200, answerText(Value()));
  // Comparing the whole list pins the order and rules out extra notifications. A typed
  // notification appears as name:type.
  EXPECT_EQ(facade.keys(),
            (std::vector<std::string>{"GetServersData", "show_loading_state", "hide_loading_state",
                                      "AuthCommand:start_forcelogin"}));
  EXPECT_EQ(Constants::SERVERS_DATA.get("free5").get("vomp").get("network").asString(), "guest");
  EXPECT_TRUE(Constants::CONFIG.get("login").isMap());
  EXPECT_EQ(LoginProxy::CASH_GAME_OAUTH_URL(), "http://127.0.0.1:9/pellix?x=1");
  EXPECT_EQ(flagUse1.get("ok").asInt(), 1);
  auto auth = facade.retrieve<AuthProxy>(AuthProxy::NAME);
  ASSERT_TRUE(facade.auth);
  // Compares pointers: the notification must carry the very object the proxy holds, not an equal
  // copy.
  EXPECT_EQ(facade.auth, auth->getData());
  EXPECT_EQ(facade.auth->network, "pellix");
  EXPECT_EQ(facade.auth->uid, "");
  // The store has the reset record with an empty network, while the object in memory already says
  // "pellix". The network set for the forced log-in does not reach the store.
  EXPECT_EQ(storage->data(AuthProxy::STORE).get("network").asString(), "");
}

// A missing version, 0, "" and "1" raise no note, while 2 raises it as text or as number. The
// block flag then decides about the log-in: with 0 both the note and the log-in follow, with "1"
// the note comes alone.
TEST_F(GetServersDataTest, UpdateCheckTable) {
  struct Case {
    Value updates;
    bool note;
    bool login;
  };
  const Case cases[] = {
      {Value(), false, true},
      {Value::map(), false, true},
      {Value::object({{"roruzozmobileclientversion", 0}}), false, true},
      {Value::object({{"roruzozmobileclientversion", ""}}), false, true},
      {Value::object({{"roruzozmobileclientversion", "1"}}), false, true},
      {Value::object({{"roruzozmobileclientversion", "2"},
                      {"roruzozmobileclientblockupdate", 0},
                      {"link", "https://up"}}),
       true, true},
      {Value::object({{"roruzozmobileclientversion", 2},
                      {"roruzozmobileclientblockupdate", "1"},
                      {"link", "https://up"}}),
       true, false},
  };
  for (const auto& c : cases) {
    // The rows share one fixture, so the log and the captured record are emptied first; otherwise
    // a log-in from an earlier row would count for this one.
    facade.clear();
    facade.auth.reset();
    run();
    http.answer(200, answerText(c.updates));
    SCOPED_TRACE(vomp::core::toJson(c.updates));
    EXPECT_EQ(sent("show_note_window:update_client"), c.note);
    EXPECT_EQ(sent("AuthCommand:start_forcelogin"), c.login);
    if (c.note) {
      EXPECT_EQ(facade.bodyOf("show_note_window:update_client").get("link").asString(),
                "https://up");
    }
  }
  // The blocking case left the stored record alone.
  EXPECT_EQ(storage->data(AuthProxy::STORE).get("uid").asString(), "");
}

// Starts from the fixture's uid "5". In the table above, earlier rows had emptied the uid before
// the blocking row ran, so only here would a reset show up as a changed value.
TEST_F(GetServersDataTest, BlockingUpdateDoesNotResetTheRecord) {
  run();
  http.answer(200, answerText(Value::object({{"roruzozmobileclientversion", "3"},
                                             {"roruzozmobileclientblockupdate", 1}})));
  EXPECT_EQ(storage->data(AuthProxy::STORE).get("uid").asString(), "5");
  EXPECT_FALSE(sent("AuthCommand:start_forcelogin"));
}

TEST_F(GetServersDataTest, FailuresShowTheRetryNoteAndRetryRunsAgain) {
  struct Case {
    int status;
    std::string body;
  };
  // Four ways to fail: an error status, a body that is not JSON, valid JSON without the login
  // block, and JSON whose top level is not an object. Status 200 alone is therefore not enough to
  // go on.
  const Case cases[] = {{500, "oops"},
                        {200, "<html>maintenance</html>"},
                        {200, answerText(Value(), false)},
                        {200, "[]"}};
  for (const auto& c : cases) {
    facade.clear();
    run();
    http.answer(c.status, c.body);
    // Runs whatever the failure path left on the scheduler before the log is compared.
    sched.runPending();
    SCOPED_TRACE(c.body);
    EXPECT_EQ(facade.keys(),
              (std::vector<std::string>{"GetServersData", "show_loading_state",
                                        "hide_loading_state", "show_note_window:RETRY"}));
    Value note = facade.bodyOf("show_note_window:RETRY");
    // The note carries the name of the notification to send again, which lets its button restart
    // the sequence without knowing what failed.
    EXPECT_EQ(note.get("retry_notification").asString(), "GetServersData");
    EXPECT_FALSE(note.get("message").asString().empty());
    EXPECT_FALSE(note.get("retry_message").asString().empty());
    EXPECT_FALSE(sent("AuthCommand:start_forcelogin"));
  }
  // The note's button sends the notification again: the whole sequence runs anew.
  facade.clear();
  run();
  http.answer(200, answerText(Value()));
  EXPECT_TRUE(sent("AuthCommand:start_forcelogin"));
}

// The request is never answered. At 29000 ms nothing has happened and at 30500 ms the note is
// there, so the time limit lies between the two.
TEST_F(GetServersDataTest, StalledAnswerTimesOutIntoTheRetryNote) {
  run();
  sched.advance(29000);
  EXPECT_FALSE(sent("show_note_window:RETRY"));
  sched.advance(1500);
  EXPECT_TRUE(sent("show_note_window:RETRY"));
}

}  // namespace
