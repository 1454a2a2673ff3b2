// SPDX-License-Identifier: GPL-3.0-or-later
// The console seam: four 80 x 25 text pages of (CP737 byte, attribute) cells,
// page 0 shown; the keyboard as DOS key codes; the speaker; the clocks.
// Three consoles live behind it: the real terminal, a window of its own and a
// headless one for tests.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/keys.h"

namespace platform {

constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr int kPages = 4;

// Attribute byte as on the PC: bits 0-3 foreground, bits 4-6 background,
// bit 7 blink.
struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

using Page = std::array<Cell, kRows * kCols>;

// Builds an attribute from the game's colour numbers: foreground 0..15, or
// 16..31 for blinking (number - 16); background 0..15 where 8..15 show as the
// number minus 8.
constexpr uint8_t makeAttr(int fg, int bg) {
  int blink = (fg >= 16) ? 1 : 0;
  return static_cast<uint8_t>((fg & 15) | ((bg & 7) << 4) | (blink << 7));
}
constexpr int attrFg(uint8_t a) { return a & 15; }
constexpr int attrBg(uint8_t a) { return (a >> 4) & 7; }
constexpr bool attrBlink(uint8_t a) { return (a & 0x80) != 0; }

struct Date {
  int year = 0, month = 0, day = 0;
};

class Console {
 public:
  virtual ~Console() = default;

  // Pages 0..3; rows and columns 1-based as the game counts them.
  Page& page(int n) { return pages_.at(static_cast<size_t>(n)); }
  const Page& page(int n) const { return pages_.at(static_cast<size_t>(n)); }
  Cell& cell(int page, int row, int col) { return pages_.at(page).at(static_cast<size_t>((row - 1) * kCols + (col - 1))); }
  void copyPage(int from, int to) { pages_.at(static_cast<size_t>(to)) = pages_.at(static_cast<size_t>(from)); }

  // Cursor: position on page 0, visibility and shape (scan lines as on the
  // PC: 13..14 an underline, 1..14 a block).
  void setCursor(int row, int col) { cursorRow_ = row; cursorCol_ = col; }
  void showCursor(bool visible) { cursorVisible_ = visible; }
  void setCursorShape(int startLine, int endLine) { cursorStart_ = startLine; cursorEnd_ = endLine; }
  int cursorRow() const { return cursorRow_; }
  int cursorCol() const { return cursorCol_; }
  bool cursorVisible() const { return cursorVisible_; }
  bool cursorIsBlock() const { return cursorStart_ < 13; }
  int cursorStartLine() const { return cursorStart_; }
  int cursorEndLine() const { return cursorEnd_; }

  // Keyboard. Every read first shows page 0 as it stands.
  virtual std::optional<Key> pollKey() = 0;  // without waiting
  virtual Key waitKey() = 0;                 // until a key arrives
  // Until a key arrives or the monotonic clock reaches `deadline` (seconds);
  // returns nothing at the deadline.
  virtual std::optional<Key> waitKeyUntil(double deadline) = 0;
  virtual void flushKeys() = 0;  // discard keys already waiting

  // Speaker: a tone of `hz` lasting `ticks` PC clock ticks (1/18.2 s each).
  virtual void tone(int hz, double ticks) = 0;
  // The refusal tone: what a key that cannot act now answers, the game's
  // items and the window's own keys alike.
  static constexpr int kRefusalHz = 100;
  static constexpr double kRefusalTicks = 1;

  // Clocks: seconds on a steady clock that never jumps or wraps at midnight
  // and leaves out the time the program was stopped (Ctrl+Z); seconds since
  // midnight with fractions; today's date.
  virtual double monotonicSeconds() = 0;
  virtual double timeOfDay() = 0;
  virtual Date today() = 0;

  // Shows page 0 now (the terminal and the window draw; the headless console
  // does nothing).
  virtual void present() {}

 private:
  std::array<Page, kPages> pages_{};
  int cursorRow_ = 1, cursorCol_ = 1;
  bool cursorVisible_ = false;
  int cursorStart_ = 13, cursorEnd_ = 14;
};

}  // namespace platform
