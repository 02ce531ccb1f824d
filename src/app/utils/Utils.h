#pragma once

#include <string>
#include <string_view>

#include "platform/Runtime.h"

namespace vomp::app {

class Utils {
 public:
  // The native stage, set once by the entry object at launch.
  static platform::Runtime*& stage();
  // The last orientation asked for ("portrait" or "landscape"); kept for inspection only.
  static std::string& CURRENT_ASPECT();

  // Remembers the orientation and locks the stage to it.
  static void setAspectRatio(platform::Orientation orientation);

  // The shop service address from the interface configuration may be scheme-relative
  // ("//shop.example/..."). It gets "https:", never plain HTTP, because purchase confirmations
  // travel through it; addresses that already carry http: or https: are returned unchanged.
  static std::string addHttpToUrlForShopService(std::string_view url);
};

}  // namespace vomp::app
