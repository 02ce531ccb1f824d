#pragma once

#include <functional>
#include <string>

#include "display/Texture.h"
#include "platform/Scheduler.h"

namespace vomp::display {

// Fetches and decodes a picture from an http(s) address (avatars). The real one
// sits on the HTTP client; tests use a double.
class RemoteImageLoader {
 public:
  // Exactly one of texture or a non-empty error.
  using Callback = std::function<void(TexturePtr texture, const std::string& error)>;
  virtual ~RemoteImageLoader() = default;
  // Calls back once, on a later loop turn, unless the handle is cancelled first.
  [[nodiscard]] virtual platform::CallHandle load(const std::string& url, Callback cb) = 0;
};

}  // namespace vomp::display
