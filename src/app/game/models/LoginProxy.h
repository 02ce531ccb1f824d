#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/Constants.h"
#include "app/game/models/vo/GuestData.h"
#include "mvc/Proxy.h"
#include "platform/DeviceId.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"
#include "platform/Storage.h"

namespace vomp::app {

// The device id, this device's guest data and the addresses of the web log-in pages.
class LoginProxy : public mvc::Proxy {
 public:
  static constexpr const char* NAME = "LoginProxy";
  static constexpr const char* GUEST_STORE = "guestdata";
  static constexpr const char* WEB_HOST_SETTING = Constants::WEB_HOST_SETTING;

  // Shared by every instance: the web host's "/users/applogin/" address, and the Pellix log-in
  // address the server list brings (it already carries a query).
  static std::string& FREE_GAME_OAUTH_URL();
  static std::string& CASH_GAME_OAUTH_URL();

  // `deviceId` may be null where the platform has none; it must outlive the proxy.
  LoginProxy(mvc::Facade& facade, platform::Storage& storage, const platform::Runtime& runtime,
             const platform::Settings& settings, platform::DeviceId* deviceId);
  ~LoginProxy() override;

  void getSavedGuestData();
  void setSavedGuestData(const GuestData& data);
  std::string getSocialOauthUrl(const std::string& network) const;
  std::string getGuestOauthUrl(const std::string& network = {}) const;
  std::string getDeviceNetworkString() const;

  bool isAndroid = false;
  bool isiOS = false;
  std::string device_id;
  std::optional<GuestData> savedGuestData;
  const std::map<std::string, std::string> oauthProviders = {{"vk", "vkontakte"},
                                                             {"od", "Odnoklassniki"},
                                                             {"fb", "Facebook"},
                                                             {"mailru", "Mailru"},
                                                             {"google", "Google"}};

 private:
  std::string deviceNetworkString(bool encodeId) const;

  platform::Storage& storage_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vomp::app
