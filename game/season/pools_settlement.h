// The football-pools coupon of the week, settled against the round's scores
// after the league matchday.
#pragma once

#include "game/shell/game.h"

namespace zav {

void settlePools(Game& g);

}  // namespace zav
