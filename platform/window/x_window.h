// SPDX-License-Identifier: GPL-3.0-or-later
// What the X server itself holds of the window, where SDL's own record can
// differ from it: the size the window manager granted (one that ignores a
// full-screen request leaves the window as it was, while SDL takes it for
// the screen's size), the frame drawn around the window (one that announces
// no frame extents still draws a title bar), and a full screen the window
// manager entered by itself (SDL never hears of it).
#pragma once

#include <optional>

struct SDL_Window;

namespace platform {

struct XLibrary;

struct WindowSize {
  int width = 0, height = 0;
};

// How far the frame around the window reaches past it on each side.
struct FrameExtents {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The X library is reached through SDL's loader, as SDL's own X11 driver
// reaches it: the game is not linked with it. Where the window is not on X
// (Wayland), every question answers nothing and every request does nothing.
class XWindowState {
 public:
  explicit XWindowState(SDL_Window* window);
  ~XWindowState();
  XWindowState(const XWindowState&) = delete;
  XWindowState& operator=(const XWindowState&) = delete;

  // The window's size on the server.
  std::optional<WindowSize> size() const;
  // The frame as the tree of windows shows it: the window manager's
  // outermost window around this one, measured against it (all 0 where no
  // window manager frames it).
  std::optional<FrameExtents> frame() const;
  // Whether the window manager shows the window full screen
  // (_NET_WM_STATE_FULLSCREEN in its state); nothing where the window
  // manager does not announce that it does full screen at all.
  std::optional<bool> heldFullScreen() const;
  // Asks the window manager to take the window out of full screen, the
  // request a pager or taskbar sends.
  void leaveFullScreen() const;

 private:
  XLibrary* x_ = nullptr;
  void* display_ = nullptr;
  unsigned long window_ = 0;
};

}  // namespace platform
