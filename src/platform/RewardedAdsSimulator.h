#pragma once

#include <memory>
#include <string>

#include "platform/RewardedAds.h"
#include "platform/Scheduler.h"

namespace vomp::platform {

// A rewarded-video service without videos: once it has a game id it "loads" a video after
// `loadSeconds` on the scheduler, and a shown video "plays" for `watchSeconds` and then completes
// with `completeState` ("rewardedVideo_COMPLETED" for a video watched to the end,
// "rewardedVideo_SKIPPED" for one closed early). The next video loads after each shown one.
class RewardedAdsSimulator : public RewardedAds {
 public:
  struct Options {
    bool supported = true;
    double loadSeconds = 2;
    double watchSeconds = 1;
    std::string completeState = "rewardedVideo_COMPLETED";
    // The service reports an error instead of loading.
    bool failLoad = false;
  };

  RewardedAdsSimulator(Scheduler& scheduler, Options options);

  bool isSupported() const override { return options_.supported; }
  void setGameId(const std::string& gameId) override;
  void show() override;

  Options& options() { return options_; }
  const std::string& gameId() const { return gameId_; }
  bool ready() const { return ready_; }
  int shown() const { return shown_; }

 private:
  void load();

  Scheduler& scheduler_;
  Options options_;
  std::string gameId_;
  bool ready_ = false;
  bool playing_ = false;
  int shown_ = 0;
  CallHandle pending_;
  CallHandle errorCall_;
};

}  // namespace vomp::platform
