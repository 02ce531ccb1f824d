#pragma once

#include <optional>
#include <string>

#include "core/Value.h"
#include "mvc/Proxy.h"

namespace vomp::app {

// The push-messaging slots: the device token sent with the first variables and the payload of a
// push message that launched the application. No push service exists on this platform, so both
// stay empty unless a platform layer fills them.
class FCMProxy : public mvc::Proxy {
 public:
  static constexpr const char* NAME = "FCM_PROXY";

  explicit FCMProxy(mvc::Facade& facade) : Proxy(facade, NAME) {}

  struct Payload {
    std::string message;
    std::string title;
  };
  static inline std::string token;
  static inline std::optional<Payload> invokePayload;
};

}  // namespace vomp::app
