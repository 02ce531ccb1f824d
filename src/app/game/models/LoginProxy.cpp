/*
 * Works out the device's platform and id, keeps the guest's name and avatar in local storage and
 * builds the sign-in addresses. The constructor sets the free-game address and the platform flags,
 * requests the id and loads the saved guest. The id comes through a callback on phones, so an
 * address built before it arrives carries whatever device_id held until then.
 */
#include "app/game/models/LoginProxy.h"

#include "core/Text.h"

namespace vomp::app {

using core::Value;

// One string for the whole process, empty until a constructor fills it; constructing another
// instance writes it again.
std::string& LoginProxy::FREE_GAME_OAUTH_URL() {
  static std::string url;
  return url;
}

std::string& LoginProxy::CASH_GAME_OAUTH_URL() {
  static std::string url;
  return url;
}

LoginProxy::LoginProxy(mvc::Facade& facade, platform::Storage& storage,
                       const platform::Runtime& runtime, const platform::Settings& settings,
                       platform::DeviceId* deviceId)
    : Proxy(facade, NAME), storage_(storage) {
  FREE_GAME_OAUTH_URL() = settings.getString(WEB_HOST_SETTING) + "/users/applogin/";
  std::string maker = core::toLower(runtime.manufacturer());
  isAndroid = maker.find("android") != std::string::npos;
  isiOS = maker.find("ios") != std::string::npos;
  if ((isiOS || isAndroid) && deviceId) {
    // The callback checks this weak token first, so an id that arrives after the proxy is
    // destroyed does not touch it.
    std::weak_ptr<bool> alive = alive_;
    deviceId->request(isiOS ? platform::DeviceId::Kind::Vendor : platform::DeviceId::Kind::Android,
                      [this, alive](std::string id) {
                        if (alive.lock()) device_id = std::move(id);
                      });
  } else if (!isiOS && !isAndroid) {
    device_id = "desktop";
  }
  getSavedGuestData();
}

LoginProxy::~LoginProxy() = default;

void LoginProxy::getSavedGuestData() {
  Value store = storage_.data(GUEST_STORE);
  // A record without a name counts as no guest, and savedGuestData stays as it was.
  if (!core::truthy(store.get("name"))) return;
  GuestData g;
  g.name = core::toText(store.get("name"));
  if (core::defined(store.get("avatar_url"))) g.avatar_url = core::toText(store.get("avatar_url"));
  savedGuestData = g;
}

void LoginProxy::setSavedGuestData(const GuestData& data) {
  Value store = storage_.data(GUEST_STORE);
  store.set("name", data.name);
  store.set("avatar_url", data.avatar_url);
  storage_.flush(GUEST_STORE);
}

std::string LoginProxy::getSocialOauthUrl(const std::string& network) const {
  // The map is asked first, so an entry there wins over the fixed case below; an unknown network
  // gives "".
  if (auto it = oauthProviders.find(network); it != oauthProviders.end()) {
    return FREE_GAME_OAUTH_URL() + it->second;
  }
  if (network == "pellix") return CASH_GAME_OAUTH_URL();
  return "";
}

std::string LoginProxy::getGuestOauthUrl(const std::string&) const {
  // The id comes from the platform; percent-encoding it keeps it one query value whatever it holds.
  return FREE_GAME_OAUTH_URL() + "guest?u=" + deviceNetworkString(true);
}

std::string LoginProxy::getDeviceNetworkString() const {
  return deviceNetworkString(false);
}

// On Android the id "a b" gives "android:::a%20b" encoded and "android:::a b" plain; the prefix is
// not encoded.
std::string LoginProxy::deviceNetworkString(bool encodeId) const {
  std::string prefix = isAndroid ? "android:::" : isiOS ? "ios:::" : "desktop:::";
  return prefix + (encodeId ? core::encodeURIComponent(device_id) : device_id);
}

}  // namespace vomp::app
