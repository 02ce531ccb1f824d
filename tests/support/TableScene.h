#pragma once

// A six-seat table in the middle of a hand, for the table screenshot and the frame bench: every
// seat with name, avatar, balance and a chat line, the stepper's turn timer running, four players
// in tricks, three cards in the trick row, the trump under the deck and chips flying to the bank.

#include <string>
#include <vector>

#include "app/game/views/components/GameTable.h"
#include "core/Value.h"

namespace vomp::testing {

struct TableScene {
  static constexpr int kSeats = 6;
  static constexpr const char* kStepper = "104";

  static std::vector<std::string> uids() { return {"101", "102", "103", "104", "105", "106"}; }

  static void fill(app::GameTable& t) {
    const char* names[] = {"Анна", "Boris", "Вика", "Dmitry", "Елена", "Фёдор"};
    const double balances[] = {12500, 830, 45210, 7000, 150, 2300};
    const int wins[] = {1, -1, 0, 2, -1, 1};  // -1: not in tricks
    auto list = core::Value::list();
    auto data = core::Value::map();
    const auto ids = uids();
    for (int i = 0; i < kSeats; ++i) {
      list.push(ids[i]);
      data.set(ids[i], core::Value::object({{"index", i + 1},
                                            {"name", names[i]},
                                            {"balance", balances[i]},
                                            {"photo", ""},
                                            {"status", ""}}));
      if (wins[i] >= 0) data[ids[i]].set("wins", wins[i]);
    }
    t._tcount = kSeats;
    t.timerDelay = 30;
    t.addGamers(core::Value::object({{"gamers", list}, {"gamers_data", data}}));
    t.stm->realSumm = 1200;
    t.stm->setMoney(1200);
    t.bank(1200);
    t.setStar(core::Value::list({"14", "hearts"}));
    t.setCardsCount(12);
    t.setStepGamers(core::Value::list({"101", "103", "104", "106"}));
    t.nextStepper = "103";
    t.setStepCards(
        core::Value::list({core::Value::list({"10", "spades"}), core::Value::list({"12", "spades"}),
                           core::Value::list({"9", "hearts"})}));
    t.setNextGamer(kStepper);
    chat(t);
    flyChips(t);
  }

  static void chat(app::GameTable& t) {
    const char* lines[] = {"Привет!", "gl hf", "ход?", "думаю", "ок", "вист"};
    const auto ids = uids();
    for (int i = 0; i < kSeats; ++i) t.userSayChat(ids[i], lines[i]);
  }

  // Two players add to the bank at once.
  static void flyChips(app::GameTable& t) {
    const auto a = t.getKoordsByIndex(2), b = t.getKoordsByIndex(5);
    t.stm->addMoneyFrom(2500, static_cast<int>(a.x), static_cast<int>(a.y));
    t.stm->addMoneyFrom(170, static_cast<int>(b.x), static_cast<int>(b.y));
  }
};

}  // namespace vomp::testing
