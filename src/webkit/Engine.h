#pragma once

#include <functional>
#include <memory>

#include "platform/WebKitWebView.h"

namespace vomp::platform {

// The WebKitGTK engine of the web view program. `changed` is told after every change of a view's
// load (its address or whether it can go back may be new).
std::unique_ptr<WebKitEngine> makeWebKitEngine(std::function<void(WebView&)> changed);

}  // namespace vomp::platform
