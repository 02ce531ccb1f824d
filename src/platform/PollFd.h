#pragma once

namespace vomp::platform {

// One descriptor an event source waits on, as poll(2) takes it: the events it waits for and,
// after the wait, those that came (POLLIN, POLLOUT, POLLERR, POLLHUP...).
struct PollFd {
  int fd = -1;
  short events = 0;
  short revents = 0;
};

}  // namespace vomp::platform
