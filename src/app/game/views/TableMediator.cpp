/*
 * Translates game notifications into calls on the one table object given at construction, reading
 * turn, seats and preferences afresh from the gamer proxy. handleNotification is the entrance: it
 * applies small changes itself and hands larger records to the on... methods, which rely on its
 * check that a table exists. Delayed work is queued on the proxy's table visit and compares visit
 * tokens or the current stepper before acting. The waiting and away dialogs exclude each other,
 * and the away dialog wins. Action sounds go out as notifications, while the looping chip sound is
 * played here because it must be stopped by channel.
 */
#include "app/game/views/TableMediator.h"

#include <cmath>

#include "app/Constants.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/controllers/GamerCommand.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/L.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/views/components/animatedTimer.h"
#include "app/utils/CurrencyFormatterEx.h"
#include "app/utils/D.h"
#include "mvc/Facade.h"
#include "platform/Sound.h"
#include "ui/PopUpManager.h"

namespace vomp::app {

using core::Value;

namespace {

constexpr const char* kUnchanged = "-";

std::string money(const Value& amount) {
  return CurrencyFormatterEx::formatRange(core::toNumber(amount),
                                          CurrencyFormatterEx::currencySymbol, true);
}

// Maps an undefined or null id to an empty string, so a caller such as the reconnect branch can
// tell a missing id from a real one.
std::string uidOf(const Value& v) {
  return core::defined(v) && !v.isNull() ? core::toText(v) : std::string();
}

}  // namespace

TableMediator::TableMediator(mvc::Facade& facade, GameTablePtr table, ui::PopUpManager* popUps,
                             platform::Sound* sound)
    : mvc::Mediator(facade, NAME), table_(std::move(table)), popUps_(popUps), sound_(sound) {
  // The default request captures the facade and not this mediator, so the facade must outlive any
  // copy of it. The service proxy is looked up at each call, and without one nothing is sent.
  mvc::Facade* f = &facade;
  updateClient = [f](const std::string& stepper) {
    if (auto s = f->retrieve<ServiceProxy>(ServiceProxy::NAME)) s->updateClient(Value(stepper));
  };
}

// Inside a destructor this call resolves to this class's own onRemove. It clears the listener id
// and both dialogs, so running it again after a normal removal finds nothing left to do.
TableMediator::~TableMediator() {
  onRemove();
}

std::vector<std::string> TableMediator::listNotificationInterests() const {
  return {ServiceProxy::UPDATE_DELAY,   GamerProxy::USER_ADD_MONEY,
          GamerCommand::SET_TABLEINFO,  ServiceProxy::CONNECTION_ERROR,
          ServiceProxy::UPDATE_LANG,    ServiceProxy::UPDATE_INTERFACE_CONFIG,
          ServiceProxy::USER_RECONNECT, GamerCommand::STARTCARDS_ANIMATION,
          GamerProxy::USER_EXIT,        GamerProxy::ADD_WAIT_USER,
          ServiceProxy::VIEW_TABLE,     GamerProxy::CARDS_COUNT,
          GamerCommand::EXIT_TEMP,      GamerCommand::RESUME_TEMP,
          GamerProxy::ADD_GAMERS,       ApplicationFacade::OPEN_TABLE,
          GamerProxy::EXIT_EVENT,       GamerCommand::NEW_CHAT,
          GamerCommand::GAMERS_ACTION,  GamerCommand::GAMER_ACTION,
          GamerCommand::GAME_ACTION,    ApplicationFacade::OPEN_LOBBY};
}

std::shared_ptr<GamerProxy> TableMediator::gp() const {
  return facade().retrieve<GamerProxy>(GamerProxy::NAME);
}

// Token of the current table visit, 0 without a gamer proxy. A callback that may finish late
// stores it when the work starts and compares it through sameVisit before touching the table.
std::uint64_t TableMediator::visit() const {
  auto g = gp();
  return g ? g->tableVisit().token() : 0;
}

bool TableMediator::kesta() const {
  return Constants::CURRENT_GAME == "kesta";
}

void TableMediator::onRegister() {
  // The table keeps its own copy of the step delay, so it is filled here and refreshed at every
  // UPDATE_DELAY.
  if (auto g = gp(); g && table_) table_->timerDelay = g->stepDelay;
  useLogo = false;
  if (table_) {
    // The end of the exit timer is what starts the stalled-stepper request. The listener captures
    // this mediator, so its id is kept for removal in onRemove.
    exitEndListener_ = table_->addEventListener(animatedTimer::TIMER_EXIT_END,
                                                [this](display::Event&) { stalledStepper(); });
  }
}

void TableMediator::onRemove() {
  if (table_ && exitEndListener_)
    table_->removeEventListener(animatedTimer::TIMER_EXIT_END, exitEndListener_);
  exitEndListener_ = 0;
  hideDialog(tableOverflow_);
  hideDialog(tableOverflowIdle_);
  tableOverflow_.reset();
  tableOverflowIdle_.reset();
}

// The sound name travels as the notification's type, with an empty body. SoundMediator checks the
// player's preference, so callers need not, and it may vibrate on the same request.
void TableMediator::say(const std::string& name) {
  sendNotification(ApplicationFacade::PLAY_ACTION_SOUND, {}, name);
}

// Goes straight to the sound device instead of through say, because stopChips needs the channel.
// The preference check therefore has to be made here as well.
void TableMediator::playChips(int loops) {
  auto g = gp();
  if (!sound_ || !g || !g->playActionSound()) return;
  chipChannel_ = sound_->play(CHIP_SOUND, loops);
}

// The channel goes back to -1, so a second stop does nothing until playChips has stored a new one.
void TableMediator::stopChips() {
  if (sound_ && chipChannel_ >= 0) sound_->stop(chipChannel_);
  chipChannel_ = -1;
}

void TableMediator::showDialog(const ui::AlertPtr& dialog, bool modal) {
  if (popUps_ && dialog) popUps_->addPopUp(dialog, modal, true);
}

// Only a dialog that is up at this moment is removed, so hiding one that was never shown or is
// already closed has no effect.
void TableMediator::hideDialog(const ui::AlertPtr& dialog) {
  if (popUps_ && dialog && popUps_->isPopUp(dialog.get())) popUps_->removePopUp(dialog);
}

void TableMediator::handleNotification(const mvc::Notification& note) {
  if (!table_) return;
  const std::string& name = note.getName();
  const Value& body = note.getBody();
  auto g = gp();
  if (name == ServiceProxy::UPDATE_DELAY) {
    if (g) table_->timerDelay = g->stepDelay;
  } else if (name == GamerProxy::USER_ADD_MONEY) {
    onUserAddMoney(body);
  } else if (name == GamerCommand::SET_TABLEINFO) {
    onTableInfo(body);
  } else if (name == ServiceProxy::CONNECTION_ERROR) {
    table_->setNextGamer("0");
  } else if (name == ServiceProxy::UPDATE_LANG) {
    table_->sayText1 = L::s("lstarrepeat");
    table_->sayText2 = L::s("lperesdacha");
  } else if (name == ServiceProxy::UPDATE_INTERFACE_CONFIG) {
    // These three flags are only switched on here. A config where the value is false, missing or
    // not a boolean leaves the flag as it was.
    if (body.get("useLogo").isBool() && body.get("useLogo").asBool()) useLogo = true;
    if (body.get("useFriendsAndRates").isBool() && body.get("useFriendsAndRates").asBool()) {
      useFriendsAndRates = true;
    }
    if (body.get("useGifts").isBool() && body.get("useGifts").asBool()) useGifts = true;
  } else if (name == ServiceProxy::USER_RECONNECT) {
    const std::string uid = uidOf(body.get("uid"));
    // The turn is set again only when the returning player is the one it already belongs to; a
    // reconnect of anyone else leaves the timer alone.
    if (table_->nextGamer && !uid.empty() && table_->nextGamer->uid == uid)
      table_->setNextGamer(uid);
  } else if (name == GamerCommand::STARTCARDS_ANIMATION) {
    deal(body);
  } else if (name == GamerProxy::USER_EXIT) {
    table_->removeGamer(uidOf(body));
  } else if (name == GamerProxy::ADD_WAIT_USER) {
    // In kesta other players' balances are hidden behind -1. The value is written into the
    // notification's own body, so whoever shares that body sees it too.
    if (kesta() && body.isMap()) body.set("balance", -1);
    table_->addWaitUser(body);
  } else if (name == ServiceProxy::VIEW_TABLE) {
    onViewTable(body);
  } else if (name == GamerProxy::CARDS_COUNT) {
    table_->setCardsCount(static_cast<int>(core::toNumber(body)));
  } else if (name == GamerCommand::EXIT_TEMP) {
    exitTemp();
  } else if (name == GamerCommand::RESUME_TEMP) {
    // Passing false matters: the notification being handled is RESUME_TEMP itself, and true would
    // send it once more.
    closeAway(false);
  } else if (name == GamerProxy::ADD_GAMERS) {
    onAddGamers(body);
  } else if (name == GamerProxy::EXIT_EVENT) {
    for (const auto& uid : body.items()) table_->removeGamer(uidOf(uid));
  } else if (name == GamerCommand::NEW_CHAT) {
    // The type decides how the body is read: a win to count for one player, or a message spoken at
    // its writer's seat. Other types show nothing at the table.
    if (note.getType() == "last_winer") {
      table_->addWinsCount(uidOf(body.get("last_winer")));
    } else if (note.getType() == "user") {
      const std::string writer = uidOf(body.get("user"));
      table_->userSayChat(writer, core::toText(body.get("msg")));
      // The local player's own message makes no sound.
      if (!g || writer != g->gamerUid) say("gamerGameSound");
    }
  } else if (name == GamerCommand::GAMERS_ACTION) {
    onGamersAction(body);
  } else if (name == GamerCommand::GAMER_ACTION) {
    if (note.getType() == GamerCommand::ENABLE_STEPS_MODE) onStepCards(body);
  } else if (name == GamerCommand::GAME_ACTION) {
    onGameAction(note.getType(), body);
  } else if (name == ApplicationFacade::OPEN_LOBBY) {
    closeIdle();
    // Closed without RESUME_TEMP, since the player is leaving for the lobby and not returning to
    // the game.
    closeAway(false);
    table_->clearTable();
  }
}

void TableMediator::onTableInfo(const Value& info) {
  auto g = gp();
  table_->bank(core::toNumber(info.get("bank")));
  // The shown bank and the chip stack's realSumm come from the same number and must stay in step.
  // Both are set even when the record has no balances.
  table_->stm->realSumm = core::toNumber(info.get("bank"));
  Value balances = info.get("balances");
  if (!balances.isMap()) return;
  if (kesta()) {
    // A new map is filled so that the received record keeps its real numbers. With local player a,
    // balances a=500 and b=300 reach the table as a=500 and b=-1; without a gamer proxy all are
    // masked.
    Value masked = Value::map();
    for (const auto& [uid, v] : balances.entries()) {
      masked.set(uid, g && uid == g->gamerUid ? v : Value(-1));
    }
    balances = masked;
  }
  table_->setBalances(balances);
}

void TableMediator::onStepCards(const Value& cards) {
  auto g = gp();
  // Set before setStepCards, so the table already holds the player of this step when the cards
  // arrive.
  if (g) table_->nextStepper = g->lastStepper;
  table_->setStepCards(cards);
  // An empty list still reaches the table above, but no card was put down, so there is no sound.
  if (cards.isList() && !cards.empty()) say("cardsToTableSound");
}

void TableMediator::onUserAddMoney(const Value& body) {
  auto g = gp();
  const std::string uid = uidOf(body.get("user"));
  const double amount = core::toNumber(body.get("money"));
  if (!kesta()) {
    table_->userSay(
        uid, L::s("ladded", core::numberToText(amount) + CurrencyFormatterEx::currencySymbol));
  }
  playChips();
  display::Point from;
  // Chips start from the payer's seat block. A player without one is placed at maxTableIndex, the
  // local player's seat, or at the last seat of the layout when there is no gamer proxy.
  if (auto b = table_->block(uid)) {
    from = table_->getKoordsByIndex(b->index);
  } else {
    from = table_->getKoordsByIndex(g ? g->maxTableIndex : table_->_tcount);
  }
  table_->stm->addMoneyFrom(static_cast<int>(amount), static_cast<int>(from.x),
                            static_cast<int>(from.y));
  // The sound is ended by time, 0.4 seconds after it began, and not by the arrival of the chips.
  if (g) g->tableVisit().defer(kChipSoundSeconds, [this] { stopChips(); });
}

// Text that matches no code is returned unchanged, so converting twice does no harm: "fold"
// becomes "stat_fold", and "stat_fold" stays as it is. This matters because onAddGamers writes the
// icon back into the record.
std::string TableMediator::statusIcon(const Value& code) {
  const std::string c = core::toText(code);
  if (c == "vomp") return "stat_vomp";
  if (c == "fold") return "stat_fold";
  if (c == "help") return "stat_help";
  if (c == "pyatok") return "stat_help5";
  if (c == "shestok") return "stat_help6";
  if (c == "vertolet") return "stat_verto";
  if (c == "vomptuz") return "stat_vomptuz";
  return c;
}

void TableMediator::onAddGamers(const Value& record) {
  auto g = gp();
  table_->_tcount = static_cast<int>(core::toNumber(record.get("possibleUsersCount")));
  const Value gamers = record.get("gamers");
  // Somebody is seated, so the waiting dialog has served its purpose; an empty list leaves it up.
  if (gamers.isList() && !gamers.empty()) closeIdle();
  const Value data = record.get("gamers_data");
  for (const auto& u : gamers.items()) {
    const Value entry = data.get(uidOf(u));
    // A listed player without a data map is skipped by this masking loop only; the whole record
    // still goes to addGamers.
    if (!entry.isMap()) continue;
    if (kesta() && (!g || uidOf(u) != g->gamerUid)) entry.set("balance", -1);
    if (core::truthy(entry.get("status"))) entry.set("status", statusIcon(entry.get("status")));
  }
  table_->addGamers(record);
}

void TableMediator::onViewTable(const Value& record) {
  // The lock shows for exactly 1, so a record without the field hides it. Most fields below are
  // applied only when truthy and otherwise keep the table's present value.
  if (table_->lockIcon) table_->lockIcon->setVisible(core::toNumber(record.get("isLocked")) == 1);
  if (core::truthy(record.get("star"))) table_->setStar(record.get("star"));
  if (core::truthy(record.get("cardsCount"))) {
    table_->setCardsCount(static_cast<int>(core::toNumber(record.get("cardsCount"))));
  }
  const Value stepCards = record.get("stepCards");
  if (core::truthy(stepCards)) table_->setStepCards(stepCards);
  if (core::truthy(record.get("bank"))) {
    const double bank = core::toNumber(record.get("bank"));
    table_->bank(bank);
    table_->stm->setMoney(bank);
  }
  if (core::truthy(record.get("stavka"))) {
    table_->stavka = static_cast<int>(core::toNumber(record.get("stavka")));
  }
  table_->_tcount = static_cast<int>(core::toNumber(record.get("possibleUsersCount")));
  // A trick counts as running if the step says so or cards already lie on the table. Win labels
  // are hidden only when neither holds, so joining in the middle of a hand keeps them.
  const bool trick = core::toText(record.get("game_step")) == GamerCommand::GAME_STEP ||
                     (stepCards.isList() && !stepCards.empty());
  if (!trick) {
    for (const auto& [uid, b] : table_->gamersArray) {
      if (b) b->winsLabel()->setVisible(false);
    }
  }
}

// Kesta has its own set of texts, icons and sounds, and every other game shares the second set. An
// unknown action returns false with out untouched, so the caller must not use it then.
bool TableMediator::moveLook(const std::string& game, const std::string& action,
                             const Value& params, MoveLook& out) {
  if (game == "kesta") {
    // For vomp_ad, help_ad and change, params is the amount itself. For vomp it is a map, whose
    // bet is formatted separately and whose first flag selects the text.
    const std::string amount = money(params);
    if (action == "vomp_ad") {
      out = {L::s("lvesace", amount), "stat_help", "gamerVompSound"};
    } else if (action == "vomp") {
      const std::string key = core::truthy(params.get("first")) ? "livompe2" : "livompe";
      out = {L::s(key, money(params.get("bet"))), "stat_help", "gamerGameSound"};
    } else if (action == "fold") {
      out = {L::s("lfold"), kUnchanged, "gamerFoldSound"};
    } else if (action == "help_ad") {
      out = {L::s("ltosk", amount), "stat_help", "gamerVompSound"};
    } else if (action == "help") {
      out = {L::s("lihelp"), "stat_help", "gamerGameSound"};
    } else if (action == "pyatok") {
      out = {L::s("lgfive"), "", "gamerGameSound"};
    } else if (action == "shestok") {
      out = {L::s("lgsix"), "stat_fold", "gamerFoldSound"};
    } else if (action == "vertolet") {
      out = {L::s("lhelicopter"), kUnchanged, "gamerGameSound"};
    } else if (action == "change") {
      // The leading star is an instruction to onGamersAction, not part of the icon name: clear
      // every seat's icon, then give this seat stat_vomp.
      out = {L::s("lchangecount", amount), "*stat_vomp", "gamerVertoSound"};
    } else if (action == "vomptuz") {
      out = {L::s("livomponace"), "stat_fold", "gamerFoldSound"};
    } else {
      return false;
    }
    return true;
  }
  if (action == "vomp_ad") {
    out = {L::s("lvesace"), "stat_vomp", "gamerVompSound"};
  } else if (action == "vomp") {
    out = {L::s("livompe"), "stat_vomp", "gamerVompSound"};
  } else if (action == "fold") {
    out = {L::s("lfold"), "stat_fold", "gamerFoldSound"};
  } else if (action == "help_ad") {
    out = {L::s("ltosk"), "stat_help", "gamerGameSound"};
  } else if (action == "help") {
    out = {L::s("lihelp"), "stat_help", "gamerGameSound"};
  } else if (action == "pyatok") {
    out = {L::s("lgfive"), "stat_help5", "gamerGameSound"};
  } else if (action == "shestok") {
    out = {L::s("lgsix"), "stat_help6", "gamerGameSound"};
  } else if (action == "vertolet") {
    out = {L::s("lhelicopter"), "stat_verto", "gamerVertoSound"};
  } else if (action == "change") {
    // Outside kesta the value is shown as plain text, without currency formatting.
    out = {L::s("lchangecount", core::toText(params)), kUnchanged, "gamerGameSound"};
  } else if (action == "vomptuz") {
    out = {L::s("livomponace"), "stat_vomptuz", "gamerVompSound"};
  } else {
    return false;
  }
  return true;
}

void TableMediator::onGamersAction(const Value& a) {
  const std::string uid = uidOf(a.get("gamerId"));
  const std::string action = core::toText(a.get("action"));
  MoveLook look;
  if (!moveLook(Constants::CURRENT_GAME, action, a.get("params"), look)) return;
  if (table_->block(uid)) {
    if (!kesta() && action == "vomptuz") table_->aceAnimationTo(uid);
    table_->userSay(uid, look.speech);
    if (look.icon == "*stat_vomp") {
      // Clearing has to come first, or it would also wipe the icon set on the next line.
      table_->hideUserStatuses();
      table_->userStatus(uid, "stat_vomp");
    } else if (look.icon != kUnchanged) {
      table_->userStatus(uid, look.icon);
    }
  }
  // Outside the seat check on purpose: a move by a player without a seat block is still heard,
  // though nothing is drawn for it.
  say(look.sound);
}

void TableMediator::onGameAction(const std::string& type, const Value& body) {
  auto g = gp();
  if (type == GamerCommand::NEW_GAME) {
    newGame(body);
  } else if (type == GamerCommand::STAR_REPEAT) {
    table_->repeatStar();
    say("gamerGameSound");
  } else if (type == GamerCommand::SET_STAR) {
    table_->setStar(body);
  } else if (type == GamerCommand::NEXT_STEPPER) {
    // While a star repeat is in progress the turn marker stays where it is.
    if (g && g->starRepeatMode == 0) table_->setNextGamer(uidOf(body));
  } else if (type == GamerCommand::STEP_GAMERS) {
    table_->setStepGamers(body);
  } else if (type == GamerCommand::IDLE_STEP) {
    idleStep();
  } else if (type == GamerCommand::SHOW_WINERS_FOURT) {
    table_->userSay(uidOf(body), L::s("lfourace"));
    say("gamerVertoSound");
  } else if (type == GamerCommand::SHOW_WINERS) {
    showWiners(body);
  }
}

void TableMediator::closeIdle() {
  hideDialog(tableOverflowIdle_);
  tableOverflowIdle_.reset();
}

void TableMediator::closeAway(bool resume) {
  if (!tableOverflow_) return;
  hideDialog(tableOverflow_);
  // Reset before sending, because RESUME_TEMP comes back to handleNotification, which calls
  // closeAway again and must find no dialog there.
  tableOverflow_.reset();
  if (resume) sendNotification(GamerCommand::RESUME_TEMP);
}

void TableMediator::idleStep() {
  auto g = gp();
  if (!g || !g->inGame()) return;
  table_->_tcount = g->maxTableIndex;
  table_->bank(0);
  table_->clearTable();
  table_->removeAllGamers();
  // Closing an earlier waiting dialog first means that repeated idle steps leave just one on
  // screen.
  closeIdle();
  // The away dialog has priority, so no waiting dialog is made while it is up.
  if (tableOverflow_) return;
  D::infoch("NOTE", "lwaitusers");
  tableOverflowIdle_ =
      ui::Alert::create({}, L::s("lwaitusers"), {{L::s("ls10"), [this] {
                                                    closeIdle();
                                                    sendNotification("EXIT_FROM_TABLE");
                                                  }}});
  if (auto h = tableOverflowIdle_->header()) h->setStyleName(ui::Alert::LOADING_STYLE);
  showDialog(tableOverflowIdle_, false);
  table_->stm->setMoney(0);
}

void TableMediator::exitTemp() {
  closeIdle();
  // A repeated request keeps the dialog that is already open.
  if (tableOverflow_) return;
  D::infoch("NOTE", "laway");
  tableOverflow_ =
      ui::Alert::create({}, L::s("laway"), {{L::s("bbacktogame"), [this] { closeAway(true); }}});
  if (auto h = tableOverflow_->header()) h->setStyleName(ui::Alert::LOADING_STYLE);
  tableOverflow_->setMessageStyleName(ui::Alert::LOADING_BODY_STYLE);
  // Modal, unlike the waiting dialog: the player has to answer it before using the table again.
  showDialog(tableOverflow_, true);
}

// Staggers the clients' requests by seat, with lower seats asking sooner. Seat 1 gives 2 - 1.2 =
// 0.8 seconds, seat 2 gives 2 - 0.6 = 1.4 and seat 3 gives 2 - 0.4 = 1.6; later seats approach 2.
// Both roundings keep one decimal.
double TableMediator::stalledStepperDelay(int seat) {
  if (seat <= 0) seat = 1;
  const double step = std::round(1.2 / seat * 10) / 10;
  return std::round((2 - step) * 10) / 10;
}

void TableMediator::stalledStepper() {
  auto g = gp();
  if (!g || !g->inGame()) return;
  // The stepper is remembered by value now, because the proxy's field may change during the delay.
  const std::string stepper = g->nextStepper;
  g->tableVisit().defer(stalledStepperDelay(g->myIndex), [this, stepper] {
    auto now = gp();
    // If the turn has moved on meanwhile, there is nothing left to ask for. A request from seat 1
    // after 0.8 seconds can thus spare seat 2 its own at 1.4. An empty stepper is never sent.
    if (!now || now->nextStepper != stepper || stepper.empty()) return;
    if (updateClient) updateClient(stepper);
  });
}

}  // namespace vomp::app
