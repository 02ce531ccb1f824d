#include "display/Image.h"

#include <algorithm>

#include "display/Quad.h"

namespace vomp::display {

Image::Image(TexturePtr texture) : texture_(std::move(texture)) {
  readjustSize();
}

void Image::readjustSize() {
  assign(w_, texture_ ? texture_->width() : 0.0);
  assign(h_, texture_ ? texture_->height() : 0.0);
}

void Image::setWidth(double w) {
  assign(w_, unscaledSize(w, scaleX()));
}
void Image::setHeight(double h) {
  assign(h_, unscaledSize(h, scaleY()));
}

void Image::setWidthKeepAspect(double w) {
  setWidth(w);
  if (texture_ && texture_->width() > 0) assign(h_, w_ * texture_->height() / texture_->width());
}

void Image::setHeightKeepAspect(double h) {
  setHeight(h);
  if (texture_ && texture_->height() > 0) assign(w_, h_ * texture_->width() / texture_->height());
}

namespace {
// Splits [0, texSize] at the grid into three spans and maps them onto
// [0, size]; the outer spans keep their size unless `size` is too small for
// them, in which case they shrink in proportion and the middle vanishes.
void spans(double texSize, double g0, double g1, double size, double src[4], double dst[4]) {
  g0 = std::clamp(g0, 0.0, texSize);
  g1 = std::clamp(g1, g0, texSize);
  const double a = g0, c = texSize - g1;
  src[0] = 0;
  src[1] = g0;
  src[2] = g1;
  src[3] = texSize;
  double k = 1;
  if (a + c > size && a + c > 0) k = size / (a + c);
  dst[0] = 0;
  dst[1] = a * k;
  dst[2] = size - c * k;
  dst[3] = size;
}
}  // namespace

std::vector<Image::Patch> Image::patches() const {
  std::vector<Patch> out;
  if (!texture_ || w_ <= 0 || h_ <= 0) return out;
  const Rect& reg = texture_->region();
  const double s = texture_->scale();
  if (!grid_) {
    Rect dst{0, 0, w_, h_};
    if (const auto& f = texture_->frame(); f && f->width > 0 && f->height > 0) {
      // The trimmed pixels sit inside the untrimmed frame; stretch both alike.
      const double kx = w_ / f->width, ky = h_ / f->height;
      dst = Rect{-f->x * kx, -f->y * ky, reg.width * kx, reg.height * ky};
    }
    out.push_back({reg, dst});
    return out;
  }
  // Nine-slice works on the texture as stored (trimmed atlases are not cut).
  const double tw = reg.width / s, th = reg.height / s;
  double sx[4], dx[4], sy[4], dy[4];
  spans(tw, grid_->x, grid_->right(), w_, sx, dx);
  spans(th, grid_->y, grid_->bottom(), h_, sy, dy);
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      const Rect src{reg.x + sx[i] * s, reg.y + sy[j] * s, (sx[i + 1] - sx[i]) * s,
                     (sy[j + 1] - sy[j]) * s};
      const Rect dst{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
      if (src.width > 0 && src.height > 0 && dst.width > 0 && dst.height > 0)
        out.push_back({src, dst});
    }
  }
  return out;
}

}  // namespace vomp::display
