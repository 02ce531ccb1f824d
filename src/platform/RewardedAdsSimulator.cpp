/*
 * Acts out loading and watching a video as timed calls on the scheduler. Setting a game id starts
 * a load, show plays only what is ready, and the end of playing starts the next load. A failed
 * load is not retried by itself.
 */
#include "platform/RewardedAdsSimulator.h"

namespace vomp::platform {

RewardedAdsSimulator::RewardedAdsSimulator(Scheduler& scheduler, Options options)
    : scheduler_(scheduler), options_(std::move(options)) {}

void RewardedAdsSimulator::setGameId(const std::string& gameId) {
  if (!options_.supported) return;
  gameId_ = gameId;
  if (!ready_ && !playing_) load();
}

void RewardedAdsSimulator::load() {
  pending_ = scheduler_.delayedCall(options_.loadSeconds, [this] {
    if (options_.failLoad) {
      error.emit("sandbox: no video to load");
      return;
    }
    ready_ = true;
    stateChanged.emit("READY");
    loaded.emit();
  });
}

void RewardedAdsSimulator::show() {
  if (!ready_ || playing_) {
    errorCall_ = scheduler_.delayedCall(0, [this] { error.emit("sandbox: no video is ready"); });
    return;
  }
  ready_ = false;
  playing_ = true;
  ++shown_;
  stateChanged.emit("SHOWING");
  pending_ = scheduler_.delayedCall(options_.watchSeconds, [this] {
    playing_ = false;
    const std::string state = options_.completeState;
    // Loading is under way again before listeners hear of the completion.
    load();
    completed.emit(state);
  });
}

}  // namespace vomp::platform
