#pragma once

#include <memory>
#include <string>

#include "core/Signal.h"

namespace vomp::platform {

// Where a web view lies over the client, in the window's own pixels.
struct WebViewRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// What every web view of the client is set up with when it is created.
struct WebViewSettings {
  std::string userAgent;
  std::string backgroundColor = "#000000";
  bool cookies = true;
  bool thirdPartyCookies = true;
  bool zoom = false;
  bool geolocation = false;
};

// A page view above the client's display: the page-finished report carries the address the
// page ended on (after every redirect); certificate errors are refused, never answered.
class WebView {
 public:
  virtual ~WebView() = default;

  // Places the view and loads `url` in it. A 1 x 1 rectangle at the origin is the off-screen
  // form that the user does not notice.
  virtual void open(const std::string& url, const WebViewRect& rect) = 0;
  // Moves an open view to another rectangle (its window was resized) without loading again.
  virtual void place(const WebViewRect&) {}
  virtual bool canGoBack() const = 0;
  virtual void goBack() = 0;
  // Stops loading and takes the view away; it reports nothing after this.
  virtual void dispose() = 0;
  // The address of the page shown ("" before the first one finished).
  virtual std::string currentUrl() const = 0;

  // One per finished page, with its address.
  core::Signal<const std::string&> pageFinished;
  // The view's own back key, while it has the focus.
  core::Signal<> backPressed;
};

class WebViewFactory {
 public:
  virtual ~WebViewFactory() = default;
  virtual std::unique_ptr<WebView> create(const WebViewSettings& settings) = 0;
};

}  // namespace vomp::platform
