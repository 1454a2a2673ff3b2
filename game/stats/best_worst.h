// The clubs of each division ranked by one of ten season statistics.
#pragma once

#include "game/shell/game.h"

namespace zav {

// The menu item "Καλύτεροι".
void showBestAndWorst(Game& g);

}  // namespace zav
