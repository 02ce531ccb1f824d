#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "display/Geometry.h"
#include "display/Renderer.h"
#include "display/TtfFonts.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace vomp::display {

class DisplayObject;
class Stage;
struct TextureSource;

// Draws the display tree with SDL_Renderer. Everything goes through
// SDL_RenderGeometry, so scale, mirroring, rotation, alpha and tint work the
// same for pictures, quads, fans and text. Masks render their object into a
// target texture and draw it through the mask's triangles; glows draw the
// object's silhouette in the glow colour around it. Text is rendered white with
// SDL2_ttf, cached per line and size, and coloured when drawn.
class SdlRenderer : public Renderer {
 public:
  SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<TtfFonts> fonts);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Clears to the stage colour and draws the stage scaled to the output. Does
  // not present.
  void render(const Stage& stage) override;
  // The output as it stands (after render, before present) written as a PNG.
  bool saveScreenshot(const std::string& pngPath);
  std::size_t cachedTextCount() const { return textLru_.size(); }
  // Pixel bytes the cached text textures hold.
  std::size_t cachedTextBytes() const { return textBytes_; }
  // Geometry calls of the last render: consecutive pieces that share a texture (images of one
  // atlas, plain fills) and the same drawing state go out as one call.
  int drawCalls() const { return drawCalls_; }
  // Pieces of geometry of the last render (what the calls would be without batching).
  int geometryPieces() const { return pieces_; }
  // Builds and batches the geometry but sends none of it (benchmarks of the renderer's own work).
  void setRecordOnly(bool r) { recordOnly_ = r; }
  void setTextCacheLimit(std::size_t n) { textLimit_ = n; }
  // Long texts (chat lines, names at large sizes) weigh far more than short ones, so the cache is
  // bounded by the bytes of its textures as well as by its count.
  void setTextCacheByteLimit(std::size_t bytes) { textByteLimit_ = bytes; }

  // What of a measured line (its text, left edge and width in the field's units) is rendered
  // for a box, when no line may be wider than `widest` (the screen; 0: no limit).
  struct VisiblePart {
    std::string text;
    double x = 0, width = 0;
  };
  static VisiblePart visiblePart(const std::string& line, double x, double width, const Rect& box,
                                 double widest);

 private:
  struct SourceEntry {
    std::weak_ptr<const TextureSource> source;
    SDL_Texture* texture = nullptr;
    SDL_Texture* silhouette = nullptr;
    int w = 0, h = 0;
  };
  using TextKey = std::tuple<std::string, int, bool, std::string>;
  struct TextEntry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::list<TextKey>::iterator lru;
  };
  struct Target {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  // Silhouette colour when drawing a glow, none for the real thing.
  using Tint = std::optional<std::uint32_t>;

  void draw(const DisplayObject& o, const Matrix& parent, double alpha, Tint tint, int depth);
  void drawBody(const DisplayObject& o, const Matrix& m, double alpha, Tint tint, int depth);
  void drawGlow(const DisplayObject& o, const Matrix& m, double alpha, int depth);
  void drawMasked(const DisplayObject& o, const Matrix& m, double alpha, Tint tint, int depth);
  void drawLeaf(const DisplayObject& o, const Matrix& m, double alpha, Tint tint);
  void fill(const std::vector<Point>& triangles, const Matrix& m, std::uint32_t rgb, double alpha);
  void texturedQuad(SDL_Texture* t, int tw, int th, const Rect& src, const Rect& dst,
                    const Matrix& m, std::uint32_t rgb, double alpha);
  SourceEntry* source(const std::shared_ptr<const TextureSource>& s);
  TextEntry* text(const FontSpec& font, double pixelScale, const std::string& line);
  Target* target(int depth, int w, int h);
  void purgeSources();
  // Queues geometry; a different texture or scale mode sends the queue first.
  void submit(SDL_Texture* t, const SDL_Vertex* v, int nv, const int* idx, int ni);
  // Sends the queue; called before anything that changes how later geometry draws.
  void flush();

  SDL_Renderer* r_;
  std::shared_ptr<TtfFonts> fonts_;
  std::map<const TextureSource*, SourceEntry> sources_;
  std::map<TextKey, TextEntry> texts_;
  std::list<TextKey> textLru_;
  // Room for every text of the busiest screen (the table holds about 150 at once) and the
  // screens just left; a balance or pot that changes every hand adds entries until these cap it.
  std::size_t textLimit_ = 320;
  std::size_t textByteLimit_ = 4u << 20;
  std::size_t textBytes_ = 0;
  std::vector<Target> targets_;
  int outW_ = 0, outH_ = 0;
  struct Batch {
    SDL_Texture* texture = nullptr;
    int scaleMode = 0;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
  };
  Batch batch_;
  int scaleMode_ = -1;  // for the next submit; -1 leaves the texture's own
  int drawCalls_ = 0;
  int pieces_ = 0;
  bool recordOnly_ = false;
};

}  // namespace vomp::display
