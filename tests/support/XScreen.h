#pragma once

// The X screen itself, as a person sees it: every window stacked as the X server shows them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <string>

namespace vomp::testing {

class XScreen {
 public:
  explicit XScreen(const std::string& display) : d_(XOpenDisplay(display.c_str())) {}
  ~XScreen() {
    if (d_) XCloseDisplay(d_);
  }
  XScreen(const XScreen&) = delete;
  XScreen& operator=(const XScreen&) = delete;
  bool ok() const { return d_ != nullptr; }
  // 0xRRGGBB of the screen at (x, y).
  std::uint32_t pixel(int x, int y) {
    XImage* img = XGetImage(d_, DefaultRootWindow(d_), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return 0;
    const unsigned long p = XGetPixel(img, 0, 0);
    XDestroyImage(img);
    return static_cast<std::uint32_t>(p & 0xFFFFFF);
  }
  // Where a window's own area (inside any frame of the window manager) lies on the screen.
  bool origin(unsigned long window, int& x, int& y) {
    Window child = 0;
    return XTranslateCoordinates(d_, window, DefaultRootWindow(d_), 0, 0, &x, &y, &child);
  }

 private:
  Display* d_;
};

}  // namespace vomp::testing
