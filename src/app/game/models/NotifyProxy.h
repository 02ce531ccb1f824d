#pragma once

#include <functional>

#include "core/Value.h"
#include "mvc/Proxy.h"
#include "platform/Clock.h"

namespace vomp::app {

class ServiceProxy;

// The unread-news flag, kept in the per-network store of the game-server session: raised once by
// a first-variables answer, cleared once by a sister-service registration.
class NotifyProxy : public mvc::Proxy {
 public:
  static constexpr const char* NAME = "NOTIFY_PROXY";
  static constexpr const char* NEW_NOTIFY_RECEIVED = "new_notify_received";

  NotifyProxy(mvc::Facade& facade, const platform::Clock& clock)
      : Proxy(facade, NAME), clock_(clock) {}

  void checkNotifies(const core::Value& answer);
  bool ExistUnreaded();
  void setReaded();
  void setViewed();
  void NewNotifyReceived() { sendNotification(NEW_NOTIFY_RECEIVED); }

 private:
  ServiceProxy* session();
  const platform::Clock& clock_;
};

}  // namespace vomp::app
