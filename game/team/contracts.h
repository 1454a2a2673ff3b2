// SPDX-License-Identifier: GPL-3.0-or-later
// A player's contract counts the matchdays left on it. The club pays the same
// price for every matchday it adds, in two ways that differ on purpose:
// - extending a running contract on the squad screen: the matchdays are
//   added to what is left, never past kMaxContract, only what the cash pays
//   for, booked on the week's statement (`kOutContracts`);
// - a new contract for a player whose contract has run out, in the review
//   after the week's statement: the manager keeps him or lets him go, so the
//   new length (at least one matchday) replaces what was left, whatever the
//   cash, and the money is off the statement, which is closed for the week
//   (`OffStatement::expiredContractRenewed`).
#pragma once

#include "game/shell/game_state.h"

namespace zav {

constexpr double kContractCostPerMatchday = 400000;  // drachmas for each matchday of a contract
constexpr int kMaxContract = 100;                    // matchdays a running contract can reach

// What `matchdays` more cost.
double contractPrice(int matchdays);

// Extends `p`'s running contract by `matchdays` (0 .. 99) and pays for them;
// false, changing nothing, when the cash does not cover the price (with no
// money not even 0 matchdays) or the contract would pass kMaxContract.
bool extendContract(GameState& st, Player& p, int matchdays);

// `p`, out of contract, kept on a new contract of `matchdays` (1 .. 99).
void renewExpiredContract(GameState& st, Player& p, int matchdays);

}  // namespace zav
