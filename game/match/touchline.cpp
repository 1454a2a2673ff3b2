// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/match/touchline.h"

#include <utility>

namespace zav {
namespace {

// Holds the rules behind the keys of the live match: the speed limits and who may be substituted.
// The dialog asks substitutionOpen first, then mayComeOn for the chosen player, and calls
// substitute last, which checks nothing itself.
constexpr int kMostSubstitutions = 2;
constexpr int kStarters = 11;

}  // namespace

void quickenMinutes(GameState& st) {
  // matchSpeed is the length of a minute in tenths of a second, so a smaller value is faster.
  if (st.matchSpeed > kFastestSpeed) st.matchSpeed -= 1;
}

void slowMinutes(GameState& st) {
  if (st.matchSpeed < kSlowestSpeed) st.matchSpeed += 1;
}

bool substitutionOpen(const GameState& st, const MatchSide& side) {
  // With a squad of 12 the single bench player can come on once, so the second substitution stays
  // closed.
  return side.substitutions < kMostSubstitutions && st.squadSize > kStarters &&
         !(side.substitutions == 1 && st.squadSize == kStarters + 1);
}

bool mayComeOn(const GameState& st, const MatchSide& side, int benchPlace) {
  const Player& p = st.players[st.userFirstPlayer + kStarters + benchPlace - 1];
  return p.absence == 0 && !p.empty() && !side.benchPlaceUsed[benchPlace];
}

void substitute(GameState& st, LiveMatch& lm, int side, int starter, int benchPlace) {
  RosterPlace& on = lm.matchRoster[LiveMatch::place(side, starter)];
  RosterPlace& off = lm.matchRoster[LiveMatch::place(side, kStarters + benchPlace)];
  std::swap(on.rosterName, off.rosterName);
  std::swap(on.rosterAbility, off.rosterAbility);
  MatchSide& ms = lm.sides[side];
  ms.substitutions += 1;
  ms.benchPlaceUsed[benchPlace] = true;
  // The full records change places too, so the new order of the squad remains after the match.
  std::swap(st.players[st.userFirstPlayer + starter - 1], st.players[st.userFirstPlayer + kStarters + benchPlace - 1]);
}

}  // namespace zav
