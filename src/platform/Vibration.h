#pragma once

namespace vomp::platform {

// The device's vibration motor. Desktops and devices without one get NoVibration, which does
// nothing, so callers never ask whether a motor exists.
class Vibration {
 public:
  virtual ~Vibration() = default;
  // `pulses` pulses of `milliseconds` each, with a pause of the same length between them.
  virtual void vibrate(int pulses, int milliseconds) = 0;
};

class NoVibration final : public Vibration {
 public:
  void vibrate(int, int) override {}
};

}  // namespace vomp::platform
