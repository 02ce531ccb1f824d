#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

namespace vomp::platform {

// A program the client runs beside itself, spoken to through a socket: started without a shell,
// given its end of the socket as a descriptor whose number it is told as its one argument, and
// killed by the kernel should the client end first. Destroyed, it closes the socket (the program
// ends on it), waits a moment for the program to go and kills it if it has not.
class ChildProcess {
 public:
  // Starts `program`; none, with why, when it could not be started.
  static std::unique_ptr<ChildProcess> spawn(const std::string& program, std::string& error);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The client's end of the socket (close-on-exec, blocking).
  int fd() const { return fd_; }
  pid_t pid() const { return pid_; }

 private:
  ChildProcess(pid_t pid, int fd) : pid_(pid), fd_(fd) {}

  pid_t pid_;
  int fd_;
};

}  // namespace vomp::platform
