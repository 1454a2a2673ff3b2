// SPDX-License-Identifier: GPL-3.0-or-later
// The check of the user's squad after each of his matches, league or cup.
#pragma once

#include "game/match/draws.h"
#include "game/shell/game_state.h"

namespace zav {

// Each squad player in order: 3 cards or more cost 3 cards and one match's
// suspension; a tired player (stamina below 30) who is not absent is
// injured for 1..9 weeks (the weeks are drawn for everyone).
void checkSquadAfterMatch(GameState& st, const Draw& below);

}  // namespace zav
