/*
 * Shows the lobby's tables as pages of pictures or as a panel of text rows, beside a filter
 * column. Both lists take the same records, and hasCollection_ tells whether a refresh may redraw
 * them or must first install a collection. The panel is made when first asked for and made again
 * on a language change, while its row list lives on and moves into the new panel. Page buttons
 * follow the picture list's page, and draw() shares out the width.
 */
#include "app/game/views/components/TablesTable.h"

#include "app/game/views/components/TablesListItemRenderer.h"
#include "app/utils/D.h"
#include "ui/AnchorLayout.h"
#include "ui/LinearLayout.h"
#include "ui/MainTheme.h"
#include "ui/UiEvents.h"

namespace vomp::app {

using core::Value;

Value TablesTable::newCollection(const Value& list) {
  // The same records in a collection of their own, so reordering one list leaves the other.
  Value out = Value::list();
  if (list.isList())
    for (std::size_t i = 0; i < list.size(); ++i) out.push(list.at(i));
  // Input that is not a list gives an empty collection.
  return out;
}

void TablesTable::build(TableViewItem::SeatBlocks seats) {
  selects = SelectBlock::create();
  addChild(selects);

  pageArea_ = ui::LayoutGroup::create();
  pageArea_->setLayout(std::make_shared<ui::AnchorLayout>());
  addChild(pageArea_);

  tables = ui::List::create();
  tables->setLayout(std::make_shared<ui::HorizontalLayout>());
  tables->setSnapToPages(true);
  tables->setIsSelectable(false);
  // `seats` is captured by value, because the list makes its items after build() has returned.
  tables->setItemRendererFactory([seats] { return TableViewItem::create(seats); });
  ui::LayoutData fill;
  fill.left = fill.right = fill.top = fill.bottom = 0;
  tables->setLayoutData(fill);
  pageArea_->addChild(tables);
  tables->addEventListener(ui::events::SCROLL_COMPLETE,
                           [this](display::Event&) { setPageButtons(); });

  leftButton = ui::Button::create();
  leftButton->setStyleName(ui::Button::ALTERNATE_STYLE_NAME_BACK_BUTTON);
  ui::LayoutData bottomLeft;
  bottomLeft.left = 10;
  bottomLeft.bottom = 10;
  leftButton->setLayoutData(bottomLeft);
  pageArea_->addChild(leftButton);
  leftButton->addEventListener(ui::events::TRIGGERED, [this](display::Event&) {
    if (tables->horizontalPageIndex() > 0)
      tables->scrollToPageIndex(tables->horizontalPageIndex() - 1);
    // Sets the buttons from the page index known now; the end of the scroll sets them again.
    setPageButtons();
  });

  rightButton = ui::Button::create();
  rightButton->setStyleName(ui::Button::ALTERNATE_STYLE_NAME_FORWARD_BUTTON);
  ui::LayoutData bottomRight;
  bottomRight.right = 10;
  bottomRight.bottom = 10;
  rightButton->setLayoutData(bottomRight);
  pageArea_->addChild(rightButton);
  rightButton->addEventListener(ui::events::TRIGGERED, [this](display::Event&) {
    if (tables->horizontalPageIndex() < tables->horizontalPageCount() - 1)
      tables->scrollToPageIndex(tables->horizontalPageIndex() + 1);
    setPageButtons();
  });

  // Has no parent yet: makePanel() puts it under the header when the panel is first needed.
  tables2 = ui::List::create();
  tables2->setLayout(std::make_shared<ui::VerticalLayout>());
  tables2->setIsSelectable(false);
  // The rows scroll inside the panel only: unclipped, they ran over the top bar and below the
  // window.
  tables2->setClipContent(true);
  tables2->scroller().decelerationRate = ui::Scroller::kFastDeceleration;
  tables2->setItemRendererFactory([] { return TablesListItemRenderer::create(); });

  selects->addEventListener(SelectBlock::SHOW_LOBBYORTABLE, [this](display::Event& e) {
    // Any type other than "lobby" opens the row panel.
    showPanel(core::toText(e.data().get("type")) != "lobby");
  });
  setPageButtons();
}

// Replaces panelTable with a new panel whose header texts are read in the current language. A
// panel still on screen must be detached first, since its pointer is overwritten here.
void TablesTable::makePanel() {
  panelTable = ui::LayoutGroup::create();
  auto layout = std::make_shared<ui::VerticalLayout>();
  layout->horizontalAlign = ui::HorizontalAlign::Justify;
  panelTable->setLayout(layout);
  auto header = ui::LayoutGroup::create();
  auto headerLayout = std::make_shared<ui::HorizontalLayout>();
  headerLayout->setPadding(3);
  headerLayout->paddingLeft = 20;
  headerLayout->horizontalAlign = ui::HorizontalAlign::Center;
  headerLayout->verticalAlign = ui::VerticalAlign::Middle;
  header->setLayout(headerLayout);
  // The labels of an earlier panel would otherwise stay in the list.
  header_.clear();
  for (int c = 0; c < 3; ++c) {
    auto label = ui::Label::create(TablesListItemRenderer::headerText(c));
    label->setStyleName(ui::MainTheme::TABLES_LIST_HEADER);
    label->setTextAlign(display::HAlign::Center);
    ui::LayoutData third;
    third.percentWidth = 100.0 / 3;
    label->setLayoutData(third);
    header->addChild(label);
    header_.push_back(label);
  }
  panelTable->addChild(header);
  ui::LayoutData rest;
  rest.percentHeight = 100;
  // On a rebuild the row list still sits in the old panel; it is moved with its records and not
  // made again.
  tables2->removeFromParent();
  tables2->setLayoutData(rest);
  panelTable->addChild(tables2);
  // A first fill through updateTableRefresh() reaches only the picture list, so the rows take over
  // its records here.
  if (tables2->itemCount() == 0 && tables->itemCount() > 0)
    tables2->setDataProvider(tables->dataProvider());
}

void TablesTable::showPanel(bool show) {
  // One view at a time: the rows have no backing of their own, so the pictures, their seats and
  // the page buttons would show through them.
  pageArea_->setVisible(!show);
  if (!show) {
    if (panelShown()) panelTable->removeFromParent();
    return;
  }
  // Made on first use and then kept, so hiding and showing it again does not rebuild it.
  if (!panelTable) makePanel();
  if (!panelShown()) addChild(panelTable);
  // draw() sizes the panel only while it is shown, so a newly added one needs another pass.
  invalidate();
}

void TablesTable::updateTable(const Value& list) {
  Value collection = newCollection(list);
  tables->setDataProvider(collection);
  tables2->setDataProvider(collection);
  hasCollection_ = true;
  invalidate();
  setPageButtons();
  // The page count is known only after the list has drawn; the end of the next scroll sets
  // the true state.
  rightButton->setEnabled(true);
}

// `list` is read only while there is no collection. After that both lists redraw the records they
// already hold, so changes show only if made in those records.
void TablesTable::updateTableRefresh(const Value& list) {
  if (!hasCollection_) {
    tables->setDataProvider(newCollection(list));
    hasCollection_ = true;
    invalidate();
    return;
  }
  tables->refreshItems();
  tables2->refreshItems();
}

void TablesTable::clearCollections() {
  tables->setDataProvider(Value::list());
  tables2->setDataProvider(Value::list());
  // Makes the next refresh install a new collection instead of redrawing the empty one.
  hasCollection_ = false;
}

void TablesTable::updateLang() {
  // A panel not made yet will read the new language when it is made.
  if (!panelTable) return;
  const bool shown = panelShown();
  if (shown) panelTable->removeFromParent();
  makePanel();
  if (shown) addChild(panelTable);
}

// With three pages, page 2 enables only the left button. With no pages the tests are 0 > 0 and 0 <
// -1, so both buttons are off.
void TablesTable::setPageButtons() {
  const int page = tables->horizontalPageIndex(), count = tables->horizontalPageCount();
  leftButton->setEnabled(page > 0);
  rightButton->setEnabled(page < count - 1);
}

void TablesTable::draw() {
  const double w = chooseWidth(0), h = chooseHeight(0);
  setActualSize(w, h);
  // The filter column takes the left 30 % and the full height; the pages take the rest.
  const double left = w * 0.3;
  selects->setSize(left, h);
  selects->setPosition(0, 0);
  pageArea_->setSize(w - left, h);
  pageArea_->setPosition(left, 0);
  if (panelShown()) {
    panelTable->setSize(w - left, h);
    panelTable->setPosition(left, 0);
  }
  // The start-up bench reads this mark: the first frame that draws table pictures.
  if (!firstPicturesMarked_ && tables->itemCount() > 0 && stage()) {
    firstPicturesMarked_ = true;
    D::infoch("LOBBY", "first table pictures on screen");
  }
}

}  // namespace vomp::app
