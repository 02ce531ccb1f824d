/*
 * Draws the stage's object tree through SDL by turning each visible leaf into textured or plain
 * triangles in output pixels. render clears the output and walks the tree; draw combines matrix
 * and alpha, then branches to masks, glows, sprites or leaves. Geometry collects in one batch that
 * goes to SDL when the texture or scale mode changes, so code that alters the render target or
 * clip must flush first. Pictures and rendered text lines are cached as textures between frames,
 * and masked objects pass through offscreen targets, one per nesting depth.
 */
#include "display/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Text.h"
#include "display/FanMask.h"
#include "display/Image.h"
#include "display/Polygon.h"
#include "display/Quad.h"
#include "display/Stage.h"
#include "display/TextField.h"

namespace vomp::display {

namespace {
SDL_Color rgba(std::uint32_t rgb, double alpha) {
  // Clamping comes before the conversion so an alpha outside 0 to 1 cannot wrap around in eight
  // bits; 0.5 becomes 128.
  const auto a = static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
  return SDL_Color{static_cast<Uint8>((rgb >> 16) & 0xFF), static_cast<Uint8>((rgb >> 8) & 0xFF),
                   static_cast<Uint8>(rgb & 0xFF), a};
}

SDL_FPoint fp(Point p) {
  return SDL_FPoint{static_cast<float>(p.x), static_cast<float>(p.y)};
}

// Used as translate(x, y).after(m), the shift follows m and is therefore measured in output
// pixels, not in the object's own units.
Matrix translate(double x, double y) {
  return Matrix{1, 0, 0, 1, x, y};
}

// The square root of the area factor gives one scale for both axes whatever the rotation: 2 across
// and 8 down give 4. A collapsed or non-finite matrix gives 1, so callers can divide by the
// result.
double matrixScale(const Matrix& m) {
  const double s = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
  return s > 0 && std::isfinite(s) ? s : 1;
}

// The object's shape as triangles in its own coordinates, for masking.
std::vector<Point> shapeTriangles(const DisplayObject& o) {
  // Any other kind of object masks with its bounding rectangle, split into two triangles.
  if (auto* p = dynamic_cast<const Polygon*>(&o)) return p->triangles();
  const Rect b = o.localBounds();
  return {{b.x, b.y}, {b.right(), b.y},        {b.right(), b.bottom()},
          {b.x, b.y}, {b.right(), b.bottom()}, {b.x, b.bottom()}};
}

// Cuts each triangle to the rectangle (Sutherland-Hodgman) and fans the
// pieces back into triangles.
std::vector<Point> clipTriangles(const std::vector<Point>& tris, const Rect& r) {
  std::vector<Point> out;
  // Walks the outline edge by edge, keeping each start point that is inside and adding a crossing
  // point where the edge changes side. Cutting (0,0), (10,0), (0,10) at x <= 6 gives (0,0), (6,0),
  // (6,4), (0,10).
  auto clipEdge = [](const std::vector<Point>& poly, auto inside, auto cross) {
    std::vector<Point> res;
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const Point a = poly[i], b = poly[(i + 1) % poly.size()];
      const bool ia = inside(a), ib = inside(b);
      if (ia) res.push_back(a);
      if (ia != ib) res.push_back(cross(a, b));
    }
    return res;
  };
  // The divisor cannot be zero here: a crossing is asked for only when one end is inside and the
  // other is not, so their x values differ. The same holds for y in atY.
  auto atX = [](double x) {
    return [x](Point a, Point b) { return Point{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
  };
  auto atY = [](double y) {
    return [y](Point a, Point b) { return Point{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
  };
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    std::vector<Point> poly{tris[i], tris[i + 1], tris[i + 2]};
    poly = clipEdge(
        poly, [&](Point p) { return p.x >= r.x; }, atX(r.x));
    if (!poly.empty())
      poly = clipEdge(
          poly, [&](Point p) { return p.x <= r.right(); }, atX(r.right()));
    if (!poly.empty())
      poly = clipEdge(
          poly, [&](Point p) { return p.y >= r.y; }, atY(r.y));
    if (!poly.empty())
      poly = clipEdge(
          poly, [&](Point p) { return p.y <= r.bottom(); }, atY(r.bottom()));
    // A triangle cut by four straight edges stays convex, so a fan from its first point covers it
    // exactly. Fewer than three points add nothing.
    for (std::size_t k = 2; k < poly.size(); ++k) {
      out.push_back(poly[0]);
      out.push_back(poly[k - 1]);
      out.push_back(poly[k]);
    }
  }
  return out;
}

// A white copy that keeps only the alpha: the glow's stencil.
SDL_Surface* silhouetteOf(SDL_Surface* src) {
  // RGBA32 fixes the byte order as red, green, blue, alpha on every platform, so the loop can
  // write the first three bytes and leave the fourth. The caller frees the returned surface.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
  if (!s) return nullptr;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    // Rows are stepped by pitch because SDL may pad them beyond four bytes per pixel.
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
  }
  SDL_UnlockSurface(s);
  return s;
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<TtfFonts> fonts)
    : r_(renderer), fonts_(std::move(fonts)) {}

// The cached textures belong to this object, while the SDL renderer does not and is not destroyed
// here. It must still exist at this point, since destroying a renderer also frees its textures.
SdlRenderer::~SdlRenderer() {
  for (auto& [k, e] : sources_) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.silhouette) SDL_DestroyTexture(e.silhouette);
  }
  for (auto& [k, e] : texts_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  for (auto& t : targets_)
    if (t.texture) SDL_DestroyTexture(t.texture);
}

// Entries hold a weak reference, so a picture no longer used elsewhere gives up its textures at
// the start of the next render.
void SdlRenderer::purgeSources() {
  for (auto it = sources_.begin(); it != sources_.end();) {
    if (it->second.source.expired()) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      if (it->second.silhouette) SDL_DestroyTexture(it->second.silhouette);
      it = sources_.erase(it);
    } else {
      ++it;
    }
  }
}

// Looks a picture up by its address and uploads it on first use. A null result means no source was
// given; a picture that failed to load yields an entry whose textures are null, which callers have
// to check.
SdlRenderer::SourceEntry* SdlRenderer::source(const std::shared_ptr<const TextureSource>& s) {
  if (!s) return nullptr;
  auto it = sources_.find(s.get());
  // The address alone does not prove identity, so the weak reference must also be alive.
  if (it != sources_.end() && !it->second.source.expired()) return &it->second;
  if (it != sources_.end()) {  // a dead source's address, reused
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    if (it->second.silhouette) SDL_DestroyTexture(it->second.silhouette);
    sources_.erase(it);
  }
  SourceEntry e;
  e.source = s;
  SDL_Surface* surf = nullptr;
  // A file path takes precedence over pixels in memory. Those are used only if the buffer holds at
  // least four bytes per pixel, so 2 by 3 pixels need 24 bytes.
  if (!s->path.empty()) {
    surf = IMG_Load(s->path.c_str());
  } else if (s->pixelWidth > 0 && s->pixelHeight > 0 &&
             s->rgba.size() >= static_cast<std::size_t>(s->pixelWidth) * s->pixelHeight * 4) {
    // This surface borrows the source's pixels without copying them; the conversion below makes an
    // independent copy, after which the borrowed view can be freed.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(s->rgba.data()), s->pixelWidth, s->pixelHeight, 32,
        s->pixelWidth * 4, SDL_PIXELFORMAT_RGBA32);
    if (view) {
      surf = SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(view);
    }
  }
  // A picture that fails to load stays an empty entry, so it is not retried every frame.
  if (surf) {
    e.texture = SDL_CreateTextureFromSurface(r_, surf);
    if (SDL_Surface* sil = silhouetteOf(surf)) {
      e.silhouette = SDL_CreateTextureFromSurface(r_, sil);
      SDL_FreeSurface(sil);
    }
    e.w = surf->w;
    e.h = surf->h;
    SDL_FreeSurface(surf);
    for (SDL_Texture* t : {e.texture, e.silhouette})
      if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  return &(sources_[s.get()] = e);
}

namespace {

// Byte offset of code point `n` of UTF-8 text (its end when shorter).
std::size_t codePointOffset(std::string_view s, std::size_t n) {
  // Bytes of the form 10xxxxxx continue a character, so each step passes one lead byte and its
  // continuations. For "aéb" and n = 2 the offset is 3.
  std::size_t i = 0;
  while (i < s.size() && n > 0) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    --n;
  }
  return i;
}

}  // namespace

