// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/raster/picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/cell_diff.h"
#include "platform/raster/font.h"

namespace platform {
namespace {

// The phase of a blinking thing: on in the first half of each period.
bool onPhase(double now, double half) { return std::fmod(std::floor(now / half), 2.0) == 0.0; }
// The next multiple of half strictly after now: with a half of 0.5, both 1.0 and 1.2 give 1.5. A
// time exactly on a turn gives the following one, so a caller waiting for it never gets the
// present moment back.
double turnAfter(double now, double half) { return (std::floor(now / half) + 1.0) * half; }

bool pageBlinks(const Page& p) {
  return std::any_of(p.begin(), p.end(), [](const Cell& c) { return attrBlink(c.attr); });
}

}  // namespace

// Draws one cell, index counting from 0 along the rows, into a picture of 32-bit pixels. Lines
// cursorFirst to cursorLast are filled with the foreground; a first beyond the last draws no
// cursor.
void drawCell(const PixelTarget& to, int index, const Cell& cell, int cursorFirst, int cursorLast) {
  const uint32_t fg = to.colours[attrFg(cell.attr)], bg = to.colours[attrBg(cell.attr)];
  const FontGlyph& glyph = kCp737Glyphs[cell.ch];
  const int s = to.scale, width = cellWidth(to.nineDot);
  const bool repeats = repeatsEighthColumn(cell.ch);
  // With 8-dot cells at scale 2, index 81 is the second cell of the second row: x0 is 16 and y0 is
  // 32.
  const int x0 = (index % kCols) * width * s, y0 = (index / kCols) * kGlyphHeight * s;
  for (int line = 0; line < kGlyphHeight; ++line) {
    uint8_t bits = glyph[static_cast<size_t>(line)];
    if (line >= cursorFirst && line <= cursorLast) bits = 0xFF;
    // The pitch is in bytes but x0 is in pixels, so x0 is added only after the cast.
    auto* row = reinterpret_cast<uint32_t*>(to.pixels + static_cast<size_t>(y0 + line * s) * to.pitch) + x0;
    for (int x = 0; x < kGlyphWidth; ++x) std::fill_n(row + x * s, s, (bits & (0x80 >> x)) ? fg : bg);
    // The ninth dot repeats the eighth only for the characters that ask for it, and is background
    // otherwise. This holds on cursor lines too, so a cursor on any other character stays 8 dots
    // wide.
    if (to.nineDot) std::fill_n(row + kGlyphWidth * s, s, repeats && (bits & 1) ? fg : bg);
    // The line is painted once and copied down for the rest of the scale; at scale 1 there is
    // nothing to copy.
    for (int copy = 1; copy < s; ++copy)
      std::memcpy(to.pixels + static_cast<size_t>(y0 + line * s + copy) * to.pitch + static_cast<size_t>(x0) * 4,
                  row, static_cast<size_t>(width * s) * 4);
  }
}

DrawnRows ScreenFrame::draw(const Console& con, double now, const PixelTarget& to) {
  blinkShown_ = onPhase(now, kBlinkHalfPeriod);
  // The page as the screen shows it now: a blinking character in its off
  // phase is its background only.
  Page visible = con.page(0);
  if (!blinkShown_)
    for (Cell& c : visible)
      if (attrBlink(c.attr)) c.attr = static_cast<uint8_t>((c.attr & 0xF0) | attrBg(c.attr));

  // The cursor: the VGA draws its scan lines (0..15 of the cell) in the
  // cell's foreground colour, blinking.
  const int oldCursor = cursorCell_, oldFirst = cursorFirst_, oldLast = cursorLast_;
  // -1 means no cursor in this frame, whether hidden or in its off phase. The first and last lines
  // then keep their old values, which is why the comparison below looks at them only when there is
  // a cell.
  cursorCell_ = -1;
  if (con.cursorVisible() && onPhase(now, kCursorHalfPeriod)) {
    // A position off the page is moved to its edge, so the index stays within the page: column 81
    // is drawn at column 80.
    const int row = std::clamp(con.cursorRow(), 1, kRows), col = std::clamp(con.cursorCol(), 1, kCols);
    cursorCell_ = (row - 1) * kCols + (col - 1);
    cursorFirst_ = std::clamp(con.cursorStartLine(), 0, 15);
    cursorLast_ = std::clamp(con.cursorEndLine(), 0, 15);
  }

  DrawnRows drawn{};
  // Redraws one cell from the visible page, with the cursor if it stands there, and widens the
  // row's span to cover it. Drawing a cell twice does no harm.
  auto drawAt = [&](int i) {
    if (i == cursorCell_)
      drawCell(to, i, visible[static_cast<size_t>(i)], cursorFirst_, cursorLast_);
    else
      drawCell(to, i, visible[static_cast<size_t>(i)]);
    RowSpan& span = drawn[static_cast<size_t>(i / kCols)];
    span.from = std::min(span.from, i % kCols);
    span.to = std::max(span.to, i % kCols);
  };
  drawChangedCells(visible, shown_, redrawAll_, drawAt);
  redrawAll_ = false;
  // The cursor is not part of the page, so comparing pages cannot show that it moved, changed
  // shape or blinked.
  if (oldCursor != cursorCell_ || (cursorCell_ >= 0 && (oldFirst != cursorFirst_ || oldLast != cursorLast_))) {
    // cursorCell_ already holds the new place, so the old cell is drawn plain here and loses its
    // cursor, unless the cursor is still there.
    if (oldCursor >= 0) drawAt(oldCursor);
    if (cursorCell_ >= 0) drawAt(cursorCell_);
  }
  return drawn;
}

// The earliest moment when the picture changes by itself, or nothing when no cell blinks and the
// cursor is hidden. Changes made by the program are not foreseen here.
std::optional<double> ScreenFrame::nextTurn(const Console& con, double now) {
  std::optional<double> next;
  auto earliest = [&](double t) { next = next ? std::min(*next, t) : t; };
  if (pageBlinks(con.page(0))) earliest(turnAfter(now, kBlinkHalfPeriod));
  if (con.cursorVisible()) earliest(turnAfter(now, kCursorHalfPeriod));
  return next;
}

std::vector<uint8_t> pictureRgba(const Console& con, double now, bool nineDot) {
  const int width = pictureWidth(nineDot);
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * kPictureHeight * 4);
  // As 32-bit words in this machine's order, the bytes R, G, B, A.
  uint32_t colours[16];
  for (int c = 0; c < 16; ++c) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(kPcPalette[c] >> 16), static_cast<uint8_t>(kPcPalette[c] >> 8),
                              static_cast<uint8_t>(kPcPalette[c]), 0xFF};
    std::memcpy(&colours[c], bytes, 4);
  }
  ScreenFrame frame;
  // Scale 1 with rows packed without padding: the pitch is 4 bytes for each pixel of the width.
  frame.draw(con, now, {rgba.data(), static_cast<size_t>(width) * 4, 1, colours, nineDot});
  return rgba;
}

}  // namespace platform
