// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpview/viewer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/cp737.h"

namespace helpview {
namespace {

using platform::Console;
using platform::Key;
using platform::makeAttr;

const uint8_t kBarColours = makeAttr(0, 2);   // black on green
const uint8_t kTextColours = makeAttr(7, 6);  // light grey on brown

// Writes CP737 bytes from (row, col) on page 0, cut at the right edge.
void put(Console& con, int row, int col, const std::string& text, uint8_t attr) {
  for (size_t i = 0; i < text.size() && col + static_cast<int>(i) <= platform::kCols; ++i)
    con.cell(0, row, col + static_cast<int>(i)) = {static_cast<uint8_t>(text[i]), attr};
}

// A number wider than the field is returned whole, which makes the text longer.
std::string rightAligned(int n, size_t width) {
  std::string s = std::to_string(n);
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

std::string twoDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

void drawTitleBar(Console& con) {
  static const std::string title = platform::utf8ToCp737("Ζ.Β.Λ. - Βοήθεια");
  // Blanks the whole row, the position included, so drawClockAndPosition has to come after it.
  put(con, 1, 1, std::string(platform::kCols, ' '), kBarColours);
  put(con, 1, 33, title, kBarColours);
}

void drawKeyLine(Console& con) {
  // The two arrow bytes are already screen codes and bypass the UTF-8 conversion. The text ends in
  // column 59, just before the date that starts in column 60.
  static const std::string keysText =
      std::string(11, ' ') + "\x18\x19" + platform::utf8ToCp737(",PgUp,PgDn,Home,End - Κίνηση  ESC - Έξοδος    ");
  put(con, 25, 1, std::string(platform::kCols, ' '), kBarColours);
  put(con, 25, 1, keysText, kBarColours);
}

// The date and time on the key line and the position on the title bar; the
// date too, so that it turns at midnight with the clock.
void drawClockAndPosition(Console& con, const Position& pos) {
  put(con, 25, 60, dateText(con.today()) + "  " + clockText(con.timeOfDay()), kBarColours);
  // For numbers of up to three digits the text is always 20 characters, so a new position covers
  // the old one completely.
  put(con, 1, 60, positionText(pos), kBarColours);
}

void drawTextWindow(Console& con, const HelpText& text, const Position& pos) {
  static const std::string blank(kLineWidth, ' ');
  for (int row = 2; row <= kWindowLines + 1; ++row) {
    size_t line = static_cast<size_t>(pos.topLine + row - 2);  // 1-based file line
    // Rows past the end of the text are written as blanks, so nothing of an earlier view stays on
    // them.
    put(con, row, 1, line <= text.lines.size() ? text.lines[line - 1] : blank, kTextColours);
  }
}

// The moment the clock shows its next second, on the monotonic clock.
double nextWholeSecond(Console& con) {
  double tod = con.timeOfDay();
  // At 10.25 seconds the wait is 0.75; exactly on a second it is a full one, so the deadline is
  // never the present moment.
  return con.monotonicSeconds() + (std::floor(tod) + 1.0 - tod);
}

}  // namespace

Position startOf(const HelpText& text) {
  return {1, std::max(1, static_cast<int>(text.lines.size()) - (kWindowLines - 1))};
}

bool move(Position& pos, Key key) {
  if (!platform::isExtended(key)) return false;
  switch (key) {
    case platform::keys::up:
      if (pos.topLine > 1) --pos.topLine;
      break;
    case platform::keys::down:
      if (pos.topLine < pos.lastTopLine) ++pos.topLine;
      break;
    case platform::keys::pageUp:
      pos.topLine = pos.topLine > kWindowLines ? pos.topLine - kWindowLines : 1;
      break;
    case platform::keys::pageDown:
      pos.topLine = pos.topLine + kWindowLines < pos.lastTopLine ? pos.topLine + kWindowLines : pos.lastTopLine;
      break;
    case platform::keys::home:
      pos.topLine = 1;
      break;
    case platform::keys::end:
      pos.topLine = pos.lastTopLine;
      break;
    default:
      break;
  }
  return true;
}

std::string positionText(const Position& pos) {
  static const std::string line = platform::utf8ToCp737("Γραμμή ");
  // The share is a whole-number division that drops the fraction: 12 of 78 is 1200 / 78, shown as
  // 15%. A text that does not scroll shows 100% from the start.
  return line + rightAligned(pos.topLine, 3) + "/" + rightAligned(pos.lastTopLine, 3) + "  " +
         rightAligned(pos.topLine * 100 / pos.lastTopLine, 3) + "%";
}

std::string dateText(const platform::Date& d) {
  return twoDigits(d.day) + "/" + twoDigits(d.month) + "/" + std::to_string(d.year);
}

std::string clockText(double secondsSinceMidnight) {
  int s = static_cast<int>(std::floor(secondsSinceMidnight));
  // Brings any count into one day, negative ones too: 86400 becomes 00:00:00 and -1 becomes
  // 23:59:59.
  s = ((s % 86400) + 86400) % 86400;
  return twoDigits(s / 3600) + ":" + twoDigits(s / 60 % 60) + ":" + twoDigits(s % 60);
}

void browse(Console& con, const HelpText& text) {
  Position pos = startOf(text);
  con.showCursor(false);
  con.setCursorShape(32, 0);
  for (auto& cell : con.page(0)) cell = {' ', kBarColours};
  drawTitleBar(con);
  drawKeyLine(con);
  drawTextWindow(con, text, pos);
  drawClockAndPosition(con, pos);
  for (;;) {
    // An empty result means the second has passed without a key; it is neither Escape nor a move,
    // so only the clock and position are drawn again.
    std::optional<Key> key = con.waitKeyUntil(nextWholeSecond(con));
    if (key == platform::keys::escape) break;
    if (key && move(pos, *key)) drawTextWindow(con, text, pos);
    drawClockAndPosition(con, pos);
  }
  con.setCursorShape(5, 7);
  con.showCursor(true);
  for (auto& cell : con.page(0)) cell = {' ', makeAttr(7, 0)};
  con.setCursor(1, 1);
  con.present();
}

}  // namespace helpview