// A line no wider than `widest` is drawn whole. A wider one is cut to about `widest` worth of
// code points from where the box begins, placed where they stand in the measured line.
SdlRenderer::VisiblePart SdlRenderer::visiblePart(const std::string& line, double x, double width,
                                                  const Rect& box, double widest) {
  // A limit of zero or less means no limit.
  if (widest <= 0 || width <= widest) return {line, x, width};
  const std::size_t count = core::utf8Length(line);
  if (count == 0) return {line, x, width};
  // The average width stands in for real glyph widths, so the cut is approximate in proportional
  // fonts. For 100 code points over 1000 units at x = -200, with the box at 0 and a limit of 300,
  // each counts 10: 20 are skipped, 31 taken, and the part sits at 0 with width 310.
  const double perCodePoint = width / static_cast<double>(count);
  const std::size_t skip =
      std::min(count, static_cast<std::size_t>(std::max(0.0, box.x - x) / perCodePoint));
  const std::size_t take =
      std::min(count - skip, static_cast<std::size_t>(widest / perCodePoint) + 1);
  const std::size_t from = codePointOffset(line, skip);
  const std::size_t to = from + codePointOffset(std::string_view(line).substr(from), take);
  return {line.substr(from, to - from), x + perCodePoint * static_cast<double>(skip),
          perCodePoint * static_cast<double>(take)};
}

