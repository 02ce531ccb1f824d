#pragma once

#include <string>

#include "platform/Settings.h"

namespace vomp::app {

// The store billing public key (Base64 of an RSA public-key-info structure). It belongs to the
// app's store listing, so it is the setting "google_key" rather than a literal in the code.
class Keys {
 public:
  static constexpr const char* GOOGLE_KEY_SETTING = "google_key";
  static std::string GOOGLE_KEY(const platform::Settings& settings) {
    return settings.getString(GOOGLE_KEY_SETTING);
  }
};

}  // namespace vomp::app
