#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "app/game/models/GamerProxyHost.h"
#include "app/game/models/TableVisit.h"
#include "app/game/models/vo/PlayNames.h"
#include "core/Value.h"
#include "mvc/Proxy.h"
#include "platform/Scheduler.h"
#include "platform/Timer.h"

namespace vomp::app {

// The model of the game table and of the local player: identity, money, preferences, the state of
// the current hand and the seat rotation that puts the local player in the last view seat. Every
// public and private record of play enters here; the proxy stores its fields, raises the table
// notifications and passes the record on as "gamer_command" for step and action routing.
class GamerProxy : public mvc::Proxy {
 public:
  static constexpr const char* NAME = "GamerProxy";

  static constexpr const char* STEP_TIMEOUT = "step_timeout";
  static constexpr const char* EXIT_EVENT = PlayNames::GAMER_EXIT_EVENT;
  static constexpr const char* SET_BALANCE = "set_balance";
  static constexpr const char* SET_GOLD = "set_gold";
  static constexpr const char* SET_AVATAR = "set_avatar";
  static constexpr const char* INIT_LOBBY = "init_lobby";
  static constexpr const char* UPDATE_TABLES = "update_tables";
  static constexpr const char* UPDATE_LEVELS = "update_levels";
  static constexpr const char* UPDATE_TABLES_DATA = "update_tables_data";
  static constexpr const char* ADD_GAMERS = "add_gamers";
  static constexpr const char* USER_FRIENDS_UPDATED = "user_friends_updated";
  static constexpr const char* CARDS_COUNT = "cards_count";
  static constexpr const char* USER_ADD_MONEY = "user_add_money";
  static constexpr const char* ADD_WAIT_USER = "add_wait_user";
  static constexpr const char* USER_EXIT = "user_exit";
  static constexpr const char* SHOW_TABLES_BYTYPE = "show_tables_bytype";
  static constexpr const char* SET_GAMER_DATA = "set_gamer_data";

  GamerProxy(mvc::Facade& facade, platform::Scheduler& scheduler);

  // The session's side of the store, the host bridge and the currency symbol; held weakly so a
  // host that goes away simply stops answering.
  void setHost(std::weak_ptr<GamerProxyHost> host) { host_ = std::move(host); }

  // Intake of the server's records, in arrival order.
  void processPublic(const core::Value& record);
  void processPrivate(const core::Value& record);
  // Rotates a `GamersRecord` in place so the local player sits in the last view seat, then sends
  // "add_gamers" with it.
  void addGamers(const core::Value& record);
  // The deal animation has ended: opens the deal gate and sends the held turn and trump signals.
  void gameStartTimer();

  void initLobby(const core::Value& answer);
  void updateTables(const core::Value& list);
  void updateTablesData(const core::Value& data);
  void setGamerData(const core::Value& record);
  void setPhotoUrl(const std::string& url);
  void setUserFriends(const core::Value& list);
  void adAdView();
  bool isAdAllowed() const { return true; }
  void proccessServerResponses(const core::Value&) {}
  void stopStepTimer() { stepTimer_.reset(); }

  // The view seat of a server seat under the current rotation; 0 for a seat outside 1 to the
  // seat count, which no view can draw.
  int viewSeat(int serverSeat) const;

  // Accessors whose setters notify.
  bool inGame() const { return inGame_; }
  void setInGame(bool value);
  double balance() const { return balance_; }
  void setBalance(double value);
  int gold() const { return gold_; }
  void setGold(int value);
  const std::string& avatarSrc() const { return avatarSrc_; }
  void setAvatarSrc(std::string value) { avatarSrc_ = std::move(value); }
  bool playActionSound() const { return playActionSound_; }
  void setPlayActionSound(bool on);
  bool playActionVibro() const { return playActionVibro_; }
  void setPlayActionVibro(bool on);
  bool playMusicSound() const { return playMusicSound_; }
  void setPlayMusicSound(bool on);

  // Deferred table work runs through the visit; ServiceProxy starts a new one on a table change.
  TableVisit& tableVisit() { return visit_; }
  void newTableVisit() { visit_.next(); }
  // The log-in record passed to setGamerData.
  const core::Value& storedRecord() const { return storedRecord_; }

  // Plain state, read and written directly by the table, the session and the lobby.
  std::string gamerUid = "0";
  int maxTableIndex = 4;
  int stepDelay = 30;
  int myIndex = 0;  // server seat of the local player; 0 while watching or away from a table
  int indexR = 0;   // dealer seat, view numbering; always derived from indexRServer
  int indexRServer = 0;
  std::string currentStep;
  std::string additionalStep;
  std::string nextStepper;
  std::string lastStepper;
  core::Value star;
  int starRepeatMode = 0;
  double pauseDelay = 0;
  int snoscardscount = 0;
  bool autocontinue = false;
  bool newGame = false;
  bool gameStarted = false;
  core::Value tableInfo = core::Value::map();
  core::Value lastWinnersData = core::Value::map();
  std::string gamesequenceid;
  // Hands the step routing has handed on at this table; a deferred hand that a newer one
  // overtook is dropped.
  std::uint64_t handsRouted = 0;
  core::Value gamers = core::Value::list();
  std::unordered_map<std::string, std::string> gamersNames;
  std::unordered_map<std::string, std::string> gamersAvatars;
  int level = 0;
  int playCount = 0;
  int privatStatus = 0;
  int privatStatusTableId = 0;
  core::Value userData = core::Value::map();
  core::Value goods = core::Value::map();
  core::Value twins = core::Value::map();
  core::Value wheelmatrix = core::Value::map();
  core::Value userFriends = core::Value::list();
  core::Value friendsInGame = core::Value::list();
  double balanceBeforeAutoGame = 0;
  int adViewLimit = 3;

 private:
  // `kind` ("public" or "private") goes with the table-lock record: only the local player's own
  // records answer his entry request.
  void processMessages(const core::Value& record, const char* kind);
  void sendStepCards(const core::Value& record);
  void sendAddWaitUser(const core::Value& wait);
  void sendAddMoney(const core::Value& users);
  void readStepper(const core::Value& record);
  void readPauseDelay(const core::Value& record);
  void readStep(const core::Value& record);
  bool readSeatCount(const core::Value& record);
  bool isLocal(const std::string& uid) const { return !uid.empty() && uid == gamerUid; }
  int effectiveMyIndex() const;
  void note(const std::string& message);
  std::shared_ptr<GamerProxyHost> host() const { return host_.lock(); }

  platform::Scheduler* scheduler_;
  TableVisit visit_;
  platform::Timer stepTimer_;
  std::weak_ptr<GamerProxyHost> host_;
  core::Value storedRecord_ = core::Value::map();
  bool inGame_ = false;
  double balance_ = 0;
  int gold_ = 0;
  std::string avatarSrc_;
  bool playActionSound_ = true;
  bool playActionVibro_ = false;
  bool playMusicSound_ = true;
};

}  // namespace vomp::app
