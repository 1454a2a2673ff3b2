// SPDX-License-Identifier: GPL-3.0-or-later
// The turn of the season after matchday 34: final scorers and tables, the
// firing from the bottom of the third division, promotion and relegation with
// the clubs' player records, the movement screen, the manager's contract, the
// new season's set-up and form, and the season-end save with its history.
#pragma once

#include "game/shell/game.h"

namespace zav {

constexpr double kPromotionBonus = 20000000;

// The whole turn of the season; ends on the main screen of matchday 1 of the
// next year, or in the game-over screen when the manager is fired.
void runSeasonEnd(Game& g);

// The steps that move clubs between divisions, for runSeasonEnd and its
// tests. They read the season-end records the standings left (`honourNames`,
// `bottomNames`, `promotedKeys`, `relegatedKeys`).
// The user's club up (with the promotion bonus) or down.
void moveUserClub(GameState& st);
// Every moving club takes the division slot of the club it changes places with.
void exchangeDivisionSlots(GameState& st);
// ...and its twenty player records, attributes 1..7 (the ability progress
// stays with the record number).
void exchangePlayerRecords(GameState& st);

// A fresh form for all 1080 players of the new season; the user's block keeps
// its contracts.
void drawNewSeasonForm(Game& g);

}  // namespace zav
