#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vomp::app {

// The picture of an account's network: "od" shows "okicon", "vk" "vkicon" and so on; any other
// code, "" included, has none.
std::optional<std::string> netIconTexture(std::string_view network);

}  // namespace vomp::app
