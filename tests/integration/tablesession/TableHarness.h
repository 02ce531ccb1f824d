#pragma once

// The headless client at the fake server's bot tables: the game state, the session and the step
// routing on the real loop, real HTTP and a real Socket.IO channel on 127.0.0.1, with a
// TablePlayer answering the prompts.

#include <gtest/gtest.h>
#include <unistd.h>

#include <boost/asio/io_context.hpp>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/AppServices.h"
#include "app/Constants.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/controllers/GamerCommand.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/LangProxy.h"
#include "app/game/models/NotifyProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "core/Json.h"
#include "integration/http_amf/FakeServer.h"
#include "integration/http_amf/Loop.h"
#include "integration/tablesession/TablePlayer.h"
#include "platform/AsioScheduler.h"
#include "platform/CurlHttpClient.h"
#include "platform/HeadlessRuntime.h"
#include "platform/WebSocket.h"
#include "support/KeptOnFailure.h"
#include "support/RecordingFacade.h"

namespace vomp::test {

class TableHarness : public ::testing::Test {
 protected:
  using Game = TablePlayer::Game;

  void start(const std::string& scenario = "default", const std::string& uid = "7001",
             Game game = Game::Vomp, const std::string& seed = "1") {
    uid_ = uid;
    logFile = kept.add(::testing::TempDir() + "vomp-table-" + std::to_string(::getpid()) + "-" +
                       uid + ".log");
    server = std::make_unique<FakeServer>(
        std::vector<std::string>{"--scenario", scenario, "--log", logFile, "--seed", seed});
    ASSERT_TRUE(server->ok()) << server->error();
    app::Constants::resetForTests();
    facade.setServices(&services);
    app::LangSources sources;
    sources.directory = std::string(VOMP_SOURCE_DIR) + "/assets/lang";
    app::LangProxy::install(facade, sources);
    app::LangProxy::getInstance2("vomp", "en");
    facade.registerProxy(std::make_shared<app::GamerProxy>(facade, scheduler));
    session = std::make_shared<app::ServiceProxy>(
        facade,
        app::ServiceProxy::Services{scheduler, settings, *storage, sockets, services.connections});
    facade.registerProxy(session);
    facade.registerProxy(std::make_shared<app::NotifyProxy>(facade, scheduler.clock()));
    player = std::make_unique<TablePlayer>(*session, scheduler, uid, game);
    facade.onNote = [this](const mvc::Notification& n) {
      if (n.getName() != app::ApplicationFacade::GAMER_COMAND) return;
      if (n.getType() == "public" || n.getType() == "private")
        player->onRecord(n.getBody(), n.getType() == "public");
    };
    const std::string base = "http://127.0.0.1:" + std::to_string(server->port());
    core::Value entry =
        core::Value::object({{"api_url", base + (game == Game::Kesta ? "/amf/kesta" : "/amf/vomp")},
                             {"server_url", base + "/"},
                             {"socket_url", "http://127.0.0.1"},
                             {"socket_port", std::to_string(server->port())},
                             {"network", "guest"}});
    auto auth = std::make_shared<app::AuthData>();
    auth->uid = uid;
    auth->access_token = "t" + uid;
    session->set_user_data(entry, auth);
    ASSERT_TRUE(run([&] { return session->fSocketOk && session->fFirstOk; }));
  }

  void TearDown() override {
    if (!session) return;
    session->socketIsNull = true;
    session->disposeSocket();
    facade.onNote = nullptr;
  }

  bool run(const std::function<bool()>& done, int ms = 10000) {
    return runUntil(io, done, std::chrono::milliseconds(ms));
  }
  void idle(int ms) {
    run([] { return false; }, ms);
  }

  app::GamerProxy& gamer() { return *facade.retrieve<app::GamerProxy>(app::GamerProxy::NAME); }

  // A table of the lobby with bots and a free seat that anyone may join.
  core::Value pickTable() {
    for (const auto& t : session->currentTables) {
      const double seated = core::toNumber(t->gamersCount);
      const double seats = core::toNumber(t->tcount);
      if (!t->hasGameId() || t->islocked || core::truthy(t->raw.get("private"))) continue;
      if (core::toNumber(t->minbalance) > gamer().balance() && core::truthy(t->minbalance))
        continue;
      if (seated >= 1 && seated < seats) return t->gameId;
    }
    return {};
  }

  // Sits at `table` (or a picked one) and waits until the table is set up.
  void sitDown(core::Value table = core::Value()) {
    if (!core::defined(table)) table = pickTable();
    ASSERT_TRUE(core::defined(table)) << "no table with a free seat in the lobby";
    session->connectToTable(table);
    ASSERT_TRUE(run([&] { return gamer().inGame() && facade.sent(app::ServiceProxy::VIEW_TABLE); }))
        << "not seated at " << core::toText(table);
  }

  // The server's log entries of `kind` for this player.
  std::vector<core::Value> logOf(const std::string& kind) const {
    std::vector<core::Value> out;
    std::ifstream in(logFile);
    std::string line;
    while (std::getline(in, line)) {
      core::Value v;
      if (!core::parseJson(line, v) || !v.isMap()) continue;
      if (core::toText(v.get("kind")) != kind) continue;
      if (!core::looseEquals(v.get("uid"), core::Value(uid_))) continue;
      out.push_back(v);
    }
    return out;
  }
  // The moves the server received from this player, as JSON of {action, selected} (a null
  // selection left out, as the player's own list does).
  std::vector<std::string> serverMoves() const {
    std::vector<std::string> out;
    for (const auto& m : logOf("move")) {
      core::Value move = core::Value::object({{"action", m.get("action")}});
      if (core::defined(m.get("selected"))) move.set("selected", m.get("selected"));
      out.push_back(core::toJson(move));
    }
    return out;
  }

  // Stops the player and waits until the server has logged every move it made.
  void settle() {
    player->stopped = true;
    run([&] { return serverMoves().size() >= player->moves.size(); }, 5000);
  }

  // Asks the fake server to drop this player's channel now, as a lost network would; with
  // `holdMs` the server refuses the player's new channels for that long.
  void dropChannel(int holdMs = 0) {
    platform::HttpRequest req;
    req.method = "GET";
    req.url = "http://127.0.0.1:" + std::to_string(server->port()) + "/control/drop?uid=" + uid_ +
              (holdMs > 0 ? "&hold=" + std::to_string(holdMs) : std::string());
    bool done = false;
    auto call = http.send(std::move(req), [&](const platform::HttpResult&) { done = true; });
    run([&] { return done; }, 5000);
  }

  boost::asio::io_context io;
  platform::AsioScheduler scheduler{io};
  platform::CurlHttpClient http{io};
  platform::BeastWebSocketFactory sockets{io};
  platform::HeadlessRuntime runtime;
  platform::Settings settings;
  std::unique_ptr<platform::Storage> storage = platform::Storage::open(":memory:");
  app::AppServices services{scheduler, runtime, settings, *storage, http, sockets};
  testing::RecordingFacade<app::ApplicationFacade> facade;
  std::shared_ptr<app::ServiceProxy> session;
  std::unique_ptr<TablePlayer> player;
  testing::KeptOnFailure kept;  // before the server, which writes its log until it stops
  std::unique_ptr<FakeServer> server;
  std::string logFile;
  std::string uid_;
};

}  // namespace vomp::test
