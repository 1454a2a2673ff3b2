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

// A rectangle on the screen, in the root window's pixels.
struct Placement {
  int x = 0, y = 0, width = 0, height = 0;
};

class XClient {
 public:
  // Connects to `display` ($DISPLAY when empty); ok() tells whether that
  // worked.
  explicit XClient(const std::string& display = "");
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;
  bool ok() const { return display_ != nullptr; }

  // The shown top-level window of process `pid` (by its _NET_WM_PID; in
  // the frame a window manager put it in, if any); 0 when there is none
  // after `seconds`.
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
  // Whether the mouse pointer shows where it is now: its image has a pixel
  // that is not transparent (XFixes).
  bool pointerShown();
  // Runs `command` (a shell command line: xdotool, setxkbmap) on this
  // client's display; whether it succeeded.
  bool run(const std::string& command);

  // Where the window stands, and where the outermost window around it
  // does, its X border included: the frame a window manager drew, or the
  // window itself where there is none.
  Placement placed(unsigned long window);
  Placement framed(unsigned long window);
  // Asks the window manager to show the window full screen or to stop, as
  // a pager or taskbar asks it (_NET_WM_STATE).
  void askFullScreen(unsigned long window, bool on);

 private:
  void* display_ = nullptr;
  std::string name_;
};

// Whether xdotool and setxkbmap are installed, or what is missing.
std::string missingKeyboardTools();

}  // namespace zav::test
