#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Scheduler.h"
#include "platform/WebView.h"

namespace vomp::platform {

// What the WebKitGTK module gives the client: views in undecorated windows of their own over the
// client's window, and the engine's GLib main context to run.
class WebKitEngine {
 public:
  virtual ~WebKitEngine() = default;
  // False when GTK could not start (no display).
  virtual bool ok() const = 0;
  // `clientWindow` is the X window whose client area the views' rectangles are in (0: the screen).
  virtual std::unique_ptr<WebView> create(const WebViewSettings& settings,
                                          unsigned long clientWindow) = 0;
  // Runs whatever GLib has ready and keeps each view over its place when the client window moved.
  virtual void pump() = 0;
  // While something of the client must be seen above the pages (a note), visible pages step aside.
  virtual void setCovered(bool covered) = 0;
};

// A real browser engine for people on the desktop: WebKitGTK in an undecorated window of its
// own, kept above the client's window over the rectangle it is given and following the window
// when it moves. The engine is a module of its own (libvomp_webkit.so beside the program),
// loaded when the first factory is made, so a client that uses another web view never maps its
// libraries. Its GLib main context is pumped from the application loop on every frame tick, so no
// thread is started. Certificate errors fail the load (nothing is reported for such a page);
// cookies are kept, also those set by other sites; location requests are refused; Escape in the
// page is the view's back key. Built only where the library is found (VOMP_HAVE_WEBKIT).
class WebKitWebViewFactory : public WebViewFactory {
 public:
  // `clientWindow` gives the client's X window (0: rectangles are on the screen).
  WebKitWebViewFactory(Scheduler& scheduler, std::function<unsigned long()> clientWindow);
  ~WebKitWebViewFactory() override;
  WebKitWebViewFactory(const WebKitWebViewFactory&) = delete;
  WebKitWebViewFactory& operator=(const WebKitWebViewFactory&) = delete;

  // False when the module could not be loaded or GTK could not start: the factory then makes
  // no views. error() says why.
  bool ok() const { return engine_ && engine_->ok(); }
  const std::string& error() const { return error_; }
  std::unique_ptr<WebView> create(const WebViewSettings& settings) override;
  // Asked on every frame tick: while it answers true, visible pages are hidden so that what the
  // client shows above everything (its notes) can be seen and answered.
  void setCoveredWhile(std::function<bool()> covered) { covered_ = std::move(covered); }
  // Runs whatever the engine has ready (the frame tick calls it; tests may call it too).
  void pump();

 private:
  std::unique_ptr<WebKitEngine> engine_;
  std::function<unsigned long()> clientWindow_;
  std::function<bool()> covered_;
  std::string error_;
  CallHandle tick_;
};

}  // namespace vomp::platform
