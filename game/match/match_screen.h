// SPDX-License-Identifier: GPL-3.0-or-later
// The face of the live match: both team panels, the minute bar, the event
// boxes over the screen kept on page 3, the counters, the speed keys and the
// F1 substitution dialog (page 2 under it).
#pragma once

#include "game/shell/game.h"

namespace zav {

constexpr int kHome = 1;
constexpr int kAway = 2;
constexpr int kRosterPlaces = 40;  // 1..20 the home block, 21..40 the away block
constexpr int kFirstListRow = 5;   // goal and booking lists grow down from here
constexpr int kFullListRow = 13;   // a list whose next row is this one is full
constexpr int kMatchMinutes = 90;
constexpr int kMatchPage = 3;      // the screen before the minute's event box
constexpr int kDialogPage = 2;     // the screen under the substitution dialog

struct RosterPlace {
  Text rosterName = Text(kPlayerWidth, ' ');
  int rosterAbility = 0;
  int rosterBookings = 0;  // 0 none, 1 booked once, 2 sent off
};

struct MatchSide {
  int substitutions = 0;  // 0..2
  int sentOff = 0;
  int bookings = 0;
  int nextGoalRow = kFirstListRow;
  int nextBookingRow = kFirstListRow;
  Array1<bool, 2> benchPlaceUsed{};  // each bench place comes on once a match
};

// One live match from kick-off to the final whistle.
struct LiveMatch {
  int homeFirstPlayer = 0, awayFirstPlayer = 0;
  Text homeName, awayName;  // 15 characters
  Text statusText;          // 48 characters, row 25
  double gate = 0;          // this match's gate money (0 away)
  int minute = 0;           // m, 0..90
  // Seconds the minutes' waits were woken late and have not yet made up
  // (a browser wakes a background tab's timers at most once a second).
  double wokenLate = 0;
  Array1<RosterPlace, kRosterPlaces> matchRoster;
  Array1<MatchSide, 2> sides;

  // Roster place of a side's squad position k (1..20).
  static int place(int side, int k) { return side == kHome ? k : k + 20; }
  int firstPlayer(int side) const { return side == kHome ? homeFirstPlayer : awayFirstPlayer; }
};

// The user's side: home when the venue is home, away otherwise.
int userSide(const GameState& st);

// Kick-off: the whole screen, with `attendance` and the gate money.
void drawMatchScreen(Game& g, const LiveMatch& lm);
// The side the minute's event falls to, then the screen kept on page 3.
void highlightSide(Game& g, const LiveMatch& lm, int side);
// The scorer's entry in the side's goal list (kept), then the "Γκόλ." box.
void showGoal(Game& g, LiveMatch& lm, int side, int place);
void showPost(Game& g);
// The booked player's entry in the side's booking list (kept), then the card box.
void showCard(Game& g, LiveMatch& lm, int side, int place, bool red);
void refreshCounters(Game& g, const LiveMatch& lm);
// "Ημίχρονο." until a key.
void showHalfTime(Game& g);
// The minute runs for matchSpeed / 10 seconds from its start, answering the
// speed keys and F1 meanwhile; then the event box goes, the minute advances
// and the minute bar, the minute and the counters are redrawn.
void passMinute(Game& g, LiveMatch& lm);
// F1: one of the first eleven makes way for a bench player, for good.
void substitutionDialog(Game& g, LiveMatch& lm);
// "Τέλος Αγώνα." until a key.
void showMatchEnd(Game& g);

}  // namespace zav
