/*
 * Stores a screen's properties, runs its back-key handler and drops that handler on disposal.
 */
#include "ui/Screen.h"

#include "ui/UiEvents.h"

namespace vomp::ui {

Screen::Screen() {
  setFillsHitArea(true);
}
Screen::~Screen() = default;

bool Screen::handleBackKey() {
  if (!backHandler_) return false;
  // The handler may pop this screen, and dispose() clears backHandler_, so both are held until it
  // returns.
  auto keep = weak_from_this().lock();
  auto h = backHandler_;
  h();
  return true;
}

void Screen::dispatchComplete() {
  dispatchEventWith(events::COMPLETE);
}

void Screen::setScreenProperty(const std::string& name, const core::Value& value) {
  props_.set(name, value);
}

void Screen::dispose() {
  disposed_ = true;
  backHandler_ = nullptr;
}

}  // namespace vomp::ui
