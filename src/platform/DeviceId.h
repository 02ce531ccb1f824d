#pragma once

#include <functional>
#include <string>

namespace vomp::platform {

// The device identifier of the phone platforms (the vendor id on iOS, the Android id). The answer
// may arrive after start-up, or never; the callback runs on the loop thread.
class DeviceId {
 public:
  enum class Kind { Vendor, Android };
  virtual ~DeviceId() = default;
  virtual void request(Kind kind, std::function<void(std::string)> done) = 0;
};

// Desktop form: a stable id per machine and user, derived from /etc/machine-id (hashed, so the
// machine id itself never leaves the computer), answered on the next loop turn.
class MachineDeviceId : public DeviceId {
 public:
  using Post = std::function<void(std::function<void()>)>;
  explicit MachineDeviceId(Post post) : post_(std::move(post)) {}
  void request(Kind kind, std::function<void(std::string)> done) override;
  static std::string machineIdentity();

 private:
  Post post_;
};

}  // namespace vomp::platform
