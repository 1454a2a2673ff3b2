// The club's money at the fixed points of the week: gate money at kick-off,
// wages and the weekly statement after a league matchday, the unpaid-loan
// penalty, the bet payout, the share-price step and the mid-season stadium
// check.
#pragma once

#include "game/shell/game.h"

namespace zav {

// At kick-off of every live match (league and cup): sets `attendance` and,
// for a home match, books the gate money into `cash` and `accounts` item 7.
// Returns the gate money (0 for an away match) for the match screen.
double takeGate(Game& g);

}  // namespace zav
