// SPDX-License-Identifier: GPL-3.0-or-later
// A whole live match with a fixed seed: the screens at kick-off, half time
// and the end, and what the match leaves behind.
#include <sstream>

#include "game/match/live_match.h"
#include "tests/match_world.h"

namespace zav {
namespace {

namespace keys = platform::keys;
using test::MatchWorld;

std::string squadRecords(const GameState& st, int first) {
  std::ostringstream out;
  for (int r = first; r < first + kBlockSize; ++r) {
    const Player& p = st.players[r];
    out << utf8(p.name) << " " << utf8(p.position);
    for (int a = 1; a <= 8; ++a) out << " " << p.attribute(a);
    out << "\n";
  }
  return out.str();
}

// Entries of a list on the kept screen (the end box covers part of page 0).
int listed(const MatchWorld& w, int col, int width) {
  int n = 0;
  for (int r = kFirstListRow; r < kFullListRow; ++r) n += w.row(r, col, width, kMatchPage) != std::string(width, ' ');
  return n;
}

int sum(const Array1<Player, kPlayerRecords>& players, int first, int Player::*field) {
  int s = 0;
  for (int r = first; r < first + kBlockSize; ++r) s += players[r].*field;
  return s;
}

TEST(WholeMatch, FixedSeedPlaysTheSameMatchEveryTime) {
  MatchWorld w;
  w.st.userPoints = 12;
  // Minute 20 (speed 5: 10.0 .. 10.5 s): F1, Ντόκος off, Σταμάτης on; half
  // time answered at 100 s, the end at 200 s.
  w.con.pushKey(keys::f1, 10.2);
  for (auto k : {keys::down, keys::down, keys::enter, keys::enter}) w.con.pushKey(k);
  w.con.pushKey(' ', 100.0);
  w.con.pushKey(' ', 200.0);
  const auto before = w.st.players;
  const double cashBefore = w.st.cash;

  w.playWholeMatch();

  test::expectGolden("match_kickoff.txt", w.con.firstMinute);
  test::expectGolden("match_halftime.txt", w.con.waitShowing("Ημίχρονο.").screen);
  test::expectGolden("match_end.txt", w.con.waitShowing("Τέλος Αγώνα.").screen);
  test::expectGolden("match_squads.txt",
                     squadRecords(w.st, w.userFirst()) + "--\n" + squadRecords(w.st, w.opponentFirst()));
  EXPECT_EQ(w.con.keysLeft(), 0u);
  EXPECT_EQ(w.con.monotonicSeconds(), 200.0);

  // The score is what the lists show and what the scorers were credited.
  const int home = w.st.liveScore[kHome], away = w.st.liveScore[kAway];
  EXPECT_EQ(listed(w, 20, 19), home);
  EXPECT_EQ(listed(w, 60, 19), away);
  EXPECT_EQ(sum(w.st.players, w.userFirst(), &Player::goals) - sum(before, w.userFirst(), &Player::goals), home);
  EXPECT_EQ(sum(w.st.players, w.opponentFirst(), &Player::goals) - sum(before, w.opponentFirst(), &Player::goals), away);
  // Every booking listed and counted, and charged to a player.
  for (int side : {kHome, kAway}) {
    const int col = side == kHome ? 3 : 44;
    const int first = side == kHome ? w.userFirst() : w.opponentFirst();
    const int bookings = listed(w, col, 14);
    EXPECT_EQ(w.row(18, col, 13), "Κίτρινες : 0" + std::to_string(bookings));
    EXPECT_EQ(sum(w.st.players, first, &Player::cards) - sum(before, first, &Player::cards), bookings);
  }
  EXPECT_EQ(w.row(17, 3, 13), "Αλλαγές  : 01");
  // The kept screen's colours: the panels, lists, entries and counters light
  // grey on black, only the name of the last minute's side black on light
  // grey, the status bar black on brown.
  const int lit = w.con.bgAt(3, 15, kMatchPage) == 7 ? kHome : kAway;
  const int litFrom = lit == kHome ? 15 : 55;
  const int litTo = litFrom + static_cast<int>(trimRight(lit == kHome ? w.userName() : w.opponentName()).size()) - 1;
  for (int r = 1; r <= platform::kRows; ++r)
    for (int c = 1; c <= platform::kCols; ++c) {
      const bool name = r == 3 && c >= litFrom && c <= litTo;
      const int fg = r == 25 ? 0 : name ? 0 : 7, bg = r == 25 ? 6 : name ? 7 : 0;
      ASSERT_EQ(w.con.fgAt(r, c, kMatchPage), fg) << "row " << r << " column " << c;
      ASSERT_EQ(w.con.bgAt(r, c, kMatchPage), bg) << "row " << r << " column " << c;
    }
  EXPECT_EQ(utf8(trimRight(w.st.players[w.userFirst() + 2].name)), "Σταμάτης");
  EXPECT_EQ(utf8(trimRight(w.st.players[w.userFirst() + 11].name)), "Ντόκος");
  // Each of the 1080 records was updated exactly once.
  for (int r = 1; r <= kClubPlayers; ++r) {
    const Player& now = w.st.players[r];
    const Player* was = &before[r];
    if (r == w.userFirst() + 2) was = &before[w.userFirst() + 11];
    if (r == w.userFirst() + 11) was = &before[w.userFirst() + 2];
    ASSERT_EQ(now.contract, was->contract - 1) << "record " << r;
  }
  // The gate of a home match is booked.
  EXPECT_EQ(w.st.cash, cashBefore + w.st.attendance * w.st.ticketPrice);
  EXPECT_EQ(w.st.accounts[kInGate], w.st.attendance * w.st.ticketPrice);
}

TEST(WholeMatch, ThePlayingClubsGetNoComputerUpkeep) {
  MatchWorld w;
  w.con.answerBoxes = true;
  for (int c = 1; c <= kClubs; ++c)
    for (int k = 1; k <= 11; ++k) w.st.players[GameState::firstPlayerOfPosition(c) + k - 1].stamina = 5;
  w.playWholeMatch();
  for (int c = 1; c <= kClubs; ++c) {
    const bool playing = c == MatchWorld::kUserClub || c == MatchWorld::kOpponentClub;
    for (int k = 1; k <= 11; ++k) {
      const int stamina = w.st.players[GameState::firstPlayerOfPosition(c) + k - 1].stamina;
      if (playing)
        EXPECT_LE(stamina, 5) << "club " << c << " place " << k;  // only tired by the week
      else
        EXPECT_GT(stamina, 40) << "club " << c << " place " << k;  // refreshed (or replaced) by the upkeep
    }
  }
}

TEST(WholeMatch, AwayMatchTakesNoGateAndTheUserPanelIsTheAwayOne) {
  MatchWorld w;
  w.con.answerBoxes = true;
  w.st.venue = Venue::away;
  const double cash = w.st.cash;
  playLiveMatch(w.game, w.opponentFirst(), w.userFirst(), w.opponentName(), w.userName(), MatchWorld::statusText());
  EXPECT_EQ(w.st.cash, cash);
  EXPECT_GE(w.st.attendance, 700);
  EXPECT_LE(w.st.attendance, 3699);
  EXPECT_EQ(w.row(23, 55, 9), "Έσοδα : 0");
  EXPECT_EQ(w.row(3, 15, 11), "Πανθρακικός");
}

}  // namespace
}  // namespace zav
