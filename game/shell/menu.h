// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar of row 25, its six pull-down menus and every key rule of the
// menu loop. The menus themselves come from the caller's table (the game's
// own lives at the top, in game/menu_table.*): per item its label, hotkey,
// place, refusal test, action and screen handling. The loop draws the boxes
// from the rows it is given and knows nothing of the screens they open.
#pragma once

#include <span>

#include "game/shell/game.h"

namespace zav {

// The names of the items; the table's owner lists them.
enum class MenuItem : int;

// What the loop does with the screen around an item's action.
enum class Around {
  none,         // the action looks after the screen itself
  page2,        // main screen saved to page 2 before and restored after
  page2Before,  // saved before; the action restores it
  clearBox,     // afterwards the action's box area gets the desktop pattern
  mainScreen,   // afterwards the whole main screen is drawn again
};

using Action = void (*)(Game&);
using Refusal = bool (*)(const GameState&);

// The area clearBox repaints with the desktop pattern.
struct BoxArea {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// One row of a pull-down menu: an item, or a separator line (no label).
struct MenuRow {
  MenuItem name;
  const char* label;  // UTF-8, at the box's inner width; nullptr: separator
  char hotkey;        // the Latin letter that chooses it
  int hotkeyAt;       // the label's letter shown in white (0 = the first)
  Refusal refused;
  Action action;  // nullptr: not in this build, answered with the refusal tone
  Around around;
  BoxArea box{};  // for clearBox
};

constexpr MenuRow separatorRow() { return {MenuItem{-1}, nullptr, 0, 0, nullptr, nullptr, Around::none}; }

// One menu of the bar: its title on row 25 at `titleColumn`, its box's left
// edge and its rows from top to bottom. The box stands on row 24 and is as
// high as its rows and as wide as its labels.
struct Menu {
  const char* title;
  int titleColumn;
  int left;
  std::span<const MenuRow> rows;
};

// The bar's menus from left to right.
using MenuTable = std::span<const Menu>;

// The menu loop; never returns (the exit item ends the program). Starts in
// bar mode with the first menu current.
[[noreturn]] void runMainMenu(Game& g, MenuTable table);

// Draws the box of the menu the running item was chosen from again, frame,
// items and highlight as the loop left them, over whatever a screen drew on
// it; nothing when no menu is open. A screen whose boxes wipe a part of the
// screen the menu stands on gives it back this way, without knowing where
// the menu is.
void redrawOpenMenu(Game& g);

// The table's row of item `item`, nullptr for a name it lacks.
const MenuRow* findItem(MenuTable table, MenuItem item);

// Whether item `item` refuses to run now: an item without a row always does,
// the others by their row's test.
bool itemRefused(MenuTable table, const GameState& st, MenuItem item);

// Runs item `item` as the loop does when it is chosen, refusals included.
void dispatchMenuItem(Game& g, MenuTable table, MenuItem item);

}  // namespace zav
