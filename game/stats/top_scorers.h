// The top scorers of the three divisions side by side, one box active and
// scrollable at a time; also records each division's top scorer for the
// season's history.
#pragma once

#include "game/shell/game.h"

namespace zav {

// The menu item "Hiscorers" and the season end's scorers screen.
void showTopScorers(Game& g);

}  // namespace zav
