/*
 * Writes a set of drawn canvases as one atlas: a PNG with all the pixels and an XML file that says
 * where each texture lies. The packer assigns the positions, the pixels are copied into an SDL
 * surface as straight-alpha bytes, and both files are written under a temporary name and then
 * renamed into place. Any failure ends the run with false and a message in error.
 */
#include "AtlasWriter.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <unistd.h>

#include "AtlasPacker.h"

namespace vomp::makeassets {

namespace {
// Counted in atlas pixels, whatever scale the canvases were drawn at.
constexpr int kPadding = 2;

// Rounds to nearest, so 0.5 becomes 127.5 and then 128. The clamp keeps a value slightly above 1,
// which dividing by alpha can produce, from wrapping round in the byte.
uint8_t toByte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Works one character at a time, so the ampersand of an inserted entity is not escaped again.
// Quotes matter because names are written inside double-quoted attributes.
std::string escapeXml(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Unique per process: two build trees may regenerate the same source-tree files at once.
std::string tmpName(const std::string& path) {
  // The result is the same on each call within a process, so the write and the later rename can
  // both ask for it. It stays in the target's directory, which keeps the rename on one file
  // system.
  return path + "." + std::to_string(getpid()) + ".tmp";
}

bool replaceFile(const std::string& tmp, const std::string& path, std::string& error) {
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) error = path + ": " + ec.message();
  return !ec;
}
}  // namespace

bool writeAtlas(const std::vector<AtlasEntry>& entries, const std::string& directory,
                const std::string& baseName, std::string& error) {
  // Filled in entry order, so pack.positions[i] belongs to entries[i] throughout.
  std::vector<PackItem> items;
  for (const auto& e : entries) items.push_back({e.canvas->width(), e.canvas->height()});
  PackResult pack = packAtlas(items, kPadding);
  if (!pack.ok) {
    error = baseName + ": the textures do not fit in one atlas";
    return false;
  }

  using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, pack.width, pack.height, 32, SDL_PIXELFORMAT_RGBA32),
      &SDL_FreeSurface);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  SDL_LockSurface(surface.get());
  auto* base = static_cast<uint8_t*>(surface->pixels);
  // Clears row by row because the pitch may be larger than four bytes per pixel. What no texture
  // covers, including the padding, stays fully transparent.
  for (int y = 0; y < pack.height; ++y) std::fill_n(base + y * surface->pitch, pack.width * 4, 0);
  for (size_t i = 0; i < entries.size(); ++i) {
    const Canvas& c = *entries[i].canvas;
    const auto& px = c.pixels();
    for (int y = 0; y < c.height(); ++y) {
      uint8_t* row = base + (pack.positions[i].y + y) * surface->pitch + pack.positions[i].x * 4;
      for (int x = 0; x < c.width(); ++x) {
        const float* p = &px[(static_cast<size_t>(y) * c.width() + x) * 4];
        float a = p[3];
        // The canvas is premultiplied; PNG keeps straight colour.
        float inv = a > 0 ? 1.0f / a : 0.0f;
        // Half-covered red is stored as 0.5, 0, 0, 0.5; inv is 2, so the bytes become 255, 0, 0,
        // 128. At zero alpha inv is 0 and the pixel is written as transparent black.
        row[x * 4 + 0] = toByte(p[0] * inv);
        row[x * 4 + 1] = toByte(p[1] * inv);
        row[x * 4 + 2] = toByte(p[2] * inv);
        row[x * 4 + 3] = toByte(a);
      }
    }
  }
  SDL_UnlockSurface(surface.get());

  std::string png = directory + "/" + baseName + ".png";
  if (IMG_SavePNG(surface.get(), tmpName(png).c_str()) != 0) {
    error = png + ": " + IMG_GetError();
    return false;
  }
  if (!replaceFile(tmpName(png), png, error)) return false;

  // Sorted by name, so a diff of two runs is readable.
  std::vector<size_t> order(entries.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorts indices rather than the entries, so they still match the packed positions.
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return entries[a].name < entries[b].name; });
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  xml << "<TextureAtlas imagePath=\"" << baseName << ".png\">\n";
  for (size_t i : order) {
    xml << "  <SubTexture name=\"" << escapeXml(entries[i].name) << "\" x=\"" << pack.positions[i].x
        << "\" y=\"" << pack.positions[i].y << "\" width=\"" << entries[i].canvas->width()
        << "\" height=\"" << entries[i].canvas->height() << "\"/>\n";
  }
  xml << "</TextureAtlas>\n";
  std::string xmlPath = directory + "/" + baseName + ".xml";
  {
    // The stream closes at the end of this block, before the rename below gives the file its final
    // name.
    std::ofstream out(tmpName(xmlPath), std::ios::binary | std::ios::trunc);
    out << xml.str();
    if (!out.good()) {
      error = xmlPath + ": cannot write";
      return false;
    }
  }
  return replaceFile(tmpName(xmlPath), xmlPath, error);
}

}  // namespace vomp::makeassets
