// SPDX-License-Identifier: GPL-3.0-or-later
// The club's ground: the stadium record held in `stadiumCells` and its
// capacity in `groundPlaces`, its screen with the price list, and the
// football association's standard for each division.
#pragma once

#include <optional>

#include "game/shell/game.h"

namespace zav {

// Stadium entries (the entry number is also the screen row offset: row n + 4).
constexpr int kCellSurface = 1;
constexpr int kCellScoreboard = 2;
constexpr int kCellFloodlights = 3;
constexpr int kCellPlaces = 5;
constexpr int kCellSeats = 6;
constexpr int kCellCovered = 7;
constexpr int kCellTicket = 9;
constexpr int kCellWidth = 11;

constexpr int kMaxPlaces = 100000;
constexpr int kMaxFloodlights = 4;
constexpr int kMostTicketPrice = 9999;  // the price's field takes four digits
constexpr double kPlacePrice = 6000;       // each place, seat or covered place
constexpr double kFloodlightPrice = 2000000;  // for every floodlight of the new total

// A stadium number as stored: two blanks, the number with its sign position,
// blanks to 11 characters ("   5000    ").
Text stadiumNumberText(long long n);
// The numeric value of a stadium entry or a typed number: blanks skipped
// wherever they stand, an optional sign, the digits; 0 when there are none.
long long stadiumNumber(const Text& cell);
// The ground capacity (entry 5).
inline long long stadiumPlaces(const GameState& st) { return st.groundPlaces; }
// Stadium entry 1..9 as the screen shows it and the save file stores it:
// the capacity written from its number, every other entry as kept.
Text stadiumEntryText(const GameState& st, int entry);

// The ground a new game (or a new club after a change of job) starts with:
// gravel, no scoreboard, no floodlights, 1000 places, no seats or roof, the
// ticket line "   1000" and a ticket price of 100.
void resetStadium(GameState& st);

// The purchases of the stadium screen, each paid at once from the cash onto
// the week's stadium works (`kOutStadium`); the ticket price is free. Each
// "Improvable" test is what the screen refuses with the tone before it asks.
// Surfaces and scoreboards are chosen by their place in the price list
// (1 "Αμμοχάλικο", 2 "Τεχνιτός Τ.", 3 "Φυσικός Τα."; 1 "Μηχανικό",
// 2 "Ηλεκτρονικό"); only a better one than the ground has is bought, so the
// one it has costs nothing and there is no step down.
bool surfaceImprovable(const GameState& st);
bool buySurface(GameState& st, int choice);
bool scoreboardImprovable(const GameState& st);
bool buyScoreboard(GameState& st, int choice);
// Floodlights: `added` more while the new total is at most four, paid for
// every floodlight of the new total.
bool floodlightsImprovable(const GameState& st);
bool addFloodlights(GameState& st, int added);
// Places, seats or covered places (entry kCellPlaces, kCellSeats or
// kCellCovered): the most that may be added, none when the screen refuses.
// Places are held to 100000 and to what the cash pays for (none with no
// money); seats and roof to the places, whatever the cash.
std::optional<long long> mostToAdd(const GameState& st, int entry);
void addToGround(GameState& st, int entry, long long amount);
void setTicketPrice(GameState& st, int price);

// The stadium screen of the investments menu: it draws the ground and asks
// the purchases above. Esc leaves; the menu repaints the area afterwards.
void showStadium(Game& g);

// Whether the ground meets the standard of division 1..3.
bool stadiumMeetsStandard(const GameState& st, int division);
inline bool stadiumMeetsStandard(Game& g, int division) { return stadiumMeetsStandard(g.st, division); }

}  // namespace zav
