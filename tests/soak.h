// SPDX-License-Identifier: GPL-3.0-or-later
// A scripted player who plays season after season on the headless console:
// random but valid keys at every screen, now and then another screen of the
// menu before the week, the line-up mended through the squad screen whenever
// the week is refused, a new game after every game over. After
// every league matchday the game state is checked whole, and every
// season-end save is loaded back into a second game and compared.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/shell/game_state.h"

namespace zav::test {

// What is wrong with a game in progress: the division views against `clubs`,
// holes in the club blocks, the user's squad count, the transfer list (its
// twenty rows filled from the top, each name and position letter whole), the
// loan (0..10 instalments left, an instalment exactly while any are left),
// money that is a number, the points and goals of the league table. Empty
// when all holds.
std::vector<std::string> brokenInvariants(const GameState& st);

struct SoakOptions {
  int seasons = 3;
  uint64_t seed = 1;
  // Chance in 1000, each week, that the player opens another screen of the
  // menu (gambling, statistics, investments, team) with random keys first.
  int menuVisitsPerMille = 80;
  // Chance in 1000, each week and for each of buying, selling, the loan,
  // shares, the match bet, the pools coupon, the horse race and one of the
  // viewing screens, that the player does it before the matchday: scripted
  // keys down the screen's main path, random keys for whatever follows.
  int businessPerMille = 300;
};

struct SoakReport {
  int seasons = 0;      // season ends reached
  int games = 0;        // new games started
  int matchdays = 0;    // league matchdays played
  int cupRounds = 0;
  int lineUpsMended = 0;
  int gameOvers = 0;
  int slotsLoaded = 0;  // season-end saves loaded back and found equal
  // What the week's business came to, as the game state shows it afterwards.
  int purchases = 0;
  int sales = 0;
  int loansTaken = 0;
  int instalmentsPaid = 0;
  int shareTrades = 0;
  int bets = 0;
  int coupons = 0;
  int races = 0;
  int screensViewed = 0;
  std::vector<std::string> failures;  // the first few broken checks, with where they broke
};

SoakReport runSoak(const SoakOptions& options);

// ZAV_SOAK_SEASONS when set (tools/soak), otherwise `fallback`.
int soakSeasons(int fallback);

}  // namespace zav::test
