/*
 * Builds a prompt from a message, an optional amount slider, buttons and a help line, and hands it
 * to a gamer's overlay. A button press goes through close, which takes the prompt off the screen
 * and runs the listener of the same index. The overlay link and the contents are dropped by
 * release, which waits if a listener is still running. The flags closing_, released_ and
 * releasePending_ keep these two paths from cutting into each other.
 */
#include "app/game/views/components/GameAlert.h"

#include <algorithm>
#include <cmath>

#include "app/Constants.h"
#include "app/game/views/components/Gamer.h"
#include "app/utils/Assets.h"
#include "app/utils/CurrencyFormatterEx.h"
#include "display/Image.h"
#include "ui/LinearLayout.h"
#include "ui/MainTheme.h"
#include "ui/UiEvents.h"

namespace vomp::app {

namespace {
constexpr double kGap = 3;

std::string amountText(int amount) {
  return std::to_string(amount) + CurrencyFormatterEx::currencySymbol;
}
}  // namespace

std::shared_ptr<GameAlert> GameAlert::create(Gamer& overlay, std::string message,
                                             const std::vector<std::string>& labels,
                                             std::vector<Listener> listeners, std::string help,
                                             bool slider) {
  auto a = std::shared_ptr<GameAlert>(new GameAlert());
  // A bare pointer that does not own the overlay; releaseNow sets it to null.
  a->overlay_ = &overlay;
  auto column = std::make_shared<ui::VerticalLayout>();
  column->setPadding(kPadding);
  column->gap = kGap;
  column->horizontalAlign = ui::HorizontalAlign::Center;
  a->setLayout(column);
  if (auto back = Assets::getTexture("alert_back")) {
    auto skin = display::Image::create(back);
    // The stretched centre starts 10 in and is 15 smaller than the picture, so the right and
    // bottom edges keep 5. A picture 60 wide has a centre of 45.
    skin->setScale9Grid(display::Rect{10, 10, back->width() - 15, back->height() - 15});
    a->setBackgroundSkin(skin);
  }

  a->messageLabel_ = ui::Label::create(std::move(message));
  a->messageLabel_->setStyleName(STYLE);
  // Left unwrapped, the message has its natural width, which draw uses to wrap the help line.
  a->messageLabel_->setWordWrap(false);
  a->addChild(a->messageLabel_);

  if (slider) {
    a->sliderRow_ = ui::LayoutGroup::create();
    auto row = std::make_shared<ui::HorizontalLayout>();
    row->gap = kGap;
    row->verticalAlign = ui::VerticalAlign::Middle;
    a->sliderRow_->setLayout(row);
    a->addLabel = ui::Label::create(amountText(0));
    a->addLabel->setStyleName(STYLE);
    a->addSlider = ui::Slider::create();
    a->addSlider->setMinimum(0);
    a->addSlider->setMaximum(0);
    a->addSlider->setStep(1);
    a->sliderRow_->addChild(a->addLabel);
    a->sliderRow_->addChild(a->addSlider);
    a->addChild(a->sliderRow_);
    // The prompt owns the slider and the slider its listener, so a strong pointer would keep the
    // prompt alive for good.
    std::weak_ptr<GameAlert> weak = a;
    a->sliderListener_ =
        a->addSlider->addEventListener(ui::events::CHANGE, [weak](display::Event&) {
          if (auto self = weak.lock()) self->onSliderChange();
        });
  }

  a->buttonRow_ = ui::LayoutGroup::create();
  auto row = std::make_shared<ui::HorizontalLayout>();
  row->gap = kGap * 2;
  row->horizontalAlign = ui::HorizontalAlign::Center;
  a->buttonRow_->setLayout(row);
  // Labels without listeners, or the reverse, give a prompt with no buttons. The row object still
  // exists but has no parent, which draw checks for.
  if (!labels.empty() && !listeners.empty()) {
    a->addChild(a->buttonRow_);
    std::weak_ptr<GameAlert> weak = a;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      auto b = GameSimpleButton::create(labels[i]);
      b->index = static_cast<int>(i);
      b->setStyleName(ui::MainTheme::GAMEALERT_BUTTON);
      b->addEventListener(ui::events::TRIGGERED, [weak, i](display::Event& e) {
        if (auto self = weak.lock()) self->close(e, i);
      });
      a->buttonRow_->addChild(b);
      a->buttons_.push_back(b);
    }
    a->listeners_ = std::move(listeners);
  }

  a->helpLabel_ = ui::Label::create(std::move(help));
  a->helpLabel_->setStyleName(STYLE);
  a->helpLabel_->setWordWrap(true);
  a->helpLabel_->setTextAlign(display::HAlign::Center);
  a->addChild(a->helpLabel_);

  // Handed over last, so the overlay gets a prompt with all its rows in place.
  overlay.setPrompt(a);
  return a;
}

GameAlert::~GameAlert() = default;

std::vector<std::string> GameAlert::labels() const {
  std::vector<std::string> out;
  for (const auto& b : buttons_) out.push_back(b->label());
  return out;
}

void GameAlert::pressButton(std::size_t index) {
  if (index >= buttons_.size()) return;
  // The copy keeps the button alive while it triggers, since close empties buttons_ during that
  // call.
  auto b = buttons_[index];
  b->trigger();
}

