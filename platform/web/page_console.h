// SPDX-License-Identifier: GPL-3.0-or-later
// The console in a browser tab: page 0 drawn on the page's canvas through the
// same picture as the window's (platform/raster), only the cells that changed;
// keys from the page's key events as DOS codes (page_keys.h); the speaker as a
// square wave through WebAudio. Every wait gives the page its turn
// (emscripten's ASYNCIFY) and wakes for a key, its deadline, the next blink
// or cursor phase, or a request of the page (a slot's export or import),
// never on a timer of its own: a game waiting for a key costs the tab nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/raster/picture.h"

namespace platform {

class PageConsole : public Console {
 public:
  PageConsole();

  // What serves the page's requests; called in every wait after the page
  // woke it.
  void serveRequestsWith(std::function<void()> serve) { serve_ = std::move(serve); }

  // Every read first shows page 0; Ctrl+C on the page ends the program at
  // the next read (ProgramEnd with 128 + SIGINT, as on the terminal).
  std::optional<Key> pollKey() override;
  Key waitKey() override;
  std::optional<Key> waitKeyUntil(double deadline) override;
  void flushKeys() override;
  // Sounds a square wave of `hz` for `ticks` / 18.2 seconds and waits that
  // long, as the PC's speaker held the game; keys pressed meanwhile are kept.
  void tone(int hz, double ticks) override;
  double monotonicSeconds() override;
  double timeOfDay() override;
  Date today() override;
  void present() override;

  // The picture as it stands, at factor 1 without the 4:3 (640 or 720 x
  // 400), as a PNG file's bytes: the page's screenshot.
  std::string screenshotPng();

 private:
  // Gives the page its turn until a key, a request or `deadline` (or the
  // next turn of the screen's look) comes.
  void wait(std::optional<double> deadline);
  void endIfInterrupted();

  std::vector<uint32_t> pixels_;  // the picture at factor 1, in the canvas's RGBA
  bool nineDot_ = false;          // its cells 9 pixels wide (720 x 400)
  uint32_t colours_[16] = {};
  ScreenFrame frame_;
  std::string text_;  // the screen's text as last given to the page
  std::function<void()> serve_;
};

}  // namespace platform
