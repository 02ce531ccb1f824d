#pragma once

#include <functional>
#include <string>

#include "core/Signal.h"

namespace vomp::ui {

// The editing keys an input acts on (Escape stays the platform's back key).
enum class EditKey { Backspace, Enter };

// Where typed text comes from. The SDL runtime feeds it: SDL_TEXTINPUT text as
// textInput (already composed UTF-8, so Cyrillic and other layouts arrive as
// the user sees them), and the editing keys as editKey. It hears back through
// onActiveChanged when an input gains or loses focus, to start or stop text
// input (and with it the on-screen keyboard).
class TextInputSource {
 public:
  core::Signal<const std::string&> textInput;
  core::Signal<EditKey> editKey;
  std::function<void(bool active)> onActiveChanged;

  bool active() const { return active_; }
  void setActive(bool a) {
    if (a == active_) return;
    active_ = a;
    if (onActiveChanged) onActiveChanged(a);
  }
  // Shorthands for the feeding side.
  void type(const std::string& text) { textInput.emit(text); }
  void press(EditKey k) { editKey.emit(k); }

 private:
  bool active_ = false;
};

}  // namespace vomp::ui
