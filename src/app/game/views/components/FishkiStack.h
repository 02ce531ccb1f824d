#pragma once

#include <memory>
#include <string>

#include "display/Image.h"
#include "display/Sprite.h"

namespace vomp::app {

// One chip denomination, on the bank pane or in flight: a single 10 x 10 picture whatever the
// count, so a pane never holds more than one picture per denomination.
class FishkiStack : public display::Sprite {
 public:
  static constexpr double kSize = 10;
  static std::shared_ptr<FishkiStack> create() {
    return std::shared_ptr<FishkiStack>(new FishkiStack());
  }

  // Replaces the pictures shown by the one of `texture` ("f100", ...).
  void buildVerticalStack(const std::string& texture, int count);
  void clearStack();

  const std::string& textureName() const { return texture_; }
  int count() const { return count_; }

 protected:
  FishkiStack() = default;

 private:
  std::string texture_;
  int count_ = 0;
  display::ImagePtr picture_;
};

using FishkiStackPtr = std::shared_ptr<FishkiStack>;

}  // namespace vomp::app
