/*
 * Builds a pop-up with a title, a row of two source buttons and a row with cancel. All three
 * buttons raise the same event, and only its text tells them apart. The pop-up neither closes
 * itself nor keeps the choice.
 */
#include "app/game/views/components/SetGamerAvatarPopup.h"

#include "app/game/models/L.h"
#include "core/Value.h"
#include "ui/LinearLayout.h"
#include "ui/UiEvents.h"

namespace vomp::app {

namespace {

ui::LayoutGroupPtr row() {
  auto group = ui::LayoutGroup::create();
  auto layout = std::make_shared<ui::HorizontalLayout>();
  layout->gap = 6;
  group->setLayout(layout);
  return group;
}

}  // namespace

void SetGamerAvatarPopup::build() {
  setName("setGamerAvatarPopup");
  auto layout = std::make_shared<ui::VerticalLayout>();
  layout->gap = 6;
  layout->setPadding(10);
  layout->horizontalAlign = ui::HorizontalAlign::Center;
  setLayout(layout);
  header_ = ui::Header::create();
  header_->setTitle(L::s("ls33"));
  addChild(header_);

  // Makes one listener per button. The captured pointer refers to a string literal, so it stays
  // valid after build() returns; pressing camera_, for example, sends "2".
  auto answer = [this](const char* source) {
    return [this, source](display::Event&) {
      dispatchEventWith(SET_AVATAR_ALERT, false, core::Value(source));
    };
  };
  library_ = ui::Button::create(L::s("ls34"));
  library_->addEventListener(ui::events::TRIGGERED, answer("1"));
  camera_ = ui::Button::create(L::s("ls35"));
  camera_->addEventListener(ui::events::TRIGGERED, answer("2"));
  cancel_ = ui::Button::create(L::s("ls7"));
  cancel_->addEventListener(ui::events::TRIGGERED, answer(""));
  auto sources = row();
  sources->addChild(library_);
  sources->addChild(camera_);
  addChild(sources);
  auto bottom = row();
  bottom->addChild(cancel_);
  addChild(bottom);
}

}  // namespace vomp::app
