#pragma once

#include <functional>
#include <memory>
#include <string>
#include "platform/Scheduler.h"
#include "platform/WebView.h"

namespace boost::asio {
class io_context;
}

namespace vomp::platform {

class PollWatch;
class RemoteWebKitEngine;

// What the WebKitGTK engine gives: views in undecorated windows of their own over the client's
// window. The web view program runs it; the client reaches it through RemoteWebKitEngine.
class WebKitEngine {
 public:
  virtual ~WebKitEngine() = default;
  // False when GTK could not start (no display).
  virtual bool ok() const = 0;
  // `clientWindow` is the X window whose client area the views' rectangles are in (0: the screen).
  virtual std::unique_ptr<WebView> create(const WebViewSettings& settings,
                                          unsigned long clientWindow) = 0;
  // Keeps each view over its place when the client window moved.
  virtual void follow() = 0;
  // While something of the client must be seen above the pages (a note), visible pages step aside.
  virtual void setCovered(bool covered) = 0;
};

// A real browser engine for people on the desktop: WebKitGTK in an undecorated window of its
// own, kept above the client's window over the rectangle it is given and following the window
// when it moves. The engine runs in a program of its own (vomp-webview beside the client),
// started when a view is made and none runs and ended once the last view is disposed, so the
// client never maps the engine's libraries and what the engine took is given back when its pages
// close. The program runs GLib's own loop (typing keeps up with any typist); given the
// application loop, the client watches the program's socket on it, else pump() reads it. The
// frame tick keeps the pages over their places while one is seen, and sends nothing otherwise.
// No thread is started. When the program cannot start, the views come from the fallback
// factory; should it end while pages are open, they report nothing more and the next view starts
// it again. Certificate errors fail the load (nothing is reported for such a page); cookies are
// kept while the program runs, also those set by other sites; location requests are refused;
// Escape in the page is the view's back key. Built only where the library is found
// (VOMP_HAVE_WEBKIT).
class WebKitWebViewFactory : public WebViewFactory {
 public:
  struct Options {
    // The client's X window (0: rectangles are on the screen).
    std::function<unsigned long()> clientWindow;
    // The application loop that watches GLib's descriptors; none: pump() runs GLib.
    boost::asio::io_context* io = nullptr;
    // Makes the views when the engine cannot load; none: no views then.
    WebViewFactory* fallback = nullptr;
    // Told, with why, when the engine cannot start (once), and when its program ended while
    // pages were open or could not be started again.
    std::function<void(const std::string&)> failed;
    // The web view program's path; empty: beside the client, then where the build put it.
    std::string program;
  };

  // `clientWindow` gives the client's X window (0: rectangles are on the screen).
  WebKitWebViewFactory(Scheduler& scheduler, std::function<unsigned long()> clientWindow);
  WebKitWebViewFactory(Scheduler& scheduler, Options options);
  ~WebKitWebViewFactory() override;
  WebKitWebViewFactory(const WebKitWebViewFactory&) = delete;
  WebKitWebViewFactory& operator=(const WebKitWebViewFactory&) = delete;

  // Starts the engine's program unless done already (the first view made does it); false when
  // the program could not be started or GTK could not start in it: the views then come from the
  // fallback. error() says why.
  bool load();
  // Whether the engine started (its program runs while views are open).
  bool ok() const;
  const std::string& error() const { return error_; }
  std::unique_ptr<WebView> create(const WebViewSettings& settings) override;
  // Asked on every frame tick: while it answers true, visible pages are hidden so that what the
  // client shows above everything (its notes) can be seen and answered.
  void setCoveredWhile(std::function<bool()> covered) { covered_ = std::move(covered); }
  // Runs whatever the engine has ready (tests call it; without a loop the frame tick does).
  void pump();

 private:
  void frame();

  Scheduler& scheduler_;
  Options options_;
  std::unique_ptr<RemoteWebKitEngine> engine_;
  bool tried_ = false;
  std::function<bool()> covered_;
  std::string error_;
  std::unique_ptr<PollWatch> watch_;
  CallHandle tick_, round_;
};

}  // namespace vomp::platform
