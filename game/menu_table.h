// SPDX-License-Identifier: GPL-3.0-or-later
// The game's menu: every item of the six menus, its label, hotkey and place,
// tied to the screen it runs.
#pragma once

#include "game/shell/menu.h"

namespace zav {

// The items by name, in the order of the menus (the bar from left to right,
// each menu from top to bottom).
enum class MenuItem : int {
  renamePlayers,
  renameClubs,
  saveGame,
  loadGame,
  newGame,
  exit,
  pools,
  horseRace,
  bet,
  standings,
  topScorers,
  history,
  seasonResults,
  bestAndWorst,
  shares,
  stadium,
  loans,
  buyPlayer,
  accounts,
  lineUp,
  absences,
  contracts,
  sellPlayer,
  fixtures,
  opponent,
  matchday,
};

// The six menus of the whole game.
MenuTable gameMenu();

// The menu operations over the game's own table.
bool itemRefused(const GameState& st, MenuItem item);
void dispatchMenuItem(Game& g, MenuItem item);
[[noreturn]] void runMainMenu(Game& g);

}  // namespace zav
