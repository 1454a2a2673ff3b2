// SPDX-License-Identifier: GPL-3.0-or-later
// A new game: the slot it will be saved in, a fresh world from the base data
// files, the choice of any of the 54 clubs, which then starts in the third
// division's first slot.
#pragma once

#include "game/shell/game.h"

namespace zav {

// The menu item, entered with the main screen saved on page 2; returns with
// it restored. Nothing is written to disk.
void startNewGame(Game& g);

}  // namespace zav
