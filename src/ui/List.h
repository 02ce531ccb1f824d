#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/Value.h"
#include "display/Image.h"
#include "display/Tween.h"
#include "ui/Component.h"
#include "ui/Layout.h"
#include "ui/ListItemRenderer.h"
#include "ui/Scroller.h"

namespace vomp::ui {

// A scrolling list of items drawn by reusable renderers: only the items in
// view (and one more on each side) have a renderer, and renderers that leave
// the view are reused for the ones that come in. The layout decides the form:
//  - VerticalLayout: rows at the list's width, stacked down;
//  - HorizontalLayout: items side by side; with snapToPages one item per page;
//  - TiledRowsLayout: tiles of the typical item's size in rows of its columns.
// Every item takes the size the first item's renderer measures.
class List : public Component {
 public:
  using RendererFactory = std::function<std::shared_ptr<ListItemRenderer>()>;

  static std::shared_ptr<List> create() {
    auto l = std::shared_ptr<List>(new List());
    l->init();
    return l;
  }
  ~List() override;

  // A core::Value list of items (shared, as a collection is).
  void setDataProvider(core::Value items);
  const core::Value& dataProvider() const { return data_; }
  std::size_t itemCount() const { return data_.isList() ? data_.size() : 0; }
  void setItemRendererFactory(RendererFactory f);
  void setLayout(LayoutPtr layout);
  const LayoutPtr& layout() const { return layout_; }
  Scroller& scroller() { return scroller_; }
  void setSnapToPages(bool s);
  void setClipContent(bool c);
  void setBackgroundSkin(display::DisplayObjectPtr skin);
  // A thin thumb over the right edge that shows while the list scrolls.
  void setScrollBarThumb(display::TexturePtr t, std::optional<display::Rect> grid = std::nullopt);

  bool isSelectable() const { return selectable_; }
  void setIsSelectable(bool s);
  int selectedIndex() const { return selected_; }
  // CHANGE on a real change only.
  void setSelectedIndex(int i);
  core::Value selectedItem() const;

  int horizontalPageIndex() const { return scroller_.horizontalPageIndex(); }
  int horizontalPageCount() const { return scroller_.horizontalPageCount(); }
  // Animated (duration < 0: the page throw duration); SCROLL_COMPLETE at the end.
  void scrollToPageIndex(int page, double duration = -1);
  void scrollToDisplayIndex(int index, double duration = 0);

  // Every renderer in view shows its item again (items changed in place).
  void refreshItems();
  void updateItemAt(int index);
  // Renderers made so far (in view and spare).
  std::size_t rendererCount() const { return active_.size() + spare_.size(); }
  std::shared_ptr<ListItemRenderer> rendererFor(int index) const;
  // Where an item lies in the content (before scrolling).
  display::Rect itemBounds(int index) const;

  std::vector<std::string> styleTypes() const override { return {"List"}; }

 protected:
  List() : scroller_(*this) {}
  void draw() override;

 private:
  enum class Form { Vertical, Horizontal, Tiled };
  void init();
  Form form() const;
  void measureTypical();
  void updateRenderers();
  void updateScrollBar();
  std::shared_ptr<ListItemRenderer> takeRenderer();
  core::Value data_ = core::Value::list();
  RendererFactory factory_;
  LayoutPtr layout_;
  Scroller scroller_;
  display::SpritePtr content_;
  display::DisplayObjectPtr background_;
  display::ImagePtr scrollBar_;
  std::shared_ptr<display::Tween> barFade_;
  std::map<int, std::shared_ptr<ListItemRenderer>> active_;
  std::vector<std::shared_ptr<ListItemRenderer>> spare_;
  bool selectable_ = true, clip_ = true;
  int selected_ = -1;
  // Geometry of the last draw.
  double itemW_ = 0, itemH_ = 0, gap_ = 0, vgap_ = 0, padT_ = 0, padL_ = 0, padR_ = 0, padB_ = 0;
  double startX_ = 0, startY_ = 0;
  int cols_ = 1;
  // The typical item's size is measured again only after these change.
  bool typicalDirty_ = true;
  double typicalForWidth_ = NAN;
  double typicalW_ = 0, typicalH_ = 0;
  double viewW_ = 0, viewH_ = 0;
};

using ListPtr = std::shared_ptr<List>;

}  // namespace vomp::ui
