#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "display/RemoteImageLoader.h"
#include "platform/HttpClient.h"

namespace vomp::display {

// Avatars and other pictures from the web: fetched with the HTTP client (http and https only,
// redirects followed), capped in size before and after decoding, decoded with SDL2_image into
// pixels the renderer uploads like any other texture.
class HttpRemoteImageLoader : public RemoteImageLoader {
 public:
  struct Limits {
    std::size_t maxBytes = 2u << 20;  // the encoded picture
    int maxSide = 2048;               // pixels on either side once decoded
    double timeoutSeconds = 30;
  };
  HttpRemoteImageLoader(platform::HttpClient& http, platform::Scheduler& scheduler)
      : HttpRemoteImageLoader(http, scheduler, Limits{}) {}
  HttpRemoteImageLoader(platform::HttpClient& http, platform::Scheduler& scheduler, Limits limits)
      : http_(http), scheduler_(scheduler), limits_(limits) {}
  ~HttpRemoteImageLoader() override;

  [[nodiscard]] platform::CallHandle load(const std::string& url, Callback cb) override;

  // Decodes an encoded picture (PNG, JPEG...) into a texture; none with `error` set on failure.
  static TexturePtr decode(const std::string& bytes, int maxSide, std::string* error);

 private:
  platform::HttpClient& http_;
  platform::Scheduler& scheduler_;
  Limits limits_;
  std::uint64_t next_ = 0;
  std::map<std::uint64_t, platform::HttpCall> inflight_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vomp::display
