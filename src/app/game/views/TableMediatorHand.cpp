// The three moments of a hand that move chips and cards across the whole table: the start of a
// hand with the stakes, the deal, and the results with the payout.
#include "app/game/controllers/GamerCommand.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/L.h"
#include "app/game/views/GamerMediator.h"
#include "app/game/views/TableMediator.h"
#include "mvc/Facade.h"
#include "platform/Sound.h"

namespace vomp::app {

using core::Value;

namespace {

// Kept local to this file, since the helper of the same name in TableMediator.cpp sits in an
// unnamed namespace and cannot be reached from here. Both must go on mapping a missing id to an
// empty string.
std::string uidOf(const Value& v) {
  return core::defined(v) && !v.isNull() ? core::toText(v) : std::string();
}

}  // namespace

void TableMediator::newGame(const Value& record) {
  auto g = gp();
  auto gm = facade().retrieveMediatorAs<GamerMediator>(GamerMediator::NAME);
  if (gm) gm->setNewGamePreAnimation();
  closeIdle();
  const double bank = core::toNumber(record.get("bank"));
  table_->bank(bank);
  table_->_tcount = static_cast<int>(core::toNumber(record.get("possibleUsersCount")));
  table_->stm->realSumm = bank;
  table_->newGame();
  // A record without a stake keeps the previous stavka, which the flights below then use.
  if (core::truthy(record.get("stavka"))) {
    table_->stavka = static_cast<int>(core::toNumber(record.get("stavka")));
  }
  if (core::truthy(record.get("renewGame"))) table_->renewGame();
  // Without alladdtobank no stakes fly: the deal starts at once and the stack gets the bank
  // directly. Otherwise the deal waits for the end of the chip sequence.
  if (!core::truthy(record.get("alladdtobank"))) {
    sendNotification(GamerCommand::STARTCARDS_ANIMATION, record);
    table_->stm->setMoney(bank);
    return;
  }
  std::vector<StackManager::Flight> stakes;
  for (const auto& [uid, b] : table_->gamersArray) {
    if (!b) continue;
    // Each seated player pays the same stake from their own place, so three seats at a stavka of
    // 50 give three flights of 50.
    const display::Point p = table_->getKoordsByIndex(b->index);
    stakes.push_back({static_cast<double>(table_->stavka), p.x, p.y});
  }
  playChips();
  const std::uint64_t v = visit();
  table_->stm->addMoneyFromSequence(stakes, false, [this, v, record] {
    // The stakes of a table already left must not start a deal at the next one.
    if (!sameVisit(v)) return;
    stopChips();
    sendNotification(GamerCommand::STARTCARDS_ANIMATION, record);
  });
}

void TableMediator::deal(const Value& record) {
  auto g = gp();
  auto gm = facade().retrieveMediatorAs<GamerMediator>(GamerMediator::NAME);
  GamerPtr overlay = gm ? gm->gamer() : nullptr;
  // The local player's cards stay hidden during the animation and come back in its callback.
  if (overlay && overlay->cardsPanel) overlay->cardsPanel->setVisible(false);
  const int seats = std::max(table_->_tcount, 1);
  int dealerSeat = g ? g->indexR : 0;
  // A dealer seat outside the layout deals from the local player's seat, so the deal still ends.
  if (dealerSeat < 1 || dealerSeat > seats) dealerSeat = g ? g->maxTableIndex : seats;
  // The fallback itself can lie outside the layout: with 4 seats, indexR 0 and maxTableIndex 6,
  // the line above yields 6, and this one settles on 4.
  if (dealerSeat < 1 || dealerSeat > seats) dealerSeat = seats;
  std::vector<int> receivers;
  const Value data = record.get("gamers_data");
  for (const auto& u : record.get("gamers").items()) {
    const Value entry = data.get(uidOf(u));
    if (!entry.isMap()) continue;
    const int index = static_cast<int>(core::toNumber(entry.get("index")));
    // The seat at indexR gets no flight, nor does an index outside the layout. Records count seats
    // from 1 and the animation from 0: with 6 seats and indexR 2, the indexes 1, 2 and 7 leave
    // only receiver 0.
    if (index == (g ? g->indexR : 0) || index < 1 || index > seats) continue;
    receivers.push_back(index - 1);
  }
  if (sound_ && g && g->playActionSound()) {
    // Ends the sound of a deal that is still running, whose channel would otherwise be overwritten
    // and lost.
    if (dealChannel_ >= 0) sound_->stop(dealChannel_);
    dealChannel_ = sound_->play(DEAL_SOUND);
  }
  // Raising the counter makes an earlier deal's callback return early, so it cannot show the cards
  // before the newest deal ends.
  const std::uint64_t generation = ++dealGeneration_;
  const std::uint64_t v = visit();
  // Held weakly, so a pending animation does not keep the overlay player alive.
  std::weak_ptr<Gamer> weakOverlay = overlay;
  table_->startRAnimation(dealerSeat - 1, receivers, [this, generation, v, weakOverlay] {
    // Only the newest deal of this visit opens the deal gate and stops the deal sound.
    if (generation != dealGeneration_ || !sameVisit(v)) return;
    if (sound_ && dealChannel_ >= 0) sound_->stop(dealChannel_);
    dealChannel_ = -1;
    if (table_->ranimation) {
      // Taken off after the callback has returned, since the animation runs it.
      auto finished = table_->ranimation;
      table_->ranimation.reset();
      if (auto g2 = gp()) {
        g2->tableVisit().defer(0, [finished] { finished->removeFromParent(); });
      }
    }
    sendNotification(CARDS_ANIMATION_STOP);
    if (auto o = weakOverlay.lock(); o && o->cardsPanel) o->cardsPanel->setVisible(true);
  });
}

// Fills in the position only and leaves summ to the caller. The local player may have no seat
// block and is then placed at maxTableIndex; for any other unseated player it returns false and f
// is unchanged.
bool TableMediator::seatPoint(const std::string& uid, StackManager::Flight& f) const {
  auto g = gp();
  display::Point p;
  if (auto b = table_->block(uid)) {
    p = table_->getKoordsByIndex(b->index);
  } else if (g && uid == g->gamerUid) {
    p = table_->getKoordsByIndex(g->maxTableIndex);
  } else {
    return false;
  }
  f.xpos = p.x;
  f.ypos = p.y;
  return true;
}

void TableMediator::showWiners(const Value& results) {
  table_->showWiners(results);
  std::vector<StackManager::Flight> plus, minus;
  if (results.isMap()) {
    for (const auto& [uid, r] : results.entries()) {
      if (!r.isMap()) continue;
      StackManager::Flight f;
      if (!seatPoint(uid, f)) continue;
      // A player can have both a plus and a minus, which gives two flights from one point; summ is
      // overwritten between the two copies.
      if (core::truthy(r.get("plus"))) {
        f.summ = core::toNumber(r.get("plus"));
        plus.push_back(f);
      }
      if (core::truthy(r.get("minus"))) {
        f.summ = core::toNumber(r.get("minus"));
        minus.push_back(f);
      }
    }
  }
  const std::uint64_t v = visit();
  if (!kesta()) {
    playChips(6);
    payout(plus, minus, v);
    return;
  }
  // Kesta loops the sound once per flight, so two gains and one loss give 3. With no flights it
  // stays silent, but payout still runs, because the variant that follows may have something to
  // show.
  const int count = static_cast<int>(plus.size() + minus.size());
  if (auto g = gp()) {
    g->tableVisit().defer(kKestaPayoutDelay, [this, plus, minus, v, count] {
      if (count > 0) playChips(count);
      payout(plus, minus, v);
    });
  }
}

void TableMediator::payout(const std::vector<StackManager::Flight>& plus,
                           const std::vector<StackManager::Flight>& minus, std::uint64_t v) {
  // The losses wait until the winnings have landed, and are dropped if the player has left the
  // table by then.
  table_->stm->cashMoneyToSequence(plus, true, [this, minus, v] {
    if (sameVisit(v)) payoutVariant(minus, v);
  });
}

void TableMediator::payoutVariant(const std::vector<StackManager::Flight>& minus, std::uint64_t v) {
  auto g = gp();
  if (!g) return;
  // The proxy's data chooses one variant, and the first flag that is set wins: nosetbank, then
  // full_cashback, then full_winer.
  const Value data = g->lastWinnersData;
  auto stopIfSame = [this, v] {
    if (sameVisit(v)) stopChips();
  };
  if (core::truthy(data.get("nosetbank"))) {
    table_->stm->addMoneyFromSequence(minus, true, stopIfSame);
  } else if (core::truthy(data.get("full_cashback"))) {
    g->tableVisit().defer(kVariantDelay, [this, minus, stopIfSame] {
      sendNotification(GamerCommand::NEW_CHAT, Value(L::s("lreturnsmoney")));
      playChips(6);
      table_->stm->cashMoneyToSequence(minus, true, stopIfSame);
    });
  } else if (core::truthy(data.get("full_winer"))) {
    const std::string winner = uidOf(data.get("full_winer"));
    const double fullBank = core::toNumber(data.get("full_bank"));
    // A winner without a place at the table leaves this list empty. The chat line is still sent,
    // but showFullWiner is skipped.
    std::vector<StackManager::Flight> entries;
    StackManager::Flight f;
    f.summ = fullBank;
    if (seatPoint(winner, f)) entries.push_back(f);
    // Everything is captured by value, since the locals are gone when this runs. The name is
    // looked up only then, and stays empty for an unknown player.
    g->tableVisit().defer(kVariantDelay, [this, winner, fullBank, entries, stopIfSame] {
      auto g2 = gp();
      std::string name;
      if (g2) {
        auto it = g2->gamersNames.find(winner);
        if (it != g2->gamersNames.end()) name = it->second;
      }
      sendNotification(GamerCommand::NEW_CHAT, Value(L::s("lgallbank", name)));
      if (!entries.empty()) {
        table_->showFullWiner(Value::object({{winner, Value::object({{"plus", fullBank}})}}));
      }
      playChips(6);
      table_->stm->cashMoneyToSequence(entries, true, stopIfSame);
    });
  } else {
    // No variant follows, so the sound looping since the payout began is stopped here.
    stopChips();
  }
}

}  // namespace vomp::app
