#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/game/views/components/RubashkaImage.h"
#include "display/Geometry.h"
#include "display/Sprite.h"
#include "display/Timeline.h"
#include "platform/Scheduler.h"

namespace vomp::display {
class Juggler;
}

namespace vomp::app {

// The deal: four card backs per receiving seat fly from the dealer's seat and fade on the way.
// Every deal ends exactly once, whether it runs out, is stopped, is empty or names seats that are
// not in the layout (those use the first seat's place), because the new game waits for that end.
class rAnimation : public display::Sprite {
 public:
  using Done = std::function<void()>;
  static constexpr double kMoveSeconds[4] = {0.3, 0.5, 0.7, 0.9};

  // `seats`: the top-left corners of the seats, seat 1 first.
  static std::shared_ptr<rAnimation> create(std::vector<display::Point> seats,
                                            display::Juggler& juggler) {
    return std::shared_ptr<rAnimation>(new rAnimation(std::move(seats), juggler));
  }
  ~rAnimation() override;

  // Seats count from 0 here.
  void start(int dealer, const std::vector<int>& receivers, Done onEnd = nullptr);
  void rstop();

  bool running() const { return started_ && !ended_; }
  bool ended() const { return ended_; }
  const std::vector<std::shared_ptr<RubashkaImage>>& backs() const { return backs_; }

 protected:
  rAnimation(std::vector<display::Point> seats, display::Juggler& juggler)
      : seats_(std::move(seats)), juggler_(juggler) {}

 private:
  display::Point place(int seat) const;
  void finish();
  std::vector<display::Point> seats_;
  display::Juggler& juggler_;
  std::vector<std::shared_ptr<RubashkaImage>> backs_;
  std::shared_ptr<display::Timeline> timeline_;
  platform::CallHandle emptyEnd_;
  Done onEnd_;
  bool started_ = false;
  bool ended_ = false;
};

using rAnimationPtr = std::shared_ptr<rAnimation>;

}  // namespace vomp::app
