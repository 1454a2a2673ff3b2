// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/shell/widgets.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/shell/format.h"

namespace zav {
namespace {

using platform::Key;
namespace keys = platform::keys;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

constexpr uint8_t kMiddleDot = 250;

}  // namespace

int selectItem(Game& g, std::string_view items, const ChoiceLayout& layout, int initial) {
  Screen& s = g.scr;
  const std::string_view widths = layout.widths;
  const int row = layout.row, column = layout.column;
  int nonDigits = 0;
  for (char c : widths)
    if (!isDigit(c)) ++nonDigits;
  int n = (static_cast<int>(widths.size()) - nonDigits) / 2;
  if (n <= 0) return kEscape;
  const int normalFg = layout.colours.normalFg, normalBg = layout.colours.normalBg;
  const int highFg = layout.colours.highlightFg, highBg = layout.colours.highlightBg;

  struct Item {
    Text text;
    int row, col;
  };
  std::vector<Item> list;
  int p = 1;
  size_t m = 0;
  size_t w_at = 0, i_at = 0;
  for (int k = 1; k <= n; ++k) {
    if (w_at < widths.size() && !isDigit(widths[w_at])) {
      p += static_cast<unsigned char>(widths[w_at]) - 34;
      ++w_at;
    }
    int w = 0;
    if (w_at + 2 <= widths.size()) w = (widths[w_at] - '0') * 10 + (widths[w_at + 1] - '0');
    w_at += 2;
    Text t(items.substr(std::min(i_at, items.size()), static_cast<size_t>(w)));
    i_at += static_cast<size_t>(w);
    if (layout.flow == ChoiceLayout::Flow::row) {
      list.push_back({t, row, column + p - 1});
      p += w;
    } else {
      list.push_back({t, row + p - 1, column});
      p += 1;
      m = std::max(m, t.size());
    }
  }
  if (layout.flow == ChoiceLayout::Flow::column)
    for (auto& it : list) it.text.resize(m, ' ');

  auto draw = [&](int k, bool high) {
    if (high)
      s.color(highFg, highBg);
    else
      s.color(normalFg, normalBg);
    s.printAt(list[static_cast<size_t>(k - 1)].row, list[static_cast<size_t>(k - 1)].col,
              list[static_cast<size_t>(k - 1)].text);
  };
  int c = (initial >= 1 && initial <= n) ? initial : 1;
  for (int k = 1; k <= n; ++k) draw(k, k == c);
  auto move = [&](int to) {
    draw(c, false);
    c = to;
    draw(c, true);
  };
  for (;;) {
    Key key = g.con.waitKey();
    switch (key) {
      case keys::escape:
        s.color(normalFg, normalBg);
        return kEscape;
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
        s.color(normalFg, normalBg);
        return c;
      default: break;
    }
  }
}

Text editField(Game& g, int row, int column, int width, FieldKind kind) {
  Screen& s = g.scr;
  platform::Console& con = g.con;
  bool& insertMode = g.editInsertMode;  // one mode shared by every field of the run
  s.color(7, 0);
  con.setCursorShape(insertMode ? 13 : 1, 14);
  s.printAt(row, column, repeat(static_cast<char>(kMiddleDot), width));
  int last = column + width - 1;
  int x = column;
  auto cellChar = [&](int col) { return static_cast<char>(s.charAt(row, col)); };
  auto put = [&](int col, char ch) { s.printAt(row, col, std::string_view(&ch, 1)); };
  auto deleteAt = [&](int at) {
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
      return Text(1, static_cast<char>(kEscape));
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
        insertMode = !insertMode;
        con.setCursorShape(insertMode ? 13 : 1, 14);
        continue;
      default: break;
    }
    if (platform::isExtended(key) || key < 32 || x > last) continue;
    char ch = static_cast<char>(key);
    if (kind == FieldKind::digits && !isDigit(ch)) continue;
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
    typed += static_cast<uint8_t>(ch) == kMiddleDot ? ' ' : ch;
  }
  hide();
  if (typed.find_first_not_of(' ') == Text::npos) return Text(1, static_cast<char>(kEscape));
  return trim(typed);
}

namespace {

Text scrollEntry(const GameState& st, ListKind kind, int i, int offset) {
  auto rightAligned = [](long long v, int w) {
    Text t = numberText(v);
    return t.size() >= static_cast<size_t>(w) ? t : spaces(w - static_cast<int>(t.size())) + t;
  };
  switch (kind) {
    case ListKind::scorers:
      return " " + fixed(st.scorerNames[i + offset], kPlayerWidth) + rightAligned(st.scorerGoals[i + offset], 5) + " ";
    case ListKind::clubNames: return fixed(st.clubs[i].name, kNameWidth);
    case ListKind::ranks: break;
  }
  return " " + fixed(st.rankNames[i + offset], kNameWidth) + rightAligned(st.rankValues[i + offset], 4) + "  ";
}

}  // namespace

void scrollList(Game& g, int total, int bottom, int top, int& current, int& currentRow, int column, ListKind kind,
                platform::Key key, int offset, int barColumn) {
  Screen& s = g.scr;
  const int h = bottom - top + 1;
  // A division with no scorers yet has nothing to move through.
  if (total < 1) return;
  // A list under half its window long would round the ratio to nought; its
  // thumb then moves one row per entry.
  const double ratio = std::max(1.0, std::nearbyint(static_cast<double>(total) / h));  // a half goes to the even neighbour
  auto thumbRow = [&](int c) {
    int r = top + static_cast<int>(std::floor((c - 1) / ratio));
    if (r > bottom || c == total) r = bottom;
    if (r == bottom) r = bottom - 1;
    if (r == top) r = top + 1;
    return r;
  };
  auto thumb = [&](bool draw) {
    s.color(7, 4);
    s.printAt(thumbRow(current), barColumn, Text(1, static_cast<char>(draw ? 0xB0 : 0xB1)));
  };
  auto entry = [&](int i, int r, bool high) {
    if (high)
      s.color(0, 7);
    else
      s.color(7, 4);
    s.printAt(r, column, scrollEntry(g.st, kind, i, offset));
  };
  auto redrawWindow = [&](int firstEntry) {
    for (int r = top; r <= bottom; ++r) entry(firstEntry + r - top, r, r == currentRow);
  };
  namespace keys = platform::keys;
  if (key == keys::down) {
    if (current == total) return;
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
    int nf = key == keys::pageDown ? std::min(f + h, total - h + 1) : std::max(f - h, 1);
    redrawWindow(nf);
    current = nf + currentRow - top;
    thumb(true);
  }
}

}  // namespace zav
