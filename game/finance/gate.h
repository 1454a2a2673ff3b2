// SPDX-License-Identifier: GPL-3.0-or-later
// Gate money at kick-off of every live match, league and cup: the crowd and,
// at home, the takings.
#pragma once

#include <functional>

#include "game/shell/game.h"

namespace zav {

// The user's club plays away this week (`venue`).
bool playsAway(const GameState& st);

// At kick-off of every live match (league and cup): sets `attendance` and,
// for a home match, books the gate money into `cash` and `accounts[kInGate]`.
// Returns the gate money (0 for an away match) for the match screen.
double takeGate(Game& g);

// The crowd of a home match: the spread set by the ticket price (or the
// places when tickets are cheap) times the first fraction drawn, plus the form
// bonus from the points, raised to 510..529 when below 500 (a second fraction,
// drawn only then), and capped to the places. `draw` gives the fractions.
double homeAttendance(int ticketPrice, double places, int userPoints, const std::function<double()>& draw);

}  // namespace zav
