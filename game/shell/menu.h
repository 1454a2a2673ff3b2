// The menu bar of row 25, its six pull-down menus and every key rule of the
// menu loop. What each item runs comes from the caller's table (the game's
// own table lives at the top, in game/menu_table.*), so nothing here knows
// the screens the items open.
#pragma once

#include <span>

#include "game/shell/game.h"

namespace zav {

// What the loop does with the screen around an item's action.
enum class Around {
  none,         // the action looks after the screen itself
  page2,        // main screen saved to page 2 before and restored after
  page2Before,  // saved before; the action restores it
  clearBox,     // afterwards the action's box area gets the desktop pattern
  accountPage,  // page 2 before; page 1 shown until Space; page 2 after
  mainScreen,   // afterwards the whole main screen is drawn again
};

using Action = void (*)(Game&);
using Refusal = bool (*)(const GameState&);

// One row of the dispatch table: item number (1..32), its refusal test, its
// action and the screen handling around it.
struct DispatchEntry {
  int item;
  Refusal refused;
  Action action;  // nullptr: not in this build, answered with the refusal tone
  Around around;
  int top = 0, left = 0, bottom = 0, right = 0;  // the box area for clearBox
};

using MenuTable = std::span<const DispatchEntry>;

// 100 Hz for one clock tick: the answer of every item that cannot run now.
void refuseBeep(Game& g);

// The menu loop; never returns (the exit item ends the program). Starts in
// bar mode with menu 1 current.
[[noreturn]] void runMainMenu(Game& g, MenuTable table);

// Whether item `item` (1..32) refuses to run now: separators and items
// without a row always do, the others by their row's test.
bool itemRefused(MenuTable table, const GameState& st, int item);

// Runs item `item` (1..32) as the loop does when it is chosen, refusals
// included.
void dispatchMenuItem(Game& g, MenuTable table, int item);

}  // namespace zav
