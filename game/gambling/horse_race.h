// SPDX-License-Identifier: GPL-3.0-or-later
// The week's horse race: ten horses with freshly drawn payout multiples, a
// stake of 10 to 50 million on one of them, the race across the screen at
// the pace of the PC clock, and the ranking at the finish.
#pragma once

#include "game/shell/game.h"

namespace zav {

constexpr int kRaceStart = 3;    // every horse's column at the start
constexpr int kRaceFinish = 78;  // the finish post's column
constexpr double kRaceStepsPerSecond = 18.2;  // one step per tick of the PC clock

// `raceOrderNames` and `raceOrderKeys` from the horses' names and columns,
// the leader first; horses level on column keep their horse order.
void rankHorses(GameState& st);

// Moves the horses from their `horsePositions` (one random horse one column
// per step, one step per PC clock tick from the race's start, the leader's
// name shown before each step) until one stands at the finish post; keys
// pressed meanwhile are read and dropped. Returns the winner.
int runRaceSteps(Game& g);

// The whole visit: the odds list, the horse, the stake, the race and the
// result. Esc at either list leaves without a bet; a race run to its end
// books the stake into `accounts[kOutRaceStake]`, any winnings into `cash` and
// item 5, and sets `racePlayedThisWeek`.
void runHorseRace(Game& g);

}  // namespace zav
