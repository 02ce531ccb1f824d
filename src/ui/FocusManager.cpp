/*
 * Moves the keyboard focus, held as a weak reference, and tells both controls.
 */
#include "ui/FocusManager.h"

#include "ui/TextInputSource.h"
#include "ui/UiEvents.h"

namespace vomp::ui {

void FocusManager::setFocus(const std::shared_ptr<Component>& c) {
  auto old = focus_.lock();
  if (old == c) return;
  focus_ = c;
  if (old) old->dispatchEventWith(events::FOCUS_OUT);
  if (c) c->dispatchEventWith(events::FOCUS_IN);
  // Reads focus_ again, as a listener may have moved it.
  if (ctx_.textInput) ctx_.textInput->setActive(focus_.lock() != nullptr);
}

}  // namespace vomp::ui
