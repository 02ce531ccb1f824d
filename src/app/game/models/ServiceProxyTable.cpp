// The table session of the game-server session: asking for a seat, entering the table, the
// server's public and private batches, resynchronising after a reconnect, the server's table
// change and exits, the local player's moves and votes, and leaving.

#include "app/game/ApplicationFacade.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/L.h"
#include "app/game/models/LangProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/models/vo/PlayFields.h"
#include "app/utils/D.h"
#include "mvc/Facade.h"

namespace vomp::app {

using core::Value;

namespace {

constexpr const char* kSimpleNote = "SIMPLE_NOTE";

bool containsAuto(const Value& gameId) {
  return core::toText(gameId).find("auto") != std::string::npos;
}

// A table to move to is named by its id: a whole number, or a text of its digits. Anything else
// (a record, a list, a word) would travel back to the server as `game_id`, so it names no table.
bool isTableId(const Value& v) {
  if (v.isNumber()) {
    const double n = core::toNumber(v);
    return n >= 0 && n <= 9007199254740991.0 && n == static_cast<double>(static_cast<long long>(n));
  }
  if (!v.isString()) return false;
  const std::string& text = v.asString();
  return !text.empty() && text.size() <= 20 &&
         text.find_first_not_of("0123456789") == std::string::npos;
}

// A record for the debug log: its sequence, step, next player and action, where it has them.
std::string recordSummary(const char* kind, const Value& record) {
  std::string out = kind;
  for (const char* name : {"sequence", "step", "nextStepper", "action", "type"}) {
    const Value v = record.get(name);
    if (core::defined(v)) out += std::string(" ") + name + " " + core::Log::shortForm(v, 40);
  }
  return out;
}

// What came where a record belongs, for the log.
std::string kindOf(const Value& v) {
  switch (v.type()) {
    case Value::Type::List:
      return "a list of " + std::to_string(v.size());
    case Value::Type::Map:
      return "a record";
    case Value::Type::String:
      return "a text";
    case Value::Type::Int:
    case Value::Type::Double:
      return "a number";
    case Value::Type::Bool:
      return "a truth value";
    case Value::Type::Bytes:
      return "bytes";
    case Value::Type::Date:
      return "a date";
    case Value::Type::Undefined:
    case Value::Type::Null:
      break;
  }
  return "nothing";
}

// A batch's arguments that are not records are dropped; one line says what came instead.
void warnNonRecords(const char* event, const Value& records) {
  std::string kinds;
  if (!records.isList()) {
    kinds = kindOf(records);
  } else {
    for (const Value& record : records.items())
      if (!record.isMap()) kinds += (kinds.empty() ? "" : ", ") + kindOf(record);
  }
  if (!kinds.empty()) D::warnch("SOCKET", event, "dropped:", kinds, "where a record belongs");
}

}  // namespace

Value ServiceProxy::gameIdArgs() const {
  Value args = Value::map();
  if (core::defined(_game_id)) args.set("game_id", _game_id);
  return args;
}

Value ServiceProxy::tableArgs() const {
  Value args = gameIdArgs();
  args.set("uid", _uid);
  return args;
}

// ---- asking for a seat --------------------------------------------------------------------------

void ServiceProxy::connectToTable(const Value& gameId) {
  _game_id = gameId;
  call("GamesService", "connectToGame", tableArgs(),
       [this](const Value& answer) { onConnectAnswer(answer, false); });
  sendNotification(SHOW_LOADING_STATE, LangProxy::getString("lconnecttoserver1"));
}

void ServiceProxy::quickConnect(int type) {
  if (type < 0) type = 0;
  call("GamesService", "quickConnectToGame", Value::object({{"uid", _uid}, {"type", type}}),
       [this](const Value& answer) { onConnectAnswer(answer, true); });
  sendNotification(SHOW_LOADING_STATE, LangProxy::getString("lconnecttoserver1"));
}

void ServiceProxy::onConnectAnswer(const Value& record, bool quick) {
  const ConnectAnswer a = ConnectAnswer::fromValue(record);
  auto gp = gamer();
  // A refused quick play names no table: the server had none to give.
  if (a.granted)
    D::infoch("TABLE", "seat granted at", core::toText(quick ? a.game_id : _game_id));
  else
    D::infoch("TABLE", "seat refused at",
              quick ? std::string("quick play") : core::toText(_game_id), "error", a.error);
  if (a.granted) {
    if (quick) _game_id = a.game_id;
    if (a.stepDelay > 0 && gp) {
      gp->stepDelay = a.stepDelay;
      sendNotification(UPDATE_DELAY, Value(a.stepDelay));
    }
    if (a.gcount > 0 && gp) gp->maxTableIndex = a.gcount;
    emitConnectToGame(false);
    return;
  }
  sendNotification(HIDE_LOADING_STATE);
  if (quick && tournirMode) getTournirsDataById(1);
  auto note = [this](const std::string& message) {
    sendNotification(SHOW_NOTE, Value::object({{"message", message}}), kSimpleNote);
  };
  if (a.error == 0) {
    note(LangProxy::getString("lconnectionfail"));
    return;
  }
  auto codeText = [this](int code) {
    auto it = errorStrs.find(code);
    return it == errorStrs.end() ? std::string() : it->second;
  };
  if (a.error == 3) {
    note(codeText(3) + core::toText(a.minlevel));
  } else if (a.error == 5) {
    note(codeText(5) + core::toText(a.minbalance));
  } else if (a.error == 10) {
    sendNotification(SHOW_NOTE, Value(), "BUY_PRIVAT");
  } else if (a.error == 12 && !quick) {
    sendNotification(ApplicationFacade::ENTERGAMEREQUEST_COMMAND, Value::object({{"wr", 1}}));
  } else if (!a.errorstr.empty()) {
    note(a.errorstr);
  } else {
    // A code without a text of its own still tells the user that the seat was refused.
    const std::string text = codeText(a.error);
    note(text.empty() ? LangProxy::getString("lconnectionfail") : text);
  }
}

void ServiceProxy::emitConnectToGame(bool reconnect) {
  if (!socket_) return;
  Value payload = Value::map();
  payload.set("uid", _uid);
  if (core::defined(_game_id)) payload.set("game_id", _game_id);
  payload.set("invite", connectWithFriendInvite);
  if (reconnect) payload.set("reconnect", 1);
  socket_->emit("connectToGame", payload);
}

// ---- entering the table and resynchronising -------------------------------------------------

void ServiceProxy::onSuccessConnect() {
  sendNotification(HIDE_LOADING_STATE);
  auto gp = gamer();
  if (!gp) return;
  if (!gp->inGame() || changeTableFlag) {
    changeTableFlag = false;
    changeTableTimeout_.cancel();
    gp->setInGame(true);
    tablesTimer_.reset();
    stopFriendsTimers();
    call("GamesService", "connectedToGame", tableArgs(),
         [this, visit = gp->tableVisit().token()](const Value& answer) {
           auto g = gamer();
           if (!g || g->tableVisit().token() != visit) return;  // another table by now
           onConnectedToGame(answer);
         });
  } else {
    D::infoch("RESYNC", "asking from sequence", messageSequenceId);
    Value args = tableArgs();
    args.set("sequence", static_cast<long long>(messageSequenceId));
    call("GamesService", "checkLastAction2", args,
         [this, visit = gp->tableVisit().token()](const Value& answer) {
           auto g = gamer();
           if (!g || g->tableVisit().token() != visit) return;
           onResync(answer);
         });
  }
  if (containsAuto(_game_id) || tournirMode) gp->balanceBeforeAutoGame = gp->balance();
}

void ServiceProxy::onConnectedToGame(const Value& answer) {
  if (!answer.isMap() || core::truthy(answer.get("status"))) return;
  auto gp = gamer();
  if (!gp) return;
  const Value gamers = answer.get("gamers");
  gp->newGame = false;
  gp->addGamers(gamers);
  sendNotification(VIEW_TABLE, gamers);
  gp->gameStarted = true;
}

void ServiceProxy::onResync(const Value& answer) {
  sendNotification(HIDE_LOADING_STATE);
  auto gp = gamer();
  if (!gp || !answer.isMap()) return;
  const Value data = answer.get("data");
  if (!core::truthy(data.get("status"))) {
    D::infoch("RESYNC", "the seat is gone; the last hand's result shown");
    const Value win = data.get("winresult");
    const std::string message =
        win.isMap() ? L::s("ls43", win.get("plus"), win.get("minus"), win.get("winscount"))
                    : L::s("ls44");
    sendNotification(SHOW_NOTE, Value::object({{"message", message}}),
                     "SIMPLE_NOTE_EXIT_FROM_TABLE");
    return;
  }
  double seqNumber = 0;
  fields::readNumber(answer.get("sequence"), seqNumber);
  const auto sequence = seqNumber > 0 && seqNumber <= 4294967295.0
                            ? static_cast<std::uint32_t>(seqNumber)
                            : std::uint32_t{0};
  const Value records = sequence != 0 ? answer.get("s").get(std::to_string(sequence)) : Value();
  const Value gamers = data.get("gamers");
  D::infoch("RESYNC", "asked", messageSequenceId, "found", sequence,
            sequence == messageSequenceId  ? "(same)"
            : sequence > messageSequenceId ? "(newer)"
                                           : "(none)",
            records.isMap() ? "with records" : "without records");
  if (sequence == messageSequenceId) {
    if (records.isMap()) {
      const Value pub = records.get("public");
      const bool myMove = core::defined(pub.get("nextStepper")) &&
                          core::looseEquals(pub.get("nextStepper"), Value(_uid));
      if (myMove) sendNotification(RESUME_TIMER);
      if (myMove && lastGamerAction_ && !lastGamerAction_->inFlight &&
          lastGamerAction_->visit == gp->tableVisit().token() &&
          lastGamerAction_->sequence == sequence) {
        sendPendingMove();
        return;
      }
    }
    const Value myCards = gamers.get("myCards");
    if (!core::defined(myCards)) return;
    const std::optional<int> shown = shownHandSize ? shownHandSize() : std::nullopt;
    if (shown && static_cast<std::size_t>(*shown) == myCards.size()) return;
  }
  if (amf_) amf_->ignorelastErrors();
  gp->addGamers(gamers);
  sendNotification(VIEW_TABLE, gamers);
  if (!records.isMap()) return;
  const Value pub = records.get("public");
  if (pub.isMap() && core::truthy(pub.get("step"))) gp->currentStep = core::toText(pub.get("step"));
  const std::uint64_t visit = gp->tableVisit().token();
  if (pub.isMap()) {
    Value replay = pub.clone();
    replay.set("sequence", static_cast<long long>(sequence));
    processPublicBatch(Value::list({replay}));
  }
  // The public record may have moved the player to another table.
  if (gp->tableVisit().token() != visit) return;
  const Value priv = records.get("private");
  if (priv.isMap()) {
    Value replay = priv.clone();
    replay.set("sequence", static_cast<long long>(sequence));
    replay.set("splice_cards", Value::list());
    processPrivateBatch(Value::list({replay}));
  }
}

// ---- the server's batches ---------------------------------------------------------------------

void ServiceProxy::applySequence(const Value& record) {
  double n = 0;
  if (!fields::readNumber(record.get("sequence"), n)) return;
  if (n >= 1 && n <= 4294967295.0) messageSequenceId = static_cast<std::uint32_t>(n);
}

// The debug log's "ARRIVAL" line: which record arrived when (the loop's clock), by its fields, so
// that what the screen shows can be timed against it. Never the values: they may carry secrets.
void ServiceProxy::logRecord(const char* channel, const Value& record) const {
  D::debugch("ARRIVAL", [&] {
    std::string keys;
    for (const std::string& k : record.keys()) keys += (keys.empty() ? "" : ",") + k;
    return std::string(channel) + " " + keys + " at " +
           std::to_string(services_.scheduler.clock().nowMs());
  });
}

void ServiceProxy::processPublicBatch(const Value& records) {
  warnNonRecords("public_message", records);
  if (!records.isList()) return;
  for (const Value& record : records.items()) {
    if (!record.isMap()) continue;
    logRecord("public", record);
    if (!publicRecord(record)) return;
  }
}

// Handles one public record; false when the rest of the batch belongs to another table.
bool ServiceProxy::publicRecord(const Value& record) {
  D::debugch("RECORD", [&] { return recordSummary("public", record); });
  applySequence(record);
  auto gp = gamer();
  if (gp) gp->processPublic(record);
  const Value target = record.get("changetable");
  if (!core::truthy(target) || !isTableId(target)) return true;
  const Value users = record.get("users");
  bool moves = false;
  if (users.isList()) {
    for (const auto& u : users.items()) moves |= core::looseEquals(u, Value(_uid));
  }
  if (!moves) return true;
  if (socket_ && socket_->connected()) {
    socket_->emit("game_exit", gameIdArgs());
  }
  D::infoch("TABLE", "moved to table", core::toText(target));
  _game_id = target;
  changeTableFlag = true;
  // Nothing scheduled at the old table may act at the new one, a pending move included.
  if (gp) gp->newTableVisit();
  lastGamerAction_.reset();
  sendNotification(CHANGE_TABLE, target);
  emitConnectToGame(false);
  // Every wait on the network ends: a server that never seats the player at the new table
  // sends him back to the lobby instead of leaving him at a table he is no longer at.
  changeTableTimeout_ = services_.scheduler.delayedCall(
      services_.settings.getNumber(CHANGE_TABLE_TIMEOUT_SETTING, kChangeTableTimeoutSeconds),
      [this] { onChangeTableTimeout(); });
  sendNotification(SHOW_NOTE, Value::object({{"message", LangProxy::getString("lchangetable")}}),
                   kSimpleNote);
  return false;
}

void ServiceProxy::onChangeTableTimeout() {
  if (!changeTableFlag) return;
  changeTableFlag = false;
  exitFromTable();
  sendNotification(HIDE_LOADING_STATE);
  sendNotification(SHOW_NOTE, Value::object({{"message", LangProxy::getString("lconnectionfail")}}),
                   kSimpleNote);
}

void ServiceProxy::processPrivateBatch(const Value& records) {
  warnNonRecords("private_message", records);
  if (!records.isList()) return;
  for (const Value& record : records.items()) {
    if (!record.isMap()) continue;
    logRecord("private", record);
    if (!privateRecord(record)) return;
  }
}

// Handles one private record; false when the batch stops here.
bool ServiceProxy::privateRecord(const Value& record) {
  D::debugch("RECORD", [&] { return recordSummary("private", record); });
  auto gp = gamer();
  if (core::truthy(record.get("blockscreen"))) {
    if (gp && gp->inGame()) gp->setInGame(false);
    socketIsNull = true;
    if (socket_) socket_->disconnect();
    sendNotification(SHOW_LOADING_STATE, LangProxy::getString("ls9"));
    return false;
  }
  const Value type = record.get("type");
  if (type.isString() && type.asString() == "failping") {
    Value report = record.clone();
    report.set("msg", "lfc:" + core::toText(_game_id) + ":" + _uid);
    call("GamesService", "failping", report);
    return false;
  }
  applySequence(record);
  if (core::truthy(record.get("EXIT_LOBBY"))) {
    exitLobby(record);
    if (tournirMode) return false;
  }
  if (tournirMode && core::truthy(record.get("exit_lobby_tournir")) && gp && gp->inGame()) {
    exitFromTable();
  }
  const Value levels = record.get("levels");
  if (levels.isMap() && core::truthy(levels.get("isNewLevel"))) {
    // The player's own news, not table work: it survives leaving the table meanwhile.
    std::erase_if(levelNotes_, [](const platform::CallHandle& h) { return !h.pending(); });
    levelNotes_.push_back(services_.scheduler.delayedCall(
        kNewLevelNoteDelaySeconds,
        [this, levels] { sendNotification(SHOW_NOTE, levels, "ADD_LEVEL"); }));
  }
  const Value system = record.get("system_message");
  if (core::truthy(system)) {
    const std::string key = core::toText(system);
    std::string text = LangProxy::getString(key);
    sendNotification(SHOW_NOTE, Value::object({{"message", text.empty() ? key : text}}),
                     kSimpleNote);
  }
  if (gp) gp->processPrivate(record);
  return true;
}

void ServiceProxy::exitLobby(const Value& record) {
  exitFromTable();
  if (tournirMode) {
    tournirExitNote(core::toText(record.get("EXIT_LOBBY")));
    return;
  }
  const std::string why = core::toText(record.get("EXIT_LOBBY"));
  auto gp = gamer();
  if (why == "NO_MONEY") {
    if (gp) gp->setBalance(0);
    sendNotification(SHOW_NOTE, Value(), "NO_MONEY");
  } else if (why == "NO_MONEY_ADD") {
    sendNotification(SHOW_NOTE,
                     Value::object({{"message", LangProxy::getString("lnomoneytoaddbank")}}),
                     "NO_MONEY");
  } else if (why == "NO_MONEY_ADD_STAVKA") {
    sendNotification(SHOW_NOTE,
                     Value::object({{"message", LangProxy::getString("lbalancelowerstavka")}}),
                     "NO_MONEY");
  }
}

// ---- moves, votes and leaving -------------------------------------------------------------------

void ServiceProxy::sendGamerAction(const Value& action) {
  if (!action.isMap()) return;
  auto gp = gamer();
  if (core::defined(_game_id)) action.set("game_id", _game_id);
  action.set("uid", _uid);
  lastGamerAction_ =
      PendingMove{action, gp ? gp->tableVisit().token() : 0, false, messageSequenceId};
  D::debugch("MOVE", [&] {
    return core::toText(action.get("action")) + " at " +
           std::to_string(services_.scheduler.clock().nowMs());
  });
  sendPendingMove();
}

// Sends the pending move. Any answer ends it; an error answer or a lost call keeps it for the
// next resynchronisation that finds the player to move. While a send is under way it is not sent
// again, so the server never gets one move twice from this client.
void ServiceProxy::sendPendingMove() {
  if (!lastGamerAction_ || !amf_) return;
  lastGamerAction_->inFlight = true;
  const Value action = lastGamerAction_->action;
  auto same = [this, action] {
    return lastGamerAction_ && lastGamerAction_->action.identical(action);
  };
  call(
      "GamesService", "gamerAction", action,
      [this, same](const Value&) {
        if (same()) lastGamerAction_.reset();
      },
      [this, same](const Value& e) {
        D::errorch("SERVICE ERRORS", "GamesService/gamerAction", [&] { return D::toString(e); });
        if (same()) lastGamerAction_->inFlight = false;
      },
      [this, same](const std::string&) {
        if (same()) lastGamerAction_->inFlight = false;
      });
}

void ServiceProxy::exitFromTable() {
  changeTableTimeout_.cancel();
  Value store = getSharedObject();
  Value log = store.get("log");
  if (log.isList() && !log.empty()) {
    call("GamesService", "LogErrors", log);
    setSharedValue("log", Value::list());
  } else {
    services_.storage.flush("vomp_" + network);
  }
  restartTablesTimer();
  if (interfaceConfig.useFriendsAndRates) restartFriendsTimers();
  auto gp = gamer();
  if (gp && gp->inGame()) gp->setInGame(false);
  if (gp && (containsAuto(_game_id) || tournirMode)) gp->setBalance(gp->balanceBeforeAutoGame);
  if (socket_ && socket_->connected()) {
    socket_->emit("game_exit", gameIdArgs());
  }
}

void ServiceProxy::sendTableLockVote(int vote) {
  Value args = tableArgs();
  args.set("vote", vote);
  call("GamesService", "lockTableRequest", args);
}

void ServiceProxy::sendTableUnlockLockVote(int vote) {
  Value args = tableArgs();
  args.set("vote", vote);
  call("GamesService", "unlockTableRequest", args);
}

void ServiceProxy::sendEnterGameVote(int vote, const Value& vuid) {
  Value args = tableArgs();
  args.set("vuid", vuid);
  args.set("vote", vote);
  call("GamesService", "userEnterRequest", args);
}

void ServiceProxy::updateClient(const Value& suid) {
  Value args = tableArgs();
  args.set("suid", suid);
  call("GamesService", "autoUpdateClient2", args);
}

}  // namespace vomp::app
