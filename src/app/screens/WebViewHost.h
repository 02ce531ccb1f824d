#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/Signal.h"
#include "platform/Runtime.h"
#include "platform/WebView.h"

namespace vomp::app {

// One native web view of a screen: created on first use with the client's web view settings,
// placed over the screen below its header, and dropped on destroy. The native view lies above
// the display and does not go away with the screen, so its owner destroys it first.
class WebViewHost {
 public:
  // The user agent every view of the client presents, with nothing added to it.
  static constexpr const char* USER_AGENT =
      "Mozilla/5.0 (Linux; Android 7.0; SM-G930V Build/NRD90M) AppleWebKit/537.36 (KHTML, like "
      "Gecko) Chrome/59.0.3071.125 Mobile Safari/537.36";

  struct Handlers {
    std::function<void(const std::string&)> finished;
    std::function<void()> back;
    // The window's pixels changed while a view is open (also while the stage keeps its points):
    // the owner places the view again.
    std::function<void()> resized;
  };

  // `nativeResized`, when given, is heard for `resized`.
  WebViewHost(platform::WebViewFactory* factory, Handlers handlers,
              core::Signal<platform::StageSize>* nativeResized = nullptr)
      : factory_(factory), handlers_(std::move(handlers)) {
    if (nativeResized)
      resized_ = nativeResized->connect([this](platform::StageSize) {
        if (view_ && handlers_.resized) handlers_.resized();
      });
  }
  ~WebViewHost() { destroy(); }
  WebViewHost(const WebViewHost&) = delete;
  WebViewHost& operator=(const WebViewHost&) = delete;

  static platform::WebViewSettings settings();
  // The rectangle, in native pixels, under a header `headerUnits` high on a GPU stage
  // `gpuHeight` units high. A device's native stage keeps its portrait sides when the display
  // turns, so when it is wider than high its two sides are exchanged; a desktop window's
  // (`exchangeSides` false) is the window as it is, and the view covers it below the header.
  static platform::WebViewRect placement(double headerUnits, double gpuHeight, int nativeWidth,
                                         int nativeHeight, bool exchangeSides = true);

  // Creates the view when there is none; false when the platform has no web view.
  bool ensure();
  bool exists() const { return static_cast<bool>(view_); }
  platform::WebView* view() const { return view_.get(); }
  void open(const std::string& url, const platform::WebViewRect& rect);
  // Moves the open view when its rectangle changed (the window was resized or turned).
  void place(const platform::WebViewRect& rect);
  void destroy();

 private:
  platform::WebViewFactory* factory_;
  Handlers handlers_;
  std::unique_ptr<platform::WebView> view_;
  platform::WebViewRect placed_;
  core::Subscription finished_, back_, resized_;
};

}  // namespace vomp::app
