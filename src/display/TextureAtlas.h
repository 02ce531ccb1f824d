#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/Texture.h"

namespace vomp::display {

// Named sub-textures of one picture, read from a Starling-style description:
//   <TextureAtlas imagePath="atlas.png">
//     <SubTexture name="card" x="0" y="0" width="48" height="64"
//                 frameX="-2" frameY="0" frameWidth="52" frameHeight="64"/>
//   </TextureAtlas>
// Positions are source pixels; the scale factor turns them into points.
class TextureAtlas {
 public:
  // Null with `error` set when the text is not an atlas. Entries with missing
  // or impossible numbers are skipped (and counted); a later entry of a name
  // replaces an earlier one.
  static std::optional<TextureAtlas> parse(std::string_view xml,
                                           std::shared_ptr<const TextureSource> source,
                                           double scale, std::string* error = nullptr);

  // Null for a name the atlas does not hold.
  TexturePtr getTexture(std::string_view name) const;
  // Sorted names, those starting with `prefix` when given.
  std::vector<std::string> names(std::string_view prefix = {}) const;
  std::size_t size() const { return textures_.size(); }
  std::size_t skipped() const { return skipped_; }
  const std::string& imagePath() const { return imagePath_; }

 private:
  std::map<std::string, TexturePtr, std::less<>> textures_;
  std::string imagePath_;
  std::size_t skipped_ = 0;
};

}  // namespace vomp::display
