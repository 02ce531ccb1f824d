/*
 * Turns an XML atlas description into a map of named textures that share one source. parse() reads
 * the numbers of each entry through number(), then either stores a Texture or raises the skip
 * count. A bad entry does not fail the atlas; unparsable XML or a missing root element does.
 */
#include "display/TextureAtlas.h"

#include <charconv>
#include <cmath>
#include <pugixml.hpp>

namespace vomp::display {

namespace {
// Generous bound on any coordinate: far past any texture a GPU takes, well
// inside what doubles and SDL's int rectangles hold exactly.
constexpr double kMaxCoord = 1 << 16;

// A whole attribute as a finite number; `present` false when absent.
bool number(const pugi::xml_node& n, const char* name, double& out, bool& present) {
  const pugi::xml_attribute a = n.attribute(name);
  present = static_cast<bool>(a);
  // Absence is not an error here; the caller decides through `present` which attributes are
  // required.
  if (!present) return true;
  const std::string_view text = a.value();
  if (text.empty()) return false;
  const char* first = text.data();
  // from_chars takes no leading plus sign, so it is stepped over: "+12" reads as 12.
  if (*first == '+') ++first;
  auto [end, ec] = std::from_chars(first, text.data() + text.size(), out);
  // The end check rejects trailing text: for "12px" from_chars stops after 12 and reports success.
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) &&
         std::abs(out) <= kMaxCoord;
}
}  // namespace

std::optional<TextureAtlas> TextureAtlas::parse(std::string_view xml,
                                                std::shared_ptr<const TextureSource> source,
                                                double scale, std::string* error) {
  pugi::xml_document doc;
  const pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size());
  if (!res) {
    if (error) *error = std::string("atlas XML: ") + res.description();
    return std::nullopt;
  }
  const pugi::xml_node root = doc.child("TextureAtlas");
  if (!root) {
    if (error) *error = "atlas XML: no TextureAtlas element";
    return std::nullopt;
  }
  TextureAtlas atlas;
  atlas.imagePath_ = root.attribute("imagePath").value();
  for (const pugi::xml_node sub : root.children("SubTexture")) {
    const std::string name = sub.attribute("name").value();
    double x = 0, y = 0, w = 0, h = 0, fx = 0, fy = 0, fw = 0, fh = 0;
    bool px = false, py = false, pw = false, ph = false;
    bool pfx = false, pfy = false, pfw = false, pfh = false;
    // The chain stops at the first malformed value and leaves the later flags false, which does no
    // harm because ok is false by then.
    bool ok = !name.empty() && number(sub, "x", x, px) && number(sub, "y", y, py) &&
              number(sub, "width", w, pw) && number(sub, "height", h, ph) &&
              number(sub, "frameX", fx, pfx) && number(sub, "frameY", fy, pfy) &&
              number(sub, "frameWidth", fw, pfw) && number(sub, "frameHeight", fh, pfh);
    ok = ok && px && py && pw && ph && x >= 0 && y >= 0 && w >= 0 && h >= 0;
    // A frame needs its size; its offsets default to 0.
    const bool hasFrame = pfw || pfh;
    // A frame with just one of its sizes rejects the entry, while offsets without any size are
    // ignored.
    ok = ok && (!hasFrame || (pfw && pfh && fw > 0 && fh > 0));
    // Bounds are checked only when the source size is known. In a 64-pixel-wide source, x 40 with
    // width 30 reaches 70 and is skipped.
    if (ok && source && source->pixelWidth > 0 && source->pixelHeight > 0)
      ok = x + w <= source->pixelWidth && y + h <= source->pixelHeight;
    if (!ok) {
      ++atlas.skipped_;
      continue;
    }
    std::optional<Rect> frame;
    if (hasFrame) frame = Rect{fx, fy, fw, fh};
    atlas.textures_[name] = std::make_shared<Texture>(source, Rect{x, y, w, h}, scale, frame);
  }
  return atlas;
}

TexturePtr TextureAtlas::getTexture(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

std::vector<std::string> TextureAtlas::names(std::string_view prefix) const {
  std::vector<std::string> out;
  // The map iterates in key order, which is what sorts the result.
  for (const auto& [k, v] : textures_)
    if (std::string_view(k).starts_with(prefix)) out.push_back(k);
  return out;
}

}  // namespace vomp::display
