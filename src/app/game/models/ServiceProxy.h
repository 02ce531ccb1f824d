#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game/models/GamerProxyHost.h"
#include "app/game/models/vo/AuthData.h"
#include "app/game/models/vo/ConnectAnswer.h"
#include "app/game/models/vo/InterfaceConfig.h"
#include "app/game/models/vo/PlayNames.h"
#include "app/game/models/vo/TableEntry.h"
#include "app/game/models/vo/TableFilter.h"
#include "app/game/models/vo/TableType.h"
#include "core/Signal.h"
#include "core/Value.h"
#include "mvc/Proxy.h"
#include "net/amf/AMFPHPServiceClient.h"
#include "net/amf/NetConnectionSingleton.h"
#include "net/socketio/SocketIoClient.h"
#include "platform/LocalConnection.h"
#include "platform/PageBridge.h"
#include "platform/Scheduler.h"
#include "platform/Settings.h"
#include "platform/Storage.h"
#include "platform/Timer.h"
#include "platform/WebSocket.h"

namespace vomp::app {

class GamerProxy;

// The client's side of one game server: the remoting client and the real-time channel for the
// current server entry and credentials, kept alive across losses.
class ServiceProxy : public mvc::Proxy {
 public:
  static constexpr const char* NAME = "ServiceProxy";

  static constexpr const char* SHOW_LOADING_STATE = "show_loading_state";
  static constexpr const char* HIDE_LOADING_STATE = "hide_loading_state";
  static constexpr const char* SHOW_NOTE = "show_note_window";
  static constexpr const char* UPDATE_LANG = "update_lang";
  static constexpr const char* UPDATE_INTERFACE_CONFIG = "update_interface_config";
  static constexpr const char* UPDATE_CABINET = "update_cabinet";
  static constexpr const char* VIEW_TABLE = "view_table";
  static constexpr const char* EXIT_EVENT = PlayNames::GAMER_EXIT_EVENT;
  static constexpr const char* PAGE_CLOSED = "page_closed";
  static constexpr const char* UPDATE_EVENT = "auto_update";
  static constexpr const char* UPDATE_TABLES_INFO = "update_tables_info";
  static constexpr const char* UPDATE_RATES = "update_rates";
  static constexpr const char* UPDATE_ONLINE_FRIENDS = "update_online_friends";
  static constexpr const char* UPDATE_ONLINESITE_FRIENDS = "update_onlinesite_friends";
  static constexpr const char* UPDATE_TOURNIRS = "update_tournirs";
  static constexpr const char* UPDATE_TOURNIRS_ONE = "update_tournirs_one";
  static constexpr const char* CONNECTION_ERROR = "connectionerror";
  static constexpr const char* USER_RECONNECT = "user_reconnect";
  static constexpr const char* UPDATE_DELAY = "UPDATE_DELAY";
  static constexpr const char* RESUME_TIMER = "resumeTimer";
  // The server moves the local player to another table: what the old table asked is void.
  static constexpr const char* CHANGE_TABLE = "change_table";
  static constexpr const char* GAMER_CHAT = "chat";  // type of "gamer_command" for a chat line
  static constexpr const char* FORTUNAWHEEL_RESULT = "fortunawheel_result";

  // The lobby's live refresh: one shot, re-armed while the player is not at a table.
  static constexpr double kTablesRefreshMs = 15000;
  // The level-up note follows its record by this much.
  static constexpr double kNewLevelNoteDelaySeconds = 2;
  // The friends timers: one shot each, re-armed while the player is not at a table.
  static constexpr double kFriendsInGameMs = 15000;
  static constexpr double kFriendsOnlineMs = 8000;
  // A chat line is cut to this many characters (code points), then "..." follows.
  static constexpr std::size_t kChatMaxChars = 137;
  // The exchange's success note follows the answer by this much.
  static constexpr double kExchangeNoteDelaySeconds = 1;

  // The proof of the uid shares this salt with the socket server.
  static constexpr const char* UID_SALT_SETTING = "uid_salt";
  static constexpr const char* UID_SALT_DEFAULT = "localdevsalt000000000";
  static constexpr double kReconnectDelaySeconds = 2;
  // A table change the server never completes gives up after this long.
  static constexpr const char* CHANGE_TABLE_TIMEOUT_SETTING = "change_table_timeout";
  static constexpr double kChangeTableTimeoutSeconds = 30;

  struct Services {
    platform::Scheduler& scheduler;
    const platform::Settings& settings;
    platform::Storage& storage;
    platform::WebSocketFactory& sockets;
    net::amf::NetConnectionSingleton& connections;
    std::string platformName = "LNX";  // sent with the first variables
    // The hosting web page and the channels to other running copies; none on a phone.
    platform::PageBridge* page = nullptr;
    platform::LocalConnections* localConnections = nullptr;
  };

  ServiceProxy(mvc::Facade& facade, Services services);
  ~ServiceProxy() override;

  void onRegister() override;

