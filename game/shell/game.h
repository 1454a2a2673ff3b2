// SPDX-License-Identifier: GPL-3.0-or-later
// One running game: the world, the screen it is drawn on, the game folder's
// files and the source of chance. Screens are functions over a Game.
#pragma once

#include <stdexcept>

#include "game/shell/game_state.h"
#include "game/shell/random.h"
#include "game/shell/screen.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/program_end.h"

namespace zav {

struct Menu;  // a pull-down menu of the bar (game/shell/menu.h)

struct Game {
  Game(platform::Console& console, platform::Files& files) : con(console), scr(console), fs(files) {}

  GameState st;
  platform::Console& con;
  Screen scr;
  platform::Files& fs;
  Random rng;
  bool editInsertMode = true;  // text fields start in insert mode and keep the user's choice
  std::string lastErrorFile;   // the name in the folder the last file failure met (its message names it)
  int lastSystemError = 0;     // the system's error number behind it (0: none)
  // The pull-down menu the item now running was chosen from, and the screen
  // row it highlights: what redrawOpenMenu draws again. None while an item
  // runs without the menu on the screen (dispatchMenuItem).
  const Menu* openMenu = nullptr;
  int openMenuRow = 0;
};

// The program ends (exit item, game over, fatal error): main restores the
// terminal and exits with the status.
using ProgramEnd = platform::ProgramEnd;

}  // namespace zav
