#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/Scheduler.h"
#include "platform/WebView.h"

namespace vomp::platform {

// A real browser engine for people on the desktop: WebKitGTK in an undecorated window of its
// own, kept above the client's window over the rectangle it is given. Its GLib main context is
// pumped from the application loop on every frame tick, so no thread is started. Certificate
// errors fail the load (nothing is reported for such a page); cookies are kept, also those set
// by other sites; location requests are refused; Escape in the page is the view's back key.
// Built only where the library is found (VOMP_HAVE_WEBKIT).
class WebKitWebViewFactory : public WebViewFactory {
 public:
  // `windowOrigin` gives the client window's top left corner on the screen.
  WebKitWebViewFactory(Scheduler& scheduler, std::function<std::pair<int, int>()> windowOrigin);
  ~WebKitWebViewFactory() override;
  WebKitWebViewFactory(const WebKitWebViewFactory&) = delete;
  WebKitWebViewFactory& operator=(const WebKitWebViewFactory&) = delete;

  // False when GTK could not start (no display): the factory then makes no views.
  bool ok() const { return ok_; }
  std::unique_ptr<WebView> create(const WebViewSettings& settings) override;
  // Runs whatever GLib has ready (the frame tick calls it; tests may call it too).
  static void pump();

 private:
  std::function<std::pair<int, int>()> windowOrigin_;
  CallHandle tick_;
  bool ok_ = false;
};

}  // namespace vomp::platform
