#ifdef VOMP_HAVE_WEBKIT

#include "platform/RemoteWebKitEngine.h"

#include <errno.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <chrono>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/ChildProcess.h"

namespace vomp::platform {

namespace {

// How long the program may take to start GTK and answer.
constexpr int kStartMs = 20000;
// How long an ending program may take to tell its cookies.
constexpr int kEndMs = 2000;

class RemoteView;

}  // namespace

// The program and the views in it. Shared with the views: a screen may let its view go after
// the engine is gone (the display outlives it at exit); they then do nothing.
struct RemoteWebKitEngine::Link {
  std::string program;
  std::function<void(const std::string&)> told;
  std::function<void()> due;
  std::unique_ptr<ChildProcess> process;
  std::string in;  // what came, not yet a whole line
  // The views not disposed in the running program; ids are never used twice.
  std::map<long, RemoteView*> views;
  long nextId = 1;
  bool covered = false;
  // The cookies the last program had when it ended: the next one starts with them, so that a
  // page sees what the pages before it set, as in one browser.
  nlohmann::json cookies = nlohmann::json::array();

  void send(const nlohmann::json& command) {
    if (!process) return;
    const std::string line = command.dump() + "\n";
    std::size_t done = 0;
    while (done < line.size()) {
      const ssize_t n = ::send(process->fd(), line.data() + done, line.size() - done, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        // The descriptor may be non-blocking while the loop watches it: wait until it takes more.
        pollfd p{process->fd(), POLLOUT, 0};
        if (poll(&p, 1, kStartMs) > 0) continue;
      }
      if (n <= 0) return;  // the program is gone: the next read finds so
      done += static_cast<std::size_t>(n);
    }
  }
  // Reads what came without waiting; false once the program is gone.
  bool read() {
    char buf[65536];
    while (true) {
      const ssize_t n = recv(process->fd(), buf, sizeof buf, MSG_DONTWAIT);
      if (n > 0) {
        in.append(buf, static_cast<std::size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
  }
  bool nextLine(nlohmann::json& event) {
    const std::size_t end = in.find('\n');
    if (end == std::string::npos) return false;
    event = nlohmann::json::parse(in.substr(0, end), nullptr, false);
    in.erase(0, end + 1);
    return true;
  }
  void ended() {
    std::string why = "the web view program ended";
    int status = 0;
    if (process && waitpid(process->pid(), &status, WNOHANG) == process->pid() &&
        WIFSIGNALED(status))
      why += " (signal " + std::to_string(WTERMSIG(status)) + ")";
    drop();
    if (told) told(why);
  }
  // Lets the program go once it told its cookies (or did not in time).
  void finish() {
    if (!process) return;
    send({{"do", "end"}});
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEndMs);
    while (true) {
      nlohmann::json event;
      bool heard = false;
      while (nextLine(event))
        if (event.is_object() && event.value("ev", "") == "cookies") {
          cookies = event.value("list", nlohmann::json::array());
          heard = true;
        }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            end - std::chrono::steady_clock::now())
                            .count();
      pollfd p{process->fd(), POLLIN, 0};
      if (heard || left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) break;
      if (!read() && in.find('\n') == std::string::npos) break;  // ended without a word
    }
    drop();
  }
  void drop() {
    process.reset();
    in.clear();
    views.clear();
  }
};

namespace {

nlohmann::json rectJson(const WebViewRect& r) {
  return nlohmann::json::array({r.x, r.y, r.width, r.height});
}

class RemoteView : public WebView {
 public:
  RemoteView(std::shared_ptr<RemoteWebKitEngine::Link> link, long id)
      : link_(std::move(link)), id_(id) {
    if (auto l = link_.lock()) l->views[id_] = this;
  }
  ~RemoteView() override { dispose(); }

  void open(const std::string& url, const WebViewRect& rect) override {
    rect_ = rect;
    opened_ = true;
    send({{"do", "open"}, {"id", id_}, {"url", url}, {"rect", rectJson(rect)}});
  }
  void place(const WebViewRect& rect) override {
    if (!opened_) return;
    rect_ = rect;
    send({{"do", "place"}, {"id", id_}, {"rect", rectJson(rect)}});
  }
  bool canGoBack() const override { return back_; }
  void goBack() override { send({{"do", "back"}, {"id", id_}}); }
  void dispose() override {
    auto l = link_.lock();
    if (!l || !l->views.count(id_)) return;
    l->send({{"do", "dispose"}, {"id", id_}});
    l->views.erase(id_);
    if (l->views.empty() && l->due) l->due();
  }
  std::string currentUrl() const override { return url_; }

