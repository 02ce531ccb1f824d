/*
 * Looks a network code up by exact, case-sensitive comparison and returns an owned copy of its
 * texture name.
 */
#include "app/utils/NetIcon.h"

#include <array>
#include <utility>

namespace vomp::app {

std::optional<std::string> netIconTexture(std::string_view network) {
  // A table, since "guest" maps to itself and gets no "icon" ending.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kIcons{{
      {"guest", "guest"},
      {"vk", "vkicon"},
      {"od", "okicon"},
      {"fb", "fbicon"},
      {"google", "googleicon"},
      {"mailru", "mailruicon"},
      {"pellix", "pellixicon"},
  }};
  for (const auto& [code, texture] : kIcons)
    if (code == network) return std::string(texture);
  return std::nullopt;
}

}  // namespace vomp::app
