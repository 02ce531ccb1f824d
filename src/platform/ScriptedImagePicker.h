#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ImagePicker.h"

namespace vomp::platform {

// A picker whose device, permissions and answers a test sets. Requests and pickings are held
// until the test answers them, so every order of events can be played.
class ScriptedImagePicker final : public ImagePicker {
 public:
  bool library = false;
  bool camera = false;
  Permission libraryState = Permission::Unknown;
  Permission cameraState = Permission::Unknown;
  // False: a permission request cannot be made at all.
  bool requestable = true;

  // What was asked, in order: "request-library", "request-camera", "browse", "photo", "file".
  std::vector<std::string> asked;
  std::string fileDescription, fileExtensions;

  bool canBrowseLibrary() const override { return library; }
  bool canUseCamera() const override { return camera; }
  Permission libraryPermission() const override { return libraryState; }
  Permission cameraPermission() const override { return cameraState; }
  bool requestLibraryPermission(std::function<void(bool)> granted) override {
    asked.push_back("request-library");
    if (!requestable) return false;
    pendingPermission_ = std::move(granted);
    return true;
  }
  bool requestCameraPermission(std::function<void(bool)> granted) override {
    asked.push_back("request-camera");
    if (!requestable) return false;
    pendingPermission_ = std::move(granted);
    return true;
  }
  void browseLibrary(Done done) override {
    asked.push_back("browse");
    pending_ = std::move(done);
  }
  void takePhoto(Done done) override {
    asked.push_back("photo");
    pending_ = std::move(done);
  }
  void pickFile(const std::string& description, const std::string& extensions, Done done) override {
    asked.push_back("file");
    fileDescription = description;
    fileExtensions = extensions;
    pending_ = std::move(done);
  }

  // Answers the held permission request; false when none is held.
  bool answerPermission(bool granted) {
    auto fn = std::move(pendingPermission_);
    pendingPermission_ = nullptr;
    if (!fn) return false;
    fn(granted);
    return true;
  }
  // Ends the held picking; false when none is held.
  bool answer(Result result) {
    auto fn = std::move(pending_);
    pending_ = nullptr;
    if (!fn) return false;
    fn(result);
    return true;
  }
  bool answerPicture(std::string bytes) {
    Result r;
    r.kind = Result::Kind::Picture;
    r.bytes = std::move(bytes);
    return answer(std::move(r));
  }
  bool answerCancel() { return answer(Result{}); }
  bool answerError(std::string text) {
    Result r;
    r.kind = Result::Kind::Error;
    r.error = std::move(text);
    return answer(std::move(r));
  }
  bool holding() const { return static_cast<bool>(pending_); }

 private:
  std::function<void(bool)> pendingPermission_;
  Done pending_;
};

}  // namespace vomp::platform
