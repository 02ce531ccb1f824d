#pragma once

// A stand-in for the player controls: it reads the server's records as the client hands them on
// ("gamer_command" public and private), answers every prompt addressed to the local player with a
// legal move through the session, once per prompt, and counts hands and results.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/game/models/ServiceProxy.h"
#include "core/Json.h"
#include "core/Value.h"
#include "platform/Scheduler.h"

namespace vomp::test {

class TablePlayer {
 public:
  enum class Game { Vomp, Kesta };

  TablePlayer(app::ServiceProxy& session, platform::Scheduler& scheduler, std::string uid,
              Game game)
      : session_(session), scheduler_(scheduler), uid_(std::move(uid)), game_(game) {}

  // Feed every "gamer_command" notification here.
  void onRecord(const core::Value& record, bool isPublic) {
    if (!record.isMap()) return;
    if (isPublic) {
      if (core::truthy(record.get("new_game"))) ++hands;
      if (core::truthy(record.get("show_winers"))) ++results;
    }
    readTableInfo(record.get("table_info"));
    const core::Value cards = record.get("cards");
    if (hasAction(record, "set_cards") && cards.isList()) handSize = cards.size();

    if (stopped) return;
    core::Value move;
    if (isPublic) {
      move = publicPrompt(record);
    } else {
      move = privatePrompt(record);
    }
    if (!move.isMap()) return;
    const std::string key =
        core::toText(record.get("sequence")) + "/" + core::toText(move.get("action"));
    if (!answered_.insert(key).second) return;  // a replay of a prompt already answered
    if (holdNext) {
      holdNext = false;
      held_ = move;
      if (onHeld) onHeld();
      return;
    }
    send(move);
  }

  // Answers the prompt held back by `holdNext`, as the controls do when their timer resumes.
  void releaseHeld() {
    if (!held_.isMap()) return;
    core::Value m = held_;
    held_ = core::Value();
    send(m);
  }
  bool holding() const { return held_.isMap(); }

  // Every move the player made, in order, as JSON of {action, selected} (without a null one).
  std::vector<std::string> moves;
  std::vector<core::Value> moveGames;  // the table each move was made at
  int hands = 0;
  int results = 0;
  std::size_t handSize = 0;
  // The next prompt is kept instead of answered; onHeld runs then.
  bool holdNext = false;
  std::function<void()> onHeld;
  // Answers nothing more (the test is about to compare the move logs).
  bool stopped = false;
  // Takes the AD variants, the five and the six and the helicopter instead of declining them.
  // The trump exchange stays declined: its hand record cannot be told from another one here.
  bool eager = false;
  // Runs after each move is handed to the session.
  std::function<void()> afterMove;

 private:
  static bool hasAction(const core::Value& record, const char* name) {
    const core::Value actions = record.get("action");
    if (!actions.isList()) return false;
    for (const auto& a : actions.items())
      if (a.isString() && a.asString() == name) return true;
    return false;
  }
  bool toMe(const core::Value& record) const {
    return core::looseEquals(record.get("nextStepper"), core::Value(uid_));
  }
  void readTableInfo(const core::Value& info) {
    if (!info.isMap()) return;
    for (const char* k : {"stavka", "startstavka", "maxbet"}) {
      if (core::defined(info.get(k))) kesta_.set(k, info.get(k));
    }
    if (core::defined(info.get("mayopen"))) kesta_.set("mayopen", info.get("mayopen"));
  }
  static core::Value move(const char* action, core::Value selected = core::Value()) {
    core::Value m = core::Value::object({{"action", action}});
    if (!selected.isUndefined()) m.set("selected", selected);
    return m;
  }
  core::Value publicPrompt(const core::Value& r) {
    if (!toMe(r)) return {};
    const std::string step = core::toText(r.get("step"));
    if (game_ == Game::Vomp && eager) {
      if (step == "pyatok_step") {
        return core::looseEquals(r.get("etype"), core::Value(2)) ? move("shestok") : move("pyatok");
      }
      // Answered the AD offer of this question: the plain question asks nothing more.
      if ((step == "first_answer" || step == "vomp_step") && tookAd_) {
        tookAd_ = false;
        return {};
      }
    }
    if (game_ == Game::Vomp) {
      if (step == "first_answer") return move("vomp");
      if (step == "vomp_step") return move("help", core::Value::null());
      if (step == "change_step") return move("change", core::Value::list());
      if (step == "pyatok_step") {
        return core::looseEquals(r.get("etype"), core::Value(2))
                   ? move("shestok_end", core::Value::list())
                   : move("pyatok_end", core::Value::list());
      }
      if (step == "vomptuz_step") return move("vomptuz_end", core::Value::list());
      return {};
    }
    if (step == "first_answer") return move("help", core::Value::null());
    if (step == "vomp_step") {
      const double start = core::toNumber(kesta_.get("startstavka"));
      return move("help", core::Value(core::numberToText(start > 0 ? start / 2 : 1)));
    }
    if (step == "change_step") {
      const double stavka = core::toNumber(kesta_.get("stavka"));
      const double maxbet = core::toNumber(kesta_.get("maxbet"));
      if (stavka > 0 && (!(maxbet > 0) || stavka <= maxbet))
        return move("help", core::Value(core::numberToText(stavka)));
      return move("fold");
    }
    return {};
  }
  core::Value privatePrompt(const core::Value& r) {
    if (eager) {
      const std::string extra = core::toText(r.get("additional_step"));
      if ((extra == "FIRST_ANSWER_AD" || extra == "HELP_AD") && toMe(r)) {
        tookAd_ = true;
        return extra == "HELP_AD" ? move("help_ad", core::Value::null()) : move("vomp_ad");
      }
      const core::Value first = core::Value::list({0});
      if (hasAction(r, "set_vompad_cards")) return move("vompad_end", first);
      if (hasAction(r, "set_helpad_cards")) return move("helpad_end", first);
      if (hasAction(r, "set_pyatok_cards")) return move("pyatok_end", first);
      if (hasAction(r, "set_shestok_cards")) return move("shestok_end", core::Value::list({0, 1}));
      if (hasAction(r, "vertolet_answer")) return move("vertolet");
    }
    if (hasAction(r, "show_available_cards")) {
      const core::Value idx = r.get("available_indexes");
      return move("gamer_step",
                  core::Value::list({idx.isList() && !idx.empty() ? idx.at(0) : core::Value(0)}));
    }
    if (hasAction(r, "vertolet_answer")) return move("vertolet_end");
    if (core::toText(r.get("step")) == "continue_answer" && toMe(r))
      return move("continue_step", core::Value(1));
    return {};
  }
  void send(const core::Value& m) {
    // Off the delivery of the record, as a button press would be.
    scheduler_.post([this, m] {
      core::Value shown = core::Value::object({{"action", m.get("action")}});
      if (core::defined(m.get("selected"))) shown.set("selected", m.get("selected"));
      moves.push_back(core::toJson(shown));
      moveGames.push_back(session_._game_id);
      session_.sendGamerAction(m.clone());
      if (afterMove) afterMove();
    });
  }

  app::ServiceProxy& session_;
  platform::Scheduler& scheduler_;
  std::string uid_;
  Game game_;
  std::set<std::string> answered_;
  core::Value held_;
  bool tookAd_ = false;
  core::Value kesta_ = core::Value::map();
};

}  // namespace vomp::test
