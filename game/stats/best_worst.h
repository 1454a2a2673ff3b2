// SPDX-License-Identifier: GPL-3.0-or-later
// The clubs of each division ranked by one of ten season statistics.
#pragma once

#include "game/shell/game.h"

namespace zav {

// The menu item "Καλύτεροι".
void showBestAndWorst(Game& g);

}  // namespace zav
