#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/RemoteImageLoader.h"
#include "display/TextureAtlas.h"
#include "platform/Scheduler.h"

namespace vomp::display {

// Loads queued texture atlases and answers texture names. Names are only ever
// looked up among the loaded sub-textures; they never become file paths.
class AssetManager {
 public:
  struct Result {
    bool ok = true;
    std::vector<std::string> errors;
  };
  using Done = std::function<void(const Result&)>;

  AssetManager(platform::Scheduler& scheduler, std::string rootDir);
  ~AssetManager();
  AssetManager(const AssetManager&) = delete;
  AssetManager& operator=(const AssetManager&) = delete;

  // Pixels per point of the atlases queued from now on.
  void setScaleFactor(double f);
  double scaleFactor() const { return scale_; }
  // Queues `base` + ".xml" (the description), then `base` + ".png" (the
  // picture), relative to the root directory.
  void enqueueAtlas(const std::string& base);
  std::size_t queued() const { return queue_.size(); }
  // Loads the queue and reports on a later loop turn, errors included.
  void loadQueue(Done done);
  bool isLoading() const { return loading_; }

  void addAtlas(std::shared_ptr<const TextureAtlas> atlas);
  // The texture of that name in any loaded atlas (the newest first), or null.
  TexturePtr getTexture(std::string_view name) const;
  std::vector<std::string> getTextureNames(std::string_view prefix = {}) const;

  void setRemoteImageLoader(std::shared_ptr<RemoteImageLoader> loader);
  // Only http and https addresses are fetched; anything else fails (on a later
  // turn, as a fetch would).
  [[nodiscard]] platform::CallHandle loadRemoteImage(const std::string& url,
                                                     RemoteImageLoader::Callback cb);

 private:
  struct Pending {
    std::string base;
    double scale;
  };
  platform::Scheduler& scheduler_;
  std::string root_;
  double scale_ = 1;
  std::vector<Pending> queue_;
  std::vector<std::shared_ptr<const TextureAtlas>> atlases_;
  std::shared_ptr<RemoteImageLoader> remote_;
  bool loading_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Width and height from a PNG file's header; false when it is not a PNG.
bool readPngSize(const std::string& path, int& width, int& height);

}  // namespace vomp::display
