#pragma once

// A recording notification bus around a fresh facade holding the game state and its command, on
// the manual clock. Every notification is captured (name, type, body) before it is delivered, so
// a test can check a whole sequence, including what the command sends in reply.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game/ApplicationFacade.h"
#include "app/game/controllers/GamerCommand.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/GamerProxyHost.h"
#include "app/game/models/LangProxy.h"
#include "core/Json.h"
#include "core/Value.h"
#include "mvc/Facade.h"
#include "platform/ManualScheduler.h"

namespace gamer_test {

using vomp::core::Value;

struct Recorded {
  std::string name;
  std::string type;
  Value body;
  // "name" or "name|type": the form sequences are compared in.
  std::string key() const { return type.empty() ? name : name + "|" + type; }
};

class RecordingFacade : public vomp::mvc::Facade {
 public:
  void notifyObservers(const vomp::mvc::Notification& note) override {
    log.push_back({note.getName(), note.getType(), note.getBody()});
    Facade::notifyObservers(note);
  }
  std::vector<Recorded> log;
};

class FakeHost : public vomp::app::GamerProxyHost {
 public:
  Value readPreference(const std::string& key) override {
    auto it = prefs.find(key);
    return it == prefs.end() ? Value() : it->second;
  }
  void writePreference(const std::string& key, const Value& value) override {
    prefs[key] = value;
    ++flushes;
  }
  void wallPost(const std::string& key) override { posts.push_back(key); }
  std::string currencySymbol() override { return symbol; }

  std::map<std::string, Value> prefs;
  std::vector<std::string> posts;
  std::string symbol = "$";
  int flushes = 0;
};

inline Value json(const std::string& text) {
  Value v;
  std::string err;
  if (!vomp::core::parseJson(text, v, &err)) throw std::runtime_error("bad test JSON: " + err);
  return v;
}

struct Harness {
  // The shipped texts in `lang`: the round fixtures were recorded in Russian.
  explicit Harness(const std::string& lang = "ru") {
    vomp::app::LangSources sources;
    sources.directory = std::string(VOMP_SOURCE_DIR) + "/assets/lang";
    vomp::app::LangProxy::install(bus, sources);
    vomp::app::LangProxy::getInstance2("vomp", lang);
    gp = std::make_shared<vomp::app::GamerProxy>(bus, clock);
    bus.registerProxy(gp);
    bus.registerCommand<vomp::app::GamerCommand>(vomp::app::ApplicationFacade::GAMER_COMAND);
    gp->setHost(host);
  }

  // Seats the local player the way the table session does on joining: seat count, "open_table",
  // the table's gamers record, and the gate opened as after a first deal.
  void join(const std::string& uid, const Value& gamersRecord, int seats) {
    gp->gamerUid = uid;
    gp->maxTableIndex = seats;
    gp->setInGame(true);
    gp->newGame = false;
    gp->addGamers(gamersRecord);
    gp->gameStarted = true;
  }

  std::size_t mark() const { return bus.log.size(); }
  std::vector<std::string> keysSince(std::size_t from) const {
    std::vector<std::string> out;
    for (std::size_t i = from; i < bus.log.size(); ++i) out.push_back(bus.log[i].key());
    return out;
  }
  std::vector<std::string> keys() const { return keysSince(0); }
  std::vector<Recorded> since(std::size_t from) const {
    return {bus.log.begin() + static_cast<std::ptrdiff_t>(from), bus.log.end()};
  }
  // The recorded notifications with this key, in order.
  std::vector<Recorded> find(const std::string& key) const {
    std::vector<Recorded> out;
    for (const auto& r : bus.log)
      if (r.key() == key) out.push_back(r);
    return out;
  }
  void clear() { bus.log.clear(); }

  vomp::platform::ManualScheduler clock;
  RecordingFacade bus;
  std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
  std::shared_ptr<vomp::app::GamerProxy> gp;
};

// A four-seat table: the local uid "101" at server seat 2, the others at 1, 3 and 4.
inline Value fourSeatRecord() {
  return json(R"({"gamers":["104","101","102","103"],
    "gamers_data":{"104":{"index":1,"name":"Ann","photo":"","balance":5000},
                   "101":{"index":2,"name":"Me","photo":"http://a/me.jpg","balance":5000},
                   "102":{"index":3,"name":"Bob","photo":"","balance":5000},
                   "103":{"index":4,"name":"Cid","photo":"","balance":5000}},
    "possibleUsersCount":4})");
}

}  // namespace gamer_test
