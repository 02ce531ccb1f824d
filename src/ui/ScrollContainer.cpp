#include "ui/ScrollContainer.h"

#include <cmath>

#include "display/Quad.h"
#include "ui/UiEvents.h"

namespace vomp::ui {

void ScrollContainer::init() {
  viewPort_ = LayoutGroup::create();
  addChild(viewPort_);
  scroller_.onScroll = [this] {
    viewPort_->setPosition(-scroller_.scrollX(), -scroller_.scrollY());
    dispatchEventWith(events::SCROLL);
  };
  scroller_.onScrollComplete = [this] { dispatchEventWith(events::SCROLL_COMPLETE); };
}

void ScrollContainer::setClipContent(bool clip) {
  clip_ = clip;
  invalidate();
}

void ScrollContainer::draw() {
  // The view port is as large as the view on a side that does not scroll, and
  // follows its content on a side that does.
  const bool h = scroller_.horizontalPolicy != Scroller::Policy::Off;
  const bool v = scroller_.verticalPolicy != Scroller::Policy::Off;
  if (hasExplicitWidth() && !h)
    viewPort_->setWidth(explicitWidth());
  else
    viewPort_->clearExplicitWidth();
  if (hasExplicitHeight() && !v)
    viewPort_->setHeight(explicitHeight());
  else
    viewPort_->clearExplicitHeight();
  viewPort_->validate();
  double cw = viewPort_->actualWidth(), ch = viewPort_->actualHeight();
  // Content smaller than the view fills the view, so alignment still works.
  if (hasExplicitWidth() && h && cw < explicitWidth()) {
    viewPort_->setWidth(explicitWidth());
    viewPort_->validate();
    cw = viewPort_->actualWidth();
  }
  if (hasExplicitHeight() && v && ch < explicitHeight()) {
    viewPort_->setHeight(explicitHeight());
    viewPort_->validate();
    ch = viewPort_->actualHeight();
  }
  setActualSize(cw, ch);
  scroller_.setViewPort(actualWidth(), actualHeight());
  scroller_.setContentSize(cw, ch);
  viewPort_->setPosition(-scroller_.scrollX(), -scroller_.scrollY());
  // The clip is replaced only when its size changes: a new mask marks the stage.
  if (!clip_) {
    setMask(nullptr);
  } else if (!mask() || mask()->width() != actualWidth() || mask()->height() != actualHeight()) {
    setMask(display::Quad::create(actualWidth(), actualHeight()));
  }
}

}  // namespace vomp::ui
