// SPDX-License-Identifier: GPL-3.0-or-later
// Getting a season ready: fresh random seed, club keys, the cup's first-round
// draw, an empty league table, the fixture list; and the user's opponents for
// all 34 matchdays.
#pragma once

#include "game/shell/game.h"

namespace zav {

void prepareSeason(Game& g);
// The opponents of the user's club, at `userSlot` of his `division`: whoever
// moves his club (the new game, the season end's exchanges, a new job) sets
// his slot, so the record knows the club by its number.
void buildSeasonRecord(GameState& st);

}  // namespace zav
