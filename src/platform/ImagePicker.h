#pragma once

#include <functional>
#include <string>

namespace vomp::platform {

// Where a picture for the avatar comes from: the photo library, the camera, or a file. Every
// answer arrives on a later turn of the loop.
class ImagePicker {
 public:
  enum class Permission { Granted, Denied, Unknown };
  struct Result {
    enum class Kind { Picture, Cancel, Error };
    Kind kind = Kind::Cancel;
    std::string bytes;  // the picked file as it is stored (PNG or JPEG)
    std::string error;  // the platform's words for an error
  };
  using Done = std::function<void(const Result&)>;

  virtual ~ImagePicker() = default;
  virtual bool canBrowseLibrary() const = 0;
  virtual bool canUseCamera() const = 0;
  virtual Permission libraryPermission() const = 0;
  virtual Permission cameraPermission() const = 0;
  // False when the request cannot be made at all; otherwise `granted` follows.
  virtual bool requestLibraryPermission(std::function<void(bool granted)> granted) = 0;
  virtual bool requestCameraPermission(std::function<void(bool granted)> granted) = 0;
  virtual void browseLibrary(Done done) = 0;
  virtual void takePhoto(Done done) = 0;
  // A file of the given kinds ("*.jpg;*.jpeg;*.png"), described for the user.
  virtual void pickFile(const std::string& description, const std::string& extensions,
                        Done done) = 0;
};

}  // namespace vomp::platform
