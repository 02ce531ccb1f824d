#include "app/game/views/components/PickerListForGameselect.h"

#include "ui/UiEvents.h"

namespace vomp::app {

void PickerListForGameselect::build() {
  init();
  setButtonVisible(false);
  buttonWithLabel_ = ButtonWithLabel::create();
  buttonWithLabel_->setIcon("playing-cards-icon");
  buttonWithLabel_->widthIconFitDivider = 1.25;
  buttonWithLabel_->heightIconFitDivider = 1.25;
  addChild(buttonWithLabel_);
  buttonWithLabel_->button()->addEventListener(ui::events::TRIGGERED,
                                               [this](display::Event&) { openList(); });
}

void PickerListForGameselect::setLabel(const std::string& text) {
  buttonWithLabel_->setLabel(text);
}

void PickerListForGameselect::draw() {
  // Its own size, set once: the hidden button's size of 0 would tell the parent a change each draw.
  drawButton();
  buttonWithLabel_->setLabel(caption());
  const double w = chooseWidth(0);
  buttonWithLabel_->setSize(w, w);
  setActualSize(w, w);
}

}  // namespace vomp::app
