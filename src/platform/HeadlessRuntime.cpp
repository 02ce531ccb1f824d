/*
 * Updates the stored facts first and emits afterwards, so listeners that read the runtime back see
 * the new values.
 */
#include "platform/HeadlessRuntime.h"

#include <utility>

namespace vomp::platform {

void HeadlessRuntime::setOrientation(Orientation o) {
  orientationRequests.push_back(o);
  if (o == orient) return;
  orient = o;
  if (swapOnOrientation) {
    const bool wantLandscape = o == Orientation::Landscape;
    // 480 x 800 turned to Landscape becomes 800 x 480. A size that already fits stays, yet resized
    // is still emitted.
    if ((size.width > size.height) != wantLandscape) std::swap(size.width, size.height);
  }
  orientationChanged.emit(static_cast<int>(o));
  resized.emit(size);
}

void HeadlessRuntime::fireResize(int w, int h) {
  size = {w, h};
  resized.emit(size);
}

void HeadlessRuntime::fireNativeResize(int w, int h) {
  native = {w, h};
  nativeResized.emit(native);
}

bool HeadlessRuntime::fireBackKey() {
  bool consumed = false;
  backKey.emit(consumed);
  return consumed;
}

}  // namespace vomp::platform