  // Set-up for a server entry; `auth` is the log-in record the entry's "authdata" was made from.
  void set_user_data(const core::Value& entry, std::shared_ptr<AuthData> auth);
  void initSocket();
  void disposeSocket();
  void stopTimers();
  void tryReconnect();
  void checkSocketConnectionAfterSuspend();
  // The per-network store "vomp_" + network; write through setSharedValue so it is flushed.
  core::Value getSharedObject();
  void setSharedValue(const std::string& key, const core::Value& value);
  void loadAssetsDesktop();
  void updateerrorStrs();
  void sendLog(const std::string& text);
  // ---- lobby data ----
  void getFirstVars();
  // The tables list for the lobby's filter.
  void getTables();
  void getCabinetData();
  void setNickname(const std::string& nick);
  void setAvatar(const std::string& url);
  // "GetRates"; its answer rebuilds the rate lists and sends "update_rates".
  void refreshRates();
  // Starts the live refresh again from its full length (after every answer with tables).
  void restartTablesTimer();

  // ---- table session ----
  void connectToTable(const core::Value& gameId);
  void quickConnect(int type);
  // Sends the local player's move (a `GamerAction` record) and keeps it as the pending move.
  void sendGamerAction(const core::Value& action);
  // Leaves the table: pending error texts to the server, the lobby back, "game_exit" on the socket.
  void exitFromTable();
  // Votes: 1 yes, 0 no; to close the table, to open it, to let the player `vuid` in.
  void sendTableLockVote(int vote);
  void sendTableUnlockLockVote(int vote);
  void sendEnterGameVote(int vote, const core::Value& vuid);
  // Reports that the player `suid` is stalled.
  void updateClient(const core::Value& suid);
  // The server's batches, each record in order, as they arrive on the socket (also replays).
  void processPublicBatch(const core::Value& records);
  void processPrivateBatch(const core::Value& records);

  // ---- requests that no control of this client sends ----
  void getTournirsData();
  void getTournirsDataById(const core::Value& tid);
  void tournirConnect(const core::Value& tid);
  void quickConnectTournir(const core::Value& type);
  void quickAutoConnect();
  // Private tables: only with private status.
  void connectToPrivatTable(const core::Value& gameId);
  void resetUserEnterRequest();
  void byuPrivatByStack(const core::Value& item);
  void getVipTables();
  void changePrivateType(const core::Value& type);
  void inviteFriendToGame(const core::Value& invite);
  void inviteFriendToGameNotify(const core::Value& friendRecord);
  void inviteDiscard(const core::Value& uid);
  void getFortunaData();
  void sendGiftTo(const core::Value& giftid, const core::Value& toid);
  void buyShopItem(const core::Value& itemid, const core::Value& count);
  void exchangeItem(const core::Value& itemid, const core::Value& count);
  // "update_rates" with the lists held; asks the server first while none has arrived.
  void getRates();
  void refreshTablesUsers();
  // Which of the page's friends play here (a list of records with their network uid).
  void getFriendsInGame(const core::Value& friends);
  void sendUserMessage(const std::string& text);
  // Sends the move, then leaves the table once the server has answered it.
  void sendGamerActionAndExit(const core::Value& action);
  // Test entry: a fresh channel for `uid`, then a seat at `gameId` when both are given.
  void start(const std::string& uid, const core::Value& gameId);
  // The older way to apply a "checkLastAction2" answer: every missed record, public then
  // private, straight into the game state, in sequence order.
  void replayLastActions(const core::Value& answer);

  // ---- the hosting page and other running copies ----
  void checkCopyExist();
  void wallPost(const std::string& key);
  // The hosting page's report of an uncaught error.
  void exception();
  void callFriendRequest(const core::Value& uid);
  // The page's call into the client.
  void externalData(const std::string& command, const core::Value& data);
  bool friendsTimerRunning() const { return friendsTimer_.running(); }
  // The 15 s friends timer; a run against a real server shortens it rather than wait.
  platform::Timer& friendsInGameTimer() { return friendsTimer_; }
  bool friendsOnlineTimerRunning() const { return friendsOnlineTimer_.running(); }

  static std::string uidHash(const std::string& uid, const std::string& salt);
  // The same fields as the entry's "authdata" record: the credentials stay out of it.
  static core::Value authDataRecord(const AuthData& auth);

  std::string API_URL, SERVER_URL, SOCKET_URL, SOCKET_PORT;
  std::string network;
  static inline std::string static_network;
  std::string langPrefix = "ru_Ru";
  std::string langVer;
  std::string externalUserId;
  bool useExternalSocUids = true;
  bool tournirMode = false;  // never set on this client
  // The lobby's filter, sent with every tables request.
  TableFilter tableFilterParams;
  bool socketIsNull = false;
  bool fSocketOk = false;
  bool fFirstOk = false;
  int reconnectCount = 0;
  std::map<int, std::string> errorStrs;
  std::map<std::string, std::string> postsStrs;
  core::Value _game_id;
  platform::CallHandle enterGameRequestTimerId;

