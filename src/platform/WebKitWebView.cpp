#ifdef VOMP_HAVE_WEBKIT

#include "platform/WebKitWebView.h"

#include "platform/PollWatch.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace vomp::platform {

namespace {

constexpr const char* kModule = "libvomp_webkit.so";

// Beside the program first; then where the build put it (the tests run from elsewhere).
std::vector<std::string> modulePlaces() {
  std::vector<std::string> places;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) places.push_back((exe.parent_path() / kModule).string());
#ifdef VOMP_WEBKIT_MODULE
  places.emplace_back(VOMP_WEBKIT_MODULE);
#endif
  return places;
}

// The module stays loaded for the rest of the process: GTK cannot be unloaded.
WebKitEngine* loadEngine(const std::vector<std::string>& places, std::string& error) {
  using Entry = WebKitEngine* (*)();
  for (const std::string& path : places) {
    if (access(path.c_str(), R_OK) != 0) continue;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = dlerror();
      error = why ? why : "cannot load " + path;
      continue;
    }
    if (auto entry = reinterpret_cast<Entry>(dlsym(handle, "vomp_webkit_engine"))) return entry();
    error = path + " has no engine";
  }
  if (error.empty()) error = std::string(kModule) + " not found";
  return nullptr;
}

}  // namespace

WebKitWebViewFactory::WebKitWebViewFactory(Scheduler& scheduler,
                                           std::function<unsigned long()> clientWindow)
    : WebKitWebViewFactory(scheduler, [&clientWindow] {
        Options o;
        o.clientWindow = std::move(clientWindow);
        return o;
      }()) {}

WebKitWebViewFactory::WebKitWebViewFactory(Scheduler& scheduler, Options options)
    : scheduler_(scheduler), options_(std::move(options)) {}

WebKitWebViewFactory::~WebKitWebViewFactory() {
  tick_.cancel();
  watch_.reset();
  if (engine_) engine_->pump();
}

bool WebKitWebViewFactory::load() {
  if (tried_) return ok();
  tried_ = true;
  engine_.reset(
      loadEngine(options_.module.empty() ? modulePlaces() : std::vector{options_.module}, error_));
  if (engine_ && !engine_->ok()) error_ = "GTK could not start";
  if (!ok()) {
    if (options_.failed) options_.failed(error_);
    return false;
  }
  if (options_.io) {
    WebKitEngine* engine = engine_.get();
    watch_ = std::make_unique<PollWatch>(
        *options_.io,
        PollWatch::Source{[engine](std::vector<PollFd>& fds) { return engine->prepare(fds); },
                          [engine](std::vector<PollFd>& fds) { engine->dispatch(fds); }});
  }
  tick_ = scheduler_.onFrame([this](double) { frame(); });
  return true;
}

void WebKitWebViewFactory::frame() {
  if (!watch_) {
    pump();
    return;
  }
  // GLib's own work runs as it comes; what the tick changes (a page hidden, shown or moved)
  // is taken up at once.
  engine_->setCovered(covered_ && covered_());
  engine_->follow();
  watch_->poke();
}

void WebKitWebViewFactory::pump() {
  if (!ok()) return;
  engine_->setCovered(covered_ && covered_());
  engine_->pump();
}

std::unique_ptr<WebView> WebKitWebViewFactory::create(const WebViewSettings& settings) {
  if (!load()) return options_.fallback ? options_.fallback->create(settings) : nullptr;
  return engine_->create(settings, options_.clientWindow ? options_.clientWindow() : 0);
}

}  // namespace vomp::platform

#endif  // VOMP_HAVE_WEBKIT
