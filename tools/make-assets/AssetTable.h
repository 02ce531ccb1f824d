#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Fonts.h"

namespace vomp::makeassets {

// One texture of the atlas: its name, its size in logical (1x) units and how to draw it.
struct TextureSpec {
  std::string name;
  int width = 0;
  int height = 0;
  std::function<void(Canvas&, const Fonts&)> draw;
};

// One sound file: its name (the file is NAME.mp3) and its mono samples at kSampleRate.
struct SoundSpec {
  std::string name;
  std::function<std::vector<float>()> synthesize;
};

// The one list of every texture and sound name the client looks up.
std::vector<TextureSpec> textureTable();
std::vector<SoundSpec> soundTable();

}  // namespace vomp::makeassets
