/*
 * Names the theme's atlas pictures and says how each one stretches, as compile-time constants that
 * need no set-up and can be included from many source files. Each entry pairs a texture name with
 * an optional nine-slice centre, and kAll gathers the entries so that code can walk the whole set.
 */
#pragma once

#include <array>
#include <optional>

#include "display/Geometry.h"

namespace vomp::ui {

// Every atlas texture the theme draws controls with, in one table, so a
// picture can be renamed in one place. Grids are the nine-slice centres in
// texture points; none means the picture is stretched whole.
struct ThemeTexture {
  // Points at a string literal in the entries below, so it stays valid for the whole run and
  // copying an entry is cheap.
  const char* name;
  // Given as x, y, width, height. What lies outside the centre keeps its size along the edge it
  // borders, so corners and outlines do not distort when the control grows.
  std::optional<display::Rect> grid;
};

namespace themetex {
// The centre runs from 12 to 28 on both axes. The button states share this grid, so changing the
// picture on a press does not move the borders.
inline constexpr ThemeTexture kButtonGreenUp{"button-green-up", display::Rect{12, 12, 16, 16}};
inline constexpr ThemeTexture kButtonGreenDown{"button-green-down", display::Rect{12, 12, 16, 16}};
inline constexpr ThemeTexture kButtonBlueUp{"button-blue-up", display::Rect{12, 12, 16, 16}};
inline constexpr ThemeTexture kButtonBlueDown{"button-blue-down", display::Rect{12, 12, 16, 16}};
inline constexpr ThemeTexture kButtonRedUp{"button-red-up", display::Rect{12, 12, 16, 16}};
inline constexpr ThemeTexture kButtonRedDown{"button-red-down", display::Rect{12, 12, 16, 16}};
inline constexpr ThemeTexture kButtonDisabled{"button-disabled", display::Rect{12, 12, 16, 16}};
// A larger centre, from 10 to 38 on both axes, with borders of 10 at the left and top.
inline constexpr ThemeTexture kTopBarButtonUp{"top-bar-button-up", display::Rect{10, 10, 28, 28}};
inline constexpr ThemeTexture kTopBarButtonDown{"top-bar-button-down",
                                                display::Rect{10, 10, 28, 28}};
inline constexpr ThemeTexture kTopBarBackground{"top-bar-background", std::nullopt};
inline constexpr ThemeTexture kLockUp{"lock-button-up", std::nullopt};
inline constexpr ThemeTexture kLockDown{"lock-button-down", std::nullopt};
inline constexpr ThemeTexture kUnlockUp{"unlock-button-up", std::nullopt};
inline constexpr ThemeTexture kUnlockDown{"unlock-button-down", std::nullopt};
inline constexpr ThemeTexture kCheckUp{"check-up", std::nullopt};
inline constexpr ThemeTexture kCheckSelected{"check-selected", std::nullopt};
inline constexpr ThemeTexture kRadioUp{"radio-up", std::nullopt};
inline constexpr ThemeTexture kRadioSelected{"radio-selected", std::nullopt};
// The centre starts at y 0, so there is no top border. Across, it runs from 16 to 48, which leaves
// the 16 points at the left end unstretched. Both tracks use the same cut, so they line up when
// one replaces the other.
inline constexpr ThemeTexture kToggleTrackOn{"toggle-track-on", display::Rect{16, 0, 32, 32}};
inline constexpr ThemeTexture kToggleTrackOff{"toggle-track-off", display::Rect{16, 0, 32, 32}};
inline constexpr ThemeTexture kToggleThumb{"toggle-thumb", std::nullopt};
// Cut like the toggle track, with ends kept and no top border: the centre runs from 6 to 26 across
// and from 0 to 10 down.
inline constexpr ThemeTexture kSliderTrackMin{"slider-track-min", display::Rect{6, 0, 20, 10}};
inline constexpr ThemeTexture kSliderTrackMax{"slider-track-max", display::Rect{6, 0, 20, 10}};
inline constexpr ThemeTexture kSliderThumb{"slider-thumb", std::nullopt};
inline constexpr ThemeTexture kPickerButtonUp{"picker-button-up", display::Rect{12, 12, 16, 16}};
inline constexpr ThemeTexture kPickerButtonDown{"picker-button-down",
                                                display::Rect{12, 12, 16, 16}};
inline constexpr ThemeTexture kPickerArrow{"picker-arrow", std::nullopt};
inline constexpr ThemeTexture kPickerListBackground{"picker-list-background",
                                                    display::Rect{8, 8, 16, 16}};
inline constexpr ThemeTexture kListItemSelected{"list-item-selected", std::nullopt};
inline constexpr ThemeTexture kTextInputUp{"text-input-up", display::Rect{8, 8, 16, 16}};
inline constexpr ThemeTexture kTextInputFocused{"text-input-focused", display::Rect{8, 8, 16, 16}};
inline constexpr ThemeTexture kHeaderBackground{"header-background", std::nullopt};
// The upright counterpart of the slider tracks: the centre starts at x 0 and runs from 4 to 20
// down, so the top 4 points keep their shape while the thumb grows in length.
inline constexpr ThemeTexture kScrollBarThumb{"scroll-bar-thumb", display::Rect{0, 4, 8, 16}};
inline constexpr ThemeTexture kModalBackdrop{"modal-backdrop", std::nullopt};
inline constexpr ThemeTexture kPanelBackground{"panel-background", display::Rect{12, 12, 16, 16}};
// The answer prompt's panel: cut at x 10, y 10, width and height 15 less than the picture's.
inline constexpr ThemeTexture kAlertBack{"alert_back", display::Rect{10, 10, 25, 25}};
inline constexpr ThemeTexture kScreenBackground{"background", std::nullopt};

// The element type and the count are deduced from the list, so no size needs changing here. A new
// constant above does not join by itself: add it here too, or code that walks kAll will not see
// it.
inline constexpr std::array kAll{
    kButtonGreenUp,    kButtonGreenDown,  kButtonBlueUp,     kButtonBlueDown,
    kButtonRedUp,      kButtonRedDown,    kButtonDisabled,   kTopBarButtonUp,
    kTopBarButtonDown, kTopBarBackground, kLockUp,           kLockDown,
    kUnlockUp,         kUnlockDown,       kCheckUp,          kCheckSelected,
    kRadioUp,          kRadioSelected,    kToggleTrackOn,    kToggleTrackOff,
    kToggleThumb,      kSliderTrackMin,   kSliderTrackMax,   kSliderThumb,
    kPickerButtonUp,   kPickerButtonDown, kPickerArrow,      kPickerListBackground,
    kListItemSelected, kTextInputUp,      kTextInputFocused, kHeaderBackground,
    kScrollBarThumb,   kModalBackdrop,    kPanelBackground,  kAlertBack,
    kScreenBackground};
}  // namespace themetex

}  // namespace vomp::ui
