/*
 * Joins a caption button to a list that sits in the pop-up manager only while it is open. A tap on
 * the button, or a call from another control, runs openList(); a tap on a row runs closeList() and
 * then setSelectedIndex(). The picker's own index is the lasting selection, since the list's index
 * is cleared at each opening. A changed caption reaches the button in the next draw().
 */
#include "ui/PickerList.h"

#include <algorithm>

#include "display/Stage.h"
#include "ui/ListItemRenderer.h"
#include "ui/PopUpManager.h"
#include "ui/UiContext.h"
#include "ui/UiEvents.h"

namespace vomp::ui {

namespace {
// Share of the screen the open list may take.
constexpr double kMaxListShare = 0.7;
}  // namespace

PickerList::~PickerList() {
  // Leaving its parent sets off the pop-up manager's REMOVED listener, which drops the list's
  // entry and backdrop, so neither outlives the picker.
  if (open_ && list_) list_->removeFromParent();
}

void PickerList::init() {
  setFillsHitArea(false);
  button_ = Button::create();
  button_->setStyledByParent(true);
  addChild(button_);
  button_->addEventListener(events::TRIGGERED, [this](display::Event&) { openList(); });
  list_ = List::create();
  list_->setItemRendererFactory([this] {
    auto r = DefaultListItemRenderer::create();
    r->setLabelField(labelField_);
    return r;
  });
  list_->addEventListener(events::TRIGGERED, [this](display::Event&) {
    // Chosen (even the item already selected): the list closes either way.
    const int chosen = list_->selectedIndex();
    // The index was read first because a CLOSE listener that opens the list again resets it to -1.
    // CLOSE is raised before CHANGE.
    closeList();
    if (chosen >= 0) setSelectedIndex(chosen);
  });
}

void PickerList::setDataProvider(core::Value items) {
  items_ = items.isList() ? std::move(items) : core::Value::list();
  syncing_ = true;
  list_->setDataProvider(items_);
  syncing_ = false;
  // Needed on its own: setSelectedIndex() returns early when index 0 stays selected, yet the
  // caption may differ with the new items.
  invalidate();
  setSelectedIndex(items_.empty() ? -1 : 0);
}

void PickerList::itemsUpdated() {
  list_->refreshItems();
  invalidate();
}

void PickerList::setSelectedIndex(int i) {
  // With 3 items, -1 to 2 are kept, while 3 or -2 becomes -1, no selection.
  if (i < -1 || i >= static_cast<int>(items_.size())) i = -1;
  if (i == selected_) return;
  selected_ = i;
  invalidate();
  dispatchEventWith(events::CHANGE);
}

core::Value PickerList::selectedItem() const {
  return selected_ >= 0 ? items_.at(static_cast<std::size_t>(selected_)) : core::Value();
}

void PickerList::setSelectedItem(const core::Value& item) {
  // The first match wins; without one the selection is cleared.
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const core::Value v = items_.at(i);
    // Same record, or the same label and data.
    if (v.isMap() && item.isMap() ? (core::looseEquals(v.get(labelField_), item.get(labelField_)) &&
                                     core::looseEquals(v.get("data"), item.get("data")))
                                  : core::looseEquals(v, item)) {
      setSelectedIndex(static_cast<int>(i));
      return;
    }
  }
  setSelectedIndex(-1);
}

void PickerList::setPrompt(std::string p) {
  prompt_ = std::move(p);
  invalidate();
}

void PickerList::setLabelField(std::string f) {
  labelField_ = std::move(f);
  list_->setItemRendererFactory([this] {
    auto r = DefaultListItemRenderer::create();
    r->setLabelField(labelField_);
    return r;
  });
  invalidate();
}

std::string PickerList::caption() const {
  return selected_ >= 0 ? itemLabel(selectedItem(), labelField_) : prompt_;
}

void PickerList::setButtonVisible(bool v) {
  buttonVisible_ = v;
  invalidate();
}

void PickerList::openList() {
  if (open_ || !isEnabled()) return;
  auto* ctx = context();
  if (!ctx || !ctx->popUps) return;
  open_ = true;
  list_->setIsSelectable(true);
  list_->setSelectedIndex(-1);
  // Sized to its rows, at most a share of the screen, at least the button's width.
  auto* root = ctx->popUps;
  list_->clearExplicitWidth();
  list_->clearExplicitHeight();
  root->addPopUp(list_, true, true);
  // Left without a choice by the back key or a tap beside the list: the selection stays.
  std::weak_ptr<display::DisplayObject> weak = weak_from_this();
  root->setDismiss(
      list_,
      [this, weak] {
        // The manager stores this callback, so the picker is held weakly and not kept alive by its
        // own open list.
        if (weak.lock()) closeList();
      },
      true);
  validateTree(*list_);
  const display::Stage* st = stage();
  const double maxH = st ? st->stageHeight() * kMaxListShare : list_->actualHeight();
  const double maxW = st ? st->stageWidth() * kMaxListShare : list_->actualWidth();
  // On a stage of 400 by 1000 the limits are 280 and 700: a list 150 wide grows to a button's 200,
  // and rows 900 high are held to 700. The limit also wins over a button wider than 280.
  list_->setSize(std::clamp(std::max(list_->actualWidth(), actualWidth()), 0.0, maxW),
                 std::min(list_->actualHeight(), maxH));
  // addPopUp() centred the list before it had this size.
  root->layout();
  dispatchEventWith(events::OPEN);
}

void PickerList::closeList() {
  if (!open_) return;
  // Cleared before the removal and the event, so a nested closeList() returns at once.
  open_ = false;
  if (auto* ctx = context(); ctx && ctx->popUps)
    ctx->popUps->removePopUp(list_);
  else
    list_->removeFromParent();
  dispatchEventWith(events::CLOSE);
}

void PickerList::draw() {
  // Validates the button, so the size read below is current.
  drawButton();
  if (buttonVisible_)
    setActualSize(button_->actualWidth(), button_->actualHeight());
  else
    setActualSize(0, 0);
}

void PickerList::drawButton() {
  button_->setLabel(caption());
  button_->setVisible(buttonVisible_);
  button_->setIncludeInLayout(buttonVisible_);
  if (hasExplicitWidth()) button_->setWidth(explicitWidth());
  if (hasExplicitHeight()) button_->setHeight(explicitHeight());
  button_->validate();
}

}  // namespace vomp::ui
