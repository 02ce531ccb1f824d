#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vomp::app {

// The avatar as it is uploaded: any picture scaled, up or down, until it touches 640 x 480, then
// JPEG at quality 70.
struct AvatarPicture {
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;
  static constexpr int kQuality = 70;
  static constexpr const char* FILE_NAME = "avatar.jpg";

  struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
  };
  // s = min(640 / width, 480 / height); each side the whole part of side x s, at least 1.
  static Size scaledSize(int width, int height);
  // The upload's bytes; nothing when `bytes` is no picture that decodes.
  static std::optional<std::string> encode(std::string_view bytes);
};

}  // namespace vomp::app
