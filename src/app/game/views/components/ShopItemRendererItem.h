#pragma once

#include <memory>
#include <string>

#include "display/RemoteImageLoader.h"
#include "platform/Scheduler.h"
#include "ui/Button.h"
#include "ui/ImageLoader.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/ListItemRenderer.h"

namespace vomp::app {

// One tile of the shop: the item's picture, its text and a buy (or watch) button. The button
// raises "BUY_CLICKED" (bubbling) with the item's id.
class ShopItemRendererItem : public ui::ListItemRenderer {
 public:
  static constexpr const char* BUY_CLICKED = "BUY_CLICKED";

  // `images` fetches the item pictures; none: the tiles show no picture.
  static std::shared_ptr<ShopItemRendererItem> create(display::RemoteImageLoader* images) {
    auto r = std::shared_ptr<ShopItemRendererItem>(new ShopItemRendererItem(images));
    r->build();
    return r;
  }

  // The texts a tile shows for an item: {text, caption}.
  static std::pair<std::string, std::string> textsFor(const core::Value& item);

  const ui::ImageLoaderPtr& picture() const { return picture_; }
  const ui::LabelPtr& label() const { return label_; }
  const ui::ButtonPtr& button() const { return button_; }
  // The address of the picture asked for last.
  const std::string& imageUrl() const { return imageUrl_; }

 protected:
  explicit ShopItemRendererItem(display::RemoteImageLoader* images) : images_(images) {}
  void commitData() override;
  void draw() override;

 private:
  void build();
  void loadPicture(const std::string& url);

  display::RemoteImageLoader* images_;
  ui::LayoutGroupPtr column_;
  ui::ImageLoaderPtr picture_;
  ui::LabelPtr label_;
  ui::ButtonPtr button_;
  std::string imageUrl_;
  platform::CallHandle loading_;
};

}  // namespace vomp::app
