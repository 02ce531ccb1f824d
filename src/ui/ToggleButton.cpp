/*
 * Flips and stores a button's selection and keeps it in step with its group, which may refuse a
 * change or deselect other members in return.
 */
#include "ui/ToggleButton.h"

#include "ui/ToggleGroup.h"
#include "ui/UiEvents.h"

namespace vomp::ui {

ToggleButton::~ToggleButton() = default;

void ToggleButton::setSelected(bool s) {
  if (s == selected_) return;
  // A required group does not let its selected member go by itself.
  if (!s && group_ && group_->isSelectionRequired() && group_->selectedItem().get() == this &&
      !group_->updating_)
    return;
  // Stored before the group is told, because memberChanged() reads it. The group's CHANGE
  // therefore comes before this button's own.
  selected_ = s;
  invalidate();
  if (group_) group_->memberChanged(*this);
  dispatchEventWith(events::CHANGE);
}

void ToggleButton::setToggleGroup(ToggleGroup* g) {
  if (g == group_) return;
  // Needs a shared_ptr that already owns the button.
  auto self = std::static_pointer_cast<ToggleButton>(shared_from_this());
  if (group_) group_->removeItem(self);
  if (g) g->addItem(self);
}

void ToggleButton::trigger() {
  if (toggle_) setSelected(!selected_);
  Button::trigger();
}

void Radio::trigger() {
  if (isToggle() && !isSelected()) setSelected(true);
  Button::trigger();
}

}  // namespace vomp::ui
