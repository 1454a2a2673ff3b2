// The input widgets: a choice bar, a dotted text/digit field, a scrolling
// list with a scroll bar. They draw at the positions given and leave what
// they drew in place.
#pragma once

#include <string_view>

#include "game/shell/game.h"
#include "platform/keys.h"

namespace zav {

constexpr int kEscape = 27;

// Items (CP737) laid out by `widths` (two-digit widths, non-digits add
// code - 34 to the running position) with colours "NFNBHFHBKF". orientation
// 2 lays them along the row, anything else down the column (1 also pads every
// item to the longest). Returns 1..n on Enter, 27 on Escape.
int selectItem(Game& g, std::string_view items, std::string_view widths, std::string_view hotkeys,
               std::string_view colours, int row, int column, int orientation, int initial);

// Dotted field; kind 1 digits only. Returns the trimmed text, or the
// one-character text "\x1b" for Escape or a blank field.
Text editField(Game& g, int row, int column, int width, int kind);
inline bool isEscape(const Text& t) { return t.size() == 1 && t[0] == kEscape; }

// One key of a scrolling list (Up, Down, Page Up, Page Down); mode 1 scorers,
// 2 club names, 3 rank names and values.
void scrollList(Game& g, int total, int bottom, int top, int& current, int& currentRow, int column, int mode,
                platform::Key key, int offset, int barColumn);

}  // namespace zav
