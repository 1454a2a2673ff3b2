// SPDX-License-Identifier: GPL-3.0-or-later
// The console in a window of its own (SDL2): page 0 drawn with the PC's
// 8 x 16 font in its 16 colours (platform/raster), with 8-dot or 9-dot
// cells, by whole factors or filling the window smoothly, in its own shape
// or the monitor's 4:3, as the player set it up and the window remembers;
// blinking and the text cursor as the VGA showed them, only the cells that
// changed drawn again; keys from the keyboard's events as DOS codes; the
// speaker as a square wave through the sound card, or muted; screenshots
// and the screen's text on the clipboard.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/raster/picture.h"
#include "platform/raster/picture_fit.h"
#include "platform/window/speaker.h"
#include "platform/raster/view_settings.h"
#include "platform/window/window.h"
#include "platform/window/window_keys.h"
#include "platform/window/x_errors.h"
#include "platform/window/x_window.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;
union SDL_Event;

namespace platform {

class WindowConsole : public Console {
 public:
  // Opens a window titled `title` (UTF-8) with `icon` (none: SDL's own) on
  // the display, as the remembered settings say (window.conf: its size, as
  // large as the screen's work area takes, the picture's look, full screen,
  // mute); throws std::runtime_error when there is no display to open it
  // on.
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

  // What the last frame showed: the scale factor the cells are drawn at,
  // and whether blinking characters and the cursor were in their visible
  // phase.
  int scale() const { return fit_.factor; }
  bool blinkShown() const { return frame_.blinkShown(); }
  bool cursorShown() const { return frame_.cursorShown(); }
  // The picture's top-left corner in the window (it is centred).
  int pictureX() const { return fit_.shown.x; }
  int pictureY() const { return fit_.shown.y; }
  // Where the picture stands, at what size, and how it is set up.
  const PictureFit& fit() const { return fit_; }
  const ViewSettings& settings() const { return settings_; }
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
  // Whether the window is as large as its screen.
  bool coversTheScreen(const WindowSize& granted) const;
  // Whether the picture is shown full screen: the window full screen and
  // as large as the screen. A full screen the window manager refused (twm)
  // leaves the picture in the window.
  bool pictureInFullScreen() const;
  // The picture's shape and cells as the player set them up, the mode of
  // the window: what its sizes are reckoned in.
  PictureLook windowLook() const;
  void fitToWindow();
  // One scale factor more or less; false when the window cannot take it
  // (the larger window with its frame would not fit the screen's work
  // area, or the window is at its smallest, or full screen).
  bool resizeBy(int step);
  // Whether the window at `scale` with its frame fits the screen's work
  // area (true where the work area is not known).
  bool fitsTheScreen(int scale) const;
  // The window at `scale` of the picture as it is set up, moved where it
  // would cross the work area's edge.
  void sizeWindow(int scale);
  // Moves the window, `outer` pixels with its frame, so that all of it
  // lies inside `area`.
  void keepInside(const SDL_Rect& area, WindowSize outer, const FrameExtents& frame);
  // The refusal tone for a key of the window's own that cannot act now.
  void refuse();
  // Does one of the window's own keys.
  void command(WindowCommand what, bool repeated);
  // After the look changed (9-dot cells, 4:3): the window's smallest size
  // and, out of full screen, its size follow at the scale it had.
  void lookChanged();
  // Writes the settings as they stand now (window.conf).
  void saveSettings();
  void takeScreenshot();
  // Shows `text` after the window's title for a few seconds.
  void showInTitle(const std::string& text);
  // The changed part `part` of the picture (its own pixels at the cells'
  // factor) onto `screen`, scaled to where it is shown; the part of the
  // window drawn.
  SDL_Rect showPart(SDL_Surface* screen, const PixelRect& part);

  // First of the members: in place before SDL opens the display, taken away
  // only after the destructor has let SDL go.
  SentToGoneWindows goneWindows_;
  SDL_Window* window_ = nullptr;
  std::optional<XWindowState> x_;  // none where the window is not on X
  SDL_Surface* picture_ = nullptr;  // the cells at the fit's whole factor, 32 bits a pixel
  SDL_Surface* scaled_ = nullptr;   // the smooth scale, where the window's pixels are of another format
  uint32_t colors_[16] = {};        // kPcPalette in the picture's pixel format
  ViewSettings settings_;           // as the player set the window up
  PictureFit fit_;                  // where the picture stands in the window
  int windowScale_ = 1;             // the window's own size out of full screen, as a whole factor
  bool resizeAfterFullScreen_ = false;  // the look changed in full screen: the window's size follows once out
  ScreenFrame frame_;               // what the picture shows of page 0
  bool showAll_ = true;             // the whole picture onto the window again
  std::string title_;
  std::optional<double> titleUntil_;  // when the title shows only the title again
  bool pointerHidden_ = false;

  std::deque<Key> keys_;
  bool dropText_ = false;  // the text of the last key press is not the game's
  bool closed_ = false;
  Speaker speaker_;
};

}  // namespace platform
