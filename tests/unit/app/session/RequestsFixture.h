/*
 * Widens the session fixture with doubles for the hosting page and for the channel between running
 * copies, plus helpers that turn the facade log and socket frames into lists a test can compare.
 * SetUp leaves the session without page or local connections. A test that wants them calls
 * usePage() before connect(), because that call replaces `proxy` with a new session and registers
 * it in the facade.
 */
#pragma once

// The session on scripted transports with the English texts, a hosting page and local
// connections that record what the session asks of them.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/game/models/LangProxy.h"
#include "platform/LocalConnection.h"
#include "platform/PageBridge.h"
#include "unit/app/session/SessionFixture.h"

namespace vomp::testing {

class RecordingPage : public platform::PageBridge {
 public:
  struct Call {
    std::string name;
    core::Value args;
  };
  bool available() const override { return true; }
  void call(const std::string& name, const core::Value& args) override {
    calls.push_back({name, args});
  }
  void addCallback(const std::string& name, Callback fn) override {
    callbacks[name] = std::move(fn);
  }
  core::Value parameter(const std::string& name) const override {
    auto it = parameters.find(name);
    // An unset parameter reads as an undefined Value, and find() avoids adding an entry for it.
    return it == parameters.end() ? core::Value() : it->second;
  }
  int count(const std::string& name) const {
    int n = 0;
    // The comparison yields 0 or 1, so the sum is the number of calls with that name.
    for (const auto& c : calls) n += c.name == name;
    return n;
  }
  std::vector<Call> calls;
  std::map<std::string, Callback> callbacks;
  std::map<std::string, core::Value> parameters;
};

class RecordingLocal : public platform::LocalConnections {
 public:
  void send(const std::string& name, const std::string& message,
            std::function<void(bool)> done) override {
    // Name and message are joined for easy comparison, for example "VompGameLCvk|gameExist".
    sent.push_back(name + "|" + message);
    // The reply comes before send() returns, so `answers` has to be set before the session asks.
    done(answers);
  }
  bool listen(const std::string& name, Handler handler) override {
    listening[name] = std::move(handler);
    return true;
  }
  bool answers = false;  // whether another copy answers
  std::vector<std::string> sent;
  std::map<std::string, Handler> listening;
};

class RequestsFixture : public SessionFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first, because the lines below use its facade and storage.
    SessionFixture::SetUp();
    app::LangSources sources;
    sources.directory = std::string(VOMP_SOURCE_DIR) + "/assets/lang";
    sources.storage = storage.get();
    app::LangProxy::install(facade, sources);
    app::LangProxy::getInstance2("vomp", "en");
  }
  // A session that holds the recording page and local connections instead of none.
  void usePage() {
    // The scheduler, settings, storage and scripted transports are those of the fixture, so a test
    // goes on driving the new session in the same way.
    proxy = std::make_shared<app::ServiceProxy>(
        facade, app::ServiceProxy::Services{sched, settings, *storage, sockets, connections, "LNX",
                                            &page, &local});
    facade.registerProxy(proxy);
  }
  static std::string text(const char* key) {
    const std::string t = app::LangProxy::getString(key);
    // A key without a text fails here, so two missing texts cannot pass as equal empty strings.
    EXPECT_FALSE(t.empty()) << key;
    return t;
  }
  std::vector<std::string> notes(const std::string& type = "SIMPLE_NOTE") const {
    std::vector<std::string> out;
    for (const auto& e : facade.log) {
      if (e.name == app::ServiceProxy::SHOW_NOTE && e.type == type)
        out.push_back(core::defined(e.body.get("message")) ? core::toText(e.body.get("message"))
                                                           : std::string());
    }
    return out;
  }
  // The payloads of the socket events `name` sent, as JSON.
  std::vector<std::string> payloads(const std::string& name) {
    std::vector<std::string> out;
    for (const auto& frame : emitted(name)) {
      // Drops the two-character "42" prefix before parsing. A frame
      // 42["getOnlineFriends",{"fids":[502,503]}] becomes an array whose element 1 is the payload
      // {"fids":[502,503]}.
      core::Value v = json(frame.substr(2));
      out.push_back(core::toJson(v.at(1)));
    }
    return out;
  }
  // Sits at table 42 the way the lobby does.
  void sitDown() {
    proxy->connectToTable(42);
    answer("GamesService/connectToGame", json(R"({"status":1,"gcount":4})"));
    event("success_connect");
    answer("GamesService/connectedToGame",
           json(R"({"status":0,"gamers":{"gamers":["1001"],"gamers_data":{"1001":{"index":1}}}})"));
  }

  RecordingPage page;
  RecordingLocal local;
};

}  // namespace vomp::testing