// Returns a cached texture of the line, rendering it on a miss. Text is rendered white and
// coloured later through the vertices, so one texture serves every colour and the key needs none.
SdlRenderer::TextEntry* SdlRenderer::text(const FontSpec& spec, double pixelScale,
                                          const std::string& line) {
  if (!fonts_ || line.empty()) return nullptr;
  TTF_Font* f = fonts_->font(spec, pixelScale);
  if (!f) return nullptr;
  // Whole pixel sizes let nearby scales share a texture: 11.6 and 12.4 both use 12.
  const int px = std::clamp(static_cast<int>(std::lround(spec.size * pixelScale)), 1, 512);
  TextKey key{spec.name, px, spec.bold, line};
  if (auto it = texts_.find(key); it != texts_.end()) {
    // splice moves the list node without invalidating iterators, so the one stored in the entry
    // stays good.
    textLru_.splice(textLru_.begin(), textLru_, it->second.lru);
    return &it->second;
  }
  SDL_Surface* surf = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surf) return nullptr;
  TextEntry e;
  e.texture = SDL_CreateTextureFromSurface(r_, surf);
  e.w = surf->w;
  e.h = surf->h;
  SDL_FreeSurface(surf);
  if (!e.texture) return nullptr;
  SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  const std::size_t bytes = static_cast<std::size_t>(e.w) * e.h * 4;
  // Evicts from the least recently used end until the new texture fits both limits; a limit of
  // zero is off. A texture larger than the whole byte limit is still kept once the list is empty.
  while (!textLru_.empty() && ((textLimit_ > 0 && texts_.size() >= textLimit_) ||
                               (textByteLimit_ > 0 && textBytes_ + bytes > textByteLimit_))) {
    auto old = texts_.find(textLru_.back());
    if (old != texts_.end()) {
      // Geometry still queued on this texture goes out before the texture does.
      if (batch_.texture == old->second.texture) flush();
      textBytes_ -= static_cast<std::size_t>(old->second.w) * old->second.h * 4;
      SDL_DestroyTexture(old->second.texture);
      texts_.erase(old);
    }
    textLru_.pop_back();
  }
  // The key goes in first so that begin() is this entry's own node. List, map and byte count must
  // change together, or eviction would work from wrong totals.
  textLru_.push_front(key);
  e.lru = textLru_.begin();
  textBytes_ += bytes;
  return &(texts_[key] = e);
}

