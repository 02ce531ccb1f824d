/*
 * Manages the life of one native web view: open() creates it through ensure() when needed, place()
 * moves only an existing one, and destroy() leaves the host empty so that a later open() builds a
 * fresh view.
 */
#include "app/screens/WebViewHost.h"

#include <cmath>

namespace vomp::app {

platform::WebViewSettings WebViewHost::settings() {
  platform::WebViewSettings s;
  s.userAgent = USER_AGENT;
  s.backgroundColor = "#000000";
  s.cookies = true;
  s.thirdPartyCookies = true;
  s.zoom = false;
  s.geolocation = false;
  return s;
}

platform::WebViewRect WebViewHost::placement(double headerUnits, double gpuHeight, int nativeWidth,
                                             int nativeHeight, bool exchangeSides) {
  int header = 0;
  if (gpuHeight > 0 && headerUnits > 0) {
    // Converts header units to native pixels: 60 units on a stage 600 high, with 1920 native
    // pixels, give 192. A 1080 x 1920 window then leaves the view 1080 x 1728.
    header = static_cast<int>(std::floor(headerUnits * nativeHeight / gpuHeight));
  }
  if (nativeWidth < nativeHeight || !exchangeSides)
    return {0, header, nativeWidth, nativeHeight - header};
  return {0, header, nativeHeight, nativeWidth - header};
}

bool WebViewHost::ensure() {
  if (view_) return true;
  if (!factory_) return false;
  view_ = factory_->create(settings());
  if (!view_) return false;
  finished_ = view_->pageFinished.connect([this](const std::string& url) {
    if (handlers_.finished) handlers_.finished(url);
  });
  back_ = view_->backPressed.connect([this] {
    if (handlers_.back) handlers_.back();
  });
  return true;
}

void WebViewHost::open(const std::string& url, const platform::WebViewRect& rect) {
  if (!ensure()) return;
  placed_ = rect;
  view_->open(url, rect);
}

void WebViewHost::place(const platform::WebViewRect& rect) {
  if (!view_) return;
  if (rect.x == placed_.x && rect.y == placed_.y && rect.width == placed_.width &&
      rect.height == placed_.height)
    return;
  placed_ = rect;
  view_->place(rect);
}

void WebViewHost::destroy() {
  if (!view_) return;
  // Dropping the subscriptions and emptying view_ before dispose() keeps signals raised during the
  // teardown from reaching the handlers, and exists() is already false by then.
  finished_.reset();
  back_.reset();
  auto view = std::move(view_);
  view->dispose();
}

}  // namespace vomp::app