void GameAlert::close(display::Event& e, std::size_t index) {
  // A second press while the listener runs, or one after release, does nothing.
  if (closing_ || released_) return;
  auto keep = std::static_pointer_cast<GameAlert>(shared_from_this());
  closing_ = true;
  removeFromParent();
  buttons_.clear();
  if (buttonRow_) buttonRow_->removeChildren();
  // With more labels than listeners, the extra buttons close the prompt without calling anything.
  // The listener is copied so that the call does not depend on the list.
  Listener fn = index < listeners_.size() ? listeners_[index] : nullptr;
  // The listener may open the next prompt, this one again included: the replaced prompt is
  // released once the listener has returned, not under it.
  if (fn) fn(e);
  listeners_.clear();
  closing_ = false;
  // Carries out a release that was asked for while the listener ran.
  if (releasePending_) releaseNow();
}

void GameAlert::release() {
  if (released_) return;
  if (closing_) {
    releasePending_ = true;
    return;
  }
  releaseNow();
}

void GameAlert::releaseNow() {
  // Resetting alertInstance below may drop the last reference, and the members are still used
  // after it.
  auto keep = std::static_pointer_cast<GameAlert>(shared_from_this());
  released_ = true;
  releasePending_ = false;
  // The overlay may already hold a newer prompt, which must stay.
  if (overlay_ && overlay_->alertInstance.get() == this) overlay_->alertInstance.reset();
  overlay_ = nullptr;
  if (addSlider && sliderListener_)
    addSlider->removeEventListener(ui::events::CHANGE, sliderListener_);
  sliderListener_ = 0;
  messageLabel_->setText({});
  helpLabel_->setText({});
  listeners_.clear();
  buttons_.clear();
  if (buttonRow_) buttonRow_->removeChildren();
  if (sliderRow_) {
    sliderRow_->removeChildren();
    sliderRow_->removeFromParent();
  }
  // A null slider is also the sign that makes setAmounts and onSliderChange return at once from
  // here on.
  addSlider.reset();
  addLabel.reset();
}

void GameAlert::setAmounts(int opening, int minimum, int maximum, int step) {
  if (!addSlider) return;
  if (step <= 0) step = 1;
  // A maximum under the minimum leaves a single amount, the minimum.
  if (maximum < minimum) maximum = minimum;
  // The opening amount is the lowest one the slider keeps, so it lies on the slider's grid and
  // inside its range: otherwise snapping would pull it below itself.
  opening = std::clamp(opening, minimum, maximum);
  const int over = (opening - minimum) % step;
  // Rounds up to the next step counted from the minimum. With minimum 10, maximum 100 and step 10,
  // an opening of 25 is 5 over and becomes 30. The maximum caps the result.
  if (over != 0) opening = std::min(maximum, opening + (step - over));
  // Both values are stored before the slider is touched, so a change event raised while its range
  // is being set is compared with the new opening amount.
  addValOrig = opening;
  addVal = opening;
  addSlider->setMinimum(minimum);
  addSlider->setMaximum(maximum);
  addSlider->setStep(step);
  addSlider->setPage(step);
  addSlider->setValue(opening);
  addLabel->setText(amountText(opening));
}

void GameAlert::onSliderChange() {
  if (!addSlider) return;
  const double v = addSlider->value();
  // Below the opening amount the slider goes back to the last accepted value, not to the opening
  // one. With an opening of 30 and 50 accepted, a drag to 20 returns to 50.
  if (v < addValOrig) {
    // Safe inside the slider's own change handler: the value holds and is announced afterwards.
    addSlider->setValue(addVal);
    return;
  }
  // The slider works in doubles, and rounding keeps a value such as 49.9999 from being cut to 49.
  addVal = static_cast<int>(std::llround(v));
  addLabel->setText(amountText(addVal));
}

void GameAlert::draw() {
  // Buttons are at least 80 points (times the content scale) wide, whatever the theme says.
  const double minButton = kButtonMinWidth * Constants::scale;
  for (const auto& b : buttons_) {
    b->validate();
    // A wider minimum from the theme stays. The second validate makes the new width count in the
    // measuring below.
    if (b->minWidth() < minButton) {
      b->setMinWidth(minButton);
      b->validate();
    }
  }
  // The help line wraps at the width of the rows above it.
  double inner = 0;
  for (const ui::ComponentPtr& c :
       std::vector<ui::ComponentPtr>{messageLabel_, sliderRow_, buttonRow_}) {
    // Skips the slider row when it was never made and the button row when it was never attached.
    if (!c || c->parent() != this) continue;
    c->validate();
    inner = std::max(inner, c->actualWidth());
  }
  const bool hasHelp = !helpLabel_->text().empty();
  helpLabel_->setVisible(hasHelp);
  // An empty help line leaves the layout so that it adds no gap under the buttons. The flag is
  // written only when it changes.
  if (helpLabel_->includeInLayout() != hasHelp) helpLabel_->setIncludeInLayout(hasHelp);
  // A prompt whose rows are very narrow still gives the help line one button's width: at scale 1,
  // rows 60 wide give 80.
  if (hasHelp) helpLabel_->setWidth(std::max(inner, minButton));
  // The base layout runs last, once the widths and the help line's state are settled.
  ui::LayoutGroup::draw();
}

}  // namespace vomp::app
