// SPDX-License-Identifier: GPL-3.0-or-later
// The coming matchday's 27 league fixtures on one screen.
#pragma once

#include "game/shell/game.h"

namespace zav {

// The menu item "Αγωνιστική": the fixtures until any key.
void showFixtures(Game& g);

}  // namespace zav
