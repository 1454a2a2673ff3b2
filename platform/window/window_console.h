// SPDX-License-Identifier: GPL-3.0-or-later
// The console in a window of its own (SDL2): page 0 drawn with the PC's
// 8 x 16 font in its 16 colours (platform/raster), scaled by whole factors,
// with blinking and the text cursor as the VGA showed them, only the cells
// that changed drawn again; keys from the keyboard's events as DOS codes; the speaker as a
// square wave through the sound card.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/raster/picture.h"
#include "platform/window/speaker.h"
#include "platform/window/window.h"
#include "platform/window/x_errors.h"
#include "platform/window/x_window.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;
union SDL_Event;

namespace platform {

class WindowConsole : public Console {
 public:
  // Opens a window of 640 x 400 pixels titled `title` (UTF-8) with `icon`
  // (none: SDL's own) on the display; throws std::runtime_error when there
  // is no display to open it on.
  explicit WindowConsole(const std::string& title, const WindowIcon* icon = nullptr);
  ~WindowConsole() override;
  WindowConsole(const WindowConsole&) = delete;
  WindowConsole& operator=(const WindowConsole&) = delete;

  // Every read first shows page 0; closing the window or Ctrl+C in it ends
  // the program at the next read (ProgramEnd with 128 + SIGINT, the status
  // Ctrl+C gives on the terminal).
  std::optional<Key> pollKey() override;
  Key waitKey() override;
  std::optional<Key> waitKeyUntil(double deadline) override;
  void flushKeys() override;
  // Sounds a square wave of `hz` for `ticks` / 18.2 seconds and waits that
  // long, as the PC's speaker held the game; keys pressed meanwhile are
  // kept. Without a sound device the wait is silent.
  void tone(int hz, double ticks) override;
  double monotonicSeconds() override;
  double timeOfDay() override;
  Date today() override;
  void present() override;

  // What the last frame showed: the scale factor, and whether blinking
  // characters and the cursor were in their visible phase.
  int scale() const { return scale_; }
  bool blinkShown() const { return frame_.blinkShown(); }
  bool cursorShown() const { return frame_.cursorShown(); }
  // The picture's top-left corner in the window (it is centred).
  int pictureX() const { return offsetX_; }
  int pictureY() const { return offsetY_; }
  SDL_Window* sdlWindow() const { return window_; }

 private:
  void handle(const SDL_Event& e);
  void pumpEvents();
  // Blocks until an event comes or `deadline` (or the next blink, or the
  // time to close an idle sound device) passes.
  void waitEvents(std::optional<double> deadline);
  void endIfClosed();
  std::optional<Key> takeKey();
  // The size the window has: the X server's word where there is one.
  WindowSize grantedSize() const;
  // The window manager's frame around the window: as it announces it, or
  // as the X server's tree of windows shows it where it announces none.
  FrameExtents frameExtents() const;
  // Whether the window is shown full screen, by Alt+Enter or by the
  // window manager.
  bool fullScreen() const;
  void toggleFullScreen();
  void fitToWindow();
  // One scale factor more or less; false when the window cannot take it
  // (the larger window with its frame would not fit the screen's work
  // area, or the window is at its smallest, or full screen).
  bool resizeBy(int step);
  // Moves the window, `outer` pixels with its frame, so that all of it
  // lies inside `area`.
  void keepInside(const SDL_Rect& area, WindowSize outer, const FrameExtents& frame);
  // The refusal tone for a key of the window's own that cannot act now.
  void refuse();

  // First of the members: in place before SDL opens the display, taken away
  // only after the destructor has let SDL go.
  SentToGoneWindows goneWindows_;
  SDL_Window* window_ = nullptr;
  std::optional<XWindowState> x_;  // none where the window is not on X
  SDL_Surface* picture_ = nullptr;  // the picture at the current scale, 32 bits a pixel
  uint32_t colors_[16] = {};        // kPcPalette in the picture's pixel format
  int scale_ = 1;
  int offsetX_ = 0, offsetY_ = 0;
  ScreenFrame frame_;        // what the picture shows of page 0
  bool showAll_ = true;      // the whole picture onto the window again

  std::deque<Key> keys_;
  bool dropText_ = false;  // the text of the last key press is not the game's
  bool closed_ = false;
  Speaker speaker_;
};

}  // namespace platform
