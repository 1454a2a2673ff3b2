// SPDX-License-Identifier: GPL-3.0-or-later
// The console in a window of its own (SDL2): page 0 drawn with the PC's
// 8 x 16 font in its 16 colours, scaled by whole factors, with blinking and
// the text cursor as the VGA showed them, only the cells that changed drawn
// again; keys from the keyboard's events as DOS codes; the speaker as a
// square wave through the sound card.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/window/speaker.h"
#include "platform/window/window.h"
#include "platform/window/x_errors.h"
#include "platform/window/x_window.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;
union SDL_Event;

namespace platform {

// The 16 PC text colours as 0xRRGGBB: the VGA's standard palette.
constexpr uint32_t kPcPalette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                     0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                     0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The picture at scale 1: 80 x 25 cells of 8 x 16 pixels.
constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 400;

// How long blinking characters and the cursor stay on and off: the VGA
// turns them every 16 and every 8 of its 70 frames a second.
constexpr double kBlinkHalfPeriod = 16.0 / 70.0;
constexpr double kCursorHalfPeriod = 8.0 / 70.0;

// The largest whole scale factor at which the picture fits `width` x
// `height` pixels (at least 1).
int fittingScale(int width, int height);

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
  bool blinkShown() const { return blinkShown_; }
  bool cursorShown() const { return cursorCell_ >= 0; }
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
  void drawCell(int index, const Cell& c);
  bool pageBlinks() const;

  // First of the members: in place before SDL opens the display, taken away
  // only after the destructor has let SDL go.
  SentToGoneWindows goneWindows_;
  SDL_Window* window_ = nullptr;
  std::optional<XWindowState> x_;  // none where the window is not on X
  SDL_Surface* picture_ = nullptr;  // the picture at the current scale, 32 bits a pixel
  uint32_t colors_[16] = {};        // kPcPalette in the picture's pixel format
  int scale_ = 1;
  int offsetX_ = 0, offsetY_ = 0;
  Page shown_{};             // page 0 as last drawn, blinking applied
  bool redrawAll_ = true;    // every cell into the picture again
  bool showAll_ = true;      // the whole picture onto the window again
  bool blinkShown_ = true;
  int cursorCell_ = -1;      // the cell drawn with the cursor, -1 for none
  int cursorLines_ = 0;      // its first and last scan line, as 100 * first + last

  std::deque<Key> keys_;
  bool dropText_ = false;  // the text of the last key press is not the game's
  bool closed_ = false;
  Speaker speaker_;
};

}  // namespace platform
