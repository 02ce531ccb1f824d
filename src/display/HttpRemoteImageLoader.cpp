/*
 * Fetches a picture over HTTP, decodes it into a tightly packed RGBA texture and answers through a
 * callback. load starts the transfer and keeps its call in inflight_ under a fresh id; the
 * completion checks error, status and size in that order before decode runs. The progress callback
 * can end the wait earlier when too much has arrived. Both outcomes go through one deliver
 * closure, which answers at most once.
 */
#include "display/HttpRemoteImageLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <vector>

namespace vomp::display {

HttpRemoteImageLoader::~HttpRemoteImageLoader() {
  *alive_ = false;
}

TexturePtr HttpRemoteImageLoader::decode(const std::string& bytes, int maxSide,
                                         std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return TexturePtr();
  };
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return fail("cannot read the picture");
  // The 1 hands the stream over: SDL_image closes it on failure too, so no path here frees it.
  SDL_Surface* decoded = IMG_Load_RW(rw, 1);
  if (!decoded) return fail(std::string("not a picture: ") + IMG_GetError());
  if (decoded->w <= 0 || decoded->h <= 0 || decoded->w > maxSide || decoded->h > maxSide) {
    SDL_FreeSurface(decoded);
    return fail("picture too large");
  }
  // RGBA32 means the bytes lie in memory as R, G, B, A on either endianness.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) return fail("cannot convert the picture");
  const int w = rgba->w, h = rgba->h;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < h; ++y) {
    // Copied row by row because a surface's pitch may be wider than its w * 4 bytes of pixels.
    std::memcpy(
        pixels.data() + static_cast<std::size_t>(y) * w * 4,
        static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
        static_cast<std::size_t>(w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return Texture::whole(TextureSource::pixels(w, h, std::move(pixels)));
}

platform::CallHandle HttpRemoteImageLoader::load(const std::string& url, Callback cb) {
  auto state = std::make_shared<platform::CallHandle::State>();
  platform::CallHandle handle(state);
  // Owns the state and callback without touching the loader. The fired flag matters when the
  // progress callback has already reported an oversized picture and the completion still arrives:
  // the second answer is dropped.
  auto deliver = [state, cb](TexturePtr t, const std::string& error) {
    if (state->cancelled || state->fired) return;
    state->fired = true;
    cb(std::move(t), error);
  };
  const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  if (!web) {
    // Posted rather than called directly, so the caller holds the handle before the callback runs.
    scheduler_.post([deliver] { deliver(nullptr, "only http and https pictures are loaded"); });
    return handle;
  }
  platform::HttpRequest request;
  request.url = url;
  request.followRedirects = true;
  request.timeoutSeconds = limits_.timeoutSeconds;
  // The key is a number, not the URL, since the same picture may be loading twice at once.
  const std::uint64_t id = ++next_;
  // Expires with the loader. alive_ is the last member declared and so the first destroyed, which
  // means callbacks that run while inflight_ is torn down already see it expired.
  std::weak_ptr<bool> alive = alive_;
  const Limits limits = limits_;
  inflight_[id] = http_.send(
      request,
      [this, alive, id, limits, deliver](const platform::HttpResult& r) {
        if (alive.expired()) return;
        // Let the finished transfer go on a later turn, never inside its own completion.
        scheduler_.post([this, alive, id] {
          if (!alive.expired()) inflight_.erase(id);
        });
        if (r.error != platform::HttpResult::Error::None) {
          deliver(nullptr, r.errorText.empty() ? "the picture could not be fetched" : r.errorText);
          return;
        }
        if (r.response.status < 200 || r.response.status > 299) {
          deliver(nullptr, "HTTP status " + std::to_string(r.response.status));
          return;
        }
        if (r.response.body.size() > limits.maxBytes) {
          deliver(nullptr, "picture too large");
          return;
        }
        std::string error;
        TexturePtr t = decode(r.response.body, limits.maxSide, &error);
        deliver(t, t ? std::string() : error);
      },
      [this, alive, id, limits, deliver](std::uint64_t loaded, std::uint64_t) {
        // A picture that outgrows the cap is stopped while it downloads.
        if (alive.expired() || loaded <= limits.maxBytes) return;
        deliver(nullptr, "picture too large");
        scheduler_.post([this, alive, id] {
          if (!alive.expired()) inflight_.erase(id);
        });
      });
  return handle;
}

}  // namespace vomp::display
