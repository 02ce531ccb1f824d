#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/game/views/components/TableEnv.h"
#include "display/FanMask.h"
#include "display/Image.h"
#include "display/Sprite.h"
#include "display/Tween.h"

namespace vomp::app {

// The turn timer: a glowing picture under a pie that empties clockwise from 12 o'clock, first in
// a green step phase and then, when asked, in a red exit phase. The end of the exit phase bubbles
// up to the table, which nudges the server about a stalled player.
class animatedTimer : public display::Sprite {
 public:
  using Done = std::function<void()>;
  static constexpr const char* TIMER_END = "animated_timer_end";
  static constexpr const char* TIMER_EXIT_END = "animated_timer_exit_end";
  static constexpr std::uint32_t kGreen = 0x05FF2D;
  static constexpr std::uint32_t kRed = 0xFF0000;

  static std::shared_ptr<animatedTimer> create(const TableEnv& env) {
    return std::shared_ptr<animatedTimer>(new animatedTimer(env));
  }
  ~animatedTimer() override;

  void start(double seconds, Done onEnd = nullptr, bool withExit = false, double exitSeconds = 0);
  void startExit(double seconds, Done onEnd = nullptr);
  void astop();
  void stop() { astop(); }
  void setSizes(int width, int height);

  // The part of the current phase that has passed, 0 to 100.
  double value() const { return value_; }
  void setValue(double v);
  bool running() const { return running_; }
  // True while the red phase runs (or ran last).
  bool inExitPhase() const { return exit_; }
  std::string step;

  const display::ImagePtr& picture() const { return picture_; }
  const std::shared_ptr<display::FanMask>& fan() const { return fan_; }

  bool getProperty(std::string_view name, double& out) const override;
  bool setProperty(std::string_view name, double v) override;

 protected:
  explicit animatedTimer(const TableEnv& env);

 private:
  void cancelPhase();
  void setGlowColor(std::uint32_t rgb);
  void runPhase(double seconds, std::function<void()> atEnd);
  TableEnv env_;
  display::ImagePtr picture_;
  std::shared_ptr<display::FanMask> fan_;
  display::TweenPtr sweep_;
  double value_ = 0;
  bool running_ = false;
  bool exit_ = false;
};

using animatedTimerPtr = std::shared_ptr<animatedTimer>;

}  // namespace vomp::app
