/*
 * Builds two half-width columns, labels against controls, and turns changes of the controls into
 * events for whoever listens. The rows are paired only by their position, so a new setting needs a
 * label, a control and an entry in levelLabels. The languages arrive later through
 * setScreenProperty, which fills the picker and then selects the entry that matches LangProxy's
 * current language.
 */
#include "app/screens/SettingsView.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "app/game/models/L.h"
#include "app/game/models/LangProxy.h"
#include "ui/LinearLayout.h"
#include "ui/MainTheme.h"
#include "ui/UiEvents.h"

namespace vomp::app {

using core::Value;

namespace {

// Half the width each makes the columns meet in the middle, where right-aligned labels and
// left-aligned controls face each other.
ui::LayoutGroupPtr column(ui::HorizontalAlign align) {
  auto group = ui::LayoutGroup::create();
  auto layout = std::make_shared<ui::VerticalLayout>();
  layout->setPadding(5);
  layout->gap = 10;
  layout->horizontalAlign = align;
  group->setLayout(layout);
  ui::LayoutData half;
  half.percentWidth = 50;
  group->setLayoutData(half);
  return group;
}

}  // namespace

void SettingsView::build() {
  back_ = ui::Button::create();
  back_->setStyleName(ui::Button::ALTERNATE_STYLE_NAME_BACK_BUTTON);
  back_->addEventListener(ui::events::TRIGGERED, [this](display::Event&) { dispatchComplete(); });
  header()->setLeftItems({back_});
  setBackButtonHandler([this] { dispatchComplete(); });

  auto body = std::make_shared<ui::HorizontalLayout>();
  body->setPadding(10);
  body->horizontalAlign = ui::HorizontalAlign::Center;
  content()->setLayout(body);

  // Labels on the left, their controls on the right, in the same order and with the same gaps.
  left_ = column(ui::HorizontalAlign::Right);
  right_ = column(ui::HorizontalAlign::Left);
  content()->addChild(left_);
  content()->addChild(right_);

  soundLabel_ = ui::Label::create();
  vibroLabel_ = ui::Label::create();
  langLabel_ = ui::Label::create();
  left_->addChild(soundLabel_);
  left_->addChild(vibroLabel_);
  left_->addChild(langLabel_);

  sound_ = ui::ToggleSwitch::create();
  sound_->addEventListener(ui::events::CHANGE, [this](display::Event&) {
    dispatchEventWith(SET_SOUND, false, Value(sound_->isSelected()));
  });
  vibro_ = ui::ToggleSwitch::create();
  vibro_->addEventListener(ui::events::CHANGE, [this](display::Event&) {
    dispatchEventWith(SET_VIBRO, false, Value(vibro_->isSelected()));
  });
  lang_ = ui::PickerList::create();
  lang_->setStyleName(ui::MainTheme::PICKERLIST_LOCALISED);
  lang_->addEventListener(ui::events::CHANGE, [this](display::Event&) {
    if (placing_) return;
    const Value item = lang_->selectedItem();
    // An item that is not a map carries no language code, so no event is raised for it.
    if (item.isMap()) dispatchEventWith(SET_LANG, false, Value(core::toText(item.get("value"))));
  });
  right_->addChild(sound_);
  right_->addChild(vibro_);
  right_->addChild(lang_);

  // Comes last, because it writes to the button, labels and switches created above.
  updateLang();
}

void SettingsView::setScreenProperty(const std::string& name, const Value& value) {
  PanelScreen::setScreenProperty(name, value);
  if (name != "langDataProvider") return;
  // Anything but a list empties the picker instead of leaving the earlier languages in it.
  langs_ = value.isList() ? value : Value::list();
  // The flag covers a CHANGE dispatched before setDataProvider returns; it is lowered again at
  // once so that the user's own picks still get through.
  placing_ = true;
  lang_->setDataProvider(langs_);
  placing_ = false;
  selectCurrentLang();
}

// Codes are compared as text and the first match wins. When none matches, the picker keeps the
// selection that setDataProvider left it with.
void SettingsView::selectCurrentLang() {
  auto lang = LangProxy::getInstance();
  const std::string current = lang ? lang->curlang : std::string();
  for (std::size_t i = 0; i < langs_.size(); ++i) {
    if (core::toText(langs_.at(i).get("value")) == current) {
      placing_ = true;
      lang_->setSelectedIndex(static_cast<int>(i));
      placing_ = false;
      return;
    }
  }
}

void SettingsView::draw() {
  PanelScreen::draw();
  // The switches and the picker are taller than a line of text: without this the labels, which
  // keep the same gaps, drift away from the controls they name.
  if (levelLabels()) {
    // levelLabels reads heights settled by the first draw, so its new padding needs a second
    // layout. It is not called again after that, which limits a draw to two passes.
    left_->invalidate();
    content()->invalidate();
    PanelScreen::draw();
  }
}

bool SettingsView::levelLabels() {
  const std::pair<ui::LabelPtr, ui::ComponentPtr> rows[] = {
      {soundLabel_, sound_}, {vibroLabel_, vibro_}, {langLabel_, lang_}};
  bool changed = false;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const auto& [label, control] = rows[i];
    // A text taller than its control gets no padding. Otherwise the spare height is split in whole
    // units with the odd one below: a control of 41 and a text of 20 leave 21, so 10 above and 11
    // below.
    const double spare = std::max(0.0, control->height() - label->textField()->height());
    const double top = std::floor(spare / 2), bottom = spare - top;
    // Skipping unchanged rows lets a settled screen return false and avoid the second pass in
    // draw.
    if (top == labelPads_[i][0] && bottom == labelPads_[i][1]) continue;
    labelPads_[i][0] = top;
    labelPads_[i][1] = bottom;
    label->setPadding(top, 0, bottom, 0);
    changed = true;
  }
  return changed;
}

void SettingsView::updateLang() {
  back_->setLabel(L::s("lback"));
  header()->setTitle(L::s("lsettings"));
  soundLabel_->setText(L::s("lgamesounds"));
  vibroLabel_->setText(L::s("lgamevibro"));
  langLabel_->setText(L::s("applang"));
  for (const auto& sw : {sound_, vibro_}) {
    sw->setOnText(L::s("lon1"));
    sw->setOffText(L::s("loff1"));
  }
}

}  // namespace vomp::app
