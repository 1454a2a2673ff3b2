// SPDX-License-Identifier: GPL-3.0-or-later
// The turn of the season after matchday 34: final scorers and tables, the
// firing from the bottom of the third division, promotion and relegation with
// the clubs' player records, the movement screen, the manager's contract, the
// new season's set-up and form, and the season-end save with its history.
#pragma once

#include "game/files/history.h"
#include "game/shell/game.h"
#include "game/stats/standings.h"
#include "game/stats/top_scorers.h"

namespace zav {

constexpr double kPromotionBonus = 20000000;

// The whole turn of the season; ends on the main screen of matchday 1 of the
// next year, or in the game-over screen when the manager is fired.
void runSeasonEnd(Game& g);

// The season's final places, taken before the season end shows them: the
// three tables and each division's top scorer.
struct FinalStandings {
  Tables tables;
  Array1<TopScorer, 3> topScorers;
};
FinalStandings finalStandings(const GameState& st);

// One club down and one up between division `upper` and the one below it:
// the j-th of `upper`'s bottom three (places 16..18) and the j-th of the top
// three below, each by its slot in its division. A moving club takes the
// division slot and the twenty player records of the one it changes places
// with.
struct DivisionExchange {
  int upper;
  int relegatedSlot;  // in `upper`
  int promotedSlot;   // in `upper` + 1
};
constexpr int kDivisionExchanges = 2 * kClubsThatMove;
// The season's six, Α' with Β' first, each three in the order of their places.
Array1<DivisionExchange, kDivisionExchanges> divisionExchanges(const Tables& tables);

// The steps of the turn, for runSeasonEnd and its tests; the user's club is
// the one whose block of players he holds (`userFirstPlayer`).
// Whether the user's club finished in the third division's bottom three.
bool finishedBottomOfThirdDivision(const GameState& st, const Tables& tables);
// The user's club up (with the promotion bonus) or down, into the slot and
// the records of the club it changes places with.
void moveUserClub(GameState& st, const Tables& tables);
// Every moving club takes the division slot of the club it changes places with.
void exchangeDivisionSlots(GameState& st, const Tables& tables);
// ...and its twenty player records, attributes 1..7 (the ability progress
// stays with the record number).
void exchangePlayerRecords(GameState& st, const Tables& tables);
// What the history keeps of the season: the champions with their points and
// the top scorers (the season's number and the cup's holder are filled in at
// the save).
SeasonHonours seasonHonours(const GameState& st, const FinalStandings& final);

// A fresh form for all 1080 players of the new season; the user's block keeps
// its contracts.
void drawNewSeasonForm(Game& g);

}  // namespace zav
