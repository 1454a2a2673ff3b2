// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/match/live_match.h"

#include "game/finance/gate.h"
#include "game/match/development.h"

namespace zav {

namespace {
// Runs the user's match as a loop of 90 calls to playMinute over one LiveMatch, which
// startLiveMatch fills from the two clubs' player records. Each minute draws an event kind and a
// side, applies the event, then lets passMinute wait and advance the minute. Events therefore see
// minutes 0..89, while the club development after them sees 1..90. The score lives in GameState;
// rosters, bookings and list rows live in LiveMatch.
constexpr int kSentOff = 2;
constexpr int kHalfTimeMinute = 45;
constexpr int kDevelopmentMinutes = kClubs;  // one club at the end of each of minutes 1..54
}  // namespace

bool chanceIsGoal(int ability, int roll) { return (ability > 5 && roll < 30) || (ability < 5 && roll > 60); }

// The minute is read before passMinute raises it, so 89 is the last pass of the loop.
bool cupDeciderHolds(const GameState& st, const LiveMatch& lm) {
  return st.cupPlayedThisWeek == 1 && lm.minute == kDecidingMinute && st.liveScore[kHome] == st.liveScore[kAway];
}

void goalChance(Game& g, LiveMatch& lm, int side, bool forced, const Draw& below) {
  GameState& st = g.st;
  if (lm.sides[side].nextGoalRow >= kFullListRow) return;  // eight goals listed: no more
  // Only places 1..11 are drawn, so a bench player can score once substitute() has swapped him
  // into the eleven.
  int roll = below(100) + 1;
  int k = below(11) + 1;
  if (forced) {
    // At most four of a side can be sent off, so this ends.
    while (lm.matchRoster[LiveMatch::place(side, k)].rosterBookings == kSentOff) {
      roll = below(100) + 1;
      k = below(11) + 1;
    }
  } else {
    const RosterPlace& shooter = lm.matchRoster[LiveMatch::place(side, k)];
    // An ordinary chance that falls to a sent-off player is lost, not drawn again. Otherwise
    // ability 7 scores with a roll of 29 but not with 30.
    if (shooter.rosterBookings == kSentOff || !chanceIsGoal(shooter.rosterAbility, roll)) return;
  }
  st.liveScore[side] += 1;
  if (st.cupPlayedThisWeek == 0) st.players[lm.firstPlayer(side) + k - 1].goals += 1;
  showGoal(g, lm, side, LiveMatch::place(side, k));
}

void booking(Game& g, LiveMatch& lm, int side, const Draw& below) {
  MatchSide& ms = lm.sides[side];
  if (ms.nextBookingRow >= kFullListRow) return;  // eight bookings listed: no more
  const int k = below(11) + 1;
  RosterPlace& p = lm.matchRoster[LiveMatch::place(side, k)];
  if (p.rosterBookings == kSentOff) return;
  p.rosterBookings += 1;
  const bool red = p.rosterBookings == kSentOff;  // a second booking; there is no direct red
  if (red) ms.sentOff += 1;
  // A second booking counts here as well as in sentOff, so a player sent off adds two bookings.
  // With the limit of eight, a side can lose at most four players.
  ms.bookings += 1;
  // This count outlives the match: the squad checks turn three cards into an absence.
  g.st.players[lm.firstPlayer(side) + k - 1].cards += 1;
  showCard(g, lm, side, LiveMatch::place(side, k), red);
}

LiveMatch startLiveMatch(Game& g, int homeFirstPlayer, int awayFirstPlayer, const Text& homeName,
                         const Text& awayName, const Text& statusText) {
  GameState& st = g.st;
  LiveMatch lm;
  lm.homeFirstPlayer = homeFirstPlayer;
  lm.awayFirstPlayer = awayFirstPlayer;
  lm.homeName = fixed(homeName, kNameWidth);
  lm.awayName = fixed(awayName, kNameWidth);
  lm.statusText = fixed(statusText, 48);
  st.liveScore[kHome] = st.liveScore[kAway] = 0;
  for (int side : {kHome, kAway})
    for (int k = 1; k <= kBlockSize; ++k) {
      // The roster is a copy taken at kick-off. Development during the match may change a player's
      // ability in his record, but chances keep using the copied value.
      const Player& p = st.players[lm.firstPlayer(side) + k - 1];
      RosterPlace& r = lm.matchRoster[LiveMatch::place(side, k)];
      r.rosterName = fixed(p.name, kPlayerWidth);
      r.rosterAbility = p.ability;
      r.rosterBookings = 0;
    }
  lm.gate = takeGate(g);
  drawMatchScreen(g, lm);
  return lm;
}

void playMinute(Game& g, LiveMatch& lm, const Draw& below) {
  GameState& st = g.st;
  int kind = below(kEventKinds);
  const int side = below(2) + 1;
  // This must come before the event: it saves the page that the event's box is later wiped with.
  highlightSide(g, lm, side);
  const bool decider = cupDeciderHolds(st, lm);
  // The drawn kind is replaced, not skipped, so the decider's minute uses up the same first two
  // draws as any other.
  if (decider) kind = kGoalChance;

  switch (kind) {
    case kGoalChance:
    case kGoalChanceToo: goalChance(g, lm, side, decider, below); break;
    case kPostHit: showPost(g); break;
    case kBooking: booking(g, lm, side, below); break;
    default: break;
  }
  if (lm.minute == kHalfTimeMinute) showHalfTime(g);
  // This raises lm.minute, so the development below runs for clubs 1..54, one each in minutes
  // 1..54.
  passMinute(g, lm);

  const int m = lm.minute;
  if (m <= kDevelopmentMinutes) {
    weeklyPlayerUpdate(st, m, below);
    const Text& club = st.clubs[m].name;
    // The two clubs on the pitch are left out because the upkeep swaps player records, which would
    // break the match between roster place and record. The names in lm were put through fixed(),
    // so the comparison needs club names stored at that same width.
    if (club != lm.homeName && club != lm.awayName) computerClubUpkeep(st, m, below);
  }
}

void playLiveMatch(Game& g, int homeFirstPlayer, int awayFirstPlayer, const Text& homeName, const Text& awayName,
                   const Text& statusText) {
  LiveMatch lm = startLiveMatch(g, homeFirstPlayer, awayFirstPlayer, homeName, awayName, statusText);
  const Draw below = drawsFrom(g.rng);
  while (lm.minute < kMatchMinutes) playMinute(g, lm, below);
  showMatchEnd(g);
}

}  // namespace zav
