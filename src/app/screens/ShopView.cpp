/*
 * Puts a back header over a single list that fills the rest of the screen and shows its items as
 * tiles. build() sets up the list once, and setItems() can then be called repeatedly to swap the
 * data. The back button and the back key both end the screen through dispatchComplete.
 */
#include "app/screens/ShopView.h"

#include "app/game/models/L.h"
#include "app/game/views/components/ShopItemRendererItem.h"
#include "ui/LinearLayout.h"
#include "ui/MainTheme.h"
#include "ui/TiledRowsLayout.h"
#include "ui/UiEvents.h"

namespace vomp::app {

using core::Value;

void ShopView::build() {
  back_ = ui::Button::create();
  back_->setStyleName(ui::Button::ALTERNATE_STYLE_NAME_BACK_BUTTON);
  back_->setLabel(L::s("lback"));
  back_->addEventListener(ui::events::TRIGGERED, [this](display::Event&) { dispatchComplete(); });
  header()->setLeftItems({back_});
  header()->setTitle(L::s("bshop"));
  setBackButtonHandler([this] { dispatchComplete(); });

  auto column = std::make_shared<ui::VerticalLayout>();
  content()->setLayout(column);

  list_ = ui::List::create();
  list_->setName("shop-list");
  list_->setStyleName(ui::MainTheme::NO_BACKGROUND);
  auto tiles = std::make_shared<ui::TiledRowsLayout>();
  tiles->requestedColumnCount = 3;
  tiles->verticalGap = 10;
  tiles->horizontalAlign = ui::HorizontalAlign::Center;
  tiles->verticalAlign = ui::VerticalAlign::Middle;
  list_->setLayout(tiles);
  list_->scroller().verticalPolicy = ui::Scroller::Policy::On;
  list_->setIsSelectable(false);
  // The factory keeps this raw pointer for as long as the list uses it, so the loader must outlive
  // the list. Capturing the pointer rather than the view keeps the factory independent of the
  // view's members.
  display::RemoteImageLoader* images = images_;
  list_->setItemRendererFactory([images] { return ShopItemRendererItem::create(images); });
  ui::LayoutData fill;
  fill.percentWidth = 100;
  fill.percentHeight = 100;
  list_->setLayoutData(fill);
  content()->addChild(list_);
}

void ShopView::setItems(const Value& category) {
  Value items = Value::list();
  for (const Value& item : category.get("items").items()) items.push(item);
  list_->setDataProvider(items);
}

}  // namespace vomp::app
