// SPDX-License-Identifier: GPL-3.0-or-later
// The input widgets: a choice bar, a dotted text/digit field, a scrolling
// list with a scroll bar. They draw at the positions given and leave what
// they drew in place.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "game/shell/colours.h"
#include "game/shell/game.h"
#include "platform/keys.h"

namespace zav {

// A choice bar's colours: its items' and the highlighted one's.
struct ChoiceColours {
  Colours normal, highlight;
};
constexpr ChoiceColours kChoiceColours{kChoiceItem, kHighlight};

// One item of a choice bar: its text, and the places left empty before it
// (rows down a column, columns along a row).
struct ChoiceItem {
  Text text;
  int gapBefore = 0;
};
using ChoiceItems = std::vector<ChoiceItem>;

// Where a choice bar puts its items: from (row, column) along the row, each
// item where the one before it ended, or down the column, one a row and every
// item padded to the longest.
enum class ChoiceFlow { alongRow, downColumn };
struct ChoiceLayout {
  ChoiceFlow flow;
  int row, column;
  ChoiceColours colours = kChoiceColours;
};

// The items as a choice bar, item `initial` highlighted. Answers the number
// (1..n) of the item chosen with Enter, nothing when the player leaves with
// Escape (or there is nothing to choose).
std::optional<int> selectItem(Game& g, const ChoiceItems& items, const ChoiceLayout& layout, int initial);

// The yes-or-no bar " NAI  OXI " from (row, column), yes highlighted first:
// true for yes, false for no and for Escape.
bool answeredYes(Game& g, int row, int column);

// What a dotted field takes.
enum class FieldKind { text, digits };

// Where a dotted field stands, how wide it is and what it takes.
struct FieldLayout {
  int row, column, width;
  FieldKind kind;
};

// A dotted field. Answers the typed text without its outer spaces, nothing
// when the player leaves with Escape or leaves the field blank.
std::optional<Text> editField(Game& g, const FieldLayout& field);

// A scrolling list and where it stands: entries 1..total, each drawn as
// `entry` makes it, shown on rows top..bottom from `column`, the scroll bar
// in `barColumn`. `current` is the highlighted entry and `currentRow` the row
// it is on; each key moves them. The caller draws the window, the bar with
// its arrows and the first thumb.
struct ScrollList {
  std::function<Text(int entry)> entry;
  int total;
  int top, bottom, column, barColumn;
  int current = 1, currentRow = top;
};

// The 54 clubs' names as a scrolling list of seven rows from (top, column)
// in a box of its own, the bar on its right edge: drawn with the first club
// highlighted and the thumb at its start, ready for the keys.
ScrollList openClubList(Game& g, int top, int column);

// One key of a scrolling list (Up, Down, Page Up, Page Down).
void scrollList(Game& g, ScrollList& list, platform::Key key);

}  // namespace zav
