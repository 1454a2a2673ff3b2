// SPDX-License-Identifier: GPL-3.0-or-later
// What the manager decides from the touchline while his live match runs: the
// pace of its minutes and his substitutions. The match screen asks these
// rules and draws what they settled.
#pragma once

#include "game/match/match_screen.h"

namespace zav {

// "+" and "-": a minute a tenth of a second shorter or longer, held to
// kFastestSpeed .. kSlowestSpeed.
void quickenMinutes(GameState& st);
void slowMinutes(GameState& st);

// Whether the side may still bring anyone on: two substitutions a match,
// from the bench of squad positions 12 and 13, so a squad of 11 has none and
// a squad of 12 one.
bool substitutionOpen(const GameState& st, const MatchSide& side);
// Whether bench place 1 or 2 (squad position 12 or 13) may come on: a player
// who is not absent, in a place not used yet this match. An empty place (a
// squad of 12 has no thirteenth man) would leave a hole in the eleven and
// the starter outside the squad.
bool mayComeOn(const GameState& st, const MatchSide& side, int benchPlace);
// Starter `starter` (squad position 1..11) makes way for bench place
// `benchPlace` on `side`: their roster places exchange name and ability (the
// booking state belongs to the place, so whoever comes on inherits it), the
// place is used, and the two squad records change places for good.
void substitute(GameState& st, LiveMatch& lm, int side, int starter, int benchPlace);

}  // namespace zav
