// SPDX-License-Identifier: GPL-3.0-or-later
// Getting a season ready: fresh random seed, club keys, the cup's first-round
// draw, an empty league table, the fixture list; and the user's opponents for
// all 34 matchdays.
#pragma once

#include "game/shell/game.h"

namespace zav {

void prepareSeason(Game& g);
void drawCupFirstRound(Game& g);
void buildSeasonRecord(Game& g);

}  // namespace zav
