// SPDX-License-Identifier: GPL-3.0-or-later
// A virtual X display of the caller's own for the window's tests and
// benchmark: Xvfb on the first free display number (it picks one itself),
// so parallel runs never share a screen.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace zav::test {

class VirtualDisplay {
 public:
  // Starts Xvfb with a screen of `size` (1920 x 1200 unless given: "WxH")
  // and, if `asDefault`, points DISPLAY at it.
  explicit VirtualDisplay(bool asDefault = true, const std::string& size = "1920x1200");
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool ok() const { return pid_ > 0; }
  // Why there is none (Xvfb not installed, or it did not start).
  const std::string& why() const { return why_; }
  const std::string& name() const { return name_; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::string name_, why_;
};

// A window manager (openbox, twm, ...) on a display of the caller's own,
// running once it manages windows (a window of the caller's own is taken
// in hand); ended with it.
class WindowManager {
 public:
  WindowManager(const std::string& program, const std::string& display);
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  bool ok() const { return pid_ > 0; }
  const std::string& why() const { return why_; }

 private:
  pid_t pid_ = -1;
  std::string why_;
};

// Whether the window's display tests have their virtual display (it is
// started once for the whole run, tests/window/display_test.cpp).
bool virtualDisplayUp();

// A child process running `body`, which ends it with its result; `body` is
// given a descriptor to write one byte to when the test may go on. The
// child's pid once that byte has come, -1 if the child ended first.
pid_t forkUntilReady(const std::function<int(int ready)>& body);

}  // namespace zav::test
