// The turn of the season after matchday 34: final scorers and tables, the
// firing from the bottom of the third division, promotion and relegation with
// the clubs' player records, the movement screen, the manager's contract, the
// new season's set-up and form, and the season-end save with its history.
#pragma once

#include "game/shell/game.h"

namespace zav {

void runSeasonEnd(Game& g);

}  // namespace zav
