#pragma once

#include <memory>

#include "ui/Component.h"
#include "ui/UiContext.h"

namespace vomp::ui {

// One control has the keyboard focus at a time. The control learns of it by
// the events FOCUS_IN and FOCUS_OUT; the text source is active while a control
// has the focus.
class FocusManager {
 public:
  explicit FocusManager(UiContext& ctx) : ctx_(ctx) {}
  // Null clears the focus.
  void setFocus(const std::shared_ptr<Component>& c);
  std::shared_ptr<Component> focus() const { return focus_.lock(); }

 private:
  UiContext& ctx_;
  std::weak_ptr<Component> focus_;
};

}  // namespace vomp::ui
