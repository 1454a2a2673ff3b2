// SPDX-License-Identifier: GPL-3.0-or-later
// The week's horse race: ten horses with freshly drawn payout multiples, a
// stake of 10 to 50 million on one of them, the race across the screen at
// the pace of the PC clock, and the ranking at the finish. The rules below
// settle the odds, the stake, each step and the money; the screens draw
// them and read the keys.
#pragma once

#include <functional>
#include <optional>

#include "game/shell/game.h"

namespace zav {

constexpr int kRaceStart = 3;    // every horse's column at the start
constexpr int kRaceFinish = 78;  // the finish post's column
constexpr double kRaceStepsPerSecond = 18.2;  // one step per tick of the PC clock
constexpr int kHighestOdds = 9;  // a multiple of 1..9, every one as likely
constexpr int kRaceStakes = 9;   // 10 to 50 million in fives

// A uniform fraction in [0, 1) per call: the game's source of chance, or the
// values a test chooses.
using Fractions = std::function<double()>;

// One race, the work of one visit: each horse's payout multiple and column,
// and the horses by place.
struct Race {
  Array1<int, kHorses> odds{};
  Array1<int, kHorses> columns{};
  Array1<int, kHorses> byPlace{};  // horse numbers, the leader first
};

// A new race: the multiples drawn horse by horse, every horse at the start,
// ranked in horse order.
Race newRace(const Fractions& fraction);

// The stake of choice `s` (1..kRaceStakes), in drachmas.
double raceStake(int s);

// `byPlace` from the columns, the leader first; horses level on column keep
// their horse order (bubble passes that swap only a horse strictly behind).
void rankHorses(Race& race);

// One step: the horses ranked as they stand (so the leader shown lags one
// step), then one horse drawn, every one as likely, moves one column on.
// Returns the horse that moved; it has won when it reaches kRaceFinish.
int raceStep(Race& race, double fraction);
bool finished(const Race& race, int horse);

// The stake, paid at once whatever the cash.
void placeRaceBet(GameState& st, double stake);
// The race run: the winner pays his multiple times the stake; 0 when the
// horse backed did not win.
double settleRaceBet(GameState& st, const Race& race, int horse, double stake, int winner);

// The steps of `race` on the screen, one per PC clock tick from its start,
// the leader's name shown before each, until a horse stands at the finish
// post; keys pressed meanwhile are read and dropped. Returns the winner.
int runRaceSteps(Game& g, Race& race);

// The whole visit: the odds list, the horse, the stake, the race and the
// result; the race as it finished, none when the user left either list with
// Escape (nothing paid, the week's race still to run). A race run to its end
// sets `racePlayedThisWeek`.
std::optional<Race> runHorseRace(Game& g);

}  // namespace zav
