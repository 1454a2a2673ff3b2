// SPDX-License-Identifier: GPL-3.0-or-later
// The text screen as the PC's VGA drew it, in pixels: each of the 80 x 25
// cells its 8 x 16 glyph in the attribute's foreground on its background, in
// the VGA's 16 colours, blinking characters and the cursor in their phases;
// cells 8 dots wide, or 9 as the VGA's text mode showed them (720 x 400).
// The window and the page both draw their picture through it, into pixels of
// their own format, and both redraw only the cells whose look changed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/console.h"

namespace platform {

// The 16 PC text colours as 0xRRGGBB: the VGA's standard palette.
constexpr uint32_t kPcPalette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                     0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                     0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The picture at scale 1: 80 x 25 cells of 8 x 16 pixels (640 x 400), or of
// 9 x 16 with the VGA's ninth column (720 x 400).
constexpr int cellWidth(bool nineDot) { return nineDot ? 9 : 8; }
constexpr int pictureWidth(bool nineDot) { return kCols * cellWidth(nineDot); }
constexpr int kPictureHeight = 400;

// The codes whose ninth column repeats their eighth in 9-dot cells, so that
// box lines and blocks run on into the next cell: the VGA's line-drawing
// range 0xC0-0xDF. Every other code's ninth column is its background.
constexpr bool repeatsEighthColumn(uint8_t ch) { return ch >= 0xC0 && ch <= 0xDF; }

// How long blinking characters and the cursor stay on and off: the VGA
// turns them every 16 and every 8 of its 70 frames a second.
constexpr double kBlinkHalfPeriod = 16.0 / 70.0;
constexpr double kCursorHalfPeriod = 8.0 / 70.0;

// Where a picture is drawn: 32-bit pixels, `pitch` bytes from one row to
// the next, the picture at `scale`, the 16 colours of kPcPalette as they
// are written in these pixels (SDL's format, or the canvas's RGBA), and
// whether the cells are 9 dots wide.
struct PixelTarget {
  uint8_t* pixels = nullptr;
  size_t pitch = 0;
  int scale = 1;
  const uint32_t* colours = nullptr;
  bool nineDot = false;
};

// Draws one cell (0 .. 80 x 25 - 1, row by row) with its glyph and colours;
// the scan lines `cursorFirst` .. `cursorLast` (0..15) are lit in the
// foreground colour, none when `cursorFirst` > `cursorLast`. The cursor
// lights the glyph's eight columns, and the ninth as the glyph's own ninth
// column is lit, as the VGA put it into the glyph's lines.
void drawCell(const PixelTarget& to, int index, const Cell& cell, int cursorFirst = 1, int cursorLast = 0);

// The cells drawn in one row: columns `from` .. `to` (0-based), none when
// `to` < `from`.
struct RowSpan {
  int from = kCols, to = -1;
  bool any() const { return to >= from; }
};
using DrawnRows = std::array<RowSpan, kRows>;

// What a screen showed of page 0 when last drawn, so that only what changed
// is drawn again.
class ScreenFrame {
 public:
  // Draws into `to` every cell whose look at `now` (seconds on the steady
  // clock) differs from the last frame's, or every cell after invalidate():
  // page 0 of `con` with blinking characters shown as their background in
  // the off phase, and the cursor (while shown, in its on phase) on the scan
  // lines of the console's cursor shape. Returns the cells drawn, row by row.
  DrawnRows draw(const Console& con, double now, const PixelTarget& to);
  // Every cell is drawn at the next frame (a new picture, a new scale, a
  // new cell width).
  void invalidate() { redrawAll_ = true; }

  // Whether the last frame showed blinking characters and the cursor in
  // their visible phase.
  bool blinkShown() const { return blinkShown_; }
  bool cursorShown() const { return cursorCell_ >= 0; }

  // When the screen's look next changes by itself (a blinking character on
  // page 0, or the cursor shown, turning its phase), or nothing when it
  // stands still until the console's cells change.
  static std::optional<double> nextTurn(const Console& con, double now);

 private:
  Page shown_{};  // page 0 as last drawn, blinking applied
  bool redrawAll_ = true;
  bool blinkShown_ = true;
  int cursorCell_ = -1;  // the cell drawn with the cursor, -1 for none
  int cursorFirst_ = 0, cursorLast_ = 0;
};

// The picture as it stands at `now`, at scale 1 and without any stretch
// (640 x 400, or 720 x 400 with 9-dot cells): bytes R, G, B, A row by row,
// what a screenshot holds.
std::vector<uint8_t> pictureRgba(const Console& con, double now, bool nineDot);

}  // namespace platform
