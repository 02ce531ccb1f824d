/*
 * Turns game-server records into table, lobby and account state and announces the changes as
 * notifications. Public and private records have their own intake and share processMessages for
 * the fields both may carry. Seats arrive in server numbering and are rotated by viewSeat so that
 * the local player sits at the last seat. While a new game is being dealt, the stepper and the
 * trump are stored but not announced; gameStartTimer announces them. Delayed work is tied to the
 * current table visit, which setInGame renews.
 */
#include "app/game/models/GamerProxy.h"

#include <unordered_set>

#include "app/game/ApplicationFacade.h"
#include "app/game/models/L.h"
#include "app/game/models/LangProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/models/vo/PlayFields.h"
#include "app/game/models/vo/PlayNames.h"

namespace vomp::app {

using core::truthy;
using core::Value;

namespace {

// Note types of "show_note_window".
constexpr const char* kSimpleNote = "SIMPLE_NOTE";
constexpr const char* kGiftWindow = "gift_window";
// Names without a constant of their own.
constexpr const char* kUpdateMoneyTicket = "update_moneyticket";
constexpr const char* kUpdateFattempts = "update_fattempts";

// The trick's next cards follow its last cards after this long.
constexpr double kStepCardsDelay = 0.7;
constexpr double kMillion = 1000000;

// A falsy uid is treated as absent even if its type would pass as a uid.
bool presentUid(const Value& v) {
  return truthy(v) && fields::isUid(v);
}

// Gives empty text for a value that is not a string, without converting numbers; the callers read
// empty as "nothing sent".
std::string textOf(const Value& v) {
  return v.isString() ? v.asString() : std::string();
}

}  // namespace

GamerProxy::GamerProxy(mvc::Facade& facade, platform::Scheduler& scheduler)
    : Proxy(facade, NAME),
      scheduler_(&scheduler),
      visit_(scheduler),
      stepTimer_(scheduler, stepDelay * 1000.0, 1) {
  // Kept for completeness: nothing in the client starts this timer.
  stepTimer_.onComplete = [this] { sendNotification(STEP_TIMEOUT); };
}

// ---- public records --------------------------------------------------------------------------

void GamerProxy::processPublic(const Value& record) {
  if (!record.isMap()) return;

  if (presentUid(record.get("lastStepper")))
    lastStepper = fields::uidText(record.get("lastStepper"));
  // Read ahead of the notifications below, so their listeners already find the new stepper.
  // processMessages reads it again for private records and this one alike, with the same result.
  readStepper(record);

  // Starts from 0, so a record without the count clears it, whereas a missing stepper leaves the
  // old one standing.
  int snos = 0;
  if (truthy(record.get("snoscards"))) fields::readInt(record.get("snoscards"), snos);
  snoscardscount = snos;

  // The dealer seat stays in server numbering; the view seat is derived from it under the
  // rotation of the moment, so a seat that was not refreshed is never shifted a second time.
  int dealer = 0;
  if (truthy(record.get("indexR")) && fields::readInt(record.get("indexR"), dealer)) {
    indexRServer = dealer;
    indexR = viewSeat(indexRServer);
  }

  const Value removed = record.get("removeUser");
  if (presentUid(removed)) sendNotification(USER_EXIT, removed);

  // The repeat mode changes only when the record brings a valid card; a record without one leaves
  // it as it was.
  if (fields::isCard(record.get("star"))) {
    if (truthy(record.get("starRepeat"))) {
      starRepeatMode = 1;
      double delay = 0;
      fields::readNumber(record.get("delayStar"), delay);
      pauseDelay = delay;
    } else {
      starRepeatMode = 0;
    }
  }
  // Comes after the star branch, so a pause of its own wins: with delayStar 2 and pauseDelay 5,
  // pauseDelay ends as 5.
  readPauseDelay(record);
  readStep(record);

  const Value actions = record.get("last_action");
  // Each action is announced twice, once for the table and once for the system chat. An entry that
  // is not a map is skipped without stopping the others.
  if (fields::isBoundedList(actions)) {
    for (const auto& a : actions.items()) {
      if (!a.isMap()) continue;
      sendNotification(PlayNames::GAMERS_ACTION, a);
      sendNotification(PlayNames::NEW_CHAT, a, "system_chat");
    }
  }

  // A seat balance of 0 is passed over here, while processPrivate takes any balance that is
  // defined and readable.
  const Value mine = record.get("gamers_data").get(gamerUid);
  double seatBalance = 0;
  if (truthy(mine.get("balance")) && fields::readNumber(mine.get("balance"), seatBalance))
    setBalance(seatBalance);

  if (truthy(record.get("new_game"))) {
    sendNotification(PlayNames::NEW_CHAT, Value(LangProxy::getString("lgamestarted")), "other");
    // Set before the seats and the new-game note go out, which closes the gate in processMessages.
    // The stepper and the trump in this same record are then stored silently until gameStartTimer
    // runs.
    newGame = true;
    addGamers(record);
    sendNotification(PlayNames::GAME_ACTION, record, PlayNames::NEW_GAME);
    const Value hid = record.get("hid");
    if (truthy(hid) && (hid.isString() || hid.isNumber())) gamesequenceid = core::toText(hid);
  } else {
    // A public record without a new game reopens the gate, provided gameStarted is already set.
    newGame = false;
  }

  // The whole record goes out before its shared fields are processed; processPrivate does it the
  // other way round.
  sendNotification(ApplicationFacade::GAMER_COMAND, record, "public");
  processMessages(record, "public");
}

// ---- private records -------------------------------------------------------------------------

void GamerProxy::processPrivate(const Value& record) {
  if (!record.isMap()) return;

  // Taken first, so listeners to the balance and payment notes below already find the new table
  // data.
  if (record.get("table_info").isMap()) tableInfo = record.get("table_info");

  double amount = 0;
  if (core::defined(record.get("balance")) && fields::readNumber(record.get("balance"), amount))
    setBalance(amount);

  if (truthy(record.get("newgift"))) sendNotification(ServiceProxy::SHOW_NOTE, record, kGiftWindow);

  const std::string extra = textOf(record.get("additional_step"));
  if (!extra.empty()) additionalStep = extra;

  readPauseDelay(record);
  readStepper(record);

  if (truthy(record.get("payment"))) {
    const std::string category = textOf(record.get("category"));
    if (category == "chips") {
      // The level and play count are read before UPDATE_LEVELS goes out, so a listener that asks
      // this proxy gets the new figures.
      if (fields::readNumber(record.get("balance"), amount)) setBalance(amount);
      fields::readInt(record.get("level"), level);
      fields::readInt(record.get("pcount"), playCount);
      sendNotification(UPDATE_LEVELS, record);
      note(LangProxy::getString("lchipspaid"));
      int vid = 0;
      // A purchase without a table id still credits the chips but leaves the private-table status
      // alone.
      if (truthy(record.get("vid")) && fields::readInt(record.get("vid"), vid)) {
        privatStatusTableId = vid;
        privatStatus = 1;
      }
    } else if (category == "gold") {
      int g = 0;
      if (fields::readInt(record.get("gold"), g)) setGold(g);
      note(LangProxy::getString("lgoldpaid"));
    }
  }

  if (truthy(record.get("paymentticket"))) sendNotification(kUpdateMoneyTicket);

  if (truthy(record.get("paymentfortuna"))) {
    userData.set("fattempts", record.get("fattempts"));
    sendNotification(kUpdateFattempts);
    note(LangProxy::getString("lattemptspaid"));
  }

  if (truthy(record.get("paymentprivat"))) {
    privatStatus = 1;
    // The message's own table id when it carries one, as the chips payment does; the log-in
    // record of this client has none, so the fallback is 0.
    int vid = 0;
    if (!fields::readInt(record.get("vid"), vid)) fields::readInt(storedRecord_.get("vid"), vid);
    privatStatusTableId = vid;
    note(LangProxy::getString("lprivatpaid"));
    sendNotification(SHOW_TABLES_BYTYPE, Value(4));
  }

  const Value levels = record.get("levels");
  if (levels.isMap()) {
    fields::readInt(levels.get("level"), level);
    fields::readInt(levels.get("pcount"), playCount);
    // The balance in this block counts only together with a new level; otherwise just the level
    // and play count are taken.
    if (truthy(levels.get("isNewLevel")) && fields::readNumber(levels.get("balance"), amount))
      setBalance(amount);
    sendNotification(UPDATE_LEVELS, levels);
  }

  // The step is stored before the shared notes and the closing command, so both find it up to
  // date.
  readStep(record);
  processMessages(record, "private");
  sendNotification(ApplicationFacade::GAMER_COMAND, record, "private");
}

// ---- shared intake ---------------------------------------------------------------------------

void GamerProxy::processMessages(const Value& record, const char* kind) {
  const Value lock = record.get("tableLock");
  if (lock.isMap()) sendNotification(ApplicationFacade::ENTERGAMEREQUEST_COMMAND, lock, kind);

  // Must come before the waiting user is handled below, because viewSeat rotates by the current
  // seat count.
  readSeatCount(record);

  const Value cardsCount = record.get("cardsCount");
  if (truthy(cardsCount) && (cardsCount.isNumber() || cardsCount.isString()))
    sendNotification(CARDS_COUNT, cardsCount);

  readStepper(record);

  if (truthy(record.get("show_winers"))) {
    // The whole record is kept even when it brings no balances, so the winners can be looked up
    // later.
    lastWinnersData = record;
    const Value balances = record.get("winer_balances");
    if (balances.isMap()) {
      sendNotification(PlayNames::GAME_ACTION, balances, PlayNames::SHOW_WINERS);
      // The comparison is loose, so the count matches as the number 4 or as the text "4".
      if (core::looseEquals(balances.get(gamerUid).get("winscount"), Value(4))) {
        if (auto h = host()) h->wallPost("full_bank");
      }
    }
    const Value fourt = record.get("fourt");
    if (presentUid(fourt))
      sendNotification(PlayNames::GAME_ACTION, fourt, PlayNames::SHOW_WINERS_FOURT);
  }

  const Value exits = record.get("exit_gamers");
  if (truthy(exits) && fields::isUidList(exits)) sendNotification(EXIT_EVENT, exits);

  sendStepCards(record);

  const Value stepGamers = record.get("step_gamers");
  if (truthy(stepGamers) && fields::isUidList(stepGamers))
    sendNotification(PlayNames::GAME_ACTION, stepGamers, PlayNames::STEP_GAMERS);

  if (presentUid(record.get("last_winer")))
    sendNotification(PlayNames::NEW_CHAT, record, "last_winer");

  // Overwritten by each record: one without the field switches it off.
  autocontinue = truthy(record.get("autocontinue"));

  // Worked out once for this record. It is false from the new-game record until the deal is over,
  // and also before the first game has started.
  const bool gateOpen = gameStarted && !newGame;
  // The record only decides whether to announce; the uid sent is the stored one, which readStepper
  // has just updated from the same field.
  if (presentUid(record.get("nextStepper")) && gateOpen) {
    // The local player's turn is announced with its own note first, followed by the general one
    // that goes out for any stepper.
    if (isLocal(nextStepper))
      sendNotification(PlayNames::GAME_ACTION, Value(nextStepper), PlayNames::NEXT_MY_STEPPER);
    sendNotification(PlayNames::GAME_ACTION, Value(nextStepper), PlayNames::NEXT_STEPPER);
  }

  const Value card = record.get("star");
  if (fields::isCard(card)) {
    // Stored even while the gate is closed, because gameStartTimer sends this value after the
    // deal.
    star = card;
    if (gateOpen) sendNotification(PlayNames::GAME_ACTION, star, PlayNames::SET_STAR);
  }

  // While the gate is closed a star repeat is dropped, not held: only the stepper and the trump
  // wait for the deal.
  if (truthy(record.get("starRepeat")) && gateOpen)
    sendNotification(PlayNames::GAME_ACTION, {}, PlayNames::STAR_REPEAT);

  const Value wait = record.get("addWaitUser");
  if (wait.isMap()) sendAddWaitUser(wait);

  const Value adds = record.get("addMoneyUsers");
  if (adds.isMap()) sendAddMoney(adds);

  const Value info = record.get("table_info");
  if (info.isMap()) {
    tableInfo = info;
    sendNotification(PlayNames::SET_TABLEINFO, info);
  }
}

// With both lists present, the last cards go out now and the current ones 0.7 seconds later. With
// just one list, it goes out at once.
void GamerProxy::sendStepCards(const Value& record) {
  const Value last = record.get("lastStepCards");
  const Value current = record.get("stepCards");
  const bool hasLast = truthy(last) && fields::isCardList(last);
  const bool hasCurrent = truthy(current) && fields::isCardList(current);
  if (hasLast) {
    sendNotification(PlayNames::GAMER_ACTION, last, PlayNames::ENABLE_STEPS_MODE);
    // The finished trick stays on the table a moment before the next one shows; the follow-up
    // belongs to this table visit and is dropped when the player leaves.
    if (hasCurrent) {
      visit_.defer(kStepCardsDelay, [this, current] {
        sendNotification(PlayNames::GAMER_ACTION, current, PlayNames::ENABLE_STEPS_MODE);
      });
    }
  } else if (hasCurrent) {
    sendNotification(PlayNames::GAMER_ACTION, current, PlayNames::ENABLE_STEPS_MODE);
  }
}

void GamerProxy::sendAddWaitUser(const Value& wait) {
  const Value uid = wait.get("uid");
  // The local player is left out.
  if (!fields::isUid(uid) || isLocal(fields::uidText(uid))) return;
  int seat = 0;
  if (!fields::readInt(wait.get("index"), seat)) return;
  const int view = viewSeat(seat);
  // 0 means the layout has no such seat, so the user is not announced at all.
  if (view == 0) return;
  // The view seat overwrites the server seat inside the record itself. Handling the same map again
  // would rotate it a second time.
  wait.set("index", Value(view));
  if (wait.get("first_name").isString())
    gamersNames[fields::uidText(uid)] = wait.get("first_name").asString();
  sendNotification(ADD_WAIT_USER, wait);
}

void GamerProxy::sendAddMoney(const Value& users) {
  // An oversized map is dropped whole, not cut to the limit.
  if (users.size() > fields::kMaxListItems) return;
  const auto h = host();
  const std::string symbol = h ? h->currencySymbol() : std::string();
  for (const auto& [key, entry] : users.entries()) {
    if (!entry.isMap()) continue;
    sendNotification(USER_ADD_MONEY, entry);
    const Value user = entry.get("user");
    // Stays empty when the uid is invalid or has not been seen at this table; the chat line is
    // still sent.
    std::string name;
    if (fields::isUid(user)) {
      auto it = gamersNames.find(fields::uidText(user));
      if (it != gamersNames.end()) name = it->second;
    }
    const std::string money = core::toText(entry.get("money"));
    sendNotification(PlayNames::NEW_CHAT, Value(L::s("laddedchat", money + symbol, name)));
  }
}

// ---- seats -----------------------------------------------------------------------------------

int GamerProxy::effectiveMyIndex() const {
  // A watcher, or an own seat outside the layout, counts as sitting at the last seat, which makes
  // the rotation zero.
  return myIndex >= 1 && myIndex <= maxTableIndex ? myIndex : maxTableIndex;
}

// With 6 seats and the player at server seat 2, the shift is 4: seat 2 becomes 6, seat 3 becomes 7
// and wraps to 1, and seat 1 becomes 5. 0 stands for no seat.
int GamerProxy::viewSeat(int serverSeat) const {
  if (serverSeat < 1 || serverSeat > maxTableIndex) return 0;
  int view = serverSeat + (maxTableIndex - effectiveMyIndex());
  // One subtraction is enough: both the seat and the own index lie between 1 and the seat count,
  // so the sum stays below twice that count.
  if (view > maxTableIndex) view -= maxTableIndex;
  return view;
}

void GamerProxy::addGamers(const Value& record) {
  // Rewrites the record in place, so a record must pass through here once. On a second pass the
  // player's own seat would already read as the last one, and the rotation would be lost.
  const Value data = record.get("gamers_data");
  if (!data.isMap()) return;

  int seat = 0;
  if (fields::readInt(data.get(gamerUid).get("index"), seat)) myIndex = seat;
  // The seat count has to be current before the own seat is checked against it on the next line.
  readSeatCount(record);
  // A watcher (and a seat the layout cannot hold) sees the server's own numbering.
  if (myIndex < 1 || myIndex > maxTableIndex) myIndex = maxTableIndex;
  // The own seat may just have changed, so the dealer is placed again from the server number, not
  // from the old view seat.
  indexR = viewSeat(indexRServer);

  const Value source = record.get("gamers");
  const Value money = record.get("addMoneyUsers");
  Value seated = Value::list();
  // A list that is missing or too long counts as dropped from the start, so the record gets an
  // empty list and no one is seated.
  bool dropped = !fields::isBoundedList(source);
  std::unordered_set<std::string> seen;
  if (!dropped) {
    for (const auto& uid : source.items()) {
      // Each entry is rotated once: a repeated uid would otherwise be shifted twice, and a seat
      // outside the layout has no place to be drawn.
      const std::string key = fields::isUid(uid) ? fields::uidText(uid) : std::string();
      const Value entry = key.empty() ? Value() : data.get(key);
      int view = 0;
      if (entry.isMap() && !seen.count(key) && fields::readInt(entry.get("index"), seat))
        view = viewSeat(seat);
      // Covers an invalid or repeated uid, a user without data, and an unreadable or impossible
      // seat.
      if (view == 0) {
        dropped = true;
        continue;
      }
      seen.insert(key);
      entry.set("index", Value(view));
      if (entry.get("name").isString()) gamersNames[key] = entry.get("name").asString();
      if (entry.get("photo").isString()) gamersAvatars[key] = entry.get("photo").asString();
      const Value added = money.get(key);
      if (added.isMap()) entry.set("addMoney", added.get("money"));
      seated.push(uid);
    }
  }
  // The record's own list is replaced only if something was left out; listeners then see the same
  // users as `gamers` holds.
  if (dropped) record.set("gamers", seated);
  gamers = seated;
  sendNotification(ADD_GAMERS, record);
}

// Opens the gate and sends what processMessages held back during the deal: the local turn if it is
// ours, then the trump, then the stepper.
void GamerProxy::gameStartTimer() {
  newGame = false;
  gameStarted = true;
  if (isLocal(nextStepper))
    sendNotification(PlayNames::GAME_ACTION, Value(nextStepper), PlayNames::NEXT_MY_STEPPER);
  sendNotification(PlayNames::GAME_ACTION, star, PlayNames::SET_STAR);
  sendNotification(PlayNames::GAME_ACTION, Value(nextStepper), PlayNames::NEXT_STEPPER);
}

// ---- field readers ---------------------------------------------------------------------------

void GamerProxy::readStepper(const Value& record) {
  // A record without a valid stepper leaves the previous one in force.
  const Value v = record.get("nextStepper");
  if (presentUid(v)) nextStepper = fields::uidText(v);
}

void GamerProxy::readPauseDelay(const Value& record) {
  double d = 0;
  if (truthy(record.get("pauseDelay")) && fields::readNumber(record.get("pauseDelay"), d))
    pauseDelay = d;
}

void GamerProxy::readStep(const Value& record) {
  // A step that is missing, empty or not text keeps the current one.
  const std::string step = textOf(record.get("step"));
  if (!step.empty()) currentStep = step;
}

bool GamerProxy::readSeatCount(const Value& record) {
  int n = 0;
  // A count outside 1 to kMaxSeats is refused and the old one stays, so viewSeat does not work
  // with a layout of zero seats.
  if (!truthy(record.get("possibleUsersCount")) ||
      !fields::readInt(record.get("possibleUsersCount"), n) || n < 1 || n > fields::kMaxSeats)
    return false;
  maxTableIndex = n;
  return true;
}

void GamerProxy::note(const std::string& message) {
  sendNotification(ServiceProxy::SHOW_NOTE, Value::object({{"message", Value(message)}}),
                   kSimpleNote);
}

// ---- lobby and account -----------------------------------------------------------------------

void GamerProxy::initLobby(const Value& answer) {
  if (truthy(answer.get("wheelmatrix"))) wheelmatrix = answer.get("wheelmatrix");

  // Read straight into the flags: the store already holds them, and nothing should play yet.
  const auto h = host();
  // With no host or nothing stored, the sound is off and the vibration is on: the first needs an
  // explicit "on", the second an explicit "off".
  const Value sound = h ? h->readPreference("playActionSound") : Value();
  const Value vibro = h ? h->readPreference("playActionVibro") : Value();
  playActionSound_ = sound.isString() && sound.asString() == "on";
  playActionVibro_ = !(vibro.isString() && vibro.asString() == "off");
  playMusicSound_ = false;

  const Value user = answer.get("user");
  if (user.isMap()) {
    double amount = 0;
    if (fields::readNumber(user.get("balance"), amount)) setBalance(amount);
    int g = 0;
    // Gold is set even when the answer has none, which makes it 0, while a missing balance leaves
    // the old one.
    fields::readInt(user.get("gold"), g);
    setGold(g);
    // Filled in before SET_GAMER_DATA goes out, so its listeners read the new user.
    userData = user;
    avatarSrc_ = textOf(user.get("avatar_url"));
    sendNotification(SET_GAMER_DATA);
  }

  sendNotification(INIT_LOBBY, answer);

  if (user.isMap()) {
    if (truthy(user.get("privatStatus"))) {
      privatStatus = 1;
      int vid = 0;
      fields::readInt(user.get("vid"), vid);
      privatStatusTableId = vid;
    }
    if (truthy(user.get("goods"))) goods = user.get("goods");
    if (truthy(user.get("twins"))) twins = user.get("twins");
  }

  // Sent last, so the lobby has been initialised and the private-table status is known when the
  // tables arrive.
  updateTables(answer.get("tables"));
}

void GamerProxy::updateTables(const Value& list) {
  sendNotification(UPDATE_TABLES, list);
}

void GamerProxy::updateTablesData(const Value& data) {
  sendNotification(UPDATE_TABLES_DATA, data);
}

void GamerProxy::setGamerData(const Value& record) {
  if (!record.isMap()) return;
  // Kept whole because the private-table payment in processPrivate falls back on its table id.
  storedRecord_ = record;
  if (fields::isUid(record.get("gid"))) gamerUid = fields::uidText(record.get("gid"));
  double amount = 0;
  if (fields::readNumber(record.get("balance"), amount)) setBalance(amount);
  setPhotoUrl(textOf(record.get("photo")));
}

void GamerProxy::setPhotoUrl(const std::string& url) {
  // An empty address keeps the present picture and sends no note.
  if (url.empty()) return;
  avatarSrc_ = url;
  sendNotification(SET_AVATAR, Value(url));
}

void GamerProxy::setUserFriends(const Value& list) {
  // Anything but a list empties the friends without telling listeners.
  if (!list.isList()) {
    userFriends = Value::list();
    return;
  }
  userFriends = list;
  sendNotification(USER_FRIENDS_UPDATED, list);
}

void GamerProxy::adAdView() {
  const int day = scheduler_->clock().utcDayOfMonth();
  const Value stored = userData.get("addata");
  // The count goes on only if it was stored for today's UTC day. A stored count of 3 for day 14
  // becomes 4 on day 14, and on day 15 it starts again at 1.
  int count = 0;
  if (stored.isMap() && core::looseEquals(stored.get("d"), Value(day)))
    fields::readInt(stored.get("c"), count);
  userData.set("addata", Value::object({{"c", Value(count + 1)}, {"d", Value(day)}}));
}

// ---- setters ---------------------------------------------------------------------------------

void GamerProxy::setInGame(bool value) {
  inGame_ = value;
  // A new visit before anyone hears of it, so work scheduled by the listeners belongs to it.
  visit_.next();
  // Leaving clears the own seat, so the next table is not rotated by the old one unless its data
  // names a seat.
  if (!value) myIndex = 0;
  sendNotification(value ? ApplicationFacade::OPEN_TABLE : ApplicationFacade::OPEN_LOBBY);
}

void GamerProxy::setBalance(double value) {
  // Compared with the old balance before it is overwritten, so the post marks the crossing: 900000
  // to 1200000 posts, 1200000 to 1500000 does not.
  if (balance_ < kMillion && value > kMillion) {
    if (auto h = host()) h->wallPost("millioner");
  }
  balance_ = value;
  sendNotification(SET_BALANCE, Value(value));
}

void GamerProxy::setGold(int value) {
  gold_ = value;
  sendNotification(SET_GOLD, Value(value));
}

void GamerProxy::setPlayActionSound(bool on) {
  playActionSound_ = on;
  // Written as "on" or "off", the texts initLobby compares with when it reads the setting back.
  if (auto h = host()) h->writePreference("playActionSound", Value(on ? "on" : "off"));
}

void GamerProxy::setPlayActionVibro(bool on) {
  playActionVibro_ = on;
  if (auto h = host()) h->writePreference("playActionVibro", Value(on ? "on" : "off"));
}

void GamerProxy::setPlayMusicSound(bool on) {
  playMusicSound_ = on;
  const auto h = host();
  // The flag is already changed when the music note goes out, so a listener that checks it sees
  // the new state.
  if (on) {
    sendNotification(ApplicationFacade::PLAY_MUSIC_SOUND);
    if (h) h->writePreference("playMusicSound", Value("on"));
  } else {
    if (h) h->writePreference("playMusicSound", Value("off"));
    sendNotification(ApplicationFacade::STOP_MUSIC_SOUND);
  }
}

}  // namespace vomp::app
