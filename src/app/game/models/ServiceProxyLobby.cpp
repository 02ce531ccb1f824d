// The lobby requests of the game-server session: the first variables after each set-up, the
// tables list, the live refresh on the socket and the profile calls.

#include "app/Constants.h"
#include "app/game/models/FCMProxy.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/LangProxy.h"
#include "app/game/models/LoginProxy.h"
#include "app/game/models/NotifyProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "app/utils/CurrencyFormatterEx.h"
#include "mvc/Facade.h"

namespace vomp::app {

using core::Value;

namespace {

Value filterArgs(std::initializer_list<core::MapEntry> head, const TableFilter& filter) {
  Value args = Value::object(head);
  filter.addTo(args);
  return args;
}

void collectIds(const TableList& tables, std::vector<Value>& ids) {
  ids.clear();
  for (const auto& t : tables) {
    // Tables without a game id are left out, since the live refresh asks for tables by id.
    if (t->hasGameId()) ids.push_back(t->gameId);
  }
}

}  // namespace

void ServiceProxy::getFirstVars() {
  // Without a registered LoginProxy the device id held so far is sent.
  if (auto login = facade().retrieve<LoginProxy>(LoginProxy::NAME)) _deviceid = login->device_id;
  // The language now in use, as it is: reloading here would drop the saved language and the
  // account's currency symbol for the device's defaults.
  auto lang = LangProxy::getInstance();
  std::string langCode =
      lang && !lang->curlang.empty() ? lang->curlang : LangProxy::getDefaultLangPrefixFor();
  Value args = Value::map();
  // No table yet in this run: the key stays out rather than travel as null.
  if (core::defined(_game_id)) args.set("game_id", _game_id);
  args.set("uid", _uid);
  args.set("did", _deviceid);
  args.set("lang", langCode);
  args.set("fcmtoken", FCMProxy::token);
  args.set("platform", services_.platformName);
  tableFilterParams.addTo(args);
  call("CommonService", "GetFirstVars", args, [this](const Value& answer) {
    // Set before anything else, so that a socket connecting from now on hides the loading state
    // itself in onConnect.
    fFirstOk = true;
    refreshRates();
    // Cleared even if the answer brings no tables, so the live refresh does not go on asking for
    // the ids of an older list.
    viewTablesIds.clear();
    // Has to be taken over before friendsBonusNote below, which reads useBonusForExistFriends from
    // it.
    interfaceConfig = InterfaceConfig::fromValue(answer.get("config"));
    static_interfaceConfig = interfaceConfig;
    sendNotification(UPDATE_INTERFACE_CONFIG, interfaceConfig.raw);
    currentTablesTypes = TableType::listFrom(answer.get("tableTypes"));
    const Value tables = answer.get("tables");
    // Tests presence, not length: an empty list still replaces the old tables, sends the update
    // and restarts the timer, while an absent one leaves currentTables as it was.
    const bool hasTables = core::defined(tables);
    if (hasTables) {
      currentTables = tableListFrom(tables);
      collectIds(currentTables, viewTablesIds);
      noteSocialPlayers(currentTables);
    }
    // The game state takes the answer before UPDATE_TABLES_INFO goes out, so receivers of that
    // notification find it filled.
    if (auto gp = gamer()) gp->initLobby(answer);
    if (auto notify = facade().retrieve<NotifyProxy>(NotifyProxy::NAME)) {
      notify->checkNotifies(answer);
    }
    if (hasTables) {
      sendNotification(UPDATE_TABLES_INFO, socialMap_);
      restartTablesTimer();
    }
    friendsBonusNote(answer);
    const Value dbonus = answer.get("dbonus");
    // A missing or zero bonus shows nothing; with 50 and the symbol "$" the text ends in "50$".
    if (core::truthy(dbonus)) {
      sendNotification(
          SHOW_NOTE,
          Value::object({{"message", LangProxy::getString("lyoubonus") + core::toText(dbonus) +
                                         CurrencyFormatterEx::currencySymbol}}),
          "SIMPLE_NOTE");
    }
    const Value message = answer.get("message");
    if (core::truthy(message)) {
      sendNotification(SHOW_NOTE, Value::object({{"message", core::toText(message)}}),
                       "SIMPLE_NOTE");
    }
    // If the socket has not connected yet, the loading state stays and onConnect hides it, as
    // fFirstOk is now set.
    if (fSocketOk) sendNotification(HIDE_LOADING_STATE);
  });
}

// A real bonus is shown whenever an answer carries one, while the "0" reminder appears at most
// once on a given day. With 13 stored and no bonus on the 14th, the note shows "0" and 14 is
// stored; another set-up that day stays silent. A real bonus stores the day too, which suppresses
// the reminder after it. The day is the local one, unlike the UTC day NotifyProxy keeps.
void ServiceProxy::friendsBonusNote(const Value& answer) {
  if (!interfaceConfig.useBonusForExistFriends) return;
  const int today = services_.scheduler.clock().localDayOfMonth();
  auto note = [this](const std::string& amount) {
    sendNotification(SHOW_NOTE,
                     Value::object({{"message", LangProxy::getString("lfriendsaddbonus") + amount +
                                                    CurrencyFormatterEx::currencySymbol}}),
                     "FRIENDSMONEY_NOTE");
  };
  const Value fbonus = answer.get("fbonus");
  if (core::truthy(fbonus)) {
    setSharedValue("friend_money_notify_date", today);
    note(core::toText(fbonus));
  } else if (!core::looseEquals(getSharedObject().get("friend_money_notify_date"), Value(today))) {
    note("0");
    setSharedValue("friend_money_notify_date", today);
  }
}

void ServiceProxy::refreshRates() {
  call("RateService", "GetRates", Value::list(), [this](const Value& answer) { onRates(answer); });
}

void ServiceProxy::getTables() {
  sendNotification(SHOW_LOADING_STATE, LangProxy::getString("lloading"));
  call("CommonService", "GetTables", filterArgs({{"uid", _uid}}, tableFilterParams),
       [this](const Value& answer) { onTablesAnswer(answer); });
}

void ServiceProxy::onTablesAnswer(const Value& answer) {
  sendNotification(HIDE_LOADING_STATE);
  // Precedes the return below: an answer without tables empties the refresh ids but keeps the
  // tables already held.
  viewTablesIds.clear();
  const Value tables = answer.get("tables");
  if (!core::defined(tables)) return;
  currentTables = tableListFrom(tables);
  collectIds(currentTables, viewTablesIds);
  restartTablesTimer();
  currentTablesTypes = TableType::listFrom(answer.get("tableTypes"));
  // Fills socialMap_, so it has to run before the notification that carries the map.
  noteSocialPlayers(currentTables);
  if (auto gp = gamer()) gp->updateTables(tables);
  sendNotification(UPDATE_TABLES_INFO, socialMap_);
}

void ServiceProxy::restartTablesTimer() {
  tablesTimer_.reset();
  tablesTimer_.start();
}

void ServiceProxy::onTablesTimer() {
  // Without ids or an open socket this round is skipped, yet the timer is still re-armed below, so
  // the refresh resumes by itself once the channel is back.
  if (!viewTablesIds.empty() && socket_ && socket_->connected()) {
    Value games = Value::list();
    for (const auto& id : viewTablesIds) games.push(id);
    socket_->emit("sendTablesInfo", Value::object({{"games", games}}));
  }
  auto gp = gamer();
  // At a table the refresh stops here and stays stopped until restartTablesTimer is called again,
  // for example by the next tables answer. A missing GamerProxy counts as not being at a table.
  if (!gp || !gp->inGame()) restartTablesTimer();
}

void ServiceProxy::onTablesData(const Value& args) {
  const Value live = args.at(0);
  if (live.isMap() && !noteLiveSocialPlayers(live))
    sendNotification(UPDATE_TABLES_INFO, socialMap_);
  if (auto gp = gamer()) gp->updateTablesData(args);
}

// The players' social map: per player, the avatar and the first name under the player's id in
// his network (the part of the ident after ":"), or under the uid when the server's uids are the
// social ones; then the idents are rewritten to the uids.
void ServiceProxy::noteSocialPlayers(const TableList& tables) {
  for (const auto& t : tables) {
    for (const auto& uid : t->gamers) {
      std::string key = uid;
      if (useExternalSocUids) {
        const std::string ident = core::toText(t->idents.get(uid));
        // The ident is split at its first colon: "vk:123" gives "123". One without a colon is
        // skipped here, and "vk:" gives an empty key that is skipped below.
        const auto colon = ident.find(':');
        if (colon == std::string::npos) continue;
        key = ident.substr(colon + 1);
      } else {
        t->idents.set(uid, uid);
      }
      if (key.empty()) continue;
      // Overwrites what is there, so the blank entries made by noteLiveSocialPlayers get their
      // avatar and name once a full tables list arrives.
      socialMap_.set(key, Value::object({{"pic_2", core::toText(t->avatars.get(uid))},
                                         {"first_name", core::toText(t->names.get(uid))}}));
    }
  }
}

// Notes the players of live data that the map does not know yet; true when one was new.
bool ServiceProxy::noteLiveSocialPlayers(const Value& live) {
  bool added = false;
  // The live data is a map by table id, and each table's "gamers" is a map by uid; a table whose
  // "gamers" is anything else is passed over.
  for (const auto& [id, table] : live.entries()) {
    const Value players = table.get("gamers");
    if (!players.isMap()) continue;
    for (const auto& [uid, player] : players.entries()) {
      std::string key = uid;
      if (useExternalSocUids) {
        const std::string ident = core::toText(player.get("ident"));
        const auto colon = ident.find(':');
        if (colon == std::string::npos) continue;
        key = ident.substr(colon + 1);
      }
      // Known players are kept as they are, because the blank record below would wipe the avatar
      // and name taken from a tables list.
      if (key.empty() || socialMap_.has(key)) continue;
      socialMap_.set(key, Value::object({{"pic_2", ""}, {"first_name", ""}}));
      added = true;
    }
  }
  return added;
}

void ServiceProxy::getCabinetData() {
  call("CommonService", "GetCabinetData", Value::object({{"uid", _uid}}),
       [this](const Value& answer) {
         // An answer that is no map is replaced by an empty one, so the avatar can still be set
         // and UPDATE_CABINET always carries a map.
         Value cabinet = answer.isMap() ? answer : Value::map();
         // The game state's avatar takes the place of any "avatarSrc" the server sent.
         if (auto gp = gamer()) cabinet.set("avatarSrc", gp->avatarSrc());
         cabinet_data = cabinet;
         sendNotification(UPDATE_CABINET, cabinet);
         sendNotification(HIDE_LOADING_STATE);
       });
  sendNotification(SHOW_LOADING_STATE, LangProxy::getString("lloading"));
}

void ServiceProxy::setNickname(const std::string& nick) {
  // Sent without handlers: the result is ignored, an error goes to the debug log, and cabinet_data
  // keeps the old values until getCabinetData is answered again.
  call("CommonService", "SetNickname", Value::object({{"uid", _uid}, {"nickname", nick}}));
}

void ServiceProxy::setAvatar(const std::string& url) {
  call("CommonService", "SetAvatar", Value::object({{"uid", _uid}, {"avatar_url", url}}));
}

}  // namespace vomp::app
