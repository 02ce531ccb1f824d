#pragma once

#include <string>

#include "core/Signal.h"

namespace vomp::platform {

// The rewarded-video extension. It loads a video by itself once it has a game id, and again after
// every shown one; reports arrive on later turns of the loop.
class RewardedAds {
 public:
  virtual ~RewardedAds() = default;

  virtual bool isSupported() const = 0;
  virtual void setGameId(const std::string& gameId) = 0;
  // Shows the loaded video; the outcome is `completed` with a state text, or `error`.
  virtual void show() = 0;

  core::Signal<> loaded;
  core::Signal<const std::string& /*message*/> error;
  core::Signal<const std::string& /*state*/> completed;
  core::Signal<const std::string& /*state*/> stateChanged;
};

}  // namespace vomp::platform
