#include "app/game/views/components/ButtonWithLabel.h"

#include <algorithm>

#include "app/utils/Assets.h"
#include "ui/MainTheme.h"
#include "ui/ToggleButton.h"

namespace vomp::app {

void ButtonWithLabel::build(bool toggle) {
  button_ = toggle ? ui::ButtonPtr(ui::ToggleButton::create()) : ui::Button::create();
  button_->setStyleName(ui::MainTheme::TOP_BAR_SKIN);
  addChild(button_);
  label_ = ui::Label::create();
  label_->setTextAlign(display::HAlign::Center);
  label_->setTouchable(false);
  addChild(label_);
}

void ButtonWithLabel::setLabel(const std::string& text) {
  label_->setText(text);
  invalidate();
}

void ButtonWithLabel::setIcon(const std::string& textureName) {
  iconName_ = textureName;
  iconShown_ = false;
  button_->setDefaultIcon(nullptr);
  invalidate();
}

void ButtonWithLabel::draw() {
  if (!iconShown_ && !iconName_.empty()) {
    if (auto texture = Assets::getTexture(iconName_)) {
      button_->setDefaultIcon(display::Image::create(texture));
      iconShown_ = true;
    }
  }
  const double w = chooseWidth(0);
  // The button's size follows the width the row gives: 1 from the top, left and right, or for
  // the smaller form 2 from the top and right and 1 from the left; centred across either way.
  const double top = smallerButton ? 2 : 1;
  const double side = std::max(0.0, w - (smallerButton ? 3 : 2));
  button_->setSize(side, side);
  button_->setPosition((w - side) / 2, top);
  button_->setIconFitBox(side / widthIconFitDivider, side / heightIconFitDivider);
  label_->setWidth(w);
  label_->validate();
  label_->setPosition(0, top + side);
  setActualSize(w, chooseHeight(top + side + label_->actualHeight()));
}

}  // namespace vomp::app
