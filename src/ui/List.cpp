/*
 * Draws a list of items with a pool of reusable renderers that a Scroller moves. Setters that
 * affect the geometry store their value and call invalidate(); draw() then reads the layout,
 * measures one typical item, fixes the geometry members and gives the view and content sizes to
 * the scroller. Scrolling repeats just updateRenderers() and updateScrollBar(), which rely on that
 * geometry. Renderers pass between active_, keyed by item index, and spare_, where they wait
 * hidden but still children of content_.
 */
#include "ui/List.h"

#include <algorithm>
#include <cmath>

#include "display/Juggler.h"
#include "display/Quad.h"
#include "ui/LinearLayout.h"
#include "ui/TiledRowsLayout.h"
#include "ui/UiContext.h"
#include "ui/UiEvents.h"

namespace vomp::ui {

namespace {
constexpr double kBarFadeDelay = 0.3;
constexpr double kBarFadeSeconds = 0.4;
constexpr double kBarMinHeight = 16;
// With an unmeasurable item size, at most this many renderers are made.
constexpr int kUnsizedCap = 32;
}  // namespace

List::~List() {
  // The fade was handed to the juggler as well, so it is stopped here and not merely released with
  // the member.
  if (barFade_) barFade_->stop();
}

void List::init() {
  content_ = display::Sprite::create();
  addChild(content_);
  scroller_.verticalPolicy = Scroller::Policy::Auto;
  scroller_.horizontalPolicy = Scroller::Policy::Off;
  scroller_.onScroll = [this] {
    updateRenderers();
    updateScrollBar();
    dispatchEventWith(events::SCROLL);
  };
  scroller_.onScrollComplete = [this] {
    if (scrollBar_ && scrollBar_->visible()) {
      auto* ctx = context();
      // A fade left from an earlier scroll is stopped first, so that two tweens do not drive the
      // same alpha. Without a juggler nothing would advance a tween, so the bar is hidden at once.
      if (barFade_) barFade_->stop();
      if (ctx && ctx->juggler) {
        barFade_ = display::Tween::create(scrollBar_, kBarFadeSeconds);
        barFade_->animate("alpha", 0).setDelay(kBarFadeDelay);
        ctx->juggler->add(barFade_);
      } else {
        scrollBar_->setAlpha(0);
      }
    }
    dispatchEventWith(events::SCROLL_COMPLETE);
  };
  addEventListener(ListItemRenderer::ITEM_TAP, [this](display::Event& e) {
    // The tap bubbles up from a renderer and ends here, so a list around this one does not take
    // the index as its own. Selection changes before TRIGGERED goes out, so its listeners already
    // see the new selectedIndex().
    e.stopPropagation();
    const int index = static_cast<int>(core::toInt(e.data()));
    if (index < 0 || index >= static_cast<int>(itemCount())) return;
    if (selectable_) setSelectedIndex(index);
    dispatchEventWith(events::TRIGGERED, false, data_.at(static_cast<std::size_t>(index)));
  });
}

// A null layout, or one of another type, counts as Vertical.
List::Form List::form() const {
  if (dynamic_cast<const TiledRowsLayout*>(layout_.get())) return Form::Tiled;
  auto* lin = dynamic_cast<const LinearLayout*>(layout_.get());
  if (lin && lin->direction() == LinearLayout::Direction::Horizontal) return Form::Horizontal;
  return Form::Vertical;
}

// Anything but a list becomes an empty list. Renderers of the old items are parked, not dropped;
// clearing active_ forces a setData() on each when it is taken again. The selection belonged to
// the old items, so it is reset.
void List::setDataProvider(core::Value items) {
  data_ = items.isList() ? std::move(items) : core::Value::list();
  for (auto& [i, r] : active_) {
    r->setVisible(false);
    spare_.push_back(r);
  }
  active_.clear();
  typicalDirty_ = true;
  if (selected_ != -1) {
    selected_ = -1;
    dispatchEventWith(events::CHANGE);
  }
  invalidate();
}

// Spare renderers came from the old factory too, so both groups go and the next draw makes new
// ones.
void List::setItemRendererFactory(RendererFactory f) {
  factory_ = std::move(f);
  for (auto& [i, r] : active_) r->removeFromParent();
  for (auto& r : spare_) r->removeFromParent();
  active_.clear();
  spare_.clear();
  typicalDirty_ = true;
  invalidate();
}

void List::setLayout(LayoutPtr layout) {
  layout_ = std::move(layout);
  typicalDirty_ = true;
  const bool horizontal = form() == Form::Horizontal;
  scroller_.horizontalPolicy = horizontal ? Scroller::Policy::Auto : Scroller::Policy::Off;
  scroller_.verticalPolicy = horizontal ? Scroller::Policy::Off : Scroller::Policy::Auto;
  invalidate();
}

void List::setSnapToPages(bool s) {
  scroller_.snapToPages = s;
  invalidate();
}

void List::setClipContent(bool c) {
  clip_ = c;
  invalidate();
}

void List::setBackgroundSkin(display::DisplayObjectPtr skin) {
  if (background_) removeChild(background_);
  background_ = std::move(skin);
  if (background_) addChildAt(background_, 0);
  invalidate();
}

// The bar is made on the first call and kept, so a style can be applied repeatedly. It is added
// after content_ to lie on top, and starts transparent until the list scrolls.
void List::setScrollBarThumb(display::TexturePtr t, std::optional<display::Rect> grid) {
  if (!scrollBar_) {
    scrollBar_ = display::Image::create(nullptr);
    scrollBar_->setTouchable(false);
    scrollBar_->setAlpha(0);
    addChild(scrollBar_);
  }
  scrollBar_->setTexture(std::move(t));
  scrollBar_->readjustSize();
  scrollBar_->setScale9Grid(grid);
  invalidate();
}

void List::setIsSelectable(bool s) {
  selectable_ = s;
  // selectable_ is already false here, but setSelectedIndex() still lets -1 through.
  if (!s) setSelectedIndex(-1);
}

void List::setSelectedIndex(int i) {
  if (i < -1 || i >= static_cast<int>(itemCount())) i = -1;
  if (!selectable_ && i != -1) return;
  if (i == selected_) return;
  selected_ = i;
  for (auto& [idx, r] : active_) r->setSelected(idx == selected_);
  dispatchEventWith(events::CHANGE);
}

core::Value List::selectedItem() const {
  return selected_ >= 0 ? data_.at(static_cast<std::size_t>(selected_)) : core::Value();
}

// The caller must put the result in active_ or spare_, or the list loses track of a child of
// content_. A reused renderer still holds its earlier item, so setData() has to follow.
std::shared_ptr<ListItemRenderer> List::takeRenderer() {
  std::shared_ptr<ListItemRenderer> r;
  if (!spare_.empty()) {
    r = spare_.back();
    spare_.pop_back();
  } else {
    r = factory_ ? factory_() : DefaultListItemRenderer::create();
    content_->addChild(r);
  }
  r->setVisible(true);
  return r;
}

std::shared_ptr<ListItemRenderer> List::rendererFor(int index) const {
  auto it = active_.find(index);
  return it == active_.end() ? nullptr : it->second;
}

// Measures item 0 and keeps the result until typicalDirty_ is set or the view width changes. The
// paddings and viewW_ must be set first. An empty list returns with typicalDirty_ untouched, so
// the first item to arrive is still measured if it was set.
void List::measureTypical() {
  if (itemCount() == 0) {
    itemW_ = itemH_ = 0;
    return;
  }
  // NaN means no explicit width and does not equal itself, so two NaN widths need their own test.
  const bool sameWidth =
      (std::isnan(viewW_) && std::isnan(typicalForWidth_)) || viewW_ == typicalForWidth_;
  if (!typicalDirty_ && sameWidth) {
    itemW_ = typicalW_;
    itemH_ = typicalH_;
    return;
  }
  typicalDirty_ = false;
  typicalForWidth_ = viewW_;
  std::shared_ptr<ListItemRenderer> r = rendererFor(0);
  const bool borrowed = !r;
  if (borrowed) {
    r = takeRenderer();
    r->setData(data_.at(0), 0);
  }
  // updateRenderers() gives renderers an explicit size, which is cleared here to get the natural
  // one. A vertical row keeps the list's inner width, since its height may depend on it.
  const Form f = form();
  if (f == Form::Vertical && !std::isnan(viewW_))
    r->setWidth(std::max(0.0, viewW_ - padL_ - padR_));
  else
    r->clearExplicitWidth();
  r->clearExplicitHeight();
  r->validate();
  itemW_ = typicalW_ = r->actualWidth();
  itemH_ = typicalH_ = r->actualHeight();
  if (borrowed) {
    r->setVisible(false);
    spare_.push_back(r);
  }
}

void List::draw() {
  const Form f = form();
  auto* lin = dynamic_cast<const LinearLayout*>(layout_.get());
  auto* tiled = dynamic_cast<const TiledRowsLayout*>(layout_.get());
  const bool paged = f == Form::Horizontal && scroller_.snapToPages;
  gap_ = lin ? lin->gap : tiled ? tiled->horizontalGap : 0;
  vgap_ = tiled ? tiled->verticalGap : gap_;
  padT_ = lin ? lin->paddingTop : tiled ? tiled->paddingTop : 0;
  padL_ = lin ? lin->paddingLeft : tiled ? tiled->paddingLeft : 0;
  padR_ = lin ? lin->paddingRight : tiled ? tiled->paddingRight : 0;
  padB_ = lin ? lin->paddingBottom : tiled ? tiled->paddingBottom : 0;
  // A page must be exactly one view wide, so the layout's spacing is dropped: at a width of 320,
  // item 2 starts at 640.
  if (paged) gap_ = vgap_ = padT_ = padL_ = padR_ = padB_ = 0;
  const double padR = padR_, padB = padB_;
  // NaN marks a side without an explicit size until setActualSize() has run; after that both
  // members hold the real view size. measureTypical() needs the first meaning, so it is called in
  // between.
  viewW_ = hasExplicitWidth() ? explicitWidth() : NAN;
  viewH_ = hasExplicitHeight() ? explicitHeight() : NAN;
  measureTypical();
  const int n = static_cast<int>(itemCount());
  double contentW = 0, contentH = 0;
  switch (f) {
    case Form::Vertical:
      if (!std::isnan(viewW_)) itemW_ = std::max(0.0, viewW_ - padL_ - padR);
      contentW = padL_ + itemW_ + padR;
      contentH = padT_ + n * itemH_ + std::max(0, n - 1) * gap_ + padB;
      break;
    case Form::Horizontal:
      if (paged) {
        if (!std::isnan(viewW_)) itemW_ = viewW_;
        if (!std::isnan(viewH_)) itemH_ = viewH_;
      } else if (!std::isnan(viewH_)) {
        itemH_ = std::max(0.0, viewH_ - padT_ - padB);
      }
      contentW = padL_ + n * itemW_ + std::max(0, n - 1) * gap_ + padR;
      contentH = padT_ + itemH_ + padB;
      break;
    case Form::Tiled: {
      if (tiled && !std::isnan(tiled->tileWidth)) itemW_ = tiled->tileWidth;
      if (tiled && !std::isnan(tiled->tileHeight)) itemH_ = tiled->tileHeight;
      cols_ = tiled ? tiled->columnsFor(viewW_, itemW_) : 1;
      // Rounds up: 7 tiles in 3 columns take (7 + 2) / 3 = 3 rows.
      const int rows = n == 0 ? 0 : (n + cols_ - 1) / cols_;
      const double blockW = cols_ * itemW_ + std::max(0, cols_ - 1) * gap_;
      startX_ = padL_;
      // With a view of 320, side paddings of 10 and three tiles of 80 with gaps of 10, 300 - 260 =
      // 40 is left over, so startX_ becomes 10 + 20 = 30.
      if (!std::isnan(viewW_) && (!tiled || tiled->horizontalAlign == HorizontalAlign::Center))
        startX_ += std::max(0.0, (viewW_ - padL_ - padR - blockW) / 2);
      contentW = padL_ + blockW + padR;
      contentH = padT_ + rows * itemH_ + std::max(0, rows - 1) * vgap_ + padB;
      break;
    }
  }
  setActualSize(contentW, contentH);
  viewW_ = actualWidth();
  viewH_ = actualHeight();
  // Tiles that do not fill the view can sit in its middle.
  startY_ = padT_;
  if (f == Form::Tiled && tiled && tiled->verticalAlign == VerticalAlign::Middle &&
      contentH < viewH_)
    startY_ += (viewH_ - contentH) / 2;
  scroller_.setViewPort(viewW_, viewH_);
  // The side that does not scroll is capped at the view, so the scroller sees no overflow there.
  scroller_.setContentSize(f == Form::Horizontal ? contentW : std::min(contentW, viewW_),
                           f == Form::Horizontal ? std::min(contentH, viewH_) : contentH);
  if (background_) {
    background_->setPosition(0, 0);
    background_->setWidth(viewW_);
    background_->setHeight(viewH_);
  }
  setMask(clip_ ? display::Quad::create(viewW_, viewH_) : nullptr);
  updateRenderers();
  updateScrollBar();
}

// Uses the geometry of the last draw. With 3 columns, item 7 lies in column 1 of row 2.
display::Rect List::itemBounds(int i) const {
  switch (form()) {
    case Form::Vertical:
      return {padL_, padT_ + i * (itemH_ + gap_), itemW_, itemH_};
    case Form::Horizontal:
      return {padL_ + i * (itemW_ + gap_), padT_, itemW_, itemH_};
    case Form::Tiled:
      break;
  }
  const int c = i % std::max(1, cols_), r = i / std::max(1, cols_);
  return {startX_ + c * (itemW_ + gap_), startY_ + r * (itemH_ + vgap_), itemW_, itemH_};
}

void List::updateRenderers() {
  const int n = static_cast<int>(itemCount());
  int first = 0, last = n - 1;
  const Form f = form();
  auto range = [&](double scroll, double view, double start, double step, int per) {
    if (step <= 0) {
      first = 0;
      last = std::min(n, kUnsizedCap) - 1;
      return;
    }
    // With a step of 50, a view of 200, a scroll of 120 and no padding, a is 1 and b is 8. Single
    // items then run from 1 to 7 around the visible 2 to 6; with 3 columns whole rows are taken,
    // items 3 to 26.
    const int a = static_cast<int>(std::floor((scroll - start) / step)) - 1;
    const int b = static_cast<int>(std::ceil((scroll + view - start) / step)) + 1;
    first = std::max(0, a * per);
    last = std::min(n - 1, (b + 1) * per - 1 - (per == 1 ? 1 : 0));
  };
  if (f == Form::Vertical)
    range(scroller_.scrollY(), viewH_, padT_, itemH_ + gap_, 1);
  else if (f == Form::Horizontal)
    range(scroller_.scrollX(), viewW_, padL_, itemW_ + gap_, 1);
  else
    range(scroller_.scrollY(), viewH_, padT_, itemH_ + vgap_, std::max(1, cols_));

  // Renderers out of range are parked before new items are bound, so the loop below can reuse them
  // at once.
  for (auto it = active_.begin(); it != active_.end();) {
    if (it->first < first || it->first > last) {
      it->second->setVisible(false);
      spare_.push_back(it->second);
      it = active_.erase(it);
    } else {
      ++it;
    }
  }
  for (int i = first; i <= last; ++i) {
    auto r = rendererFor(i);
    if (!r) {
      r = takeRenderer();
      active_[i] = r;
      r->setData(data_.at(static_cast<std::size_t>(i)), i);
    }
    r->setSelected(i == selected_);
    r->setSize(itemW_, itemH_);
    const display::Rect b = itemBounds(i);
    r->setPosition(b.x - scroller_.scrollX(), b.y - scroller_.scrollY());
  }
}

void List::updateScrollBar() {
  if (!scrollBar_) return;
  const double max = scroller_.maxScrollY();
  if (!scrollBar_->texture() || max <= 0 || form() == Form::Horizontal) {
    scrollBar_->setVisible(false);
    return;
  }
  scrollBar_->setVisible(true);
  if (scroller_.isScrolling()) {
    if (barFade_) barFade_->stop();
    barFade_.reset();
    scrollBar_->setAlpha(1);
  }
  // The thumb is to the view as the view is to the content. A view of 200 with max 600 gives 200 *
  // 200 / 800 = 50, and at scroll 300 the thumb sits at 150 * 300 / 600 = 75. Content of 4000
  // would give 10, which is raised to 16.
  const double contentH = viewH_ + max;
  const double h = std::max(kBarMinHeight, viewH_ * viewH_ / contentH);
  scrollBar_->setHeight(h);
  scrollBar_->setX(viewW_ - scrollBar_->width() - 2);
  scrollBar_->setY((viewH_ - h) * scroller_.scrollY() / max);
}

void List::scrollToPageIndex(int page, double duration) {
  validate();
  scroller_.scrollToPageIndex(page, 0, duration);
}

void List::scrollToDisplayIndex(int index, double duration) {
  // Runs a pending draw first, because itemBounds() and the scroller need current sizes.
  validate();
  const display::Rect b = itemBounds(index);
  scroller_.scrollToPosition(b.x, b.y, duration);
}

void List::refreshItems() {
  typicalDirty_ = true;
  invalidate();
  for (auto& [i, r] : active_) r->setData(data_.at(static_cast<std::size_t>(i)), i);
}

// An item without a renderer needs nothing, as it is read from data_ once it comes into range. The
// typical size is not measured again here.
void List::updateItemAt(int index) {
  if (auto r = rendererFor(index)) r->setData(data_.at(static_cast<std::size_t>(index)), index);
}

}  // namespace vomp::ui
