#pragma once

namespace vomp::ui::events {

// Event types the controls raise. None of them bubbles unless its sender says so.
inline constexpr const char* TRIGGERED = "triggered";
inline constexpr const char* CHANGE = "change";
inline constexpr const char* COMPLETE = "complete";
inline constexpr const char* CLOSE = "close";
inline constexpr const char* OPEN = "open";
inline constexpr const char* SCROLL = "scroll";
inline constexpr const char* SCROLL_COMPLETE = "scrollComplete";
inline constexpr const char* FOCUS_IN = "focusIn";
inline constexpr const char* FOCUS_OUT = "focusOut";
inline constexpr const char* ENTER = "enter";
inline constexpr const char* RESIZE = "resize";
// Bubbling; data {deltaX, deltaY} in points, positive scrolls content up/left.
inline constexpr const char* MOUSE_WHEEL = "mouseWheel";

}  // namespace vomp::ui::events
