#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace vomp::makeassets {

struct AtlasEntry {
  std::string name;
  const Canvas* canvas = nullptr;
};

// Packs the canvases into one picture and writes `directory/baseName.png` and its
// Starling-style description `directory/baseName.xml`. Each file is written under a
// temporary name and renamed, so a reader never sees half a file. False with `error` set
// when the atlas does not fit or a file cannot be written.
bool writeAtlas(const std::vector<AtlasEntry>& entries, const std::string& directory,
                const std::string& baseName, std::string& error);

}  // namespace vomp::makeassets
