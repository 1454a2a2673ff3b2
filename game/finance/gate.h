// SPDX-License-Identifier: GPL-3.0-or-later
// Gate money at kick-off of every live match, league and cup: the crowd and,
// at home, the takings.
#pragma once

#include "game/shell/draws.h"
#include "game/shell/game_state.h"

namespace zav {

// The user's club plays away this week (`venue`).
bool playsAway(const GameState& st);

// The crowd of a live match and, at home, its gate money.
struct Gate {
  double crowd = 0;
  double money = 0;  // 0 away
};

// At kick-off of every live match (league and cup): draws the crowd and, for
// a home match, books the gate money into `cash` and `accounts[kInGate]`.
Gate takeGate(GameState& st, const Draw& draw);

// The crowd of a home match: the spread set by the ticket price (or the
// places when tickets are cheap) times the first fraction drawn, plus the form
// bonus from the points, raised to 510..529 when below 500 (a second fraction,
// drawn only then), and capped to the places.
double homeAttendance(int ticketPrice, double places, int userPoints, const Draw& draw);

}  // namespace zav
