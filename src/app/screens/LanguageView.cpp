/*
 * Builds a language picker from the "ldata" screen property and reports the choice as bubbling
 * events, one when the radio group changes and one when the button is pressed. Each new "ldata"
 * rebuilds the content. radios_ and codes_ are filled side by side, so the group's selected index
 * leads straight to a language code. Texts are set in a separate step, which can relabel the
 * controls without a rebuild.
 */
#include "app/screens/LanguageView.h"

#include "app/game/models/L.h"
#include "app/screens/ScreenParts.h"
#include "ui/AnchorLayout.h"
#include "ui/LinearLayout.h"
#include "ui/UiEvents.h"

namespace vomp::app {

using core::Value;

void LanguageView::setScreenProperty(const std::string& name, const Value& value) {
  PanelScreen::setScreenProperty(name, value);
  if (name != "ldata") return;
  ldata_ = value;
  // A value that is not a map counts as an empty one, which gives a screen with no radios and no
  // back button.
  if (!ldata_.isMap()) ldata_ = Value::map();
  back_ = core::truthy(ldata_.get("back"));
  build();
}

void LanguageView::build() {
  content()->removeChildren();
  radios_.clear();
  codes_.clear();
  // A new group for each build keeps the listener and radios of the last one out of the indexes.
  group_ = std::make_shared<ui::ToggleGroup>();

  backButton_.reset();
  if (back_) {
    backButton_ = ui::Button::create();
    backButton_->setStyleName(ui::Button::ALTERNATE_STYLE_NAME_BACK_BUTTON);
    backButton_->addEventListener(ui::events::TRIGGERED,
                                  [this](display::Event&) { dispatchComplete(); });
    header()->setLeftItems({backButton_});
  } else {
    header()->setLeftItems({});
  }
  // Without a way back the key is kept here, so the first run cannot lose its only way forward.
  setBackButtonHandler([this] {
    if (back_) dispatchComplete();
  });

  content()->setLayout(std::make_shared<ui::AnchorLayout>());
  column_ = centredColumn(10, 10);
  content()->addChild(column_);

  choose_ = ui::Label::create();
  column_->addChild(choose_);

  auto radioColumn = ui::LayoutGroup::create();
  auto radioLayout = std::make_shared<ui::VerticalLayout>();
  radioLayout->setPadding(10);
  radioLayout->gap = 10;
  radioLayout->horizontalAlign = ui::HorizontalAlign::Center;
  radioColumn->setLayout(radioLayout);
  column_->addChild(radioColumn);

  // The pre-selected language first, then the others in their list order.
  const std::string selected = core::toText(ldata_.get("selected"));
  // Two passes keep the order stable: en, de, fr with "de" selected becomes de, en, fr. If nothing
  // matches, the list order stays and its first language gets pre-selected below.
  std::vector<Value> ordered;
  Value data = ldata_.get("data");
  const std::size_t n = data.isList() ? data.size() : 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (core::toText(data.at(i).get("value")) == selected) ordered.push_back(data.at(i));
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (core::toText(data.at(i).get("value")) != selected) ordered.push_back(data.at(i));
  }
  for (const Value& lang : ordered) {
    auto radio = ui::Radio::create(core::toText(lang.get("label")));
    radio->setToggleGroup(group_.get());
    radioColumn->addChild(radio);
    radios_.push_back(radio);
    codes_.push_back(core::toText(lang.get("value")));
  }
  if (!radios_.empty()) group_->setSelectedIndex(0);
  // Added after the first radio is selected, so the pre-selection is not reported as the user's
  // choice.
  group_->addEventListener(ui::events::CHANGE, [this](display::Event&) {
    const std::string code = selectedCode();
    if (!code.empty()) dispatchEventWith(LANG_CHANGE_BY_USER, true, Value(code));
  });

  ok_ = ui::Button::create();
  ok_->addEventListener(ui::events::TRIGGERED, [this](display::Event&) {
    // The code is read at the press. With no languages it is empty and still sent, unlike in the
    // change event.
    dispatchEventWith(CHANGE_LANG_COMPLETE, true, Value(selectedCode()));
  });
  column_->addChild(ok_);

  note_ = ui::Label::create();
  note_->setWordWrap(true);
  note_->setWidth(280);
  column_->addChild(note_);
  updateLangStrings();
}

std::string LanguageView::selectedCode() const {
  const int i = group_ ? group_->selectedIndex() : -1;
  // Covers a missing group, no selection and an index beyond the codes; all three give an empty
  // code.
  if (i < 0 || static_cast<std::size_t>(i) >= codes_.size()) return {};
  return codes_[static_cast<std::size_t>(i)];
}

void LanguageView::updateLangStrings() {
  // The null tests let this run before the first build and on a screen without a back button.
  if (backButton_) backButton_->setLabel(L::s("lback"));
  if (choose_) choose_->setText(L::s("ls12") + ":");
  if (note_) note_->setText(L::s("ls13"));
  header()->setTitle(L::s("ls14"));
  if (ok_) ok_->setLabel(L::s("bok"));
}

}  // namespace vomp::app
