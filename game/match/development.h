// SPDX-License-Identifier: GPL-3.0-or-later
// The weekly change of every club's players, run one club per minute during
// the user's live match: the first eleven tire, gain experience and slowly
// improve; the others recover, lose experience and slowly decline; contracts
// and absences count down. Computer-run clubs also collect bookings, serve
// suspensions and bring in their substitutes.
#pragma once

#include "game/match/draws.h"
#include "game/shell/game.h"

namespace zav {

// Club position 1..54.
void weeklyPlayerUpdate(GameState& st, int club, const Draw& below);
inline void weeklyPlayerUpdate(Game& g, int club) { weeklyPlayerUpdate(g.st, club, drawsFrom(g.rng)); }

// Club position 1..54 of a computer-run club (never one playing the live match).
void computerClubUpkeep(GameState& st, int club, const Draw& below);
inline void computerClubUpkeep(Game& g, int club) { computerClubUpkeep(g.st, club, drawsFrom(g.rng)); }

}  // namespace zav
