/*
 * Keeps one index as the group's selection and brings the members' own flags in line with it. A
 * flip of a member comes in through memberChanged(), goes to setSelectedIndex() and from there out
 * to the members, with updating_ marking the calls the group makes itself.
 */
#include "ui/ToggleGroup.h"

#include <algorithm>

#include "ui/ToggleButton.h"
#include "ui/UiEvents.h"

namespace vomp::ui {

// Members hold a plain pointer to the group, so it is cleared in those still alive.
ToggleGroup::~ToggleGroup() {
  for (auto& w : items_)
    if (auto i = w.lock()) i->group_ = nullptr;
}

void ToggleGroup::addItem(const std::shared_ptr<ToggleButton>& item) {
  if (!item || getItemIndex(item.get()) >= 0) return;
  if (item->group_ && item->group_ != this) item->group_->removeItem(item);
  items_.push_back(item);
  item->group_ = this;
  if (selected_ < 0 && required_)
    setSelectedIndex(static_cast<int>(items_.size()) - 1);
  else if (item->isSelected())
    setSelectedIndex(static_cast<int>(items_.size()) - 1);
  else if (static_cast<int>(items_.size()) - 1 != selected_) {
    updating_ = true;
    item->setSelected(false);
    updating_ = false;
  }
}

void ToggleGroup::removeItem(const std::shared_ptr<ToggleButton>& item) {
  const int i = getItemIndex(item.get());
  if (i < 0) return;
  items_.erase(items_.begin() + i);
  item->group_ = nullptr;
  if (i == selected_) {
    // Cleared first so that the choice of a new member counts as a change. If member 0 goes and
    // the next one becomes index 0, CHANGE is still raised.
    selected_ = -1;
    if (required_ && !items_.empty())
      setSelectedIndex(0);
    else
      dispatchEventWith(events::CHANGE);
  } else if (i < selected_) {
    // The same member stays selected under a lower index: with 3 selected, removing 1 makes it 2,
    // without CHANGE.
    --selected_;
  }
}

void ToggleGroup::removeAllItems() {
  for (auto& w : items_)
    if (auto i = w.lock()) i->group_ = nullptr;
  items_.clear();
  if (selected_ != -1) {
    selected_ = -1;
    dispatchEventWith(events::CHANGE);
  }
}

std::shared_ptr<ToggleButton> ToggleGroup::getItemAt(std::size_t i) const {
  return i < items_.size() ? items_[i].lock() : nullptr;
}

int ToggleGroup::getItemIndex(const ToggleButton* item) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].lock().get() == item) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<ToggleButton> ToggleGroup::selectedItem() const {
  return selected_ >= 0 ? getItemAt(static_cast<std::size_t>(selected_)) : nullptr;
}

void ToggleGroup::setIsSelectionRequired(bool r) {
  required_ = r;
  if (required_ && selected_ < 0 && !items_.empty()) setSelectedIndex(0);
}

void ToggleGroup::setSelectedIndex(int index) {
  if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
  // A required group keeps its selection when given -1 or an index out of range.
  if (index < 0 && required_ && !items_.empty()) return;
  const bool changed = index != selected_;
  selected_ = index;
  // While this is set, memberChanged() ignores the flips made here, and a required group's old
  // member may be turned off.
  updating_ = true;
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (auto item = items_[i].lock()) item->setSelected(static_cast<int>(i) == index);
  updating_ = false;
  if (changed) dispatchEventWith(events::CHANGE);
}

void ToggleGroup::memberChanged(ToggleButton& item) {
  if (updating_) return;
  const int i = getItemIndex(&item);
  if (i < 0) return;
  if (item.isSelected())
    setSelectedIndex(i);
  else if (i == selected_)
    setSelectedIndex(-1);
}

}  // namespace vomp::ui
