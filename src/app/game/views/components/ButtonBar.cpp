/*
 * Lays the lobby's controls out in a sideways-scrolling row and turns their taps and picks into
 * bubbling events. The build step creates the controls in their left-to-right order and ends in
 * updateLang, which writes to every one of them and so must come last. Drawing shares out the
 * bar's width in tenths and takes the height from the tallest captioned control.
 */
#include "app/game/views/components/ButtonBar.h"

#include <algorithm>

#include "app/game/models/L.h"
#include "ui/LinearLayout.h"
#include "ui/MainTheme.h"
#include "ui/ToggleButton.h"
#include "ui/UiEvents.h"

namespace vomp::app {

using core::Value;

void ButtonBar::build(const std::string& platformName) {
  row_ = ui::ScrollContainer::create();
  auto layout = std::make_shared<ui::HorizontalLayout>();
  layout->gap = 10;
  layout->paddingTop = 5;
  layout->horizontalAlign = ui::HorizontalAlign::Center;
  row_->setLayout(layout);
  row_->scroller().verticalPolicy = ui::Scroller::Policy::Off;
  addChild(row_);

  gamepicker = PickerListForGameselect::create();
  gamepicker->setStyleName(ui::MainTheme::PICKERLIST_LOCALISED);
  gamepicker->setDataProvider(
      Value::list({Value::object({{"label", L::s("lvomp")}, {"g", "vomp"}}),
                   Value::object({{"label", L::s("lkesta")}, {"g", "kesta"}})}));
  gamepicker->addEventListener(ui::events::CHANGE, [this](display::Event&) {
    const Value item = gamepicker->selectedItem();
    // A selection that is not an object, such as none at all, raises no event.
    if (item.isMap()) gamepicker->dispatchEventWith(CHANGE_GAME, true, item.get("g"));
  });
  row_->viewPort()->addChild(gamepicker);

  share = addButton("group-icon", SHARE_CLICKED, true);
  // The cast holds only because addButton got toggle = true just above, which puts a ToggleButton
  // inside. With false it would be undefined behaviour.
  std::static_pointer_cast<ui::ToggleButton>(share->button())->setIsToggle(false);
  shop = addButton("shop_pressed", SHOW_SHOP);

  avatar_holder = AvatarHolder::create();
  avatar_holder->addEventListener(ui::events::TRIGGERED, [this](display::Event&) {
    avatar_holder->dispatchEventWith(AVATAR_HOLDER_CLICK, true);
  });
  row_->viewPort()->addChild(avatar_holder);

  rules = addButton("info_pressed", SHOW_HELP);
  settings = addButton("settings_pressed", SHOW_SETTINGS);
  exit = addButton("exit_pressed", APPLICATION_EXIT);
  if (platformName == "IOS") {
    // Hiding alone would leave the button's place in the row, so it leaves the layout too. It is
    // still built because updateLang and draw use it on every platform.
    exit->setVisible(false);
    exit->setIncludeInLayout(false);
  }
  updateLang();
}

ButtonWithLabelPtr ButtonBar::addButton(const char* icon, const char* event, bool toggle) {
  auto b = ButtonWithLabel::create(toggle);
  b->setIcon(icon);
  // The listener lives in the inner button, which b owns, so a strong pointer here would form a
  // cycle and b would never be freed. The event name is captured as a bare pointer and must
  // outlive the button, as the class constants do.
  std::weak_ptr<ButtonWithLabel> weak = b;
  b->button()->addEventListener(ui::events::TRIGGERED, [weak, event](display::Event&) {
    if (auto self = weak.lock()) self->dispatchEventWith(event, true);
  });
  row_->viewPort()->addChild(b);
  return b;
}

void ButtonBar::updateLang() {
  share->setLabel(L::s("lshare"));
  shop->setLabel(L::s("bshop"));
  rules->setLabel(L::s("lhelp1"));
  settings->setLabel(L::s("lsettings"));
  exit->setLabel(L::s("bexit"));
  avatar_holder->setProfileLabel(L::s("ls38"));
  const Value items = gamepicker->dataProvider();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Value item = items.at(i);
    // The code in "g" chooses the text: "kesta" takes its own label and any other value the vomp
    // one. The entries change in place, so the picker is told afterwards and its caption set
    // again.
    item.set("label", L::s(core::toText(item.get("g")) == "kesta" ? "lkesta" : "lvomp"));
  }
  gamepicker->itemsUpdated();
  gamepicker->setLabel(gamepicker->caption());
}

std::vector<ui::ComponentPtr> ButtonBar::labels() const {
  return {gamepicker, share, shop, rules, settings, exit};
}

std::vector<ui::ComponentPtr> ButtonBar::shownControls() const {
  std::vector<ui::ComponentPtr> out;
  for (const ui::ComponentPtr& c : std::vector<ui::ComponentPtr>{
           gamepicker, share, shop, avatar_holder, rules, settings, exit}) {
    if (c->visible()) out.push_back(c);
  }
  return out;
}

void ButtonBar::draw() {
  const double w = chooseWidth(0);
  // Each button takes a tenth of the bar's width; the account button three tenths and the
  // height of the tallest button.
  const double tenth = w / 10;
  double tallest = 0;
  for (const ui::ComponentPtr& c : labels()) {
    // The width goes in before validate because a button's square, and so its height, follows from
    // its width.
    c->setWidth(tenth);
    c->validate();
    tallest = std::max(tallest, c->actualHeight());
  }
  const double h = chooseHeight(tallest + 5);
  // The 5 taken off is the row's top padding. With w = 800 six controls take 80 and this one 240,
  // so with six gaps of 10 the row needs 780 and fits. With w = 400 it needs 420 and has to
  // scroll.
  avatar_holder->setSize(3 * tenth, h - 5);
  row_->setSize(w, h);
  setActualSize(w, h);
}

}  // namespace vomp::app
