/*
 * Shows one table record as a row of lock, three texts and a play button. build() makes the row
 * once, commitData() fills it from the record and draw() takes the row's natural height unless one
 * is set. A press is raised on the enclosing list, so listeners need not know the rows.
 */
#include "app/game/views/components/TablesListItemRenderer.h"

#include "app/game/models/L.h"
#include "app/utils/Assets.h"
#include "ui/LinearLayout.h"
#include "ui/List.h"
#include "ui/MainTheme.h"
#include "ui/UiEvents.h"

namespace vomp::app {

using core::Value;

namespace {

// A share of the row's width in percent; the texts and the lock together take 99.
ui::LayoutData share(double percentWidth) {
  ui::LayoutData d;
  d.percentWidth = percentWidth;
  return d;
}

std::string text(const Value& v) {
  return core::defined(v) ? core::toText(v) : std::string();
}

}  // namespace

std::string TablesListItemRenderer::headerText(int column) {
  switch (column) {
    case 0:
      return L::s("lbet") + "/" + L::s("lpot");
    case 1:
      return L::s("ltbl1");
    // Any column other than 0 and 1 gets the third text.
    default:
      return L::s("ltbl2");
  }
}

void TablesListItemRenderer::build() {
  row_ = ui::LayoutGroup::create();
  auto layout = std::make_shared<ui::HorizontalLayout>();
  layout->setPadding(5);
  layout->paddingLeft = 1;
  layout->gap = 5;
  layout->horizontalAlign = ui::HorizontalAlign::Center;
  layout->verticalAlign = ui::VerticalAlign::Middle;
  row_->setLayout(layout);
  addChild(row_);

  lockIcon = ui::ImageLoader::create(Assets::getTexture("button_lock_up"));
  lockIcon->setLayoutData(share(4));
  lockIcon->setVisible(false);
  lockIcon->setTouchable(false);
  lbl1 = ui::Label::create(headerText(0));
  lbl1->setLayoutData(share(29));
  lbl2 = ui::Label::create(headerText(1));
  lbl2->setLayoutData(share(33));
  lbl3 = ui::Label::create(headerText(2));
  lbl3->setLayoutData(share(33));
  button = ui::Button::create(L::s("bplay1"));
  button->setStyleName(ui::MainTheme::GREEN_BUTTON);
  for (const ui::ComponentPtr& c :
       std::vector<ui::ComponentPtr>{lockIcon, lbl1, lbl2, lbl3, button})
    row_->addChild(c);

  // The nearest list above the row is looked up at the press; outside a list the press raises
  // nothing.
  button->addEventListener(ui::events::TRIGGERED, [this](display::Event&) {
    // The row list itself raises the choice, not the row.
    for (display::DisplayObject* p = parent(); p; p = p->parent()) {
      if (auto* list = dynamic_cast<ui::List*>(p)) {
        list->dispatchEventWith(TABLE_SELECT, false, data().get("gameId"));
        return;
      }
    }
  });
}

void TablesListItemRenderer::commitData() {
  const Value& entry = data();
  // A record that is not a map leaves the row's texts as they were.
  if (!entry.isMap()) return;
  lbl1->setText(text(entry.get("l1")));
  lbl2->setText(text(entry.get("l2")));
  lbl3->setText(text(entry.get("l3")));
  button->setLabel(L::s("bplay1"));
  lockIcon->setVisible(core::looseEquals(entry.get("islocked"), Value(1)));
}

void TablesListItemRenderer::draw() {
  const double w = chooseWidth(0);
  row_->setWidth(w);
  // The end of this method fixes the row's height. Without clearing it, the next pass would
  // measure that old height and not the content's.
  row_->clearExplicitHeight();
  row_->validate();
  // Read after validate(), when the label has its size; the lock is made as high as the text.
  const double side = lbl1->actualHeight();
  lockIcon->setHeight(side);
  const double h = chooseHeight(row_->actualHeight());
  row_->setHeight(h);
  setActualSize(w, h);
}

}  // namespace vomp::app
