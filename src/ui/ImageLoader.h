#pragma once

#include <cmath>
#include <memory>

#include "display/Image.h"
#include "ui/Component.h"

namespace vomp::ui {

// A picture as a control, so layouts can size and anchor it: the texture is
// scaled to the control's size, keeping its aspect (fitted and centred) unless
// told to stretch.
class ImageLoader : public Component {
 public:
  static std::shared_ptr<ImageLoader> create(display::TexturePtr t = nullptr) {
    auto l = std::shared_ptr<ImageLoader>(new ImageLoader());
    l->setTexture(std::move(t));
    return l;
  }

  const display::TexturePtr& texture() const { return image_->texture(); }
  void setTexture(display::TexturePtr t);
  void setMaintainAspectRatio(bool m);
  void setScale9Grid(std::optional<display::Rect> grid);
  const display::ImagePtr& image() const { return image_; }

  std::vector<std::string> styleTypes() const override { return {"ImageLoader"}; }

 protected:
  ImageLoader();
  void draw() override;

 private:
  display::ImagePtr image_;
  bool keepAspect_ = true;
};

using ImageLoaderPtr = std::shared_ptr<ImageLoader>;

}  // namespace vomp::ui
