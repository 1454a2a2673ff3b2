// SPDX-License-Identifier: GPL-3.0-or-later
// The game program's start-up and its main loop.
#pragma once

#include "game/shell/game.h"

namespace zav {

// Runs the whole program on a console and folder; ends only by throwing
// ProgramEnd (exit item, game over, fatal error).
[[noreturn]] void startUp(platform::Console& con, platform::Files& files);
// The start-up steps before the title screen: empty state, season set-up,
// slot recovery, built-in tables. Tests call it to get a game in its
// starting shape.
void initialiseGame(Game& g);
// Draws the whole main screen, then runs the menu loop (never returns).
[[noreturn]] void drawMainScreen(Game& g);

}  // namespace zav
