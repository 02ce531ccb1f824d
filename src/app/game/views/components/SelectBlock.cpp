/*
 * Stacks the lobby's filter controls in a centred column and turns presses on them into events for
 * whoever listens. build() creates every control once, then updateLang() fills in the captions.
 * The pickers and checks raise no event from here; their state is read through the public members.
 * On each draw the captioned controls are capped to the column's width before the layout runs.
 */
#include "app/game/views/components/SelectBlock.h"

#include "app/game/models/L.h"
#include "ui/LinearLayout.h"
#include "ui/MainTheme.h"
#include "ui/UiEvents.h"

namespace vomp::app {

using core::Value;

namespace {

// The outer column centres its children, so controls that must share a left edge are grouped in a
// column of their own.
ui::LayoutGroupPtr column(ui::HorizontalAlign align) {
  auto g = ui::LayoutGroup::create();
  auto layout = std::make_shared<ui::VerticalLayout>();
  layout->horizontalAlign = align;
  g->setLayout(layout);
  return g;
}

}  // namespace

void SelectBlock::build() {
  auto layout = std::make_shared<ui::VerticalLayout>();
  layout->gap = 0;
  layout->horizontalAlign = ui::HorizontalAlign::Center;
  layout->verticalAlign = ui::VerticalAlign::Middle;
  setLayout(layout);

  // The radios stand on the quick-play button's left edge: both sit in one left-aligned column.
  auto head = column(ui::HorizontalAlign::Left);
  qc = ui::Button::create();
  qc->setStyleName(ui::MainTheme::GREEN_BUTTON);
  qc->addEventListener(ui::events::TRIGGERED,
                       [this](display::Event&) { dispatchEventWith(QUICK_CONNECT, true); });
  head->addChild(qc);
  viewGroup = std::make_shared<ui::ToggleGroup>();
  radio1 = ui::Radio::create();
  radio2 = ui::Radio::create();
  // The radios receive a raw pointer, so viewGroup has to stay alive for as long as they use it.
  radio1->setToggleGroup(viewGroup.get());
  radio2->setToggleGroup(viewGroup.get());
  head->addChild(radio1);
  head->addChild(radio2);
  // Selected before the CHANGE listener is added, so this first choice is not announced by the
  // listener below.
  viewGroup->setSelectedIndex(0);
  viewGroup->addEventListener(ui::events::CHANGE, [this](display::Event&) {
    const char* type = viewGroup->selectedIndex() == 0 ? "lobby" : "table";
    dispatchEventWith(SHOW_LOBBYORTABLE, false, Value::object({{"type", type}}));
  });
  addChild(head);

  gcountCaption = ui::Label::create();
  addChild(gcountCaption);
  typeSelector = ui::PickerList::create();
  typeSelector->setStyleName(ui::MainTheme::PICKERLIST_LOCALISED);
  addChild(typeSelector);
  betCaption = ui::Label::create();
  addChild(betCaption);
  betSelector = ui::PickerList::create();
  betSelector->setStyleName(ui::MainTheme::PICKERLIST_LOCALISED);
  addChild(betSelector);

  auto checks = column(ui::HorizontalAlign::Left);
  zeroCheckbox = ui::Check::create();
  zeroCheckbox->setSelected(true);
  fullCheckbox = ui::Check::create();
  privateCheckbox = ui::Check::create();
  privateCheckbox->setSelected(true);
  checks->addChild(zeroCheckbox);
  checks->addChild(fullCheckbox);
  checks->addChild(privateCheckbox);
  addChild(checks);

  fb = ui::Button::create();
  fb->addEventListener(ui::events::TRIGGERED,
                       [this](display::Event&) { dispatchEventWith(UPDATE_TABLES_REQUEST, true); });
  addChild(fb);
  // Comes last because updateLang() dereferences controls that are null until the code above has
  // made them.
  updateLang();
}

void SelectBlock::updateLang() {
  qc->setLabel(L::s("bquick"));
  radio1->setLabel(L::s("llobby"));
  radio2->setLabel(L::s("ltableview"));
  gcountCaption->setText(L::s("lgcount1"));
  betCaption->setText(L::s("ltbl3"));
  zeroCheckbox->setLabel(L::s("ltbl4"));
  fullCheckbox->setLabel(L::s("ltbl6"));
  privateCheckbox->setLabel(L::s("ltbl7"));
  fb->setLabel(L::s("lrefresh"));
}

void SelectBlock::draw() {
  // A narrow column (a portrait window) holds every control inside it: their captions shrink
  // rather than push the centred controls past the column's edges.
  if (hasExplicitWidth()) {
    // Must precede the base draw, so that the layout works with the capped widths. With an
    // explicit width of 200, no listed control may exceed 200.
    for (const ui::ComponentPtr& c : captionControls()) c->setMaxWidth(explicitWidth());
  }
  ui::LayoutGroup::draw();
}

// draw() caps just what is listed here, so a new captioned control belongs both in this list and
// in updateLang().
std::vector<ui::ComponentPtr> SelectBlock::captionControls() const {
  return {qc,           radio1,          radio2, gcountCaption, betCaption, zeroCheckbox,
          fullCheckbox, privateCheckbox, fb};
}

}  // namespace vomp::app
