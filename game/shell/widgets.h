// SPDX-License-Identifier: GPL-3.0-or-later
// The input widgets: a choice bar, a dotted text/digit field, a scrolling
// list with a scroll bar. They draw at the positions given and leave what
// they drew in place.
#pragma once

#include <string_view>

#include "game/shell/game.h"
#include "platform/keys.h"

namespace zav {

constexpr int kEscape = 27;

// A choice bar's colours: its items' and the highlighted one's.
struct ChoiceColours {
  int normalFg, normalBg, highlightFg, highlightBg;
};
constexpr ChoiceColours kChoiceColours{7, 12, 0, 7};  // light grey on light red; black on light grey

// Where a choice bar puts its items. `widths` is the readable code of the
// layout: two digits per item, its width in the items' text; a non-digit
// before an item moves it on by (its code - 34) places.
struct ChoiceLayout {
  enum class Flow {
    row,           // along the row from `column`
    column,        // down the column from `row`, every item padded to the longest
    raggedColumn,  // down the column, each item as long as it is
  };
  std::string_view widths;
  int row, column;
  Flow flow;
  ChoiceColours colours;

  static constexpr ChoiceLayout alongRow(std::string_view widths, int row, int column,
                                         ChoiceColours colours = kChoiceColours) {
    return {widths, row, column, Flow::row, colours};
  }
  static constexpr ChoiceLayout downColumn(std::string_view widths, int row, int column,
                                           ChoiceColours colours = kChoiceColours) {
    return {widths, row, column, Flow::column, colours};
  }
  static constexpr ChoiceLayout raggedColumn(std::string_view widths, int row, int column,
                                             ChoiceColours colours = kChoiceColours) {
    return {widths, row, column, Flow::raggedColumn, colours};
  }
};

// The items (CP737, one after the other as `layout.widths` cuts them) as a
// choice bar, item `initial` highlighted. Returns 1..n on Enter, 27 on Escape.
int selectItem(Game& g, std::string_view items, const ChoiceLayout& layout, int initial);

// What a dotted field takes.
enum class FieldKind { text, digits };

// Dotted field. Returns the trimmed text, or the one-character text "\x1b"
// for Escape or a blank field.
Text editField(Game& g, int row, int column, int width, FieldKind kind);
inline bool isEscape(const Text& t) { return t.size() == 1 && t[0] == kEscape; }

// What a scrolling list shows on its rows.
enum class ListKind {
  scorers,    // scorerNames and scorerGoals from `offset` on
  clubNames,  // the clubs' names
  ranks,      // rankNames and rankValues from `offset` on
};

// One key of a scrolling list (Up, Down, Page Up, Page Down).
void scrollList(Game& g, int total, int bottom, int top, int& current, int& currentRow, int column, ListKind kind,
                platform::Key key, int offset, int barColumn);

}  // namespace zav
