// Start-up, the title screen, the main screen and its status line.
#pragma once

#include "game/shell/game.h"

namespace zav {

// Runs the whole program on a console and folder; ends only by throwing
// ProgramEnd (exit item, game over, fatal error).
[[noreturn]] void startUp(platform::Console& con, platform::Files& files);
// The start-up steps before the title screen: empty state, season set-up,
// built-in tables. Tests call it to get a game in its starting shape.
void initialiseGame(Game& g);

void showTitleScreen(Game& g);
// Draws the whole main screen, then runs the menu loop (never returns).
[[noreturn]] void drawMainScreen(Game& g);
// Only the drawing of the main screen (bar mode, menu 1 current).
void paintMainScreen(Game& g);
void drawStatusValues(Game& g);
[[noreturn]] void exitGame(Game& g);

}  // namespace zav
