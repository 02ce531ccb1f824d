#pragma once

#include <memory>
#include <string>

#include "app/screens/BrowserView.h"
#include "app/screens/WebViewHost.h"
#include "ui/Button.h"
#include "ui/PanelScreen.h"

namespace vomp::app {

class HeadlessPageView;

// The help screen: a back button and a title over the help page of the game web host for the
// current language and game, shown in the same web view as the log-in pages. Load errors are
// not reported; the screen stays until left.
class HelpView : public ui::PanelScreen {
 public:
  static constexpr const char* PATH = "/mobile/help";

  static std::shared_ptr<HelpView> create(const std::string& webHost, BrowserView::Env env = {}) {
    auto v = std::shared_ptr<HelpView>(new HelpView(std::move(env)));
    v->init();
    v->build(webHost);
    return v;
  }
  ~HelpView() override;

  // host + "/mobile/help?l=" + language + "&g=" + game.
  static std::string helpUrl(const std::string& webHost, const std::string& lang,
                             const std::string& game);
  // The address the page was asked to load.
  const std::string& requestedUrl() const { return url_; }
  const ui::ButtonPtr& backButton() const { return back_; }
  platform::WebView* webView() const { return host_.view(); }
  void dispose() override;

 protected:
  explicit HelpView(BrowserView::Env env);
  void draw() override;

 private:
  void build(const std::string& webHost);
  void close();
  BrowserView::Env env_;
  WebViewHost host_;
  std::shared_ptr<HeadlessPageView> pageView_;
  std::string url_;
  ui::ButtonPtr back_;
  bool started_ = false;
};

}  // namespace vomp::app
