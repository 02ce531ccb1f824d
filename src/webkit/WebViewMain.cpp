// The web view program: WebKitGTK run for the client in a process of its own, so that the
// engine's memory is given back when the client's last page closes (the program ends) and a
// fault of the engine never takes the client with it. The client starts it with one end of a
// socket as descriptor `argv[1]`; both sides write one JSON object a line. The client's commands:
//   {"do":"create","id":N,"window":X,"userAgent":..,"background":..,"thirdPartyCookies":B}
//   {"do":"open","id":N,"url":U,"rect":[x,y,w,h]}  {"do":"place","id":N,"rect":[x,y,w,h]}
//   {"do":"back","id":N}  {"do":"dispose","id":N}  {"do":"covered","value":B}  {"do":"follow"}
//   {"do":"cookies","list":[..]}  the cookies of the program before, put in place before
//                                 anything after it is done
//   {"do":"end"}                  the engine's cookies are told, then the program ends
// What the program tells: {"ev":"ready"} or {"ev":"failed","why":..} once at start, then
//   {"ev":"state","id":N,"url":U,"back":B} after each change of a load,
//   {"ev":"finished","id":N,"url":U}, {"ev":"back","id":N} and {"ev":"cookies","list":[..]}.
// GLib's own main loop runs here, so GLib's work is done as soon as it is ready. The program
// ends when the client closes its socket, and with the client (it is told so at start).
#include <errno.h>
#include <glib-unix.h>
#include <glib.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/Signal.h"
#include "webkit/Cookies.h"
#include "webkit/Engine.h"

namespace {

using vomp::platform::WebView;
using vomp::platform::WebViewRect;

WebViewRect rectOf(const nlohmann::json& j) {
  WebViewRect r;
  if (!j.is_array() || j.size() != 4) return r;
  r.x = j[0].get<int>();
  r.y = j[1].get<int>();
  r.width = j[2].get<int>();
  r.height = j[3].get<int>();
  return r;
}

class Server {
 public:
  explicit Server(int fd) : fd_(fd) {}

  int run() {
    engine_ = vomp::platform::makeWebKitEngine([this](WebView& v) { state(v); });
    if (!engine_->ok()) {
      send({{"ev", "failed"}, {"why", "GTK could not start"}});
      return 1;
    }
    send({{"ev", "ready"}});
    loop_ = g_main_loop_new(nullptr, FALSE);
    g_unix_fd_add(fd_, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), &Server::onInput,
                  this);
    g_main_loop_run(loop_);
    // Nothing is kept: the client has let every page go (or is gone itself).
    return 0;
  }

 private:
  struct Entry {
    std::unique_ptr<WebView> view;
    vomp::core::Subscription finished;
    vomp::core::Subscription back;
  };

  static gboolean onInput(gint, GIOCondition, gpointer self) {
    auto* s = static_cast<Server*>(self);
    char buf[65536];
    const ssize_t n = read(s->fd_, buf, sizeof buf);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return G_SOURCE_CONTINUE;
    if (n <= 0) {
      g_main_loop_quit(s->loop_);
      return G_SOURCE_REMOVE;
    }
    s->in_.append(buf, static_cast<std::size_t>(n));
    std::size_t end = 0;
    while ((end = s->in_.find('\n')) != std::string::npos) {
      const std::string line = s->in_.substr(0, end);
      s->in_.erase(0, end + 1);
      s->waiting_.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    s->runWaiting();
    return G_SOURCE_CONTINUE;
  }

  // Commands run in their order; those after the cookies wait until the cookies are in, so
  // that no page loads without them.
  void runWaiting() {
    while (!restoring_ && !ending_ && !waiting_.empty()) {
      const nlohmann::json c = std::move(waiting_.front());
      waiting_.pop_front();
      command(c);
    }
  }

  void command(const nlohmann::json& c) {
    if (!c.is_object() || !c.contains("do")) return;
    const std::string what = c.value("do", "");
    const long id = c.value("id", 0L);
    if (what == "cookies") {
      restoring_ = true;
      vomp::platform::restoreCookies(c.value("list", nlohmann::json::array()), [this] {
        restoring_ = false;
        runWaiting();
      });
      return;
    }
    if (what == "end") {
      ending_ = true;
      vomp::platform::readCookies([this](nlohmann::json list) {
        send({{"ev", "cookies"}, {"list", std::move(list)}});
        g_main_loop_quit(loop_);
      });
      return;
    }
    if (what == "covered") {
      engine_->setCovered(c.value("value", false));
      return;
    }
    if (what == "follow") {
      engine_->follow();
      return;
    }
    if (what == "create") {
      vomp::platform::WebViewSettings settings;
      settings.userAgent = c.value("userAgent", "");
      settings.backgroundColor = c.value("background", "#000000");
      settings.thirdPartyCookies = c.value("thirdPartyCookies", true);
      auto view = engine_->create(settings, c.value("window", 0UL));
      if (!view) return;
      Entry& e = views_[id];
      e.finished = view->pageFinished.connect([this, id](const std::string& url) {
        send({{"ev", "finished"}, {"id", id}, {"url", url}});
      });
      e.back = view->backPressed.connect([this, id] { send({{"ev", "back"}, {"id", id}}); });
      e.view = std::move(view);
      return;
    }
    const auto it = views_.find(id);
    if (it == views_.end()) return;
    WebView& view = *it->second.view;
    if (what == "open") {
      view.open(c.value("url", ""), rectOf(c.value("rect", nlohmann::json())));
    } else if (what == "place") {
      view.place(rectOf(c.value("rect", nlohmann::json())));
    } else if (what == "back") {
      view.goBack();
    } else if (what == "dispose") {
      view.dispose();
      views_.erase(it);
    }
  }

  void state(WebView& v) {
    for (const auto& [id, e] : views_) {
      if (e.view.get() != &v) continue;
      send({{"ev", "state"}, {"id", id}, {"url", v.currentUrl()}, {"back", v.canGoBack()}});
      return;
    }
  }

  void send(const nlohmann::json& event) {
    const std::string line = event.dump() + "\n";
    std::size_t done = 0;
    while (done < line.size()) {
      const ssize_t n = ::send(fd_, line.data() + done, line.size() - done, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // The client is gone.
        std::_Exit(0);
      }
      done += static_cast<std::size_t>(n);
    }
  }

  int fd_;
  std::unique_ptr<vomp::platform::WebKitEngine> engine_;
  std::map<long, Entry> views_;
  std::string in_;
  std::deque<nlohmann::json> waiting_;
  bool restoring_ = false;
  bool ending_ = false;
  GMainLoop* loop_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  // Never outlives the client, whatever way the client ends.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (argc < 2) return 2;
  // The pages' data folders and windows are named after the program: they stay the client's.
  g_set_prgname("vomp-mobile");
  const int fd = std::atoi(argv[1]);
  Server server(fd);
  const int rc = server.run();
  // GTK and WebKit are not torn down one object at a time: the process ending gives it all back.
  std::_Exit(rc);
}
