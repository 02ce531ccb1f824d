/*
 * Shows a texture as a control: the setters pass changes to the inner image and invalidate, and
 * draw() measures the control from the texture, then fits the image into the size it got.
 */
#include "ui/ImageLoader.h"

#include <algorithm>

namespace vomp::ui {

ImageLoader::ImageLoader() {
  image_ = display::Image::create(nullptr);
  image_->setTouchable(false);
  addChild(image_);
}

void ImageLoader::setTexture(display::TexturePtr t) {
  image_->setTexture(std::move(t));
  image_->readjustSize();
  invalidate();
}

void ImageLoader::setMaintainAspectRatio(bool m) {
  keepAspect_ = m;
  invalidate();
}

void ImageLoader::setScale9Grid(std::optional<display::Rect> grid) {
  image_->setScale9Grid(grid);
  invalidate();
}

void ImageLoader::draw() {
  const display::TexturePtr& t = image_->texture();
  const double tw = t ? t->width() : 0, th = t ? t->height() : 0;
  // One side set: the other follows the picture's proportion.
  double mw = tw, mh = th;
  // A 200 x 100 texture at explicit width 50 measures 50 * 100 / 200 = 25 high.
  if (hasExplicitWidth() && !hasExplicitHeight() && tw > 0) mh = explicitWidth() * th / tw;
  if (hasExplicitHeight() && !hasExplicitWidth() && th > 0) mw = explicitHeight() * tw / th;
  setActualSize(mw, mh);
  image_->setVisible(t != nullptr);
  const double w = actualWidth(), h = actualHeight();
  if (!keepAspect_ || tw <= 0 || th <= 0) {
    image_->setPosition(0, 0);
    image_->setWidth(w);
    image_->setHeight(h);
    return;
  }
  // The smaller ratio fits both sides: 200 x 100 in a 100 x 100 control gives 0.5, so the image is
  // 100 x 50 at y 25.
  const double s = std::min(w / tw, h / th);
  image_->setWidth(tw * s);
  image_->setHeight(th * s);
  image_->setPosition((w - tw * s) / 2, (h - th * s) / 2);
}

}  // namespace vomp::ui
