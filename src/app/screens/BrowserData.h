#pragma once

#include <memory>
#include <string>

#include "core/Value.h"

namespace vomp::app {

// The page request: one record for the whole run, shared by every browser screen and by the
// off-screen check view, which read it when they start.
struct BrowserData {
  std::string url;
  // true: the header button and the back key do not close the browser screen.
  bool closeBlocked = false;
  // 1: the browser screen's header is collapsed to zero height.
  int noheader = 0;
  // Set by showLogin (1) and by the browser screen on every load start (the opposite of hidden).
  core::Value fullscreen;
};

using BrowserDataPtr = std::shared_ptr<BrowserData>;

}  // namespace vomp::app
