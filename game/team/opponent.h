// SPDX-License-Identifier: GPL-3.0-or-later
// This week's opponent: his thirteen players in the squad table's columns,
// the odds on the user's club winning, the venue and the fixture; from the
// gambling menu also the stake on that match, once a week.
#pragma once

#include "game/shell/game.h"

namespace zav {

// Which menu opens the screen.
enum class OpponentView {
  opponent,  // "αΝτίπαλος": the view, until Space
  bet,       // "πΟντάρισμα": the view and the stake bar
};

constexpr double kStakeStep = 2000000;  // stake item s is s × 2 million
constexpr int kStakes = 8;

// The screen as `view` opens it (the menu refuses it without a game, and the
// bet once it is placed this week); the refusal tone when the tables hold no
// match of the user's club in the current round.
void showOpponent(Game& g, OpponentView view);

// Stakes choice `s` (1..8): `cash` pays s × 2 million, `accounts[kOutBetStake]`
// holds it as the week's stake and the week's bet is placed.
void placeBet(GameState& st, int s);

}  // namespace zav
