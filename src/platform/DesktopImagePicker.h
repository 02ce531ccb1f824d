#pragma once

#include <functional>
#include <string>

#include "platform/ImagePicker.h"

namespace vomp::platform {

class Scheduler;

// A desktop has neither a photo library nor a camera: pictures come from a file. The path comes
// from `choosePath` (an empty path is a cancel); only files with one of the asked extensions and
// at most kMaxBytes are read.
class DesktopImagePicker final : public ImagePicker {
 public:
  static constexpr std::size_t kMaxBytes = 16 * 1024 * 1024;

  DesktopImagePicker(Scheduler& scheduler, std::function<std::string()> choosePath)
      : scheduler_(scheduler), choosePath_(std::move(choosePath)) {}

  bool canBrowseLibrary() const override { return false; }
  bool canUseCamera() const override { return false; }
  Permission libraryPermission() const override { return Permission::Denied; }
  Permission cameraPermission() const override { return Permission::Denied; }
  bool requestLibraryPermission(std::function<void(bool)>) override { return false; }
  bool requestCameraPermission(std::function<void(bool)>) override { return false; }
  void browseLibrary(Done done) override { cancel(std::move(done)); }
  void takePhoto(Done done) override { cancel(std::move(done)); }
  void pickFile(const std::string& description, const std::string& extensions, Done done) override;

  // Whether `path` ends in one of the "*.a;*.b" extensions, ignoring case.
  static bool hasExtension(const std::string& path, const std::string& extensions);

 private:
  void cancel(Done done);
  Scheduler& scheduler_;
  std::function<std::string()> choosePath_;
};

}  // namespace vomp::platform
