/*
 * Connects the ad extension's signals to the application's notifications and keeps isReceived in
 * step with loading and showing. init must run before any report can arrive; after it, a loaded
 * report sets the flag and showAd clears it. An error or the end of a video hides the loading
 * state, and a completed video also sends the command that leads to the reward.
 */
#include "app/game/models/UnityAdProxy.h"

#include "app/game/ApplicationFacade.h"
#include "app/game/models/ServiceProxy.h"
#include "app/utils/D.h"

namespace vomp::app {

using core::Value;

UnityAdProxy::UnityAdProxy(mvc::Facade& facade, platform::RewardedAds* ads,
                           const platform::Settings& settings, std::string manufacturer)
    : mvc::Proxy(facade, NAME),
      ads_(ads),
      settings_(settings),
      manufacturer_(std::move(manufacturer)) {}

void UnityAdProxy::init() {
  // Dropping the old subscriptions first keeps a repeated init from handling each report twice.
  subs_.clear();
  if (!ads_ || !ads_->isSupported()) {
    D::info("rewarded videos are not supported on this device");
    return;
  }
  subs_.push_back(ads_->loaded.connect([this] {
    D::infoch("AD", "video loaded");
    isReceived = true;
  }));
  subs_.push_back(ads_->error.connect([this](const std::string& message) {
    D::warnch("AD", "video failed:", message);
    sendNotification(ServiceProxy::HIDE_LOADING_STATE);
    sendNotification(ServiceProxy::SHOW_NOTE, Value::object({{"message", "AD LOADING ERROR"}}),
                     "SIMPLE_NOTE");
  }));
  subs_.push_back(ads_->completed.connect([this](const std::string& state) {
    D::infoch("AD", "video ended:", state);
    sendNotification(ServiceProxy::HIDE_LOADING_STATE);
    // Only these two end states count as watched; any other just hides the loading state.
    if (state == "rewardedVideo_COMPLETED" || state == "rewardedVideo_2") {
      sendNotification(ApplicationFacade::AD_COMMAND, Value::object({{"data", Value(state)}}),
                       "ad_delivered");
    }
  }));
  // State changes are the extension's own business.
  subs_.push_back(ads_->stateChanged.connect([](const std::string&) {}));
  // The id is set after the listeners are connected, so a report it sets off is not missed.
  ads_->setGameId(isIOS(manufacturer_)
                      ? settings_.getString(GAME_ID_IOS_SETTING, GAME_ID_IOS_DEFAULT)
                      : settings_.getString(GAME_ID_OTHER_SETTING, GAME_ID_OTHER_DEFAULT));
}

void UnityAdProxy::showAd() {
  // Cleared before show, so a loaded report that arrives during the call is not overwritten.
  isReceived = false;
  D::infoch("AD", "video shown");
  if (ads_) ads_->show();
}

}  // namespace vomp::app
