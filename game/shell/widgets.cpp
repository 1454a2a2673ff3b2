// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/shell/widgets.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/shell/boxes.h"
#include "game/shell/format.h"

namespace zav {
namespace {

using platform::Key;
namespace keys = platform::keys;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

constexpr uint8_t kMiddleDot = 250;
constexpr uint8_t kTrack = 0xB1, kThumb = 0xB0;  // "▒" and "░" of a scroll bar
constexpr char kUpArrow = 24, kDownArrow = 25;   // the arrow glyphs at its ends

}  // namespace

// Item numbers are 1-based, so list[k - 1] holds item k. Each move repaints just two items; the
// bar stays on the screen after the answer.
std::optional<int> selectItem(Game& g, const ChoiceItems& items, const ChoiceLayout& layout, int initial) {
  Screen& s = g.scr;
  const int n = static_cast<int>(items.size());
  if (n <= 0) return std::nullopt;
  const Colours normal = layout.colours.normal, highlight = layout.colours.highlight;

  struct Item {
    Text text;
    int row, col;
  };
  std::vector<Item> list;
  // p is the 1-based offset of the next item along the flow. For " NAI " and " OXI " from column
  // 10, p is 1 and then 6, which puts them at columns 10 and 15.
  int p = 1;
  size_t m = 0;
  for (const ChoiceItem& item : items) {
    p += item.gapBefore;
    if (layout.flow == ChoiceFlow::alongRow) {
      list.push_back({item.text, layout.row, layout.column + p - 1});
      p += static_cast<int>(item.text.size());
    } else {
      list.push_back({item.text, layout.row + p - 1, layout.column});
      p += 1;
      m = std::max(m, item.text.size());
    }
  }
  // The longest item is known only after the loop. Padding to it makes the highlight equally wide
  // on every row.
  if (layout.flow == ChoiceFlow::downColumn)
    for (auto& it : list) it.text.resize(m, ' ');

  auto draw = [&](int k, bool high) {
    s.color(high ? highlight : normal);
    s.printAt(list[static_cast<size_t>(k - 1)].row, list[static_cast<size_t>(k - 1)].col,
              list[static_cast<size_t>(k - 1)].text);
  };
  // An `initial` outside 1..n falls back to the first item.
  int c = (initial >= 1 && initial <= n) ? initial : 1;
  for (int k = 1; k <= n; ++k) draw(k, k == c);
  auto move = [&](int to) {
    // The old item must be repainted before c changes, or its highlight would stay behind. Moving
    // to the item already current just draws it again.
    draw(c, false);
    c = to;
    draw(c, true);
  };
  for (;;) {
    Key key = g.con.waitKey();
    switch (key) {
      case keys::escape:
        s.color(normal);
        return std::nullopt;
      case keys::up:
      case keys::left:
      case keys::shiftTab: move(c == 1 ? n : c - 1); break;
      case keys::down:
      case keys::right:
      case keys::tab: move(c == n ? 1 : c + 1); break;
      case keys::pageUp:
      case keys::home: move(1); break;
      case keys::pageDown:
      case keys::end: move(n); break;
      case keys::enter:
        s.color(normal);
        return c;
      default: break;
    }
  }
}

bool answeredYes(Game& g, int row, int column) {
  // An empty optional does not equal 1, so Escape counts as no.
  return selectItem(g, {{" NAI "}, {" OXI "}}, {.flow = ChoiceFlow::alongRow, .row = row, .column = column}, 1) == 1;
}

// The screen cells are the edit buffer: each key changes the row directly, a middle dot marks an
// empty place, and Enter reads the text back from the cells. Nothing else may draw on the field
// while it is open.
std::optional<Text> editField(Game& g, const FieldLayout& field) {
  const int row = field.row, column = field.column, width = field.width;
  Screen& s = g.scr;
  platform::Console& con = g.con;
  bool& insertMode = g.editInsertMode;  // one mode shared by every field of the run
  s.color(kField);
  con.setCursorShape(insertMode ? 13 : 1, 14);
  s.printAt(row, column, repeat(static_cast<char>(kMiddleDot), width));
  int last = column + width - 1;
  // x runs from `column` to last + 1. In that extra place behind the field typing and Delete do
  // nothing, while Backspace removes the last character.
  int x = column;
  auto cellChar = [&](int col) { return static_cast<char>(s.charAt(row, col)); };
  auto put = [&](int col, char ch) { s.printAt(row, col, std::string_view(&ch, 1)); };
  auto deleteAt = [&](int at) {
    // Goes left to right so that each cell is read before it is overwritten; the place freed at
    // the end becomes a dot.
    for (int u = at; u < last; ++u) put(u, cellChar(u + 1));
    put(last, static_cast<char>(kMiddleDot));
  };
  auto hide = [&] {
    con.showCursor(false);
    con.setCursor(1, 1);
  };
  for (;;) {
    con.setCursor(row, x);
    con.showCursor(true);
    Key key = con.waitKey();
    if (key == keys::escape) {
      hide();
      return std::nullopt;
    }
    if (key == keys::enter) break;
    switch (key) {
      case keys::backspace:
        if (x > column) {
          --x;
          deleteAt(x);
        }
        continue;
      case keys::del:
        if (x <= last) deleteAt(x);
        continue;
      case keys::right:
        if (x <= last) ++x;
        continue;
      case keys::left:
        if (x > column) --x;
        continue;
      case keys::end: x = last + 1; continue;
      case keys::home: x = column; continue;
      case keys::insert:
        // Changes the mode held in the game, so the next field opens with it too.
        insertMode = !insertMode;
        con.setCursorShape(insertMode ? 13 : 1, 14);
        continue;
      default: break;
    }
    // Drops function keys, control codes and anything typed behind the last place.
    if (platform::isExtended(key) || key < 32 || x > last) continue;
    char ch = static_cast<char>(key);
    if (field.kind == FieldKind::digits && !isDigit(ch)) continue;
    // Going from right to left, each dot changes places with its left neighbour, which brings a
    // free place to x. Typing X at the start of "ab··" gives "·ab·" and then "Xab·". A field
    // without dots from x + 1 on shifts nothing, so the new character replaces the one at x.
    if (insertMode)
      for (int u = last; u >= x + 1; --u)
        if (static_cast<uint8_t>(cellChar(u)) == kMiddleDot) {
          put(u, cellChar(u - 1));
          put(u - 1, static_cast<char>(kMiddleDot));
        }
    put(x, ch);
    ++x;
  }
  Text typed;
  for (int col = column; col <= last; ++col) {
    char ch = cellChar(col);
    // Places skipped with the arrow keys still hold dots; between letters they become spaces, so
    // "a·b" is answered as "a b".
    typed += static_cast<uint8_t>(ch) == kMiddleDot ? ' ' : ch;
  }
  hide();
  if (typed.find_first_not_of(' ') == Text::npos) return std::nullopt;
  return trim(typed);
}

ScrollList openClubList(Game& g, int top, int column) {
  // The entry function keeps a reference to the game's state, so the list must not outlive the
  // game; names are read anew at each drawing.
  const ScrollList list{.entry = [&st = g.st](int i) { return fixed(st.clubs[i].name, kNameWidth); },
                        .total = kClubs,
                        .top = top,
                        .bottom = top + 6,
                        .column = column,
                        .barColumn = column + kNameWidth};
  Screen& s = g.scr;
  drawBox(g, list.top - 1, list.column - 1, list.bottom + 1, list.barColumn, singleFrame(), "");
  for (int r = list.top; r <= list.bottom; ++r)
    s.printAt(r, list.column, g.st.clubs[r - list.top + 1].name + static_cast<char>(kTrack));
  s.color(kHighlight);
  s.printAt(list.top, list.column, g.st.clubs[1].name);
  s.color(kListEntry);
  // The arrow takes the top row of the bar, so the thumb starts one row lower, where scrollList
  // expects it for entry 1.
  s.printAt(list.top + 1, list.barColumn, Text(1, static_cast<char>(kThumb)));
  s.color(kScrollArrows);
  s.printAt(list.top, list.barColumn, Text(1, kUpArrow));
  s.printAt(list.bottom, list.barColumn, Text(1, kDownArrow));
  return list;
}

// The entry on the window's top row is always current - currentRow + top. Every branch keeps that
// relation, and the drawing relies on it.
void scrollList(Game& g, ScrollList& list, platform::Key key) {
  const int total = list.total, top = list.top, bottom = list.bottom;
  int& current = list.current;
  int& currentRow = list.currentRow;
  Screen& s = g.scr;
  const int h = bottom - top + 1;
  // A division with no scorers yet has nothing to move through.
  if (total < 1) return;
  // A list under half its window long would round the ratio to nought; its
  // thumb then moves one row per entry.
  const double ratio = std::max(1.0, std::nearbyint(static_cast<double>(total) / h));  // a half goes to the even neighbour
  // The rows of the two arrows are kept free. With 54 entries in 7 rows the ratio is 8: entry 1
  // gives top and is moved to top + 1, entry 20 gives top + 2, and entry 54 gives bottom and is
  // moved to bottom - 1.
  auto thumbRow = [&](int c) {
    int r = top + static_cast<int>(std::floor((c - 1) / ratio));
    if (r > bottom || c == total) r = bottom;
    if (r == bottom) r = bottom - 1;
    if (r == top) r = top + 1;
    return r;
  };
  // Works out its row from `current`, so the old thumb must be wiped before `current` changes and
  // the new one drawn after.
  auto thumb = [&](bool draw) {
    s.color(kListEntry);
    s.printAt(thumbRow(current), list.barColumn, Text(1, static_cast<char>(draw ? kThumb : kTrack)));
  };
  auto entry = [&](int i, int r, bool high) {
    s.color(high ? kHighlight : kListEntry);
    s.printAt(r, list.column, list.entry(i));
  };
  auto redrawWindow = [&](int firstEntry) {
    for (int r = top; r <= bottom; ++r) entry(firstEntry + r - top, r, r == currentRow);
  };
  namespace keys = platform::keys;
  if (key == keys::down) {
    if (current == total) return;
    // Inside the window the highlight moves and two rows are repainted. At the edge the highlight
    // keeps its row and the entries move under it, so the whole window is drawn again.
    if (currentRow < bottom) {
      entry(current, currentRow, false);
      thumb(false);
      ++current;
      ++currentRow;
      thumb(true);
      entry(current, currentRow, true);
    } else {
      thumb(false);
      ++current;
      thumb(true);
      redrawWindow(current - currentRow + top);
    }
  } else if (key == keys::up) {
    if (current == 1) return;
    if (currentRow > top) {
      entry(current, currentRow, false);
      thumb(false);
      --current;
      --currentRow;
      thumb(true);
      entry(current, currentRow, true);
    } else {
      thumb(false);
      --current;
      thumb(true);
      redrawWindow(current - currentRow + top);
    }
  } else if (key == keys::pageDown || key == keys::pageUp) {
    if (total <= h) return;  // every entry is already in the window
    thumb(false);
    int f = current - currentRow + top;
    // The window stops at the first or last full page. With 54 entries in 7 rows the last page
    // starts at 48, so Page Down from 45 goes to 48 and not 52.
    int nf = key == keys::pageDown ? std::min(f + h, total - h + 1) : std::max(f - h, 1);
    redrawWindow(nf);
    // The highlight keeps its row, so a page key on the outermost page changes nothing, even when
    // the highlight is not on the first or last entry.
    current = nf + currentRow - top;
    thumb(true);
  }
}

}  // namespace zav
