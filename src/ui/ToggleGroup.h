#pragma once

#include <memory>
#include <vector>

#include "display/Event.h"

namespace vomp::ui {

class ToggleButton;

// At most one selected member. Selecting a member (by tap or code) deselects
// the others and raises CHANGE on the group, once per change of the selected
// index. With isSelectionRequired (the default) the first member added is
// selected and a selected member cannot be turned off.
class ToggleGroup : public display::EventDispatcher {
 public:
  ~ToggleGroup() override;

  void addItem(const std::shared_ptr<ToggleButton>& item);
  void removeItem(const std::shared_ptr<ToggleButton>& item);
  void removeAllItems();
  std::size_t numItems() const { return items_.size(); }
  std::shared_ptr<ToggleButton> getItemAt(std::size_t i) const;
  int getItemIndex(const ToggleButton* item) const;

  int selectedIndex() const { return selected_; }
  void setSelectedIndex(int index);
  std::shared_ptr<ToggleButton> selectedItem() const;
  void setSelectedItem(const ToggleButton* item) { setSelectedIndex(getItemIndex(item)); }
  bool isSelectionRequired() const { return required_; }
  void setIsSelectionRequired(bool r);

 private:
  friend class ToggleButton;
  // A member's selection flipped (tap or code).
  void memberChanged(ToggleButton& item);
  std::vector<std::weak_ptr<ToggleButton>> items_;
  int selected_ = -1;
  bool required_ = true;
  bool updating_ = false;
};

}  // namespace vomp::ui
