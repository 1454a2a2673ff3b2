// SPDX-License-Identifier: GPL-3.0-or-later
// The absences screen: every player of the user's squad with how long he is
// still missing or how badly he needs rest.
#pragma once

#include "game/shell/game.h"

namespace zav {

// The menu item "απΟύσιες" (a game in progress): the list over a saved copy
// of the main screen until a key.
void showAbsences(Game& g);

// The status line of one player: his weeks out, or his need of rest by his
// stamina (below 40 urgently, below 50 some), or his good form.
Text absenceStatus(const Player& p);

}  // namespace zav
