/*
 * Builds a pop-up with a title, a name field and two buttons, and answers with one event. The OK
 * button and the Enter key both lead to accept(), which raises the event only once the name passes
 * the check. A rejected name leaves the pop-up open with an error on the field, and the next edit
 * clears it.
 */
#include "app/game/views/components/SetGamerNickPopup.h"

#include "app/game/models/L.h"
#include "app/screens/LoginChecks.h"
#include "core/Value.h"
#include "ui/LinearLayout.h"
#include "ui/MainTheme.h"
#include "ui/ThemeTextures.h"
#include "ui/UiContext.h"
#include "ui/UiEvents.h"

namespace vomp::app {

void SetGamerNickPopup::build() {
  setName("setGamerNickPopup");
  auto layout = std::make_shared<ui::VerticalLayout>();
  layout->gap = 6;
  layout->setPadding(10);
  layout->horizontalAlign = ui::HorizontalAlign::Center;
  setLayout(layout);
  header_ = ui::Header::create();
  header_->setTitle(L::s("ls30"));
  // As wide as the field, so that the title stands centred over it.
  header_->setWidth(260);
  addChild(header_);
  input_ = ui::TextInput::create();
  input_->setName("nickInput");
  input_->setWidth(260);
  input_->addEventListener(ui::events::CHANGE,
                           [this](display::Event&) { input_->setErrorString(""); });
  input_->addEventListener(ui::events::ENTER, [this](display::Event&) { accept(); });
  addChild(input_);
  auto row = ui::LayoutGroup::create();
  auto rowLayout = std::make_shared<ui::HorizontalLayout>();
  rowLayout->gap = 6;
  row->setLayout(rowLayout);
  ok_ = ui::Button::create(L::s("bok"));
  ok_->setName("nickOk");
  ok_->addEventListener(ui::events::TRIGGERED, [this](display::Event&) { accept(); });
  cancel_ = ui::Button::create(L::s("ls7"));
  cancel_->setName("nickCancel");
  cancel_->addEventListener(ui::events::TRIGGERED, [this](display::Event&) { cancel(); });
  row->addChild(ok_);
  row->addChild(cancel_);
  addChild(row);
}

void SetGamerNickPopup::initialize() {
  LayoutGroup::initialize();
  // The theme's panel picture behind the pop-up, as the dialogs have.
  if (ui::UiContext* ctx = context()) {
    // With no context, or with a theme of another type, no background is set here and the pop-up
    // still works.
    if (auto* theme = dynamic_cast<ui::MainTheme*>(ctx->theme))
      setBackgroundSkin(theme->image(ui::themetex::kPanelBackground));
  }
  input_->setFocus();
}

void SetGamerNickPopup::accept() {
  const std::string name = input_->text();
  // A result here means the name was refused; an empty one lets it through.
  if (auto bad = LoginChecks::guestName(name)) {
    // A nonzero length is passed to the message as text, so 3 becomes "3"; zero picks the message
    // without a number.
    input_->setErrorString(bad->length ? L::s(bad->key, std::to_string(bad->length))
                                       : L::s(bad->key));
    input_->setFocus();
    // Returning without an event matters, because the opener takes any event as the final answer.
    return;
  }
  dispatchEventWith(SET_NICK_ALERT, false, core::Value(name));
}

void SetGamerNickPopup::cancel() {
  dispatchEventWith(SET_NICK_ALERT, false, core::Value(""));
}

}  // namespace vomp::app
