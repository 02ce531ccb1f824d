// The session's side of a hosting web page (wall posts, error reports, friend requests and the
// page's calls into the client) and the check for a second running copy. On a phone there is no
// page and no other copy answers, so every call here ends in the no-op bridge.

#include "app/game/models/GamerProxy.h"
#include "app/game/models/LangProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "mvc/Facade.h"

namespace vomp::app {

using core::Value;

void ServiceProxy::wallPost(const std::string& key) {
  auto it = postsStrs.find(key);
  if (it == postsStrs.end() || it->second.empty()) return;
  page().call("wallPost", Value::list({it->second}));
}

void ServiceProxy::exception() {
  page().call("flashexception", Value::list());
}

void ServiceProxy::callFriendRequest(const Value& uid) {
  page().call("sendFriendRequest", Value::list({uid}));
}

void ServiceProxy::checkCopyExist() {
  const Value pageNetwork = page().parameter("network");
  const std::string name =
      "VompGameLC" + (core::defined(pageNetwork) ? core::toText(pageNetwork) : std::string());
  std::weak_ptr<Host> alive = host_;
  localConnections().send(name, "gameExist", [this, alive, name](bool answered) {
    if (alive.expired()) return;
    if (answered) {
      sendNotification(SHOW_LOADING_STATE, Value(LangProxy::getString("lcopyrunning")));
      return;
    }
    localConnections().listen(name, [](const std::string& message) {
      return message == "gameExist" ? Value(true) : Value();
    });
    page().addCallback("externalData",
                       [this, alive](const std::string& command, const Value& data) {
                         if (!alive.expired()) externalData(command, data);
                       });
    page().call("setLoaded", Value::list());
    friendsTimer_.onComplete = [this] { onFriendsTimer(); };
    friendsOnlineTimer_.onComplete = [this] { onFriendsOnlineTimer(); };
  });
}

void ServiceProxy::externalData(const std::string& command, const Value& data) {
  auto gp = gamer();
  if (command == "close_page") {
    if (gp && gp->inGame()) sendNotification(PAGE_CLOSED);
    if (socket_ && socket_->connected()) {
      socketIsNull = true;
      socket_->disconnect();
    }
  } else if (command == "friends_online") {
    sendNotification(UPDATE_ONLINESITE_FRIENDS, data);
  } else if (command == "tables_info") {
    for (const Value& record : data.items()) {
      if (record.isMap() && core::truthy(record.get("uid")))
        socialMap_.set(core::toText(record.get("uid")), record);
    }
    sendNotification(UPDATE_TABLES_INFO, socialMap_);
  } else if (command == "user_data") {
    // The page's entry carries its own credentials; without them the set-up stops early.
    std::shared_ptr<AuthData> auth;
    const Value authdata = data.get("authdata");
    if (authdata.isMap()) {
      auth = std::make_shared<AuthData>();
      auth->uid = core::toText(authdata.get("uid"));
      if (core::defined(authdata.get("access_token")))
        auth->access_token = core::toText(authdata.get("access_token"));
      if (core::defined(authdata.get("network")))
        auth->network = core::toText(authdata.get("network"));
      if (!core::defined(authdata.get("uid"))) auth->uid.clear();
    }
    set_user_data(data, auth);
  } else if (command == "user_friends") {
    if (data.isList() && !data.empty()) {
      getFriendsInGame(data);
    } else if (gp) {
      gp->setUserFriends(data);
    }
  }
}

}  // namespace vomp::app
