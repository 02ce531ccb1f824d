#pragma once

#include <string>
#include <vector>

#include "core/Signal.h"
#include "mvc/Proxy.h"
#include "platform/RewardedAds.h"
#include "platform/Settings.h"

namespace vomp::app {

// Drives the rewarded-video extension: knows whether a video is loaded and turns the
// extension's reports into the notifications of one view.
class UnityAdProxy : public mvc::Proxy {
 public:
  static constexpr const char* NAME = "UNITYAD_PROXY";
  // The ad service's ids of the app, one for iOS devices and one for the rest.
  static constexpr const char* GAME_ID_IOS_SETTING = "ad_game_id_ios";
  static constexpr const char* GAME_ID_OTHER_SETTING = "ad_game_id_android";
  static constexpr const char* GAME_ID_IOS_DEFAULT = "1000001";
  static constexpr const char* GAME_ID_OTHER_DEFAULT = "1000002";

  UnityAdProxy(mvc::Facade& facade, platform::RewardedAds* ads, const platform::Settings& settings,
               std::string manufacturer);

  // Binds the extension; on a device without it nothing ever loads.
  void init();
  // Clears isReceived and shows the video.
  void showAd();

  // A device counts as iOS when its manufacturer text names it.
  static bool isIOS(const std::string& manufacturer) {
    return manufacturer.find("iOS") != std::string::npos;
  }

  bool isReceived = false;

 private:
  platform::RewardedAds* ads_;
  const platform::Settings& settings_;
  std::string manufacturer_;
  std::vector<core::Subscription> subs_;
};

}  // namespace vomp::app
