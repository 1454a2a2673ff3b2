// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/shell/boxes.h"

namespace zav {
namespace {

// Draws framed boxes with a shadow straight onto the screen and wipes them again by painting over
// them. The frame text's first byte selects one of two glyph sets, and anything after it becomes
// the title. Nothing beneath a box is saved here, so the wipe restores only the desktop pattern;
// copyPage is there for callers that need the old screen back.
struct FrameSet {
  uint8_t vertical, topLeft, horizontal, topRight, bottomLeft, bottomRight, sepLeft, sepRight;
};
constexpr FrameSet kDouble{0xBA, 0xC9, 0xCD, 0xBB, 0xC8, 0xBC, 0xCC, 0xB9};
constexpr FrameSet kSingle{0xB3, 0xDA, 0xC4, 0xBF, 0xC0, 0xD9, 0xC3, 0xB4};
constexpr char kDesktopGlyph = 1;  // the smiling-face glyph of the desktop pattern

}  // namespace

Text doubleFrame() { return Text(1, static_cast<char>(0xBA)); }
Text singleFrame() { return Text(1, static_cast<char>(0xB3)); }

void drawBox(Game& g, int top, int left, int bottom, int right, std::string_view frame,
             std::string_view separatorRows) {
  Screen& s = g.scr;
  bool isDouble = !frame.empty() && static_cast<uint8_t>(frame[0]) == 0xBA;
  const FrameSet& f = isDouble ? kDouble : kSingle;
  // A bare double frame gets the menu colours; a double frame with a title is coloured as an
  // ordinary box.
  if (frame.size() == 1 && isDouble)
    s.color(kMenuBox);
  else
    s.color(kBoxText);
  int w = right - left - 1;
  auto ch = [](uint8_t c) { return static_cast<char>(c); };

  s.locate(top, left);
  s.print(ch(f.topLeft) + repeat(ch(f.horizontal), w) + ch(f.topRight));
  if (frame.size() > 1) {
    int len = static_cast<int>(frame.size());
    // Centres the title with a blank on either side. With left 10, right 31 and a five-letter
    // title, w is 20 and len 6, so the seven cells start at column 17.
    s.locate(top, left + (w - len + 1) / 2);
    s.print(" " + Text(frame.substr(1)) + " ");
  }
  for (int r = top + 1; r <= bottom - 1; ++r) {
    s.locate(r, left);
    s.print(ch(f.vertical) + spaces(w) + ch(f.vertical));
  }
  s.locate(bottom, left);
  s.print(ch(f.bottomLeft) + repeat(ch(f.horizontal), w) + ch(f.bottomRight));
  // Separators overwrite side glyphs already drawn, so they come after the rows. An odd last digit
  // is ignored.
  for (size_t i = 0; i + 2 <= separatorRows.size(); i += 2) {
    int r = (separatorRows[i] - '0') * 10 + (separatorRows[i + 1] - '0');
    s.locate(r, left);
    s.print(ch(f.sepLeft) + repeat(ch(f.horizontal), w) + ch(f.sepRight));
  }
  const uint8_t shadow = attributeOf(kShadow);
  // The side shadow needs two columns, so a box ending at column 79 or beyond gets none.
  if (right < 79)
    for (int r = top + 1; r <= bottom; ++r)
      for (int c = right + 1; c <= right + 2; ++c) s.setAttrAt(r, c, shadow);
  if (bottom < 24)
    for (int c = left + 2; c <= right + 2 && c <= platform::kCols; ++c) s.setAttrAt(bottom + 1, c, shadow);
}

void clearToBackground(Game& g, int top, int left, int bottom, int right) {
  Screen& s = g.scr;
  s.color(kDesktop);
  // The loop runs one row past the box to cover its shadow; lowering 24 to 23 keeps it off the
  // menu bar.
  if (bottom == 24) bottom = 23;
  for (int r = top; r <= bottom + 1; ++r) {
    s.locate(r, left);
    // Box width plus two shadow columns: left 10 and right 30 give 23 cells.
    s.print(repeat(kDesktopGlyph, right - left + 3));
  }
}

void copyPage(Game& g, int from, int to) { g.con.copyPage(from, to); }

}  // namespace zav
