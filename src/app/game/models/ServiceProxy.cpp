/*
 * Binds the client to one server entry: set_user_data takes over the credentials and addresses,
 * builds the remoting client, opens the socket and loads the texts, which ends in the
 * first-variables request. Requests leave through call(), while socket events enter through the
 * listeners that initSocket attaches and go on as notifications or to handlers of the proxy. On
 * the first set-up, whichever comes second, the socket's connect or the first-variables answer,
 * hides the loading state. A lost socket is reopened through onClose, reconnectSoon and
 * tryReconnect, unless socketIsNull marks a teardown.
 */
#include "app/game/models/ServiceProxy.h"

#include "app/Constants.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/LangProxy.h"
#include "app/game/models/LoginProxy.h"
#include "app/utils/CurrencyFormatterEx.h"
#include "app/utils/D.h"
#include "mvc/Facade.h"
#include "platform/Crypto.h"

namespace vomp::app {

using core::Value;
using net::socketio::SocketIoClient;
using net::socketio::SocketIoEvent;

namespace {

// Why the channel ended, for the debug log: the host and port with the reason. Never the
// attempt's full address: its query carries the user's proof.
void logSocketClose(const std::string& address, const Value& why) {
  D::warnch("WS", [&] {
    return "closed " + address.substr(0, address.find('?')) + ": " +
           core::toText(why.get("reason"));
  });
}

}  // namespace

// The game state reaches the per-network store and the money symbol through this bridge; it is
// owned by the proxy and handed out weakly.
class ServiceProxy::Host : public GamerProxyHost {
 public:
  explicit Host(ServiceProxy& owner) : owner_(owner) {}
  Value readPreference(const std::string& key) override {
    return owner_.getSharedObject().get(key);
  }
  void writePreference(const std::string& key, const Value& value) override {
    owner_.setSharedValue(key, value);
  }
  void wallPost(const std::string& key) override { owner_.wallPost(key); }
  std::string currencySymbol() override { return CurrencyFormatterEx::currencySymbol; }

