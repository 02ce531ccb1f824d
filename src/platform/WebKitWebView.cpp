#ifdef VOMP_HAVE_WEBKIT

#include "platform/WebKitWebView.h"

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
WebKitEngine* loadEngine(std::string& error) {
  using Entry = WebKitEngine* (*)();
  for (const std::string& path : modulePlaces()) {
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
    : engine_(loadEngine(error_)), clientWindow_(std::move(clientWindow)) {
  if (engine_ && !engine_->ok()) error_ = "GTK could not start";
  if (ok()) tick_ = scheduler.onFrame([this](double) { pump(); });
}

WebKitWebViewFactory::~WebKitWebViewFactory() {
  tick_.cancel();
  if (engine_) engine_->pump();
}

void WebKitWebViewFactory::pump() {
  if (!engine_) return;
  engine_->setCovered(covered_ && covered_());
  engine_->pump();
}

std::unique_ptr<WebView> WebKitWebViewFactory::create(const WebViewSettings& settings) {
  if (!ok()) return nullptr;
  return engine_->create(settings, clientWindow_ ? clientWindow_() : 0);
}

}  // namespace vomp::platform

#endif  // VOMP_HAVE_WEBKIT