  // Lobby data of the last answers.
  InterfaceConfig interfaceConfig;
  static inline InterfaceConfig static_interfaceConfig;
  TableList currentTables;
  std::vector<TableType> currentTablesTypes;
  std::vector<core::Value> viewTablesIds;  // the refresh id list
  core::Value cabinet_data = core::Value::map();
  bool tablesTimerRunning() const { return tablesTimer_.running(); }
  // Rate lists of the last rates answer.
  core::Value moneyRates = core::Value::list();
  core::Value playRates = core::Value::list();
  core::Value reachRates = core::Value::list();
  core::Value tournirRates = core::Value::list();

  // Table session.
  std::uint32_t messageSequenceId = 0;
  bool changeTableFlag = false;
  std::string connectWithFriendInvite;
  // The move sent last and not yet answered, with the table visit it was made in and the
  // sequence number it answered: it is sent again only in that visit, only while no earlier send
  // of it is still under way, and only while no later record came (a later one means the server
  // went on, with this move or without it, and a later question needs a later answer).
  struct PendingMove {
    core::Value action;
    std::uint64_t visit = 0;
    bool inFlight = false;
    std::uint32_t sequence = 0;
  };
  const std::optional<PendingMove>& lastGamerAction() const { return lastGamerAction_; }
  // How many cards the hand on screen holds; the hand view sets it. Unset, the hand counts as
  // different from the server's, so a resynchronisation redraws the table.
  std::function<std::optional<int>()> shownHandSize;

  const std::string& uid() const { return _uid; }
  net::socketio::SocketIoClient* socket() const { return socket_.get(); }
  net::amf::AMFPHPServiceClient* amfClient() const { return amf_.get(); }
  // The device id sent with the first variables; the log-in proxy's when one is registered.
  std::string _deviceid;

 private:
  // The debug log's line for an arriving record.
  void logRecord(const char* channel, const core::Value& record) const;
  using Handler = std::function<void(const core::Value&)>;
  void call(const std::string& service, const std::string& method, const core::Value& argument,
            Handler onResult = {}, Handler onError = {},
            std::function<void(const std::string&)> onFailure = {});
  void listen(const std::string& event, net::socketio::SocketIoClient::Listener fn);
  void onConnect();
  void onClose();
  void onSystemNotify(const core::Value& args);
  void onTablesTimer();
  void onTablesAnswer(const core::Value& answer);
  void listenRequests();
  void onRates(const core::Value& answer);
  core::Value ratesRecord() const;
  void onFriendsInGame(const core::Value& friends, const core::Value& answer);
  void onFriendsTimer();
  void onFriendsOnlineTimer();
  void restartFriendsTimers();
  void stopFriendsTimers();
  void takeWallet(const core::Value& answer, bool withGold, bool withGoods);
  void note(const std::string& message);
  bool hasPrivatStatus() const;
  void tournirExitNote(const std::string& why);
  platform::PageBridge& page() { return services_.page ? *services_.page : noPage_; }
  platform::LocalConnections& localConnections() {
    return services_.localConnections ? *services_.localConnections : noLocal_;
  }
  void onTablesData(const core::Value& args);
  void noteSocialPlayers(const TableList& tables);
  bool noteLiveSocialPlayers(const core::Value& live);
  void friendsBonusNote(const core::Value& answer);
  void onConnectAnswer(const core::Value& answer, bool quick);
  void emitConnectToGame(bool reconnect);
  void onSuccessConnect();
  void onConnectedToGame(const core::Value& answer);
  void onResync(const core::Value& answer);
  bool publicRecord(const core::Value& record);
  bool privateRecord(const core::Value& record);
  void exitLobby(const core::Value& record);
  void applySequence(const core::Value& record);
  void sendPendingMove();
  void onChangeTableTimeout();
  // Fields of the session every table call carries; game_id is left out while no table is known.
  core::Value tableArgs() const;
  core::Value gameIdArgs() const;
  std::shared_ptr<GamerProxy> gamer() const { return gamerProxy_.lock(); }
  void onNetConnectionFailed();
  void reconnectSoon();
  core::Value socketQuery() const;

  class Host;

  Services services_;
  std::weak_ptr<GamerProxy> gamerProxy_;
  std::shared_ptr<Host> host_;
  std::string _uid;
  std::string _uid_hash;
  core::Value _serviceCredentials = core::Value::object({{"u", ""}, {"t", ""}});
  std::unique_ptr<net::socketio::SocketIoClient> socket_;
  std::vector<core::Subscription> socketListeners_;
  std::unique_ptr<net::amf::AMFPHPServiceClient> amf_;
  core::Subscription amfFailed_;
  platform::CallHandle reconnect_;
  platform::Timer tablesTimer_;
  platform::Timer friendsTimer_;
  platform::Timer friendsOnlineTimer_;
  bool ratesArrived_ = false;
  platform::NoPageBridge noPage_;
  platform::NoLocalConnections noLocal_;
  std::vector<platform::CallHandle> shopNotes_;  // cancelled with the proxy
  core::Value socialMap_ = core::Value::map();
  std::optional<PendingMove> lastGamerAction_;
  std::vector<platform::CallHandle> levelNotes_;  // cancelled with the proxy
  platform::CallHandle changeTableTimeout_;       // while a table change waits for its entry
};

}  // namespace vomp::app
