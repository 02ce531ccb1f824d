#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game/views/components/GameSimpleButton.h"
#include "display/Event.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/Slider.h"

namespace vomp::app {

class Gamer;

// The answer prompt at the bottom of the local player's overlay: a one-line message, an optional
// amount slider, a row of buttons and a help line. A button closes the prompt and then calls its
// listener. Building a prompt replaces the overlay's current one, so at most one is ever shown.
class GameAlert : public ui::LayoutGroup {
 public:
  using Listener = std::function<void(display::Event&)>;

  // Style of the message, amount and help texts.
  static constexpr const char* STYLE = "gamealert_style";
  // The panel stands this far above the overlay's bottom edge.
  static constexpr double kBottom = 5;
  static constexpr double kPadding = 5;
  // Minimum button width, times the content scale.
  static constexpr double kButtonMinWidth = 80;

  // Buttons are made only when both lists are given, one per label; the listener at the same
  // index runs when its button is pressed.
  static std::shared_ptr<GameAlert> create(Gamer& overlay, std::string message,
                                           const std::vector<std::string>& labels,
                                           std::vector<Listener> listeners, std::string help = {},
                                           bool slider = false);
  ~GameAlert() override;

  // Run by the buttons: takes the prompt off the overlay, forgets its buttons, calls the
  // listener of the pressed button, then forgets the listeners. The overlay keeps naming the
  // prompt until the next one replaces it.
  void close(display::Event& e, std::size_t index);
  // Presses button `index` as a tap would.
  void pressButton(std::size_t index);
  // Frees the prompt: the overlay forgets it, texts, listeners, buttons and slider go. Inside
  // the prompt's own listener the release waits until the listener has returned.
  void release();
  bool released() const { return released_; }

  // The amount range: the slider opens at `opening` (never below it afterwards), runs from
  // `minimum` to `maximum` in whole steps of `step`.
  void setAmounts(int opening, int minimum, int maximum, int step);

  const std::string& message() const { return messageLabel_->text(); }
  const std::string& help() const { return helpLabel_->text(); }
  const ui::LabelPtr& messageLabel() const { return messageLabel_; }
  const ui::LabelPtr& helpLabel() const { return helpLabel_; }
  const std::vector<GameSimpleButtonPtr>& buttons() const { return buttons_; }
  std::vector<std::string> labels() const;

  ui::SliderPtr addSlider;
  ui::LabelPtr addLabel;
  int addValOrig = 0;
  int addVal = 0;

 protected:
  GameAlert() = default;
  void draw() override;

 private:
  void onSliderChange();
  void releaseNow();
  Gamer* overlay_ = nullptr;
  ui::LabelPtr messageLabel_;
  ui::LabelPtr helpLabel_;
  ui::LayoutGroupPtr sliderRow_;
  ui::LayoutGroupPtr buttonRow_;
  std::vector<GameSimpleButtonPtr> buttons_;
  std::vector<Listener> listeners_;
  display::EventDispatcher::ListenerId sliderListener_ = 0;
  bool closing_ = false;
  bool releasePending_ = false;
  bool released_ = false;
};

using GameAlertPtr = std::shared_ptr<GameAlert>;

}  // namespace vomp::app
