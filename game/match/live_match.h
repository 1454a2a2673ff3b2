// SPDX-License-Identifier: GPL-3.0-or-later
// The user's match, played live: 90 minutes on the match screen, each with
// one drawn event for a drawn side (a goal chance, a shot against the
// woodwork, a booking or nothing), the gate at kick-off, and the weekly
// development of the 54 clubs spread over the first 54 minutes.
#pragma once

#include "game/match/draws.h"
#include "game/match/match_screen.h"
#include "game/shell/game.h"

namespace zav {

// Event kinds drawn each minute as INT(RND × 15); every other value is nothing.
constexpr int kGoalChance = 1;
constexpr int kGoalChanceToo = 2;
constexpr int kPostHit = 3;
constexpr int kBooking = 4;
constexpr int kEventKinds = 15;
constexpr int kDecidingMinute = 89;  // a level cup match gets its goal here

// Plays the whole match and returns when the user has acknowledged the end.
// Reads `venue` (the user's side) and `cupPlayedThisWeek` (1: a cup
// match, goals not counted for the scorers); leaves the score in `liveScore`.
void playLiveMatch(Game& g, int homeFirstPlayer, int awayFirstPlayer, const Text& homeName, const Text& awayName,
                   const Text& statusText);

// The steps of the match, for playLiveMatch and its tests.
// Kick-off: score 0 : 0, the roster copied from both blocks, the gate taken,
// the screen drawn.
LiveMatch startLiveMatch(Game& g, int homeFirstPlayer, int awayFirstPlayer, const Text& homeName,
                         const Text& awayName, const Text& statusText);
// One minute m: its event, half time after m = 45, the minute passing, and
// the club development of minutes 1..54.
void playMinute(Game& g, LiveMatch& lm, const Draw& below);

// Weaker players convert more chances: ability 6..10 scores on rolls 1..29,
// ability 0..4 on rolls 61..100, ability 5 never.
bool chanceIsGoal(int ability, int roll);
// A cup match level in its last minute must be decided.
bool cupDeciderHolds(const GameState& st, const LiveMatch& lm);
// The events of one minute for side 1 (home) or 2 (away). `forced`: the cup
// decider's goal, scored by the first player drawn who is still on the pitch.
void goalChance(Game& g, LiveMatch& lm, int side, bool forced, const Draw& below);
void booking(Game& g, LiveMatch& lm, int side, const Draw& below);

}  // namespace zav
