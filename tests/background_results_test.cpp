// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/match/background_results.h"
#include "tests/support.h"

namespace zav {
namespace {

// A league of 54 named clubs with their keys; round 1 of division 2 has
// slots 4 v 7 as its first match (match 10) and the user's club (slot 1)
// at home to slot 2 as its second (match 11).
struct League : test::GameFixture {
  // Every step here builds on the one before: names and keys go in by club position, the slot
  // tables are filled from them, and the user's team name is copied out of the slot names at the
  // end.
  League() : GameFixture(false) {
    GameState& st = game.st;
    for (int pos = 1; pos <= kClubs; ++pos) {
      st.clubs[pos].name = fixed("Club " + std::to_string(pos), kNameWidth);
      st.clubKeys[pos] = clubKeyOf(pos);
    }
    for (int d = 1; d <= 3; ++d)
      for (int s = 1; s <= kDivisionSize; ++s) st.slotKeys(s, d) = st.clubKeys[GameState::positionOf(s, d)];
    st.syncSlotNamesFromClubs();
    st.roundRow = 1;
    // Match m pairs two neighbouring slots and the count restarts with each division: match 9 is
    // 17 v 18, match 10 is 1 v 2 again.
    for (int m = 1; m <= kRoundMatches; ++m) {
      st.fixtures(m, 1) = 2 * ((m - 1) % 9) + 1;
      st.fixtures(m, 2) = 2 * ((m - 1) % 9) + 2;
    }
    // The tests find these clubs by position, 18 places further on than their slot in division 2:
    // slot 4 is club 22, slot 7 is club 25, and slots 1 and 2 are clubs 19 and 20.
    st.fixtures(10, 1) = 4;
    st.fixtures(10, 2) = 7;
    st.fixtures(11, 1) = 1;
    st.fixtures(11, 2) = 2;
    st.division = 2;
    st.userSlot = 1;
    st.teamName = st.slotNames(1, 2);
  }
  // Goals of a club's squad positions from..to.
  int goals(int position, int from, int to) const {
    // Squad positions count from 1, so position k is the player at first + k - 1; from equal to to
    // asks about a single player.
    int first = GameState::firstPlayerOfPosition(position), sum = 0;
    for (int k = from; k <= to; ++k) sum += game.st.players[first + k - 1].goals;
    return sum;
  }
};

TEST(BackgroundResults, ResultKinds) {
  EXPECT_EQ(resultKind(1, 0), kHomeWin);
  EXPECT_EQ(resultKind(0, 0), kDrawResult);
  EXPECT_EQ(resultKind(3, 3), kDrawResult);
  EXPECT_EQ(resultKind(0, 4), kAwayWin);
}

TEST(BackgroundResults, HomeWinThreeOneInDivisionTwo) {
  League f;
  recordMatchResult(f.game, 10, 18, 2, kHomeWin, 3, 1, false);
  const Club& home = f.game.st.clubs[22];
  const Club& away = f.game.st.clubs[25];
  Club expectHome, expectAway;  // every other counter stays 0
  // The names are copied over so that the comparison of whole clubs turns on the counters.
  expectHome.name = home.name;
  expectAway.name = away.name;
  expectHome.homeWins = 1, expectHome.points = 3, expectHome.goalsFor = 3, expectHome.goalsAgainst = 1;
  expectAway.awayLosses = 1, expectAway.goalsFor = 1, expectAway.goalsAgainst = 3;
  EXPECT_EQ(home, expectHome);
  EXPECT_EQ(away, expectAway);
  for (int pos : {22, 25}) {
    EXPECT_EQ(f.goals(pos, 1, 2), 0) << pos;    // the first two never score in the background
    EXPECT_EQ(f.goals(pos, 12, 20), 0) << pos;  // nor the bench
  }
  EXPECT_EQ(f.goals(22, 3, 11), 3);
  EXPECT_EQ(f.goals(25, 3, 11), 1);
}

TEST(BackgroundResults, BackgroundGoalsReachEverySquadPositionFromThreeToElevenAndNoOther) {
  League f;
  // 30 wins of 4 goals make 120 goals for nine positions, about 13 each if shared evenly, so a
  // position left at 0 points to the choice of scorer and not to chance.
  for (int week = 1; week <= 30; ++week) recordMatchResult(f.game, 10, 18, 2, kHomeWin, 4, 0, false);
  for (int k = 1; k <= kBlockSize; ++k) {
    int goals = f.goals(22, k, k);
    if (k >= 3 && k <= 11)
      EXPECT_GT(goals, 0) << "position " << k;
    else
      EXPECT_EQ(goals, 0) << "position " << k;
  }
  // The sum shows that no goal was lost or credited twice.
  EXPECT_EQ(f.goals(22, 1, 20), 120);
}

TEST(BackgroundResults, GoallessDrawGivesAPointEachAndNoScorerDraws) {
  League f;
  // A copy of the generator taken before the booking: a single draw in between would put the two
  // out of step at the last check.
  Random before = f.game.rng;
  recordMatchResult(f.game, 10, 18, 2, kDrawResult, 0, 0, false);
  const Club& home = f.game.st.clubs[22];
  const Club& away = f.game.st.clubs[25];
  EXPECT_EQ(home.homeDraws, 1);
  EXPECT_EQ(home.points, 1);
  EXPECT_EQ(away.awayDraws, 1);
  EXPECT_EQ(away.points, 1);
  EXPECT_EQ(home.goalsFor + home.goalsAgainst + away.goalsFor + away.goalsAgainst, 0);
  EXPECT_EQ(f.game.rng.next(), before.next());  // nothing drawn
}

TEST(BackgroundResults, AwayWinBooksTheAwayClub) {
  League f;
  recordMatchResult(f.game, 10, 18, 2, kAwayWin, 0, 2, false);
  EXPECT_EQ(f.game.st.clubs[22].homeLosses, 1);
  EXPECT_EQ(f.game.st.clubs[22].points, 0);
  EXPECT_EQ(f.game.st.clubs[25].awayWins, 1);
  EXPECT_EQ(f.game.st.clubs[25].points, 3);
  EXPECT_EQ(f.goals(25, 3, 11), 2);
}

TEST(BackgroundResults, ScoreDrawnHomeThenAwayAndStored) {
  League f;
  f.game.rng.seed(7);
  // Copied after seeding, so the mirror yields the same values; it must be asked in the order of
  // the code under test, home goals first.
  Random mirror = f.game.rng;
  MatchScore s = drawMatchScore(f.game, 10, 2);
  EXPECT_EQ(s.homeGoals, mirror.below(5));
  EXPECT_EQ(s.awayGoals, mirror.below(5));
  EXPECT_FALSE(s.userMatch);
  EXPECT_EQ(s.kind, resultKind(s.homeGoals, s.awayGoals));
  EXPECT_EQ(f.game.st.roundScores(10, 1), s.homeGoals);
  EXPECT_EQ(f.game.st.roundScores(10, 2), s.awayGoals);
  // Still in step after two draws each: the score took exactly two.
  EXPECT_EQ(f.game.rng.next(), mirror.next());
}

TEST(BackgroundResults, UserMatchTakesTheLiveScoreAfterTwoDrawsAndNoScorerDraws) {
  for (int userSlot : {1, 2}) {  // match 11 is slot 1 at home to slot 2
    League f;
    f.game.st.teamName = f.game.st.slotNames(userSlot, 2);
    // liveScore goes by side, 1 for home and 2 for away, and not by user and opponent, so the
    // expected values are the same for both user slots.
    f.game.st.liveScore[1] = 7;
    f.game.st.liveScore[2] = 0;
    f.game.rng.seed(11);
    Random mirror = f.game.rng;
    MatchScore s = settleMatch(f.game, 11, 2);
    EXPECT_TRUE(s.userMatch) << userSlot;
    EXPECT_EQ(s.homeGoals, 7);  // more than a background side can score
    EXPECT_EQ(f.game.st.roundScores(11, 1), 7);
    EXPECT_EQ(f.game.st.roundScores(11, 2), 0);
    EXPECT_EQ(f.game.st.clubs[19].points, 3);
    EXPECT_EQ(f.game.st.clubs[19].goalsFor, 7);
    EXPECT_EQ(f.game.st.clubs[20].awayLosses, 1);
    EXPECT_EQ(f.goals(19, 1, 20) + f.goals(20, 1, 20), 0) << userSlot;  // the live match credits them
    // The two score draws are taken although the live score replaces them. Without them the same
    // seed would give the matches settled afterwards other results.
    mirror.next();
    mirror.next();
    EXPECT_EQ(f.game.rng.next(), mirror.next());
  }
}

TEST(BackgroundResults, AWholeRoundStaysWithinFourGoalsAndBooksEveryClub) {
  League f;
  // Both live scores lie above the background limit of 4, so a mix-up with a drawn score would
  // show.
  f.game.st.liveScore[1] = 6;
  f.game.st.liveScore[2] = 5;
  f.game.rng.seed(3);
  int goalsScored = 0;
  for (int d = 1; d <= 3; ++d)
    for (int m = 9 * (d - 1) + 1; m <= 9 * d; ++m) {
      MatchScore s = settleMatch(f.game, m, d);
      // The user's match is left out of the limit and of the total, as its scorers are not
      // credited here.
      if (!s.userMatch) {
        EXPECT_LE(s.homeGoals, 4) << m;
        EXPECT_LE(s.awayGoals, 4) << m;
        goalsScored += s.homeGoals + s.awayGoals;
      }
    }
  // Each of the 27 matches adds one result to two clubs, which makes 54.
  int played = 0, credited = 0;
  for (int pos = 1; pos <= kClubs; ++pos) {
    const Club& c = f.game.st.clubs[pos];
    played += c.homeWins + c.homeDraws + c.homeLosses + c.awayWins + c.awayDraws + c.awayLosses;
    credited += f.goals(pos, 1, 20);
  }
  EXPECT_EQ(played, kClubs);  // one booking per club
  EXPECT_EQ(credited, goalsScored);
  EXPECT_EQ(f.game.st.roundScores(11, 1), 6);
}

}  // namespace
}  // namespace zav
