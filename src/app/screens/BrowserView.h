#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/screens/BrowserData.h"
#include "app/screens/WebViewHost.h"
#include "core/Signal.h"
#include "platform/Runtime.h"
#include "ui/Button.h"
#include "ui/PanelScreen.h"

namespace vomp::app {

class HeadlessPageView;

// The in-app web view screen: one page of the game web host or of the Pellix service, shown by
// a native web view placed over the screen under its header, or started off-screen (1 x 1 at
// the origin) for a silent check. Every page that finishes is reported as a bubbling
// "locationChange" event with its address.
class BrowserView : public ui::PanelScreen {
 public:
  static constexpr const char* LOCATION_CHANGE = "locationChange";

  struct Env {
    platform::WebViewFactory* webViews = nullptr;
    // The native stage (the window in its own pixels).
    std::function<platform::StageSize()> nativeStage;
    // Heard when the native stage's pixels change, also while the GPU stage keeps its size.
    core::Signal<platform::StageSize>* nativeResized = nullptr;
    // A device's native stage keeps its sides when the display turns; a desktop window does not.
    bool deviceStage = true;
  };

  static std::shared_ptr<BrowserView> create(Env env) {
    auto v = std::shared_ptr<BrowserView>(new BrowserView(std::move(env)));
    v->init();
    return v;
  }
  ~BrowserView() override;

  // The page request every web view shares; read at each start.
  void setUrltonavigate(BrowserDataPtr request) { urltonavigate_ = std::move(request); }
  const BrowserDataPtr& urltonavigate() const { return urltonavigate_; }

  void startBrowse(bool hidden = false);
  // Closes the native view and drops it; nothing is reported after this.
  void destroyWebView();
  void dispose() override;

  // The view's own back key: back in the page's history when it can, else the close rule.
  void nativeBack();
  // Header button and the screen's back key: close unless closing is blocked.
  void closeRule();

  const ui::ButtonPtr& closeButton() const { return close_; }
  platform::WebView* webView() const { return host_.view(); }
  bool started() const { return started_; }

 protected:
  explicit BrowserView(Env env);
  // The visible screen's start: header, back key, then startBrowse(false).
  void initialize() override;
  void draw() override;

 private:
  void onFinished(const std::string& url);
  // Where the visible view lies now: below the header, over the rest of the native stage.
  platform::WebViewRect visiblePlacement() const;
  Env env_;
  BrowserDataPtr urltonavigate_;
  WebViewHost host_;
  ui::ButtonPtr close_;
  std::shared_ptr<HeadlessPageView> pageView_;
  bool started_ = false;
};

using BrowserViewPtr = std::shared_ptr<BrowserView>;

}  // namespace vomp::app
