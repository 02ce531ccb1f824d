#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/game/views/components/TableEnv.h"
#include "display/DisplayObject.h"
#include "display/Timeline.h"

namespace vomp::app {

// The gather of a finished trick: the cards slide onto one of them, then fly together to the
// winner, with a sound asked for through the table's notifier. Not drawn itself; its moves run on
// the juggler whether or not the caller keeps the returned object.
class CardsToWinUserAnimation {
 public:
  using Done = std::function<void()>;
  static constexpr const char* PLAY_ACTION_SOUND = "play_action_sound";
  static constexpr const char* SOUND_TYPE = "cardsToWinnerSound";

  // Runs at once. `cards` null or empty: nothing happens, not even the end callback. The target
  // is in the coordinates of the cards' container; `gather` -1 means the last card.
  static std::shared_ptr<CardsToWinUserAnimation> create(
      const TableEnv& env, const std::vector<display::DisplayObjectPtr>* cards, double x, double y,
      Done onEnd = nullptr, int gather = -1, double phase = 0.5);

  bool finished() const { return state_->finished; }

 private:
  struct State {
    std::vector<display::DisplayObjectPtr> cards;
    Done onEnd;
    bool finished = false;
  };
  CardsToWinUserAnimation() = default;
  void begin(const TableEnv& env, double x, double y, int gather, double phase);
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace vomp::app
