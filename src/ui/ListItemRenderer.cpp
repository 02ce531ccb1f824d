/*
 * Turns touches on a list row into ITEM_TAP events and draws the plain label row. A List binds a
 * renderer with setData(), which updates the content through commitData() at once and leaves the
 * layout to draw(). One touch is followed at a time in touchId_, where -1 means none.
 */
#include "ui/ListItemRenderer.h"

#include <algorithm>

namespace vomp::ui {

std::string itemLabel(const core::Value& item, const std::string& field) {
  if (item.isMap()) return core::toText(item.get(field));
  return core::toText(item);
}

ListItemRenderer::ListItemRenderer() {
  addEventListener(display::TouchEvent::TOUCH, [this](display::Event& e) {
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    if (!te) return;
    if (touchId_ < 0) {
      if (const display::Touch* t = te->getTouch(this, display::TouchPhase::Began))
        touchId_ = t->id;
      return;
    }
    for (const auto& t : te->touches()) {
      if (t.id != touchId_ || t.phase != display::TouchPhase::Ended) continue;
      // Cleared before the event goes out, so listeners find the renderer ready for a new touch.
      // Lifting outside the row is no tap.
      touchId_ = -1;
      if (localBounds().contains(t.location(*this))) dispatchEventWith(ITEM_TAP, true, index_);
      return;
    }
  });
}

// The old item is not compared, since the same one may have changed in place.
void ListItemRenderer::setData(const core::Value& item, int index) {
  data_ = item;
  index_ = index;
  commitData();
  invalidate();
}

void ListItemRenderer::setSelected(bool s) {
  if (s == selected_) return;
  selected_ = s;
  invalidate();
}

// Forgetting the touch keeps its later end from counting as a tap.
void ListItemRenderer::touchCancelled(int touchId) {
  if (touchId == touchId_) touchId_ = -1;
}

DefaultListItemRenderer::DefaultListItemRenderer() {
  selectedSkin_ = display::Image::create(nullptr);
  selectedSkin_->setTouchable(false);
  // Added before the label, so it lies behind the text.
  addChild(selectedSkin_);
  label_ = Label::create();
  label_->setTouchable(false);
  label_->setStyledByParent(true);
  addChild(label_);
}

void DefaultListItemRenderer::setLabelField(std::string f) {
  labelField_ = std::move(f);
  commitData();
}

void DefaultListItemRenderer::setSelectedSkin(display::TexturePtr t,
                                              std::optional<display::Rect> grid) {
  selectedSkin_->setTexture(std::move(t));
  selectedSkin_->setScale9Grid(grid);
  invalidate();
}

void DefaultListItemRenderer::setPadding(double p) {
  padding_ = p;
  invalidate();
}

void DefaultListItemRenderer::commitData() {
  label_->setText(itemLabel(data(), labelField_));
}

void DefaultListItemRenderer::draw() {
  // At an explicit width of 200 and padding 8 the label gets 184.
  if (hasExplicitWidth()) label_->setWidth(std::max(0.0, explicitWidth() - 2 * padding_));
  label_->validate();
  setActualSize(label_->actualWidth() + 2 * padding_, label_->actualHeight() + 2 * padding_);
  label_->setPosition(padding_, (actualHeight() - label_->actualHeight()) / 2);
  selectedSkin_->setVisible(isSelected() && selectedSkin_->texture());
  selectedSkin_->setPosition(0, 0);
  selectedSkin_->setWidth(actualWidth());
  selectedSkin_->setHeight(actualHeight());
}

}  // namespace vomp::ui
