#pragma once

// A game-server session on scripted transports: the socket is opened, fed and dropped by hand and
// every remoting post is recorded and answered on demand, on the manual clock.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "app/Constants.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/models/vo/AuthData.h"
#include "core/Json.h"
#include "mvc/Facade.h"
#include "platform/ManualScheduler.h"
#include "support/RecordingFacade.h"
#include "unit/app/session/ScriptedTransports.h"

namespace vomp::testing {

class SessionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    app::Constants::resetForTests();
    settings.set(app::ServiceProxy::UID_SALT_SETTING, "abcdefghij0123456789k");
    facade.registerProxy(std::make_shared<app::GamerProxy>(facade, sched));
    proxy = std::make_shared<app::ServiceProxy>(
        facade, app::ServiceProxy::Services{sched, settings, *storage, sockets, connections});
    facade.registerProxy(proxy);
    auth->uid = "1001";
    auth->access_token = "tok";
  }
  core::Value entry(core::Value port = core::Value()) {
    core::Value e = core::Value::object({{"api_url", "http://127.0.0.1:1/amf"},
                                         {"server_url", "http://127.0.0.1:1/"},
                                         {"socket_url", "http://127.0.0.1"},
                                         {"network", "guest"}});
    if (core::defined(port)) e.set("socket_port", port);
    return e;
  }
  ScriptedWebSocket& socket() {
    auto* s = sockets.last();
    EXPECT_NE(s, nullptr);
    return *s;
  }
  app::GamerProxy& gamer() { return *facade.retrieve<app::GamerProxy>(app::GamerProxy::NAME); }

  // Set up with a connected socket, the first variables answered by `firstVars` and the rates.
  void connect(const core::Value& firstVars = core::Value::map()) {
    proxy->set_user_data(entry("3000"), auth);
    socket().accept();
    sched.runPending();
    answer("CommonService/GetFirstVars", firstVars);
    answer("RateService/GetRates", core::Value::map());
  }

  // The index of the latest remoting call to `target` not yet answered; -1 when none.
  int pending(const std::string& target) const {
    for (int i = static_cast<int>(http.sent.size()) - 1; i >= 0; --i) {
      const auto& s = http.sent[static_cast<std::size_t>(i)];
      if (s.message.bodies.empty() || s.message.bodies[0].target != target) continue;
      if (answered_.count(static_cast<std::size_t>(i))) continue;
      return i;
    }
    return -1;
  }
  // The argument of the latest call to `target`, answered or not; undefined when none.
  core::Value argOf(const std::string& target) const {
    for (auto it = http.sent.rbegin(); it != http.sent.rend(); ++it) {
      if (!it->message.bodies.empty() && it->message.bodies[0].target == target)
        return it->message.bodies[0].value.at(0);
    }
    return core::Value();
  }
  int calls(const std::string& target) const {
    int n = 0;
    for (const auto& s : http.sent)
      n += !s.message.bodies.empty() && s.message.bodies[0].target == target;
    return n;
  }
  // Answers the call at `index` with `value` ("onResult", or "onStatus" for an error answer).
  void answerAt(std::size_t index, const core::Value& value, const char* kind = "onResult") {
    answered_.insert(index);
    net::amf::AmfMessage msg;
    msg.bodies.push_back(
        {http.sent.at(index).message.bodies.at(0).response + "/" + kind, "null", value});
    platform::HttpResult ok;
    ok.response.status = 200;
    ok.response.body = net::amf::encodeAmfMessage(msg);
    http.sent.at(index).done(ok);
    sched.runPending();
  }
  // Answers the latest pending call to `target`; fails the test when there is none.
  void answer(const std::string& target, const core::Value& value, const char* kind = "onResult") {
    int i = pending(target);
    ASSERT_GE(i, 0) << "no call to " << target;
    answerAt(static_cast<std::size_t>(i), value, kind);
  }
  void failAt(std::size_t index) {
    answered_.insert(index);
    platform::HttpResult fail;
    fail.error = platform::HttpResult::Error::Transfer;
    http.sent.at(index).done(fail);
    sched.runPending();
  }
  // Advances the clock in steps of a second, the server answering every heartbeat, so the
  // channel stays up however long the test waits.
  void advanceAlive(std::int64_t ms) {
    while (ms > 0) {
      const std::int64_t step = ms < 1000 ? ms : 1000;
      if (auto* s = sockets.last(); s && s->open) s->deliver("42[\"tick\"]");
      sched.advance(step);
      ms -= step;
    }
  }
  // Delivers a socket event: name and its arguments as JSON texts.
  void event(const std::string& name, const std::string& argsJson = "") {
    socket().deliver("42[\"" + name + "\"" + (argsJson.empty() ? "" : "," + argsJson) + "]");
    sched.runPending();
  }
  static core::Value json(const std::string& text) {
    core::Value v;
    EXPECT_TRUE(core::parseJson(text, v)) << text;
    return v;
  }
  // The socket texts sent whose event is `name`.
  std::vector<std::string> emitted(const std::string& name) {
    std::vector<std::string> out;
    for (const auto& s : socket().sent) {
      if (s.rfind("42[\"" + name + "\"", 0) == 0) out.push_back(s);
    }
    return out;
  }

  RecordingFacade<> facade;
  platform::ManualScheduler sched;
  platform::Settings settings;
  std::unique_ptr<platform::Storage> storage = platform::Storage::open(":memory:");
  ScriptedSockets sockets;
  RecordingHttp http;
  net::amf::NetConnectionSingleton connections{http, sched, 30.0};
  std::shared_ptr<app::ServiceProxy> proxy;
  std::shared_ptr<app::AuthData> auth = std::make_shared<app::AuthData>();

 private:
  std::set<std::size_t> answered_;
};

}  // namespace vomp::testing
