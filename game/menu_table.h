// The game's menu: every item of the six menus tied to the screen it runs.
#pragma once

#include "game/shell/menu.h"

namespace zav {

// The dispatch table of the whole game, one row per item that can run.
MenuTable gameMenu();

// The menu operations over the game's own table.
bool itemRefused(const GameState& st, int item);
void dispatchMenuItem(Game& g, int item);
[[noreturn]] void runMainMenu(Game& g);

}  // namespace zav
