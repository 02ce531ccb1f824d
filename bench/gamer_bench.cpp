// Records per second through GamerProxy::processPublic / processPrivate on the round fixtures,
// beside the cost of only parsing the same records from JSON. The intake should cost less than
// the parse that precedes it.

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game/ApplicationFacade.h"
#include "app/game/controllers/GamerCommand.h"
#include "app/game/models/GamerProxy.h"
#include "core/Json.h"
#include "core/Value.h"
#include "mvc/Facade.h"
#include "platform/ManualScheduler.h"

namespace {

using vomp::core::Value;

struct Record {
  bool isPublic;
  std::string json;
  Value value;
};

struct Stream {
  std::vector<Record> records;
  Value gamers[2];
  std::string uids[2];
};

const Stream& stream() {
  static const Stream s = [] {
    Stream out;
    int game = 0;
    for (const char* name : {"vomp-round.json", "kesta-round.json"}) {
      std::ifstream in(std::string(VOMP_SOURCE_DIR) + "/tests/fixtures/rounds/" + name);
      std::stringstream text;
      text << in.rdbuf();
      Value round;
      vomp::core::parseJson(text.str(), round);
      out.gamers[game] = round.get("gamers");
      out.uids[game] = round.get("localUid").asString();
      for (const auto& e : round.get("events").items()) {
        for (const char* kind : {"public", "private"}) {
          if (!e.has(kind)) continue;
          const std::string json = vomp::core::toJson(e.get(kind));
          out.records.push_back({kind[1] == 'u', json, e.get(kind)});
        }
      }
      ++game;
    }
    return out;
  }();
  return s;
}

struct Table {
  Table() {
    gp = std::make_shared<vomp::app::GamerProxy>(facade, clock);
    facade.registerProxy(gp);
    facade.registerCommand<vomp::app::GamerCommand>(vomp::app::ApplicationFacade::GAMER_COMAND);
    gp->gamerUid = stream().uids[0];
    gp->setInGame(true);
    gp->addGamers(stream().gamers[0].clone());
    gp->gameStarted = true;
  }
  // Ends the pass's visit so its deferred trick updates do not pile up on the clock.
  void endPass() {
    gp->newTableVisit();
    clock.advance(0);
  }
  vomp::platform::ManualScheduler clock;
  vomp::mvc::Facade facade;
  std::shared_ptr<vomp::app::GamerProxy> gp;
};

void feed(vomp::app::GamerProxy& gp, bool isPublic, const Value& record) {
  if (isPublic) {
    gp.processPublic(record);
  } else {
    gp.processPrivate(record);
  }
}

void BM_ParseOnly(benchmark::State& state) {
  const auto& s = stream();
  for (auto _ : state) {
    for (const auto& r : s.records) {
      Value v;
      vomp::core::parseJson(r.json, v);
      benchmark::DoNotOptimize(v);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * s.records.size()));
}
BENCHMARK(BM_ParseOnly);

// Records parsed once beforehand; a new-hand record is rotated again on every pass, which keeps
// its seats inside the layout, so the same values can be fed over and over.
void BM_IntakeOnly(benchmark::State& state) {
  const auto& s = stream();
  Table t;
  for (auto _ : state) {
    for (const auto& r : s.records) feed(*t.gp, r.isPublic, r.value);
    t.endPass();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * s.records.size()));
}
BENCHMARK(BM_IntakeOnly);

void BM_ParseAndIntake(benchmark::State& state) {
  const auto& s = stream();
  Table t;
  for (auto _ : state) {
    for (const auto& r : s.records) {
      Value v;
      vomp::core::parseJson(r.json, v);
      feed(*t.gp, r.isPublic, v);
    }
    t.endPass();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * s.records.size()));
}
BENCHMARK(BM_ParseAndIntake);

}  // namespace

BENCHMARK_MAIN();