  // Whether the user sees it: an open page in more than the off-screen 1 x 1 form.
  bool visible() const { return opened_ && (rect_.width > 1 || rect_.height > 1); }
  void told(const nlohmann::json& event) {
    const std::string what = event.value("ev", "");
    if (what == "state") {
      url_ = event.value("url", "");
      back_ = event.value("back", false);
    } else if (what == "finished") {
      url_ = event.value("url", "");
      pageFinished.emit(url_);
    } else if (what == "back") {
      backPressed.emit();
    }
  }

 private:
  void send(const nlohmann::json& command) {
    auto l = link_.lock();
    if (l && l->views.count(id_)) l->send(command);
  }

  std::weak_ptr<RemoteWebKitEngine::Link> link_;
  long id_;
  WebViewRect rect_;
  bool opened_ = false;
  bool back_ = false;
  std::string url_;
};

}  // namespace

RemoteWebKitEngine::RemoteWebKitEngine(std::string program,
                                       std::function<void(const std::string&)> told)
    : link_(std::make_shared<Link>()) {
  link_->program = std::move(program);
  link_->told = std::move(told);
}

RemoteWebKitEngine::~RemoteWebKitEngine() {
  link_->drop();
}

bool RemoteWebKitEngine::start(std::string& error) {
  Link& l = *link_;
  if (l.process) return true;
  l.process = ChildProcess::spawn(l.program, error);
  if (!l.process) return ok_ = false;
  // GTK starts in the program before anything else is done: its answer is waited for.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMs);
  nlohmann::json answer;
  while (!l.nextLine(answer)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          end - std::chrono::steady_clock::now())
                          .count();
    pollfd p{l.process->fd(), POLLIN, 0};
    if (left <= 0 || poll(&p, 1, static_cast<int>(left)) == 0) {
      error = l.program + " did not answer";
      l.drop();
      return ok_ = false;
    }
    if (!l.read() && l.in.find('\n') == std::string::npos) {
      error = l.program + " could not start";
      l.drop();
      return ok_ = false;
    }
  }
  if (answer.value("ev", "") != "ready") {
    error = answer.value("why", l.program + " could not start");
    l.drop();
    return ok_ = false;
  }
  if (!l.cookies.empty()) l.send({{"do", "cookies"}, {"list", l.cookies}});
  if (l.covered) l.send({{"do", "covered"}, {"value", true}});
  return ok_ = true;
}

std::unique_ptr<WebView> RemoteWebKitEngine::create(const WebViewSettings& settings,
                                                    unsigned long clientWindow) {
  std::string error;
  if (!start(error)) {
    if (link_->told) link_->told(error);
    return nullptr;
  }
  const long id = link_->nextId++;
  link_->send({{"do", "create"},
               {"id", id},
               {"window", clientWindow},
               {"userAgent", settings.userAgent},
               {"background", settings.backgroundColor},
               {"thirdPartyCookies", settings.thirdPartyCookies}});
  auto view = std::make_unique<RemoteView>(link_, id);
  if (link_->due) link_->due();
  return view;
}

void RemoteWebKitEngine::setReadingDue(std::function<void()> due) {
  link_->due = std::move(due);
}

void RemoteWebKitEngine::take() {
  const std::shared_ptr<Link> link = link_;
  if (!link->process) return;
  const bool alive = link->read();
  nlohmann::json event;
  // A listener may dispose views, make others or let the program go.
  while (link->process && link->nextLine(event)) {
    if (!event.is_object()) continue;
    if (event.value("ev", "") == "cookies") link->cookies = event.value("list", link->cookies);
    const auto it = link->views.find(event.value("id", 0L));
    if (it != link->views.end()) it->second->told(event);
  }
  if (!link->process) return;
  if (!alive)
    link->ended();
  else if (link->views.empty())
    link->finish();  // the last page is closed: the engine's memory goes with its process
}

void RemoteWebKitEngine::pump() {
  take();
  follow();
}

int RemoteWebKitEngine::prepare(std::vector<PollFd>& fds) {
  fds.clear();
  if (link_->process) fds.push_back(PollFd{link_->process->fd(), POLLIN, 0});
  return -1;
}

void RemoteWebKitEngine::dispatch(const std::vector<PollFd>&) {
  take();
}

void RemoteWebKitEngine::follow() {
  // Asked only while a page is seen: an idle client sends nothing and wakes nothing.
  for (const auto& [id, view] : link_->views)
    if (view->visible()) {
      link_->send({{"do", "follow"}});
      return;
    }
}

void RemoteWebKitEngine::setCovered(bool covered) {
  if (covered == link_->covered) return;
  link_->covered = covered;
  link_->send({{"do", "covered"}, {"value", covered}});
}

}  // namespace vomp::platform

#endif  // VOMP_HAVE_WEBKIT
