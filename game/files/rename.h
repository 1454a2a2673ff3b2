// SPDX-License-Identifier: GPL-3.0-or-later
// Renaming clubs and players in the base data files before a game: a
// scrolling list of the 54 clubs, then a new club name (zbldom.gnr) or one of
// the club's 13 players and his new surname (zbldon.gnr). Each name is
// written into its own record; every other byte of the file stays.
#pragma once

#include "game/shell/game.h"

namespace zav {

constexpr int kRenamePlayers = 1;
constexpr int kRenameClubs = 2;

// Runs the screen until Escape in the club list; the main screen is as it was
// afterwards.
void renameInBaseData(Game& g, int renameMode);

}  // namespace zav