// Each nesting depth has its own texture, because an inner mask is rendered while the outer one is
// still being filled. Textures grow but never shrink: 300 by 50 followed by 100 by 200 gives 300
// by 200.
SdlRenderer::Target* SdlRenderer::target(int depth, int w, int h) {
  if (targets_.size() <= static_cast<std::size_t>(depth)) targets_.resize(depth + 1);
  Target& t = targets_[depth];
  if (!t.texture || t.w < w || t.h < h) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    t.w = std::max(w, t.w);
    t.h = std::max(h, t.h);
    t.texture = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, t.w, t.h);
    if (!t.texture) return nullptr;
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  }
  return &t;
}

// Appends geometry to the batch, sending the old batch first if the texture or scale mode differs.
// Drawing order is kept because only consecutive pieces are merged.
void SdlRenderer::submit(SDL_Texture* t, const SDL_Vertex* v, int nv, const int* idx, int ni) {
  if (nv <= 0) return;
  ++pieces_;
  if (!batch_.vertices.empty() && (batch_.texture != t || batch_.scaleMode != scaleMode_)) flush();
  batch_.texture = t;
  batch_.scaleMode = scaleMode_;
  // Indices are relative to the piece and must be moved past the vertices already queued: a second
  // quad's 0,1,2,0,2,3 becomes 4,5,6,4,6,7.
  const int base = static_cast<int>(batch_.vertices.size());
  batch_.vertices.insert(batch_.vertices.end(), v, v + nv);
  if (idx) {
    for (int i = 0; i < ni; ++i) batch_.indices.push_back(base + idx[i]);
  } else {
    // Without an index list each vertex is used once, in order, three to a triangle.
    for (int i = 0; i < nv; ++i) batch_.indices.push_back(base + i);
  }
}

// In record-only mode the draw call is counted and the batch emptied, but nothing reaches SDL.
void SdlRenderer::flush() {
  if (batch_.vertices.empty()) return;
  ++drawCalls_;
  if (!recordOnly_) {
    // Scale mode is a property of the SDL texture, so it is set just before drawing. A mode of -1
    // leaves the texture's setting alone.
    if (batch_.texture && batch_.scaleMode >= 0)
      SDL_SetTextureScaleMode(batch_.texture, static_cast<SDL_ScaleMode>(batch_.scaleMode));
    SDL_RenderGeometry(r_, batch_.texture, batch_.vertices.data(),
                       static_cast<int>(batch_.vertices.size()), batch_.indices.data(),
                       static_cast<int>(batch_.indices.size()));
  }
  batch_.vertices.clear();
  batch_.indices.clear();
}

