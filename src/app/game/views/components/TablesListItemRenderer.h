#pragma once

#include <memory>

#include "ui/Button.h"
#include "ui/ImageLoader.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/ListItemRenderer.h"

namespace vomp::app {

// One row of the lobby's table list: lock, stake and pot, players and seats, minimum balance,
// and a play button at the end.
class TablesListItemRenderer : public ui::ListItemRenderer {
 public:
  static constexpr const char* TABLE_SELECT = "table_select";

  static std::shared_ptr<TablesListItemRenderer> create() {
    auto r = std::shared_ptr<TablesListItemRenderer>(new TablesListItemRenderer());
    r->build();
    return r;
  }

  // The three header texts: stake and pot, players and seats, minimum balance.
  static std::string headerText(int column);

  ui::ImageLoaderPtr lockIcon;
  ui::LabelPtr lbl1, lbl2, lbl3;
  ui::ButtonPtr button;

 protected:
  TablesListItemRenderer() = default;
  void commitData() override;
  void draw() override;

 private:
  void build();
  ui::LayoutGroupPtr row_;
};

using TablesListItemRendererPtr = std::shared_ptr<TablesListItemRenderer>;

}  // namespace vomp::app
