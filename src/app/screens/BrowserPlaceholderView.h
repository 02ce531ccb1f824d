#pragma once

#include <memory>
#include <string>

#include "app/screens/BrowserData.h"
#include "ui/Button.h"
#include "ui/PanelScreen.h"

namespace vomp::app {

// Stands in for the in-app web view screen until it exists: it reads the page request when it
// starts (header collapsed for noheader 1; header button and back key close it unless
// closeBlocked), records the address it would load, and reports finished pages as bubbling
// "locationChange" events with the address.
class BrowserPlaceholderView : public ui::PanelScreen {
 public:
  static constexpr const char* LOCATION_CHANGE = "locationChange";

  static std::shared_ptr<BrowserPlaceholderView> create() {
    auto v = std::shared_ptr<BrowserPlaceholderView>(new BrowserPlaceholderView());
    v->init();
    return v;
  }

  // urltonavigate = the page request; the screen starts visible.
  void setRequest(BrowserDataPtr request);
  // The silent check: starts off-screen at 1 x 1 without being added to the display.
  void startHidden(BrowserDataPtr request);
  // Closes the web view; it reports nothing more.
  void closeWebView() { closed_ = true; }

  // A page finished loading (the web view's report).
  void pageFinished(const std::string& address);

  const ui::ButtonPtr& closeButton() const { return close_; }

  const BrowserDataPtr& request() const { return request_; }
  const std::string& loadedUrl() const { return loadedUrl_; }
  bool hidden() const { return hidden_; }
  bool closed() const { return closed_; }

 protected:
  BrowserPlaceholderView() = default;

 private:
  void start(bool hidden);
  BrowserDataPtr request_;
  ui::ButtonPtr close_;
  std::string loadedUrl_;
  bool hidden_ = false;
  bool closed_ = false;
};

using BrowserPlaceholderViewPtr = std::shared_ptr<BrowserPlaceholderView>;

}  // namespace vomp::app
