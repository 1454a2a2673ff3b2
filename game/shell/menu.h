// The menu bar of row 25, its six pull-down menus, and the table that ties
// every item number to the screen it runs.
#pragma once

#include "game/shell/game.h"

namespace zav {

// 100 Hz for one clock tick: the answer of every item that cannot run now.
void refuseBeep(Game& g);

// The menu loop; never returns (the exit item ends the program). Starts in
// bar mode with menu 1 current.
[[noreturn]] void runMainMenu(Game& g);

// Whether item `item` (1..32) refuses to run now: separators always do, the
// others by their conditions (no game, a week flag set, ...).
bool itemRefused(const GameState& st, int item);

// Runs item `item` (1..32) as the loop does when it is chosen, refusals
// included. Tests and the loop share it.
void dispatchMenuItem(Game& g, int item);

}  // namespace zav
