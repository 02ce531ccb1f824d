#include "platform/PollWatch.h"

#include <fcntl.h>
#include <poll.h>

#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <map>

namespace vomp::platform {

namespace {

// A descriptor the reactor cannot wait on (a plain file) is looked at this often instead.
constexpr int kUnwatchableMs = 10;

}  // namespace

struct PollWatch::State : std::enable_shared_from_this<State> {
  // A descriptor of the source, watched but not owned: it is given back before the source runs,
  // since the source may close it or open another under the same number.
  struct Watched {
    std::unique_ptr<boost::asio::posix::stream_descriptor> descriptor;
    int flags = 0;  // the descriptor's own status flags, put back when it is given back
  };

  State(boost::asio::io_context& io, Source source)
      : io(io), source(std::move(source)), timer(io) {}

  boost::asio::io_context& io;
  Source source;
  std::vector<PollFd> fds;
  std::vector<Watched> watched;
  boost::asio::steady_timer timer;
  unsigned generation = 0;  // the round the pending waits belong to
  bool inRound = false;
  bool stopped = false;

  void disarm() {
    ++generation;
    for (Watched& w : watched) {
      const int fd = w.descriptor->release();  // cancels its waits too
      if (fd >= 0) fcntl(fd, F_SETFL, w.flags);
    }
    watched.clear();
    timer.cancel();
  }

  // What came on the descriptors handed to the source, then the source asked again.
  void round() {
    if (inRound || stopped) return;
    inRound = true;
    disarm();
    if (!fds.empty()) {
      std::vector<pollfd> p(fds.size());
      for (std::size_t i = 0; i < fds.size(); ++i) p[i] = {fds[i].fd, fds[i].events, 0};
      if (poll(p.data(), p.size(), 0) < 0) p.assign(fds.size(), pollfd{});
      for (std::size_t i = 0; i < fds.size(); ++i) fds[i].revents = p[i].revents;
    }
    source.dispatch(fds);
    inRound = false;
    if (!stopped) arm();
  }

  void arm() {
    fds.clear();
    int timeout = source.prepare(fds);
    const unsigned gen = ++generation;
    std::weak_ptr<State> weak = shared_from_this();
    auto wake = [weak, gen](const boost::system::error_code& ec) {
      if (ec == boost::asio::error::operation_aborted) return;
      auto self = weak.lock();
      if (self && self->generation == gen) self->round();
    };
    if (timeout == 0) {
      // Ready now: on a later turn, so the loop's own work is not starved by a busy source.
      boost::asio::post(io, [wake] { wake({}); });
      return;
    }
    // One watch per descriptor: the reactor takes each once, with everything asked for it.
    std::map<int, short> events;
    for (const PollFd& f : fds)
      if (f.fd >= 0) events[f.fd] |= f.events;
    using Wait = boost::asio::posix::descriptor_base::wait_type;
    for (const auto& [fd, ev] : events) {
      Watched w;
      w.flags = fcntl(fd, F_GETFL);
      w.descriptor = std::make_unique<boost::asio::posix::stream_descriptor>(io);
      boost::system::error_code ec;
      if (w.flags >= 0) w.descriptor->assign(fd, ec);
      if (w.flags < 0 || ec) {
        timeout = timeout < 0 ? kUnwatchableMs : std::min(timeout, kUnwatchableMs);
        continue;
      }
      if (ev & POLLIN) w.descriptor->async_wait(Wait::wait_read, wake);
      if (ev & POLLOUT) w.descriptor->async_wait(Wait::wait_write, wake);
      if ((ev & POLLPRI) || !(ev & (POLLIN | POLLOUT)))
        w.descriptor->async_wait(Wait::wait_error, wake);
      watched.push_back(std::move(w));
    }
    if (timeout > 0) {
      timer.expires_after(std::chrono::milliseconds(timeout));
      timer.async_wait(wake);
    }
  }
};

PollWatch::PollWatch(boost::asio::io_context& io, Source source)
    : state_(std::make_shared<State>(io, std::move(source))) {
  state_->arm();
}

PollWatch::~PollWatch() {
  state_->stopped = true;
  state_->disarm();
}

void PollWatch::poke() {
  // The source's work may let this watch go; its state lives until the round is over.
  const std::shared_ptr<State> state = state_;
  state->round();
}

}  // namespace vomp::platform
