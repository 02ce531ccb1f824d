#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game/models/GamerProxyHost.h"
#include "app/game/models/vo/AuthData.h"
#include "app/game/models/vo/PlayNames.h"
#include "core/Signal.h"
#include "core/Value.h"
#include "mvc/Proxy.h"
#include "net/amf/AMFPHPServiceClient.h"
#include "net/amf/NetConnectionSingleton.h"
#include "net/socketio/SocketIoClient.h"
#include "platform/Scheduler.h"
#include "platform/Settings.h"
#include "platform/Storage.h"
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

  // The proof of the uid shares this salt with the socket server.
  static constexpr const char* UID_SALT_SETTING = "uid_salt";
  static constexpr const char* UID_SALT_DEFAULT = "localdevsalt000000000";
  static constexpr double kReconnectDelaySeconds = 2;

  struct Services {
    platform::Scheduler& scheduler;
    const platform::Settings& settings;
    platform::Storage& storage;
    platform::WebSocketFactory& sockets;
    net::amf::NetConnectionSingleton& connections;
    std::string platformName = "LNX";  // sent with the first variables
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
  // The host page's report of an uncaught error; there is no host page here.
  void exception() {}
  void getFirstVars();
  // The tables list for the lobby's filter.
  void getTables();
  // Leaves the table: pending error texts to the server, the lobby back, "game_exit" on the socket.
  void exitFromTable();
  // Votes: 1 yes, 0 no; to close the table, to open it, to let the player `vuid` in.
  void sendTableLockVote(int vote);
  void sendTableUnlockLockVote(int vote);
  void sendEnterGameVote(int vote, const core::Value& vuid);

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
  core::Value tableFilterParams = core::Value::object({{"type", -1},
                                                       {"count_type", -1},
                                                       {"show_full", false},
                                                       {"show_empty", true},
                                                       {"show_private", true}});
  bool socketIsNull = false;
  bool fSocketOk = false;
  bool fFirstOk = false;
  int reconnectCount = 0;
  std::map<int, std::string> errorStrs;
  std::map<std::string, std::string> postsStrs;
  core::Value _game_id;
  platform::CallHandle enterGameRequestTimerId;

  const std::string& uid() const { return _uid; }
  net::socketio::SocketIoClient* socket() const { return socket_.get(); }
  net::amf::AMFPHPServiceClient* amfClient() const { return amf_.get(); }
  // The device id sent with the first variables; the log-in proxy's when one is registered.
  std::string _deviceid;

 private:
  using Handler = std::function<void(const core::Value&)>;
  void call(const std::string& service, const std::string& method, const core::Value& argument,
            Handler onResult = {}, Handler onError = {});
  void listen(const std::string& event, net::socketio::SocketIoClient::Listener fn);
  void onConnect();
  void onClose();
  void onSystemNotify(const core::Value& args);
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
};

}  // namespace vomp::app
