/*
 * Turns queued atlas names into loaded textures and passes remote picture requests to a loader.
 * Each queued entry keeps the scale in force when it was queued; loadQueue reads the files during
 * the call itself and posts only the report to the scheduler. An atlas that fails adds an error
 * text and the rest still load. Name lookups then search the loaded atlases.
 */
#include "display/AssetManager.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

namespace vomp::display {

namespace {
// Binary mode keeps the bytes as they are on disk. An empty file counts as read and gives an empty
// string.
bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

std::string joinPath(const std::string& root, const std::string& rel) {
  if (root.empty()) return rel;
  return root.back() == '/' ? root + rel : root + "/" + rel;
}

bool isHttpUrl(const std::string& url) {
  std::string lower = url.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return (lower.starts_with("http://") && url.size() > 7) ||
         (lower.starts_with("https://") && url.size() > 8);
}
}  // namespace

// Reads only the first 24 bytes: the signature (0-7), the first chunk's length and type (8-15),
// then width and height. On false, width and height keep their old values.
bool readPngSize(const std::string& path, int& width, int& height) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24];
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(sig, sig + 8, h) ||
      std::string_view(reinterpret_cast<char*>(h + 12), 4) != "IHDR")
    return false;
  // PNG stores numbers with the highest byte first, so bytes 0, 0, 1, 0 give 256.
  auto be = [&](int i) {
    return (static_cast<std::uint32_t>(h[i]) << 24) | (static_cast<std::uint32_t>(h[i + 1]) << 16) |
           (static_cast<std::uint32_t>(h[i + 2]) << 8) | h[i + 3];
  };
  const std::uint32_t w = be(16), hh = be(20);
  // Zero or more than 65536 on a side is refused, which also keeps both casts to int in range.
  if (w == 0 || hh == 0 || w > (1u << 16) || hh > (1u << 16)) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(hh);
  return true;
}

AssetManager::AssetManager(platform::Scheduler& scheduler, std::string rootDir)
    : scheduler_(scheduler), root_(std::move(rootDir)) {}

AssetManager::~AssetManager() {
  *alive_ = false;
}

// Zero, negative, infinite and NaN factors fall back to 1.
void AssetManager::setScaleFactor(double f) {
  scale_ = std::isfinite(f) && f > 0 ? f : 1;
}

void AssetManager::enqueueAtlas(const std::string& base) {
  queue_.push_back({base, scale_});
}

void AssetManager::loadQueue(Done done) {
  Result result;
  auto queue = std::move(queue_);
  queue_.clear();
  loading_ = true;
  for (const auto& p : queue) {
    const std::string xmlPath = joinPath(root_, p.base + ".xml");
    const std::string pngPath = joinPath(root_, p.base + ".png");
    std::string xml;
    if (!readFile(xmlPath, xml)) {
      result.errors.push_back("cannot read " + xmlPath);
      continue;
    }
    int w = 0, h = 0;
    if (!readPngSize(pngPath, w, h)) {
      result.errors.push_back("not a PNG picture: " + pngPath);
      continue;
    }
    std::string err;
    // The picture is the one queued beside the description; the description's
    // own imagePath is not followed.
    auto atlas = TextureAtlas::parse(xml, TextureSource::file(pngPath, w, h), p.scale, &err);
    if (!atlas) {
      result.errors.push_back(xmlPath + ": " + err);
      continue;
    }
    addAtlas(std::make_shared<const TextureAtlas>(std::move(*atlas)));
  }
  result.ok = result.errors.empty();
  std::weak_ptr<bool> alive = alive_;
  // The weak pointer expires when the manager is destroyed, so a report still waiting then touches
  // no member and `done` is not called. loading_ drops before `done` runs, so the callback sees
  // isLoading() as false.
  scheduler_.post([this, alive, result = std::move(result), done = std::move(done)] {
    if (alive.expired()) return;
    loading_ = false;
    if (done) done(result);
  });
}

// Null is dropped here, so the lookups can dereference each entry unchecked.
void AssetManager::addAtlas(std::shared_ptr<const TextureAtlas> atlas) {
  if (atlas) atlases_.push_back(std::move(atlas));
}

TexturePtr AssetManager::getTexture(std::string_view name) const {
  for (auto it = atlases_.rbegin(); it != atlases_.rend(); ++it)
    if (auto t = (*it)->getTexture(name)) return t;
  return nullptr;
}

std::vector<std::string> AssetManager::getTextureNames(std::string_view prefix) const {
  std::vector<std::string> out;
  for (const auto& a : atlases_) {
    auto n = a->names(prefix);
    out.insert(out.end(), n.begin(), n.end());
  }
  std::sort(out.begin(), out.end());
  // unique removes only neighbouring duplicates, hence the sort before it.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

void AssetManager::setRemoteImageLoader(std::shared_ptr<RemoteImageLoader> loader) {
  remote_ = std::move(loader);
}

platform::CallHandle AssetManager::loadRemoteImage(const std::string& url,
                                                   RemoteImageLoader::Callback cb) {
  if (isHttpUrl(url) && remote_) return remote_->load(url, std::move(cb));
  // A missing loader is reported first, even when the address is also bad.
  const std::string error = remote_ ? "not an http(s) address" : "no remote image loader";
  return scheduler_.delayedCall(0, [cb = std::move(cb), error] {
    if (cb) cb(nullptr, error);
  });
}

}  // namespace vomp::display
