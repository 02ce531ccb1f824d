// The start-up request and the game-server session against the fake server on 127.0.0.1:
// real HTTP (curl), real remoting and a real Socket.IO 2 channel.
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <fstream>
#include <iterator>

#include "app/AppServices.h"
#include "app/Constants.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/models/AuthProxy.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/LangProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "integration/http_amf/FakeServer.h"
#include "integration/http_amf/Loop.h"
#include "platform/AsioScheduler.h"
#include "platform/CurlHttpClient.h"
#include "platform/HeadlessRuntime.h"
#include "platform/WebSocket.h"
#include "support/CaseName.h"
#include "support/KeptOnFailure.h"
#include "support/RecordingFacade.h"

namespace {

using vomp::app::ApplicationFacade;
using vomp::app::AuthData;
using vomp::app::Constants;
using vomp::app::ServiceProxy;
using vomp::core::Value;

using RecordingFacade = vomp::testing::RecordingFacade<ApplicationFacade>;

// Each test gets its own io loop, client objects and fake server. Members are destroyed in reverse
// order, so the server goes first and io last, after the scheduler, HTTP client and socket factory
// that were built on it.
class Session : public ::testing::Test {
 protected:
  // Every test calls this first. The scenario name goes to the fake server's command line and
  // decides how that server behaves.
  void start(const std::string& scenario = "default") {
    // The process id in the name keeps test processes running side by side from writing to one
    // log.
    logFile =
        kept.add(::testing::TempDir() + "vomp-session-" + std::to_string(::getpid()) + ".log");
    server = std::make_unique<vomp::test::FakeServer>(
        std::vector<std::string>{"--scenario", scenario, "--log", logFile});
    ASSERT_TRUE(server->ok()) << server->error();
    // The port is known only once the server is up, and the address has to be set before a test
    // sends GET_SERVERS_DATA.
    settings.set("web_host", "http://127.0.0.1:" + std::to_string(server->port()));
    facade.setServices(&services);
    vomp::app::LangSources sources;
    sources.directory = std::string(VOMP_SOURCE_DIR) + "/assets/lang";
    vomp::app::LangProxy::install(facade, sources);
    vomp::app::LangProxy::getInstance2("vomp", "en");
    facade.registerProxy(std::make_shared<vomp::app::GamerProxy>(facade, scheduler));
    service = std::make_shared<ServiceProxy>(
        facade,
        ServiceProxy::Services{scheduler, settings, *storage, sockets, services.connections});
    facade.registerProxy(service);
    facade.registerProxy(
        std::make_shared<vomp::app::AuthProxy>(facade, *storage, scheduler.clock()));
  }
  // HTTP, socket and timer work all hang on io, so a test waits here before it checks any
  // asynchronous result. The result tells whether the condition was met within the time limit.
  bool run(const std::function<bool()>& done, int ms = 8000) {
    return vomp::test::runUntil(io, done, std::chrono::milliseconds(ms));
  }
  // Opens the file anew on each call, so a polling condition sees lines the server has added
  // since. A file that cannot be opened reads as an empty string.
  std::string serverLog() const {
    std::ifstream in(logFile);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Looked up in static data on each call, so it is of use only after the server list has arrived.
  Value entry() const { return Constants::SERVERS_DATA.get("free5").get("vomp"); }

  boost::asio::io_context io;
  vomp::platform::AsioScheduler scheduler{io};
  vomp::platform::CurlHttpClient http{io};
  vomp::platform::BeastWebSocketFactory sockets{io};
  vomp::platform::HeadlessRuntime runtime;
  vomp::platform::Settings settings;
  std::unique_ptr<vomp::platform::Storage> storage = vomp::platform::Storage::open(":memory:");
  vomp::app::AppServices services{scheduler, runtime, settings, *storage, http, sockets};
  RecordingFacade facade;
  std::shared_ptr<ServiceProxy> service;
  vomp::testing::KeptOnFailure kept;  // before the server, which writes its log until it stops
  std::unique_ptr<vomp::test::FakeServer> server;
  std::string logFile;
};

TEST_F(Session, ServerListThenSessionConnectsAndGetsTheFirstVariables) {
  start();
  facade.sendNotification(ApplicationFacade::GET_SERVERS_DATA);
  // The forced log-in marks the end of a good start-up; the server list can be read from here on.
  ASSERT_TRUE(run([&] { return facade.count("AuthCommand:start_forcelogin") == 1; }));
  ASSERT_TRUE(entry().isMap());
  // The fake server serves HTTP and the socket channel on one port, so the entry must name the
  // port that web_host uses.
  EXPECT_EQ(entry().get("socket_port").asString(), std::to_string(server->port()));

  auto auth = std::make_shared<AuthData>();
  auth->uid = "1001";
  auth->access_token = "tok-1001";
  service->set_user_data(entry(), auth);
  // An open socket is not enough: the second flag waits for the first variables too.
  ASSERT_TRUE(run([&] { return service->fSocketOk && service->fFirstOk; }));
  EXPECT_GE(facade.count(ServiceProxy::HIDE_LOADING_STATE), 2);  // server list, then session

  service->sendLog("client trouble");
  ASSERT_TRUE(run([&] { return serverLog().find("client trouble gi=") != std::string::npos; }));
  // Checked only after the client's line has reached the log, so the log already covers the
  // connection made with this token.
  EXPECT_EQ(serverLog().find("tok-1001"), std::string::npos) << "the token is never logged";
}

TEST_F(Session, WrongUidProofIsRefusedAndRetriedWithoutSpinning) {
  start();
  facade.sendNotification(ApplicationFacade::GET_SERVERS_DATA);
  ASSERT_TRUE(run([&] { return facade.count("AuthCommand:start_forcelogin") == 1; }));
  // Set after the server list has loaded but before set_user_data, so the start-up succeeds and
  // only the session is refused.
  settings.set(ServiceProxy::UID_SALT_SETTING, "wrongsalt000000000000");
  auto auth = std::make_shared<AuthData>();
  auth->uid = "1001";
  auth->access_token = "t";
  service->set_user_data(entry(), auth);
  // Two errors are the first refusal and the failure of the retry. The wait ends there, so the
  // upper bound below catches a burst of attempts.
  ASSERT_TRUE(run([&] { return facade.count(ServiceProxy::CONNECTION_ERROR) >= 2; }, 10000));
  EXPECT_FALSE(service->fSocketOk);
  // After the immediate retry the attempts come every 2 s, not in a tight loop.
  EXPECT_LE(facade.count(ServiceProxy::CONNECTION_ERROR), 4);
  service->socketIsNull = true;
  service->disposeSocket();
}

TEST_F(Session, SurvivesTheServerRestartingItsChannel) {
  start("socket-drop");
  facade.sendNotification(ApplicationFacade::GET_SERVERS_DATA);
  ASSERT_TRUE(run([&] { return facade.count("AuthCommand:start_forcelogin") == 1; }));
  auto auth = std::make_shared<AuthData>();
  auth->uid = "2002";
  auth->access_token = "t";
  service->set_user_data(entry(), auth);
  ASSERT_TRUE(run([&] { return service->fSocketOk && service->socket()->connected(); }));
  // Connecting has already recorded notifications; clearing them makes the counts below belong to
  // the drop alone.
  facade.clear();
  // The server drops the channel after a second; the session reopens it at once.
  ASSERT_TRUE(run([&] { return facade.count(ServiceProxy::CONNECTION_ERROR) == 1; }));
  EXPECT_EQ(facade.count(ServiceProxy::SHOW_LOADING_STATE), 1);
  ASSERT_TRUE(run([&] { return service->socket()->connected(); }));
  EXPECT_EQ(service->reconnectCount, 0);
  // Still one error after the channel is back: the first reopening worked.
  EXPECT_EQ(facade.count(ServiceProxy::CONNECTION_ERROR), 1);
  EXPECT_GE(facade.count(ServiceProxy::HIDE_LOADING_STATE), 1);
}

// One row: the scenario for the server, the recorded name that must appear exactly once, and
// whether the forced log-in must happen as well.
struct ScenarioCase {
  const char* scenario;
  const char* expect;
  bool login;
};

class ServerListScenario : public Session, public ::testing::WithParamInterface<ScenarioCase> {};

TEST_P(ServerListScenario, EndsAsTheScenarioDemands) {
  const ScenarioCase& c = GetParam();
  start(c.scenario);
  facade.sendNotification(ApplicationFacade::GET_SERVERS_DATA);
  ASSERT_TRUE(run([&] { return facade.count(c.expect) == 1; }));
  // The condition is never true, so this just runs the loop for 100 ms and its result is ignored.
  // A log-in that wrongly follows the note gets time to show up before the count is read.
  run([] { return false; }, 100);
  EXPECT_EQ(facade.count("AuthCommand:start_forcelogin"), c.login ? 1 : 0);
}

// Both update cases expect the same window and differ only in the log-in: update-optional must
// count 1, update-blocking 0. GoogleTest does not accept hyphens in test names, so the scenario
// goes through caseName.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, ServerListScenario,
    ::testing::Values(ScenarioCase{"update-optional", "show_note_window:update_client", true},
                      ScenarioCase{"update-blocking", "show_note_window:update_client", false},
                      ScenarioCase{"serverlist-broken", "show_note_window:RETRY", false},
                      ScenarioCase{"serverlist-notjson", "show_note_window:RETRY", false},
                      ScenarioCase{"serverlist-nologin", "show_note_window:RETRY", false}),
    [](const auto& info) { return vomp::testing::caseName(info.index, info.param.scenario); });

}  // namespace
