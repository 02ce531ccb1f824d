#pragma once

#include <string_view>

#include "display/AssetManager.h"
#include "display/Texture.h"

namespace vomp::app {

// Texture lookup by name for every view. The root view hands over its texture store when it is
// built; a name the store lacks (or a lookup before the store exists) gives none, and the caller
// shows no picture.
class Assets {
 public:
  static display::AssetManager*& assetsManager() {
    static display::AssetManager* store = nullptr;
    return store;
  }
  static display::TexturePtr getTexture(std::string_view name) {
    display::AssetManager* store = assetsManager();
    return store ? store->getTexture(name) : nullptr;
  }
};

}  // namespace vomp::app
