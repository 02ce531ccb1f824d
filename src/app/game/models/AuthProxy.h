#pragma once

#include <memory>

#include "app/game/models/vo/AuthData.h"
#include "mvc/Proxy.h"
#include "platform/Clock.h"
#include "platform/Storage.h"

namespace vomp::app {

// Holds the one authentication record of the current account and its stored copy.
class AuthProxy : public mvc::Proxy {
 public:
  static constexpr const char* NAME = "AUTH_PROXY";
  // The local store of the credentials has the proxy's name.
  static constexpr const char* STORE = NAME;

  AuthProxy(mvc::Facade& facade, platform::Storage& storage, const platform::Clock& clock)
      : Proxy(facade, NAME), storage_(storage), clock_(clock) {}

  void reset();
  // Holds the record and stores it at once. The password and both tokens are stored empty: they
  // stay in memory for this run only (every start resets the stored record anyway).
  void setData(std::shared_ptr<AuthData> data);
  // The held record itself (callers change it in place, then setData it).
  std::shared_ptr<AuthData> getData();
  bool isFreeGame();
  bool isLoggedInProvider();
  bool isLoggedIn();

  int authStage = 1;

 private:
  std::shared_ptr<AuthData> loadStored() const;

  platform::Storage& storage_;
  const platform::Clock& clock_;
  std::shared_ptr<AuthData> data_;
};

}  // namespace vomp::app
