#pragma once

#include <string>

#include "mvc/Command.h"

namespace vomp::app {

// The avatar change: without a type it picks a picture (body: "1" photo library, "2" camera; a
// file where the device has neither), makes it the upload and sends it to the web host;
// "success" (body: the new address) stores and shows it and tells the game server; "fail"
// (body: an error text) shows the text.
class UserSetAvatar : public mvc::Command {
 public:
  static constexpr const char* NO_LIBRARY_PERMISSION =
      "You must provide permission to access the Camera Roll";
  static constexpr const char* NO_CAMERA_PERMISSION =
      "You must provide permission to access the Camera";
  static constexpr const char* LOAD_FAILED = "Failed to load file";
  static constexpr const char* FILE_DESCRIPTION = "Images (*.jpg, *.jpeg, *.png)";
  static constexpr const char* FILE_EXTENSIONS = "*.jpg;*.jpeg;*.png";

  using mvc::Command::Command;
  void execute(const mvc::Notification& note) override;
};

}  // namespace vomp::app