 private:
  ServiceProxy& owner_;
};

ServiceProxy::ServiceProxy(mvc::Facade& facade, Services services)
    : Proxy(facade, NAME),
      services_(std::move(services)),
      host_(std::make_shared<Host>(*this)),
      tablesTimer_(services_.scheduler, kTablesRefreshMs, 1),
      friendsTimer_(services_.scheduler, kFriendsInGameMs, 1),
      friendsOnlineTimer_(services_.scheduler, kFriendsOnlineMs, 1) {
  tablesTimer_.onComplete = [this] { onTablesTimer(); };
  // Empty texts hold the keys until loadAssetsDesktop fills them in the language in use.
  for (int n = 1; n <= 7; ++n) errorStrs[n] = "";
  for (const char* k : {"new_game", "level_bonus", "full_bank", "millioner"}) postsStrs[k] = "";
}

ServiceProxy::~ServiceProxy() {
  // Set before the socket goes, so that onClose and tryReconnect return at once during
  // destruction.
  socketIsNull = true;
  disposeSocket();
}

void ServiceProxy::onRegister() {
  // GamerProxy must be registered before this proxy: if the lookup finds none, gamerProxy_ stays
  // empty and the steps that lock it are skipped.
  auto gamer = facade().retrieve<GamerProxy>(GamerProxy::NAME);
  gamerProxy_ = gamer;
  if (gamer) gamer->setHost(host_);
}

std::string ServiceProxy::uidHash(const std::string& uid, const std::string& salt) {
  // The salt is hashed first, so the outer digest runs over the uid followed by 32 hex digits. The
  // order and the hex form must match what the socket server computes.
  return platform::md5Hex(uid + platform::md5Hex(salt));
}

Value ServiceProxy::authDataRecord(const AuthData& a) {
  return Value::object({{"type", a.type},
                        {"login", a.login},
                        {"network", a.network},
                        {"uid", a.uid},
                        {"expire_date", a.expire_date}});
}

// The old socket is dropped before the entry is checked, so an entry that is no map, a null `auth`
// or an empty uid leaves the proxy without a channel. The uid is also written into the caller's
// record as "gid", before GamerProxy receives that record.
void ServiceProxy::set_user_data(const Value& entry, std::shared_ptr<AuthData> auth) {
  if (socket_) disposeSocket();
  socketIsNull = false;
  if (!entry.isMap()) return;
  std::string gid = auth ? auth->uid : "";
  entry.set("gid", gid);
  if (gid.empty()) return;

  if (core::defined(entry.get("lang"))) langPrefix = core::toText(entry.get("lang"));
  if (core::defined(entry.get("langver"))) langVer = core::toText(entry.get("langver"));
  if (core::truthy(entry.get("isNewUser"))) wallPost("new_game");
  if (auto gamer = gamerProxy_.lock()) gamer->setGamerData(entry);

  _uid = gid;
  _uid_hash = uidHash(_uid, services_.settings.getString(UID_SALT_SETTING, UID_SALT_DEFAULT));

  if (core::defined(entry.get("user_id"))) externalUserId = core::toText(entry.get("user_id"));
  network = core::toText(entry.get("network"));
  // A missing or empty "static_network" falls back to the entry's own network, so `network` has to
  // be assigned first.
  static_network = core::truthy(entry.get("static_network"))
                       ? core::toText(entry.get("static_network"))
                       : network;
  Value ext = entry.get("useExternalSocUids");
  // Only a real boolean false switches this off; a missing value, or a 0 sent as a number, leaves
  // the flag as it was.
  if (ext.isBool() && !ext.asBool()) useExternalSocUids = false;

  API_URL = core::toText(entry.get("api_url"));
  SERVER_URL = core::toText(entry.get("server_url"));
  SOCKET_URL = core::toText(entry.get("socket_url"));
  SOCKET_PORT =
      core::defined(entry.get("socket_port")) ? core::toText(entry.get("socket_port")) : "443";

  // `auth` cannot be null here: a null one gave an empty gid and returned above.
  _serviceCredentials.set("u", auth->uid);
  _serviceCredentials.set("t", auth->access_token);
  // Drops the subscription to the old remoting client before that client is destroyed by the
  // assignment below.
  amfFailed_ = {};
  amf_ = std::make_unique<net::amf::AMFPHPServiceClient>(
      _serviceCredentials,
      services_.connections.getNetConnection(API_URL, Constants::CURRENT_GAME));
  amfFailed_ = amf_->onNetConnectionFailed.connect([this] { onNetConnectionFailed(); });

  sendNotification(SHOW_LOADING_STATE, LangProxy::getString("lloading"));
  initSocket();
  // Has to follow the creation of amf_: it ends in getFirstVars, and call() silently drops
  // requests while there is no remoting client.
  loadAssetsDesktop();
}

Value ServiceProxy::socketQuery() const {
  return Value::object({{"a", 1}, {"uid", _uid}, {"uid_hash", _uid_hash}});
}

// Three cases: an open or opening socket is left alone, a closed one is reconnected with its
// listeners still attached, and a missing one is created and given its listeners. Attaching them
// only on creation keeps an event from being handled twice after a reconnect. A reconnect also
// keeps the address the object was built with, so a new SOCKET_URL takes effect only after
// disposeSocket.
void ServiceProxy::initSocket() {
  Value query = socketQuery();
  if (socket_ && (socket_->connected() || socket_->connecting())) return;
  if (socket_) {
    socket_->connect(query);
    return;
  }
  socket_ = std::make_unique<SocketIoClient>(SOCKET_URL + ":" + SOCKET_PORT, query,
                                             services_.scheduler, services_.sockets);
  listen(SocketIoEvent::CONNECT, [this](const SocketIoEvent&) { onConnect(); });
  listen(SocketIoEvent::CLOSE, [this](const SocketIoEvent& e) {
    logSocketClose(SOCKET_URL + ":" + SOCKET_PORT, e.data);
    onClose();
  });
  listen("success_reconnect",
         [this](const SocketIoEvent& e) { sendNotification(USER_RECONNECT, e.data.at(0)); });
  listen("SYSTEM_NOTIFY", [this](const SocketIoEvent& e) { onSystemNotify(e.data); });
  listen("tables_data", [this](const SocketIoEvent& e) { onTablesData(e.data); });
  listen("success_connect", [this](const SocketIoEvent&) { onSuccessConnect(); });
  listen("public_message", [this](const SocketIoEvent& e) { processPublicBatch(e.data); });
  listen("private_message", [this](const SocketIoEvent& e) { processPrivateBatch(e.data); });
  listen("gamer_exit_event",
         [this](const SocketIoEvent& e) { sendNotification(EXIT_EVENT, e.data.at(0)); });
  listen("new_chat", [this](const SocketIoEvent& e) {
    if (interfaceConfig.chat_enabled) {
      sendNotification(ApplicationFacade::GAMER_COMAND, e.data.at(0), GAMER_CHAT);
    }
  });
  // The server only signals that an update is due; the request goes over remoting, and its result
  // is ignored because no handler is passed.
  listen(UPDATE_EVENT,
         [this](const SocketIoEvent&) { call("GamesService", "autoUpdate", tableArgs()); });
  listenRequests();
}

void ServiceProxy::listen(const std::string& event, SocketIoClient::Listener fn) {
  // Needs an existing socket_. Keeping the subscription lets disposeSocket detach all the
  // listeners at once.
  socketListeners_.push_back(socket_->addEventListener(event, std::move(fn)));
}

void ServiceProxy::disposeSocket() {
  // Comes before the null check, so a scheduled retry is cancelled even when no socket is left.
  reconnect_.cancel();
  if (!socket_) return;
  socketListeners_.clear();  // first, so this close starts no reconnect
  // Moved out first, so socket_ is already null while the old socket closes, and code reached from
  // that close finds no channel to use.
  auto socket = std::move(socket_);
  socket->disconnect();
  socket->dispose();
}

void ServiceProxy::stopTimers() {
  tablesTimer_.reset();
  stopFriendsTimers();
}

void ServiceProxy::onConnect() {
  reconnect_.cancel();
  // Back to 0, so the next loss is again retried without delay.
  reconnectCount = 0;
  fSocketOk = true;
  if (fFirstOk) sendNotification(HIDE_LOADING_STATE);
  auto gp = gamer();
  // A player who was at a table when the channel broke has to be joined to the game again on the
  // new connection.
  if (gp && gp->inGame()) emitConnectToGame(true);
}

void ServiceProxy::onClose() {
  if (socketIsNull) return;
  sendNotification(SHOW_LOADING_STATE, LangProxy::getString("lconnecttoserver1"));
  reconnectSoon();
}

// A lost channel is reopened at once the first time and every 2 s after that until one attempt
// connects, so a server that refuses at once is not hammered in a tight loop.
void ServiceProxy::reconnectSoon() {
  // Further losses while a retry is scheduled add no second one.
  if (reconnect_.pending()) return;
  // The first loss sees 0, retries at once and leaves 1; the next sees 1 and waits 2 s, and so on
  // until onConnect resets the count.
  if (reconnectCount++ == 0) {
    tryReconnect();
    return;
  }
  reconnect_ = services_.scheduler.delayedCall(kReconnectDelaySeconds, [this] { tryReconnect(); });
}

void ServiceProxy::tryReconnect() {
  // Checked again because the delayed call may run after the state has changed: the socket may be
  // gone, or already open by another path such as checkSocketConnectionAfterSuspend.
  if (!socket_ || socketIsNull) return;
  if (socket_->connecting() || socket_->connected()) return;
  sendNotification(CONNECTION_ERROR);
  initSocket();
}

void ServiceProxy::checkSocketConnectionAfterSuspend() {
  // Reopens directly, without the 2 s wait, the CONNECTION_ERROR notification or a change to
  // reconnectCount.
  if (socket_ && !socket_->connected() && !socket_->connecting()) initSocket();
}

void ServiceProxy::onNetConnectionFailed() {
  // The listeners stay attached here, unlike in disposeSocket, so this close runs through onClose
  // and starts a reconnect.
  if (socket_ && socket_->connected()) socket_->disconnect();
}

void ServiceProxy::onSystemNotify(const Value& args) {
  // The arguments arrive as a list: ["Hello"] is shown as Hello, while several arguments or a
  // single non-string are turned into text as a whole.
  Value message = args.isList() && args.size() == 1 && args.at(0).isString()
                      ? args.at(0)
                      : Value(core::toText(args));
  sendNotification(SHOW_NOTE, Value::object({{"message", message}}), "SIMPLE_NOTE");
}

Value ServiceProxy::getSharedObject() {
  // The name follows the current `network`: with "vk" it is "vomp_vk", and after a switch the same
  // key is looked up in another store.
  return services_.storage.data("vomp_" + network);
}

void ServiceProxy::setSharedValue(const std::string& key, const Value& value) {
  std::string name = "vomp_" + network;
  services_.storage.data(name).set(key, value);
  services_.storage.flush(name);
}

void ServiceProxy::loadAssetsDesktop() {
  // The texts the game switch loaded: reloading here would put the device's language and the
  // plain currency symbol in place of the saved language and the account's symbol.
  auto lang = LangProxy::getInstance();
  if (lang) {
    CurrencyFormatterEx::currencySymbol = lang->csymbol;
    CurrencyFormatterEx::currencySymbolAppend = lang->csymbol_append == "1";
    sendNotificationObject(UPDATE_LANG, lang);
  } else {
    sendNotification(UPDATE_LANG);
  }
  updateerrorStrs();
  // The order matters: position i takes text i + 1, so "new_game" gets "lpsstr1" and "millioner"
  // gets "lpsstr4".
  const char* posts[] = {"new_game", "level_bonus", "full_bank", "millioner"};
  for (int i = 0; i < 4; ++i)
    postsStrs[posts[i]] = LangProxy::getString("lpsstr" + std::to_string(i + 1));
  getFirstVars();
}

void ServiceProxy::updateerrorStrs() {
  for (int n = 1; n <= 7; ++n) errorStrs[n] = LangProxy::getString("lerrorstr" + std::to_string(n));
}

void ServiceProxy::sendLog(const std::string& text) {
  std::string gi;
  // With no GamerProxy the line still goes out, ending in an empty "gi=".
  if (auto gamer = gamerProxy_.lock()) gi = gamer->gamesequenceid;
  call("GamesService", "LogErrors", Value(text + " gi=" + gi));
}

void ServiceProxy::call(const std::string& service, const std::string& method,
                        const Value& argument, Handler onResult, Handler onError,
                        std::function<void(const std::string&)> onFailure) {
  if (!amf_) return;  // before the first set-up there is nowhere to send it
  if (!onResult) onResult = [](const Value&) {};
  if (!onError) {
    // Service and method are captured by value because the handler runs after this call has
    // returned.
    onError = [service, method](const Value& e) {
      D::errorch("SERVICE ERRORS", service + "/" + method, [&] { return D::toString(e); });
    };
  }
  auto signal = amf_->callService(service, method, argument);
  // Optional, with no default: without it the signal keeps its own failure handling.
  if (onFailure) signal->setFailureHandler(std::move(onFailure));
  signal->setErrorHandler(std::move(onError)).setResultHandler(std::move(onResult));
}

}  // namespace vomp::app