void SdlRenderer::render(const Stage& stage) {
  drawCalls_ = 0;
  pieces_ = 0;
  purgeSources();
  SDL_SetRenderTarget(r_, nullptr);
  SDL_GetRendererOutputSize(r_, &outW_, &outH_);
  const SDL_Color bg = rgba(stage.color(), 1);
  SDL_SetRenderDrawColor(r_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(r_);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  if (stage.stageWidth() <= 0 || stage.stageHeight() <= 0) return;
  // Maps stage units to output pixels, each axis on its own: a stage 960 wide on an output of 1920
  // is scaled by 2. Differing proportions stretch the picture.
  const Matrix base{outW_ / stage.stageWidth(), 0, 0, outH_ / stage.stageHeight(), 0, 0};
  for (const auto& c : stage.children()) draw(*c, base, 1, std::nullopt, 0);
  // Sends the last batch, which no later change of texture would push out.
  flush();
}

void SdlRenderer::draw(const DisplayObject& o, const Matrix& parent, double alpha, Tint tint,
                       int depth) {
  // An invisible or fully transparent object takes its whole subtree with it.
  if (!o.visible() || o.alpha() <= 0) return;
  const Matrix m = parent.after(o.transformationMatrix());
  // Alpha multiplies down the tree: 0.5 inside 0.5 draws at 0.25.
  const double a = alpha * o.alpha();
  if (o.mask()) {
    drawMasked(o, m, a, tint, depth);
    return;
  }
  // A tint means a glow is already being drawn, so glows nested inside it are left out. The glow
  // comes before the body in order to lie beneath it.
  if (o.glow() && !tint) drawGlow(o, m, a, depth);
  drawBody(o, m, a, tint, depth);
}

// Expects m and alpha to include the object's own transform and alpha already, which lets drawGlow
// repeat a whole subtree at shifted positions.
void SdlRenderer::drawBody(const DisplayObject& o, const Matrix& m, double alpha, Tint tint,
                           int depth) {
  if (auto* s = dynamic_cast<const Sprite*>(&o)) {
    for (const auto& c : s->children()) draw(*c, m, alpha, tint, depth);
    return;
  }
  drawLeaf(o, m, alpha, tint);
}

void SdlRenderer::drawGlow(const DisplayObject& o, const Matrix& m, double alpha, int depth) {
  const Glow& g = *o.glow();
  const double reach = std::max(g.blur, 0.0) * matrixScale(m);
  if (reach <= 0 || g.strength <= 0) return;
  // Two rings of offset silhouettes read as a soft halo without a blur shader.
  constexpr int kSteps = 8;
  // Eight directions, 45 degrees apart, at full and half reach make 16 copies. At full strength
  // each has 0.35 of the object's alpha, and their overlap is densest near the shape.
  for (double ring : {1.0, 0.5}) {
    for (int k = 0; k < kSteps; ++k) {
      const double ang = k * 2 * std::numbers::pi / kSteps;
      const Matrix shifted =
          translate(std::cos(ang) * reach * ring, std::sin(ang) * reach * ring).after(m);
      drawBody(o, shifted, alpha * std::clamp(g.strength, 0.0, 1.0) * 0.35, g.color, depth);
    }
  }
}

// Renders the object into an offscreen texture, then draws the mask's triangles with that texture
// on them, so only the part under the mask appears.
void SdlRenderer::drawMasked(const DisplayObject& o, const Matrix& m, double alpha, Tint tint,
                             int depth) {
  const DisplayObject& mask = *o.mask();
  // The margin leaves room for the glow around the bounds, plus one pixel for soft edges.
  const double margin = o.glow() ? std::max(o.glow()->blur, 0.0) * matrixScale(m) + 1 : 1;
  const Rect b = m.transform(o.localBounds());
  // The region is cut to the current output, so a large object costs no more than the visible
  // area; one entirely outside is not rendered.
  const double l = std::max(0.0, std::floor(b.x - margin));
  const double t = std::max(0.0, std::floor(b.y - margin));
  const double rr = std::min<double>(outW_, std::ceil(b.right() + margin));
  const double bb = std::min<double>(outH_, std::ceil(b.bottom() + margin));
  if (rr <= l || bb <= t) return;
  const int w = static_cast<int>(rr - l), h = static_cast<int>(bb - t);
  Target* tgt = SDL_RenderTargetSupported(r_) ? target(depth, w, h) : nullptr;
  if (!tgt) {
    // No render targets: draw unmasked rather than not at all.
    if (o.glow() && !tint) drawGlow(o, m, alpha, depth + 1);
    drawBody(o, m, alpha, tint, depth + 1);
    return;
  }
  // Queued geometry belongs to the previous target and has to be drawn there before the switch.
  // This also empties the batch before the offscreen texture is cleared.
  flush();
  SDL_Texture* previous = SDL_GetRenderTarget(r_);
  const int savedW = outW_, savedH = outH_;
  SDL_SetRenderTarget(r_, tgt->texture);
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
  SDL_RenderClear(r_);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  // While the target is active its size stands in for the output size, so nested masks cut their
  // regions to it.
  outW_ = tgt->w;
  outH_ = tgt->h;
  // Moves the region's corner (l, t) to the texture's origin.
  const Matrix inner = translate(-l, -t).after(m);
  if (o.glow() && !tint) drawGlow(o, inner, 1, depth + 1);
  // Drawn at alpha 1 because the group's alpha is applied once, when the texture is laid down
  // below. Applying it here would let overlapping children show through each other.
  drawBody(o, inner, 1, tint, depth + 1);
  flush();
  SDL_SetRenderTarget(r_, previous);
  outW_ = savedW;
  outH_ = savedH;

  // The mask is placed in the masked object's own coordinates, so it moves, turns and scales with
  // the object.
  const Matrix mm = m.after(mask.transformationMatrix());
  std::vector<Point> tris = shapeTriangles(mask);
  for (auto& p : tris) p = mm.apply(p);
  // The mask may reach past what was rendered (the timer's fan does by design);
  // texture coordinates outside the target are not safe everywhere, so cut
  // the triangles to the rendered rectangle first.
  tris = clipTriangles(tris, Rect{l, t, static_cast<double>(w), static_cast<double>(h)});
  std::vector<SDL_Vertex> v;
  v.reserve(tris.size());
  const SDL_Color c = rgba(0xFFFFFF, alpha);
  for (const auto& q : tris) {
    // Divided by the texture's size, not the region's, since a reused texture may be larger: a
    // region 100 wide in a texture of 400 ends at 0.25.
    v.push_back(SDL_Vertex{fp(q), c,
                           SDL_FPoint{static_cast<float>((q.x - l) / tgt->w),
                                      static_cast<float>((q.y - t) / tgt->h)}});
  }
  scaleMode_ = -1;
  submit(tgt->texture, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void SdlRenderer::fill(const std::vector<Point>& tris, const Matrix& m, std::uint32_t rgb,
                       double alpha) {
  if (tris.empty()) return;
  const SDL_Color c = rgba(rgb, alpha);
  std::vector<SDL_Vertex> v;
  v.reserve(tris.size());
  for (const auto& p : tris) v.push_back(SDL_Vertex{fp(m.apply(p)), c, SDL_FPoint{0, 0}});
  scaleMode_ = -1;
  // No texture is bound, so the vertex colour alone fills the shape and the zero texture
  // coordinates have no effect.
  submit(nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void SdlRenderer::texturedQuad(SDL_Texture* tex, int tw, int th, const Rect& src, const Rect& dst,
                               const Matrix& m, std::uint32_t rgb, double alpha) {
  if (!tex || tw <= 0 || th <= 0) return;
  const SDL_Color c = rgba(rgb, alpha);
  // Source pixels become fractions of the texture: pixel 128 of 256 is 0.5. The vertex colour
  // multiplies the texture, so white leaves it unchanged.
  const float u0 = static_cast<float>(src.x / tw), v0 = static_cast<float>(src.y / th);
  const float u1 = static_cast<float>(src.right() / tw), v1 = static_cast<float>(src.bottom() / th);
  const SDL_Vertex v[4] = {
      {fp(m.apply({dst.x, dst.y})), c, {u0, v0}},
      {fp(m.apply({dst.right(), dst.y})), c, {u1, v0}},
      {fp(m.apply({dst.right(), dst.bottom()})), c, {u1, v1}},
      {fp(m.apply({dst.x, dst.bottom()})), c, {u0, v1}},
  };
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  submit(tex, v, 4, idx, 6);
}

void SdlRenderer::drawLeaf(const DisplayObject& o, const Matrix& m, double alpha, Tint tint) {
  if (auto* q = dynamic_cast<const Quad*>(&o)) {
    fill(shapeTriangles(*q), m, tint.value_or(q->color()), alpha);
    return;
  }
  if (auto* p = dynamic_cast<const Polygon*>(&o)) {
    fill(p->triangles(), m, tint.value_or(p->color()), alpha);
    return;
  }
  if (auto* img = dynamic_cast<const Image*>(&o)) {
    if (!img->texture()) return;
    SourceEntry* e = source(img->texture()->source());
    if (!e) return;
    // A tint multiplied into the picture would still show its colours; the white silhouette takes
    // the tint evenly.
    SDL_Texture* tex = tint ? e->silhouette : e->texture;
    if (!tex) return;
    for (const auto& patch : img->patches()) {
      scaleMode_ = img->smoothing() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
      texturedQuad(tex, e->w, e->h, patch.src, patch.dst, m, tint.value_or(img->color()), alpha);
    }
    return;
  }
  if (auto* tf = dynamic_cast<const TextField*>(&o)) {
    // Text is rendered at output pixel size and its dimensions divided by this scale to return to
    // local units, which keeps it sharp when enlarged.
    const double ps = matrixScale(m);
    const FontSpec spec = tf->fontSpec();
    const Rect box = tf->localBounds();
    struct Drawn {
      TextEntry* e;
      Rect dst;
    };
    std::vector<Drawn> drawn;
    bool inside = true;
    const double lineHeight = tf->lineHeight();
    // Only what can show becomes a texture: a line outside its box would be clipped away whole,
    // and no line is rendered wider than the screen, however long a text from outside is.
    const double widest = ps > 0 ? std::max(outW_, outH_) / ps : 0;
    for (const auto& line : tf->lines()) {
      if (line.y >= box.bottom() || line.y + lineHeight <= box.y) continue;
      const VisiblePart part = visiblePart(line.text, line.x, line.width, box, widest);
      TextEntry* e = text(spec, ps, part.text);
      if (!e) continue;
      double w = e->w / ps, h = e->h / ps;
      // At a scale between whole pixel sizes the font is rendered at the nearest one, which can
      // come out wider than the line was measured: such a line is drawn down to its measured
      // width, so it stays inside the box the layout gave it instead of being clipped at its ends.
      if (part.width > 0 && w > part.width + 1) {
        // Height shrinks in the same ratio to keep the letters' proportions: a line measured at
        // 100 but rendered at 104 is scaled by 100/104 both ways.
        h *= part.width / w;
        w = part.width;
      }
      // Centre the drawn line on the measured one so rounding does not shift alignment.
      const double x = part.x + (part.width - w) / 2;
      drawn.push_back({e, Rect{x, line.y, w, h}});
      // A single overhanging line turns clipping on for the whole field.
      inside = inside && x >= box.x && line.y >= box.y && x + w <= box.right() &&
               line.y + h <= box.bottom();
    }
    if (drawn.empty()) return;
    // Text stays inside its box; the clip is exact for unrotated fields. Lines that already fit
    // need no clip, and skipping it keeps the pieces around them in one batch.
    SDL_Rect oldClip{0, 0, 0, 0};
    const bool hadClip = SDL_RenderIsClipEnabled(r_);
    if (!inside) {
      // SDL applies the clip when geometry is drawn, so pieces queued earlier must go out before
      // it changes.
      flush();
      SDL_RenderGetClipRect(r_, &oldClip);
      const Rect gb = m.transform(box);
      // The extra pixel makes up for rounding the origin down: a box from 10.9 with width 20 ends
      // at 30.9, but 10 + 20 would stop at 30.
      SDL_Rect clip{static_cast<int>(std::floor(gb.x)), static_cast<int>(std::floor(gb.y)),
                    static_cast<int>(std::ceil(gb.width)) + 1,
                    static_cast<int>(std::ceil(gb.height)) + 1};
      // An enclosing clip stays in force; the field can only narrow it.
      if (hadClip) SDL_IntersectRect(&clip, &oldClip, &clip);
      SDL_RenderSetClipRect(r_, &clip);
    }
    scaleMode_ = -1;
    for (const auto& d : drawn)
      texturedQuad(d.e->texture, d.e->w, d.e->h, Rect{0, 0, double(d.e->w), double(d.e->h)}, d.dst,
                   m, tint.value_or(tf->format().color), alpha);
    if (!inside) {
      // The text has to be drawn while its clip is set. Passing null afterwards switches clipping
      // off if none was active before.
      flush();
      SDL_RenderSetClipRect(r_, hadClip ? &oldClip : nullptr);
    }
  }
}

// Reads the default target back and writes it as PNG; false means some step failed. Call it after
// render and before presenting, since SDL does not preserve the back buffer after a present.
bool SdlRenderer::saveScreenshot(const std::string& pngPath) {
  flush();
  int w = 0, h = 0;
  SDL_SetRenderTarget(r_, nullptr);
  if (SDL_GetRendererOutputSize(r_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  bool ok = SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
  // Saving is skipped if reading failed, and the surface is freed either way.
  ok = ok && IMG_SavePNG(s, pngPath.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace vomp::display
