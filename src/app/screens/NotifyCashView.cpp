/*
 * Builds two related screens: the first collects an e-mail address, the second shows a text and
 * sends out the address it was given. Both use the header, label and button helpers below. A tap
 * on the next button ends in a bubbling event with the address as its data, and the work itself is
 * left to whoever listens. Addresses come in through setScreenProperty, which the first screen
 * writes straight into its field, so build has to run before it; create sees to that.
 */
#include "app/screens/NotifyCashView.h"

#include "app/game/models/L.h"
#include "app/utils/Assets.h"
#include "core/Text.h"
#include "display/Image.h"
#include "ui/LayoutGroup.h"
#include "ui/LinearLayout.h"
#include "ui/MainTheme.h"
#include "ui/UiEvents.h"

namespace vomp::app {

using core::Value;

namespace {

// Header with the back button and a title; vertical body, centred, gap 10; the back key leaves.
ui::ButtonPtr frame(ui::PanelScreen& screen, const std::string& title) {
  // Both handlers keep a plain reference to the screen, so they are valid only while it lives. A
  // shared pointer held in the screen's own header would keep the screen alive for good.
  auto back = ui::Button::create();
  back->setStyleName(ui::Button::ALTERNATE_STYLE_NAME_BACK_BUTTON);
  back->setLabel(L::s("lback"));
  back->addEventListener(ui::events::TRIGGERED,
                         [&screen](display::Event&) { screen.dispatchComplete(); });
  screen.header()->setLeftItems({back});
  screen.header()->setTitle(title);
  screen.setBackButtonHandler([&screen] { screen.dispatchComplete(); });
  auto layout = std::make_shared<ui::VerticalLayout>();
  layout->gap = 10;
  layout->horizontalAlign = ui::HorizontalAlign::Center;
  layout->verticalAlign = ui::VerticalAlign::Middle;
  screen.content()->setLayout(layout);
  return back;
}

ui::LabelPtr wrappingLabel(const std::string& text) {
  auto label = ui::Label::create(text);
  label->setStyleName(ui::MainTheme::TABLES_LIST_HEADER);
  label->setWordWrap(true);
  // The box is centred and wider than a short text: its lines are centred in it too.
  label->setTextAlign(display::HAlign::Center);
  ui::LayoutData wide;
  wide.percentWidth = 80;
  label->setLayoutData(wide);
  return label;
}

ui::ButtonPtr makeNextButton() {
  auto b = ui::Button::create();
  b->setStyleName(ui::MainTheme::BLUE_BUTTON);
  b->setLabel(L::s("lc9"));
  return b;
}

}  // namespace

void NotifyCashView::build() {
  back_ = frame(*this, L::s("lnotify"));

  auto row = ui::LayoutGroup::create();
  auto rowLayout = std::make_shared<ui::HorizontalLayout>();
  rowLayout->horizontalAlign = ui::HorizontalAlign::Right;
  row->setLayout(rowLayout);
  ui::LayoutData third;
  third.percentWidth = 30;
  row->setLayoutData(third);
  close_ = ui::Button::create();
  close_->setStyleName(ui::MainTheme::RED_BUTTON);
  close_->setLabel("X");
  close_->addEventListener(ui::events::TRIGGERED, [this](display::Event&) { dispatchComplete(); });
  row->addChild(close_);
  content()->addChild(row);

  // Without the texture the picture is left out and the column simply has one item fewer.
  if (auto texture = Assets::getTexture("pellixicon")) {
    auto icon = display::Image::create(texture);
    icon->setName("pellixicon");
    content()->addChild(icon);
  }

  offer_ = wrappingLabel(L::s("lc8"));
  content()->addChild(offer_);

  email_ = ui::TextInput::create();
  email_->setPrompt(L::s("lemail"));
  // Typing clears the error that next() has set, so the mark does not outlast the text it was
  // about.
  email_->addEventListener(ui::events::CHANGE,
                           [this](display::Event&) { email_->setErrorString(""); });
  content()->addChild(email_);

  next_ = makeNextButton();
  next_->addEventListener(ui::events::TRIGGERED, [this](display::Event&) { next(); });
  content()->addChild(next_);
}

void NotifyCashView::setScreenProperty(const std::string& name, const Value& value) {
  PanelScreen::setScreenProperty(name, value);
  // An empty or missing login leaves the field as it is instead of wiping it.
  if (name == "login" && core::truthy(value)) email_->setText(core::toText(value));
}

bool NotifyCashView::next() {
  const std::string& email = email_->text();
  std::string error;
  // An empty field has its own message. Otherwise the length is counted in characters, not bytes:
  // "a@b" has 3 and is refused, "a@bc" has 4 and passes, and "abcd" is long enough but fails for
  // want of the @.
  if (email.empty()) {
    error = L::s("lerroremail");
  } else if (core::utf8Length(email) < 4 || email.find('@') == std::string::npos) {
    error = L::s("lerroremail1");
  }
  if (!error.empty()) {
    email_->setErrorString(error);
    email_->setFocus();
    return false;
  }
  dispatchEventWith(CREATE_CASHADV_LOGIN, true, Value(email));
  return true;
}

void NotifyCashConfirmView::build() {
  back_ = frame(*this, L::s("lc11"));
  text_ = wrappingLabel(L::s("lc10"));
  content()->addChild(text_);
  next_ = makeNextButton();
  next_->addEventListener(ui::events::TRIGGERED, [this](display::Event&) {
    // The field is read at the tap, not when the screen is built, so an address set after create
    // is the one sent.
    dispatchEventWith(CHECK_CASHADV_LOGIN, true, Value(email));
  });
  content()->addChild(next_);
}

void NotifyCashConfirmView::setScreenProperty(const std::string& name, const Value& value) {
  PanelScreen::setScreenProperty(name, value);
  if (name == "email") email = core::toText(value);
}

}  // namespace vomp::app
