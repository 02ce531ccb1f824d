#pragma once

#ifdef VOMP_HAVE_WEBKIT

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/PollFd.h"
#include "platform/WebKitWebView.h"

namespace vomp::platform {

// The WebKitGTK engine run by the web view program (vomp-webview) in a process of its own: the
// program is started when a view is made and none is running, and ended once no view is left
// (the next round after the last one was disposed), so what the engine took is given back. Views
// made here send what is asked of them to the program and report what it tells; whether a view
// can go back and its address are the program's last word on them. Should the program end while
// pages are open, those views report nothing more and the next view starts it anew.
class RemoteWebKitEngine : public WebKitEngine {
 public:
  // `program` is the web view program's path; `told` hears why, should it end while pages are
  // open.
  RemoteWebKitEngine(std::string program, std::function<void(const std::string&)> told);
  ~RemoteWebKitEngine() override;
  RemoteWebKitEngine(const RemoteWebKitEngine&) = delete;
  RemoteWebKitEngine& operator=(const RemoteWebKitEngine&) = delete;

  // Starts the program unless it runs and waits for its answer; false, with why, when it could
  // not be started or GTK could not start in it.
  bool start(std::string& error);

  bool ok() const override { return ok_; }
  std::unique_ptr<WebView> create(const WebViewSettings& settings,
                                  unsigned long clientWindow) override;
  // Reads what the program told and runs it; ends the program once no view is left.
  void pump();
  // What to watch for that on the application loop (the program's socket, no time limit), and
  // the reading once it is ready.
  int prepare(std::vector<PollFd>& fds);
  void dispatch(const std::vector<PollFd>& fds);
  // Told when a reading is due that the socket will not bring: a program was started (a new
  // socket to watch) or the last view was let go (the program is to end).
  void setReadingDue(std::function<void()> due);
  void follow() override;
  void setCovered(bool covered) override;

  struct Link;

 private:
  void take();

  std::shared_ptr<Link> link_;
  bool ok_ = false;
};

}  // namespace vomp::platform

#endif  // VOMP_HAVE_WEBKIT
