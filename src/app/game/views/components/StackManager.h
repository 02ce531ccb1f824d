#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/game/views/components/FishkiStack.h"
#include "app/game/views/components/TableEnv.h"
#include "display/Sprite.h"
#include "display/Timeline.h"

namespace vomp::app {

// The bank pane and the chips that fly between it and the seats, in table units. The pane is
// drawn into the hidden one of two views, which then cross-fades with the shown one, so a new
// pane replaces the old one without a blank frame.
class StackManager : public display::Sprite {
 public:
  struct Flight {
    double summ = 0;
    double xpos = 0;
    double ypos = 0;
  };
  using Done = std::function<void()>;

  static constexpr double kFadeSeconds = 0.4;

  static std::shared_ptr<StackManager> create(const TableEnv& env) {
    return std::shared_ptr<StackManager>(new StackManager(env));
  }
  ~StackManager() override;

  int centerX = 0;
  int centerY = 0;
  // The bank as the server last reported it; a parallel addition ends on it.
  double realSumm = 0;

  double stackSumm() const { return stackSumm_; }
  void setMoney(double amount, bool redraw = true);
  void addMoneyFrom(int amount, int x, int y);
  void addMoneyFromSequence(const std::vector<Flight>& entries, bool inSeries = true,
                            Done onEnd = nullptr);
  void cashMoneyToSequence(const std::vector<Flight>& entries, bool inSeries = true,
                           Done onEnd = nullptr);

  // The view that counts as shown, and the other one.
  const display::SpritePtr& shownView() const { return views_[shown_]; }
  const display::SpritePtr& hiddenView() const { return views_[1 - shown_]; }
  // The view the pane was last drawn into (fading in, or shown once the fade has ended).
  const display::SpritePtr& drawnView() const { return views_[drawn_]; }
  // Chips in flight right now.
  std::size_t flyingCount() const;
  // Stops every flight and fade (the table is released).
  void stopAll();

  // Offsets of the j-th denomination on the pane from the bank point.
  static display::Point paneOffset(std::size_t j);

 protected:
  explicit StackManager(const TableEnv& env);

 private:
  struct Op;
  void drawPane(double amount);
  FishkiStackPtr makeChip(const std::string& denomination, int count, double x, double y);
  std::shared_ptr<display::Tween> flight(const FishkiStackPtr& chip, double seconds, double toX,
                                         double toY, std::function<void()> landed);
  void run(const std::shared_ptr<Op>& op, std::vector<display::Timeline::Members> groups,
           bool inSeries, std::function<void()> end);
  TableEnv env_;
  display::SpritePtr views_[2];
  int shown_ = 0;
  int drawn_ = 0;
  double stackSumm_ = 0;
  display::SpritePtr flying_;
  std::vector<std::shared_ptr<display::Animatable>> running_;
};

using StackManagerPtr = std::shared_ptr<StackManager>;

}  // namespace vomp::app
