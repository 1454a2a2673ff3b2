// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <string>

namespace zav::test {

// Each way out before the end leaves pid_ at -1 and a reason in why_; pid_ and name_ are set
// together, only once a display number has been read.
VirtualDisplay::VirtualDisplay(bool asDefault, const std::string& size) {
  int fds[2];
  if (pipe(fds) != 0) {
    why_ = "no pipe for Xvfb";
    return;
  }
  pid_t pid = fork();
  if (pid < 0) {
    why_ = "cannot start Xvfb";
    close(fds[0]);
    close(fds[1]);
    return;
  }
  if (pid == 0) {
    close(fds[0]);
    // Only the three standard streams are redirected. The pipe's write end stays open through
    // execlp, since Xvfb is told its number with -displayfd.
    int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, STDIN_FILENO);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    std::string fd = std::to_string(fds[1]), screen = size + "x24";
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
           "-noreset", static_cast<char*>(nullptr));
    // Reached only when execlp fails. _exit keeps the child from running the exit handlers and
    // flushing the buffers it copied from the tests, and 127 tells the parent that the program was
    // not found.
    _exit(127);
  }
  // With the parent's copy still open, the end of Xvfb would not show as end of file, and the loop
  // would sit out its whole timeout.
  close(fds[1]);
  // Xvfb writes its display number once it takes connections.
  std::string number;
  for (;;) {
    pollfd p{fds[0], POLLIN, 0};
    // The 20 seconds are for each byte, not for the whole number.
    if (poll(&p, 1, 20000) <= 0) break;
    char c;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    // Xvfb may have ended already or may still hang. A child that has ended but was not waited for
    // keeps its exit status through the kill, so 127 is still seen; one killed here did not exit
    // by itself and counts as not started.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    why_ = WIFEXITED(status) && WEXITSTATUS(status) == 127 ? "Xvfb is not installed" : "Xvfb did not start";
    return;
  }
  pid_ = pid;
  name_ = ":" + number;
  if (asDefault) setenv("DISPLAY", name_.c_str(), 1);
}

VirtualDisplay::~VirtualDisplay() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

namespace {

// Whether a window manager has `probe` in hand: the WM_STATE it sets on every
// window it manages. Asked to be shown again each time, since a manager may
// drop what it was asked while it was still starting (openbox does).
bool managed(Display* d, Window probe) {
  XMapWindow(d, probe);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // The call also succeeds for a property that is not there and then gives the type None, so the
  // type decides.
  const bool has = XGetWindowProperty(d, probe, XInternAtom(d, "WM_STATE", False), 0, 2, False, AnyPropertyType, &type,
                                      &format, &count, &after, &data) == Success &&
                   type != None;
  if (data != nullptr) XFree(data);
  return has;
}

}  // namespace

WindowManager::WindowManager(const std::string& program, const std::string& display) {
  Display* d = XOpenDisplay(display.c_str());
  if (d == nullptr) {
    why_ = "no display " + display;
    return;
  }
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, STDIN_FILENO);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    setenv("DISPLAY", display.c_str(), 1);
    // The window manager as it is installed, none of the user's settings
    // (~/.twmrc, ~/.config/openbox) changing its frames or keys.
    setenv("HOME", "/nonexistent", 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_CACHE_HOME");
    execlp(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  const Window probe = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  // At most 500 looks with 20 ms between them, about ten seconds. A failed fork skips the loop.
  for (int i = 0; pid > 0 && i < 500; ++i) {
    if (managed(d, probe)) {
      pid_ = pid;
      break;
    }
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      why_ = WIFEXITED(status) && WEXITSTATUS(status) == 127 ? program + " is not installed" : program + " ended";
      // The child has been waited for, so its pid must not be killed or waited for again below;
      // why_ is already set and is kept.
      pid = -1;
      break;
    }
    usleep(20000);
  }
  // Still running but never seen managing the probe: it is ended here, because the destructor only
  // ends a pid_ that was set.
  if (pid_ < 0 && pid > 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    why_ = program + " did not take the screen over";
  }
  if (pid < 0 && why_.empty()) why_ = "cannot start " + program;
  XDestroyWindow(d, probe);
  XCloseDisplay(d);
}

WindowManager::~WindowManager() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

pid_t forkUntilReady(const std::function<int(int ready)>& body) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    close(ready[0]);
    // The child must not return into the test that called this, so it ends here with the body's
    // result as its exit status.
    _exit(body(ready[1]));
  }
  // Once only the child holds the write end, its ending without a byte makes the read return 0
  // instead of blocking for good.
  close(ready[1]);
  char c = 0;
  bool came = read(ready[0], &c, 1) == 1;
  close(ready[0]);
  return came ? pid : -1;
}

}  // namespace zav::test
