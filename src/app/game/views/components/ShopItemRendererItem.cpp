/*
 * Shows one shop item as a tile with a picture, a text line and a button. build() creates the
 * controls once; commitData() refills them whenever the tile gets another item, and draw() sizes
 * them. Pressing the button raises an event with the item's id. Pictures load asynchronously, so
 * loadPicture() remembers the current address and drops the load it replaces.
 */
#include "app/game/views/components/ShopItemRendererItem.h"

#include "app/game/models/L.h"
#include "core/Text.h"
#include "display/Stage.h"
#include "ui/LinearLayout.h"
#include "ui/MainTheme.h"
#include "ui/UiEvents.h"

namespace vomp::app {

using core::Value;

namespace {

// An undefined field becomes an empty string, so a missing value adds no text to a caption.
std::string text(const Value& v) {
  return core::defined(v) ? core::toText(v) : std::string();
}

constexpr double kPicture = 64;

}  // namespace

std::pair<std::string, std::string> ShopItemRendererItem::textsFor(const Value& item) {
  // The item with id "ad" has no price on its button: with an add_count of 5 its line starts with
  // "5 ", and the button takes a fixed caption.
  if (text(item.get("id")) == "ad")
    return {text(item.get("add_count")) + " " + L::s("lsfreeprice"), L::s("lsviewad")};
  return {text(item.get("shop_string")), L::s("lbuyfor") + " " + text(item.get("price"))};
}

void ShopItemRendererItem::build() {
  column_ = ui::LayoutGroup::create();
  auto layout = std::make_shared<ui::VerticalLayout>();
  layout->gap = 5;
  layout->setPadding(5);
  layout->horizontalAlign = ui::HorizontalAlign::Center;
  layout->verticalAlign = ui::VerticalAlign::Top;
  column_->setLayout(layout);
  addChild(column_);

  picture_ = ui::ImageLoader::create();
  picture_->setSize(kPicture, kPicture);
  picture_->setTouchable(false);
  picture_->setName("shop-item-picture");
  label_ = ui::Label::create();
  label_->setTouchable(false);
  label_->setName("shop-item-text");
  button_ = ui::Button::create();
  button_->setName("shop-item-button");
  column_->addChild(picture_);
  column_->addChild(label_);
  column_->addChild(button_);

  button_->addEventListener(ui::events::TRIGGERED, [this](display::Event&) {
    // The id is read at the press, so a reused tile reports the item it shows now.
    dispatchEventWith(BUY_CLICKED, true, data().get("id"));
  });
}

void ShopItemRendererItem::commitData() {
  const Value& item = data();
  if (!item.isMap()) return;
  const auto [line, caption] = textsFor(item);
  label_->setText(line);
  button_->setLabel(caption);
  // A reused tile drops the green look when its new item is not the marked one.
  button_->setStyleName(core::truthy(item.get("adallowed")) ? ui::MainTheme::GREEN_BUTTON : "");
  loadPicture(text(item.get("image")));
}

void ShopItemRendererItem::loadPicture(const std::string& url) {
  // The same address again keeps the picture or the load already under way.
  if (url == imageUrl_) return;
  imageUrl_ = url;
  // The old load is cancelled before the picture is cleared, so a late result cannot land on the
  // new item.
  loading_.cancel();
  picture_->setTexture(nullptr);
  // Only web addresses are fetched; anything else is not a picture of the shop service.
  if (!images_ || !(core::startsWith(url, "http://") || core::startsWith(url, "https://"))) return;
  // Held weakly, so a pending load does not keep the picture control alive.
  std::weak_ptr<ui::ImageLoader> weak = picture_;
  loading_ = images_->load(url, [weak](display::TexturePtr t, const std::string&) {
    if (auto p = weak.lock(); p && t) p->setTexture(std::move(t));
  });
}

void ShopItemRendererItem::draw() {
  // A third of the stage's width.
  const display::Stage* s = stage();
  // A stage 960 wide suggests 320; without a stage the suggestion is 160.
  const double w = chooseWidth(s ? s->stageWidth() / 3 : 160);
  column_->setWidth(w);
  // The last draw fixed the column's height below. Clearing it lets validate() measure the new
  // content instead of returning the old height.
  column_->clearExplicitHeight();
  column_->validate();
  const double h = chooseHeight(column_->actualHeight());
  column_->setHeight(h);
  setActualSize(w, h);
}

}  // namespace vomp::app
