/*
 * Keeps the stage pointer and the last aspect text in function-local statics shared by the
 * process, and completes scheme-relative addresses.
 */
#include "app/utils/Utils.h"

namespace vomp::app {

platform::Runtime*& Utils::stage() {
  static platform::Runtime* s = nullptr;
  return s;
}

std::string& Utils::CURRENT_ASPECT() {
  static std::string aspect;
  return aspect;
}

void Utils::setAspectRatio(platform::Orientation orientation) {
  CURRENT_ASPECT() = orientation == platform::Orientation::Portrait ? "portrait" : "landscape";
  // Without a stage only the text is kept.
  if (stage()) stage()->setOrientation(orientation);
}

std::string Utils::addHttpToUrlForShopService(std::string_view url) {
  if (url.starts_with("http:") || url.starts_with("https:")) return std::string(url);
  return "https:" + std::string(url);
}

}  // namespace vomp::app
