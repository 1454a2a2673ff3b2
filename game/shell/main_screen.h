// SPDX-License-Identifier: GPL-3.0-or-later
// The title screen, the main screen and its status line.
#pragma once

#include "game/shell/game.h"

namespace zav {

void showTitleScreen(Game& g);
// Only the drawing of the main screen (bar mode, menu 1 current); the menu
// loop that follows it is the caller's.
void paintMainScreen(Game& g);
void drawStatusValues(Game& g);
[[noreturn]] void exitGame(Game& g);

}  // namespace zav
