#pragma once

#include <string>

namespace vomp::app {

// What this device remembers of its guest: the name and the last uploaded avatar.
struct GuestData {
  std::string name;
  std::string avatar_url;
};

}  // namespace vomp::app
