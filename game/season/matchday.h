// SPDX-License-Identifier: GPL-3.0-or-later
// One week of the game from the "αΓώνας" item: in a cup week the first press
// plays the cup round, the next one the league matchday; a league matchday
// plays the user's match live, settles and shows the rest of the round, books
// the week's money, examines the squad, tests the manager's survival and moves
// the calendar on.
#pragma once

#include "game/shell/game.h"

namespace zav {

constexpr int kFirstCupMatchday = 5;  // cup weeks: matchdays 5, 10, .., 30
constexpr int kMidSeasonMatchday = 17;

// The menu item (a game in progress): an absent starter that a substitute
// could replace is refused with a message box; otherwise the cup round or the
// league matchday of this week.
void playMatchday(Game& g);

// The league matchday, every step in its fixed order; ends on the main screen
// (or in the game-over screen, which ends the program).
void playLeagueMatchday(Game& g);

// Whether the first eleven holds an absent player that a fit substitute of
// the squad could replace on the squad screen (the week is refused then).
bool absentStarterToReplace(const GameState& st);

// After a league matchday, each squad player in order: 3 cards or more cost
// 3 cards and one match's suspension; a tired player (stamina below 30) who
// is not absent is injured for 1..9 weeks (the weeks are drawn for everyone).
void checkSquadAfterMatchday(Game& g);

// The status line of the live league match: matchday and venue.
Text leagueStatusText(int matchday, Venue venue);

}  // namespace zav
