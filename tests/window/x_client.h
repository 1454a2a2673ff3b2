// SPDX-License-Identifier: GPL-3.0-or-later
// The tests' own client of the virtual display, for the real programs'
// windows: finds the window a process opened, reads its pixels, closes it
// as a window manager's close button does, and types on the X keyboard
// (xdotool, as a player's keys arrive: through the server's keymap).
#pragma once

#include <sys/types.h>

#include <string>

#include "tests/window/window_pixels.h"

namespace zav::test {

class XClient {
 public:
  // Connects to $DISPLAY; ok() tells whether that worked.
  XClient();
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;
  bool ok() const { return display_ != nullptr; }

  // The shown top-level window of process `pid` (by its _NET_WM_PID);
  // 0 when there is none after `seconds`.
  unsigned long windowOf(pid_t pid, double seconds = 10);
  // How many top-level windows are shown.
  int shownWindows();
  // Its title (UTF-8, _NET_WM_NAME).
  std::string title(unsigned long window);
  // Whether it has an icon of `size` x `size` (_NET_WM_ICON).
  bool hasIcon(unsigned long window, int size);
  Picture capture(unsigned long window);
  // Asks the window to close (WM_DELETE_WINDOW).
  void close(unsigned long window);
  // Gives the window the keyboard, then presses `keys` (xdotool's key
  // names, separated by spaces) one after another.
  bool press(unsigned long window, const std::string& keys);

 private:
  void* display_ = nullptr;
};

// Whether xdotool and setxkbmap are installed, or what is missing.
std::string missingKeyboardTools();

}  // namespace zav::test
