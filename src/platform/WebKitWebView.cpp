#ifdef VOMP_HAVE_WEBKIT

#include "platform/WebKitWebView.h"

#include "platform/PollWatch.h"
#include "platform/RemoteWebKitEngine.h"

#include <unistd.h>

#include <filesystem>
#include <vector>

namespace vomp::platform {

namespace {

constexpr const char* kProgram = "vomp-webview";

// Beside the program first; then where the build put it (the tests run from elsewhere).
std::string programPath(std::string& error) {
  std::vector<std::string> places;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) places.push_back((exe.parent_path() / kProgram).string());
#ifdef VOMP_WEBVIEW_PROGRAM
  places.emplace_back(VOMP_WEBVIEW_PROGRAM);
#endif
  for (const std::string& path : places)
    if (access(path.c_str(), X_OK) == 0) return path;
  error = std::string(kProgram) + " not found";
  return "";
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
  round_.cancel();
  watch_.reset();
  if (engine_) engine_->pump();
}

bool WebKitWebViewFactory::ok() const {
  return engine_ && engine_->ok();
}

bool WebKitWebViewFactory::load() {
  if (tried_) return engine_ != nullptr;
  tried_ = true;
  std::string program = options_.program;
  if (program.empty()) {
    program = programPath(error_);
  } else if (access(program.c_str(), X_OK) != 0) {
    error_ = std::string(kProgram) + " not found";
    program.clear();
  }
  if (!program.empty()) {
    auto engine = std::make_unique<RemoteWebKitEngine>(program, options_.failed);
    if (engine->start(error_)) engine_ = std::move(engine);
  }
  if (!ok()) {
    if (options_.failed) options_.failed(error_);
    return false;
  }
  if (options_.io) {
    RemoteWebKitEngine* engine = engine_.get();
    watch_ = std::make_unique<PollWatch>(
        *options_.io,
        PollWatch::Source{[engine](std::vector<PollFd>& fds) { return engine->prepare(fds); },
                          [engine](std::vector<PollFd>& fds) { engine->dispatch(fds); }});
    // On a later turn: a view is made or let go in the middle of the screen's own work.
    engine_->setReadingDue(
        [this] { round_ = scheduler_.delayedCall(0, [this] { watch_->poke(); }); });
  }
  tick_ = scheduler_.onFrame([this](double) { frame(); });
  return true;
}

void WebKitWebViewFactory::frame() {
  if (!watch_) {
    pump();
    return;
  }
  // What the program tells is read as it comes; the tick only keeps the pages in their places.
  engine_->setCovered(covered_ && covered_());
  engine_->follow();
}

void WebKitWebViewFactory::pump() {
  if (!ok()) return;
  engine_->setCovered(covered_ && covered_());
  engine_->pump();
}

std::unique_ptr<WebView> WebKitWebViewFactory::create(const WebViewSettings& settings) {
  std::unique_ptr<WebView> view;
  if (load()) view = engine_->create(settings, options_.clientWindow ? options_.clientWindow() : 0);
  // The program could not be started again: this page is shown without it.
  if (!view && options_.fallback) view = options_.fallback->create(settings);
  return view;
}

}  // namespace vomp::platform

#endif  // VOMP_HAVE_WEBKIT
