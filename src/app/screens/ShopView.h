#pragma once

#include <memory>

#include "core/Value.h"
#include "display/RemoteImageLoader.h"
#include "ui/Button.h"
#include "ui/List.h"
#include "ui/PanelScreen.h"

namespace vomp::app {

// The chip shop: a header with the back button and the title, and the item tiles in rows of
// three. It only shows what it is given and raises its tiles' "BUY_CLICKED".
class ShopView : public ui::PanelScreen {
 public:
  static std::shared_ptr<ShopView> create(display::RemoteImageLoader* images = nullptr) {
    auto v = std::shared_ptr<ShopView>(new ShopView(images));
    v->init();
    v->build();
    return v;
  }

  // Shows the category's items (a new collection of them).
  void setItems(const core::Value& category);

  const ui::ListPtr& list() const { return list_; }
  const ui::ButtonPtr& backButton() const { return back_; }

 protected:
  explicit ShopView(display::RemoteImageLoader* images) : images_(images) {}

 private:
  void build();

  display::RemoteImageLoader* images_;
  ui::ButtonPtr back_;
  ui::ListPtr list_;
};

}  // namespace vomp::app
