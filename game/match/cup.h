// The cup: one round of ties, the user's played live, the others drawn, the
// winners paired for the next round, the final crowning the holder.
#pragma once

#include "game/shell/game.h"

namespace zav {

// Plays the cup round named `round` (CP737 bytes) with `ties` ties, the
// winners filling `nextTies` ties of the next round.
void playCupRound(Game& g, const Text& round, int ties, int nextTies);

}  // namespace zav
