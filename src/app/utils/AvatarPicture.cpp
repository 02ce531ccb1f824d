/*
 * Decodes a picture, fits it to the upload size with its proportions kept, and encodes the result
 * as JPEG.
 */
#include "app/utils/AvatarPicture.h"

#include <algorithm>
#include <cmath>

#include "platform/PictureCodec.h"

namespace vomp::app {

AvatarPicture::Size AvatarPicture::scaledSize(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  const double s =
      std::min(static_cast<double>(kWidth) / width, static_cast<double>(kHeight) / height);
  auto side = [s](int v) {
    // The small addend keeps a product just under a whole number, such as 639.9999999999, from
    // losing a pixel.
    const double scaled = std::floor(v * s + 1e-9);
    // A very thin picture needs the lower bound: 10000 x 5 scales by 0.064, and 0.32 becomes 1.
    return std::max(1, static_cast<int>(std::min(scaled, 1e6)));
  };
  return {side(width), side(height)};
}

std::optional<std::string> AvatarPicture::encode(std::string_view bytes) {
  const platform::Picture source = platform::decodePicture(bytes);
  if (!source) return std::nullopt;
  const Size size = scaledSize(source.width(), source.height());
  const platform::Picture scaled = platform::scalePicture(source, size.width, size.height);
  return platform::encodeJpeg(scaled, kQuality);
}

}  // namespace vomp::app
