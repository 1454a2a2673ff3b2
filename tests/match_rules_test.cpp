// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the live match: the goal rule, goal chances, bookings and the
// cup decider, each with chosen draws.
#include "game/match/live_match.h"
#include "tests/match_world.h"

namespace zav {
namespace {

using test::MatchWorld;
using test::ScriptedDraws;

// Below ability 5 a roll above 60 scores, above 5 a roll under 30 does, and at 5 none does. The
// rolls sit on both sides of each limit.
TEST(GoalRule, WeakerPlayersConvertMoreChancesAndAbilityFiveNever) {
  // Rolls 1, 29, 30, 60, 61, 100; 'G' a goal.
  struct Case {
    int ability;
    const char* outcome;
  } cases[] = {{0, "....GG"}, {4, "....GG"}, {5, "......"}, {6, "GG...."}, {10, "GG...."}};
  const int rolls[] = {1, 29, 30, 60, 61, 100};
  for (const Case& c : cases)
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(chanceIsGoal(c.ability, rolls[i]), c.outcome[i] == 'G') << c.ability << " roll " << rolls[i];
  // Counting over the full range also covers rolls the table skips: 61..100 makes 40 goals, 1..29
  // makes 29.
  for (int ability = 0; ability <= 10; ++ability) {
    int goals = 0;
    for (int roll = 1; roll <= 100; ++roll) goals += chanceIsGoal(ability, roll);
    EXPECT_EQ(goals, ability < 5 ? 40 : ability == 5 ? 0 : 29) << ability;
  }
}

// w must stay declared before lm, since members are initialised in that order and lm is made by
// w.kickOff(). Tests that loop over cases declare their own w and lm, which hide these.
struct MatchRules : ::testing::Test {
  MatchWorld w;
  LiveMatch lm = w.kickOff();
  void setAbility(int side, int k, int ability) { lm.matchRoster[LiveMatch::place(side, k)].rosterAbility = ability; }
  // Two bookings in the match are what marks a player as sent off; there is no separate flag to
  // set.
  void sendOff(int side, int k) { lm.matchRoster[LiveMatch::place(side, k)].rosterBookings = 2; }
};

TEST_F(MatchRules, GoalIsListedCountedForTheScorerAndBoxed) {
  lm.minute = 23;
  setAbility(kHome, 3, 7);
  // Each pair is a range and the value drawn from it. Both count from 0, so 9 becomes roll 10 and
  // 2 becomes player 3.
  ScriptedDraws d{{100, 9}, {11, 2}};  // roll 10, player 3
  goalChance(w.game, lm, kHome, false, d.fn());
  EXPECT_TRUE(d.allTaken());
  EXPECT_EQ(w.st.liveScore[kHome], 1);
  EXPECT_EQ(w.st.liveScore[kAway], 0);
  // The test world gives each record index % 4 goals to begin with, hence one more than that here.
  EXPECT_EQ(w.st.players[w.userFirst() + 2].goals, (w.userFirst() + 2) % 4 + 1);
  EXPECT_EQ(w.row(5, 20, 19), "Ντόκος         23 '");
  // The list starts at row 5, so one goal moves the next free row to 6.
  EXPECT_EQ(lm.sides[kHome].nextGoalRow, 6);
  EXPECT_EQ(w.row(9, 37, 9), "│ Γκόλ. │");
  // The entry is on the kept screen, the box is not.
  EXPECT_EQ(w.row(5, 20, 19, kMatchPage), "Ντόκος         23 '");
  EXPECT_EQ(w.row(9, 37, 9, kMatchPage), "  │  │   ");

  // An away goal is listed at column 60 and counted for the away record.
  setAbility(kAway, 11, 2);
  ScriptedDraws away{{100, 60}, {11, 10}};  // roll 61, player 11
  goalChance(w.game, lm, kAway, false, away.fn());
  EXPECT_EQ(w.st.liveScore[kAway], 1);
  EXPECT_EQ(w.row(5, 60, 19), "Λιάπης         23 '");
  EXPECT_EQ(w.st.players[w.opponentFirst() + 10].goals, (w.opponentFirst() + 10) % 4 + 1);
}

// Rolls 30 and 60 are the nearest misses for a strong and a weak player. The sent-off player has a
// roll of 1 that would otherwise score at ability 8, so only his bookings stop him.
TEST_F(MatchRules, MissedChancesChangeNothing) {
  struct Case {
    const char* why;
    int ability, roll;
    bool sentOff;
  } cases[] = {{"ability 5", 5, 10, false}, {"strong player, high roll", 8, 30, false},
               {"weak player, low roll", 3, 60, false}, {"sent off", 8, 1, true}};
  for (const Case& c : cases) {
    MatchWorld w;
    LiveMatch lm = w.kickOff();
    // Comparing the whole screen covers both the list entry and the box in one check.
    const std::string before = w.con.screenText();
    lm.matchRoster[4].rosterAbility = c.ability;
    if (c.sentOff) lm.matchRoster[4].rosterBookings = 2;
    ScriptedDraws d{{100, c.roll - 1}, {11, 3}};
    goalChance(w.game, lm, kHome, false, d.fn());
    EXPECT_EQ(w.st.liveScore[kHome], 0) << c.why;
    EXPECT_EQ(w.con.screenText(), before) << c.why;
    EXPECT_EQ(w.st.players[w.userFirst() + 3].goals, (w.userFirst() + 3) % 4) << c.why;
  }
}

// The goal still counts in the score; only the scorer's own tally, kept for the league, stays as
// it was.
TEST_F(MatchRules, CupGoalsAreNotCountedForTheScorer) {
  w.st.cupPlayedThisWeek = 1;
  setAbility(kHome, 1, 9);
  ScriptedDraws d{{100, 0}, {11, 0}};
  goalChance(w.game, lm, kHome, false, d.fn());
  EXPECT_EQ(w.st.liveScore[kHome], 1);
  EXPECT_EQ(w.st.players[w.userFirst()].goals, w.userFirst() % 4);
}

// Eight goals fill rows 5 to 12. The ninth chance finds the list full and returns before drawing,
// so its script is left untaken, the score stays at 8 and row 13 stays blank.
TEST_F(MatchRules, EightGoalsFillTheListAndStopTheSide) {
  for (int k = 1; k <= 11; ++k) setAbility(kAway, k, 9);
  for (int i = 0; i < 9; ++i) {
    ScriptedDraws d{{100, 0}, {11, i % 11}};
    goalChance(w.game, lm, kAway, false, d.fn());
    EXPECT_EQ(d.allTaken(), i < 8) << i;  // a full list draws nothing
  }
  EXPECT_EQ(w.st.liveScore[kAway], 8);
  EXPECT_EQ(lm.sides[kAway].nextGoalRow, kFullListRow);
  EXPECT_EQ(w.row(12, 60, 14), "Θεοδώρου      ");
  EXPECT_EQ(w.row(13, 60, 19), std::string(19, ' '));
}

// All three draws pick player 7. The first booking is yellow, the second red, and the third still
// uses a draw but changes neither the counts nor the list.
TEST_F(MatchRules, SecondBookingSendsOffAndASentOffPlayerIsNotBookedAgain) {
  lm.minute = 70;
  const int record = w.userFirst() + 6;
  const int cardsBefore = w.st.players[record].cards;
  ScriptedDraws d{{11, 6}, {11, 6}, {11, 6}};
  booking(w.game, lm, kHome, d.fn());
  // The box spans columns 30..60: the card word at 32, the name at 45.
  EXPECT_EQ(w.row(9, 30, 31), "│ Κίτρινη στον Μαυρίδης       │");
  EXPECT_EQ(w.row(5, 3, 14), "Μαυρίδης      ");
  EXPECT_EQ(w.row(5, 3, 14, kMatchPage), "Μαυρίδης      ");
  booking(w.game, lm, kHome, d.fn());
  EXPECT_EQ(w.row(9, 32, 12), "Κόκκινη στον");
  EXPECT_EQ(w.row(6, 3, 14), "Μαυρίδης      ");
  booking(w.game, lm, kHome, d.fn());  // already off: nothing
  EXPECT_TRUE(d.allTaken());
  EXPECT_EQ(lm.matchRoster[7].rosterBookings, 2);
  EXPECT_EQ(lm.sides[kHome].bookings, 2);
  EXPECT_EQ(lm.sides[kHome].sentOff, 1);
  EXPECT_EQ(lm.sides[kHome].nextBookingRow, 7);
  EXPECT_EQ(w.st.players[record].cards, cardsBefore + 2);
  EXPECT_EQ(w.row(7, 3, 14), std::string(14, ' '));

  // The counters are redrawn from the side's totals: 11 less one sent off leaves 10, and the
  // second booking is included in the 02 as well as in the 01 below it.
  refreshCounters(w.game, lm);
  EXPECT_EQ(w.row(16, 3, 17), "Παίκτες  : 10    ");
  EXPECT_EQ(w.row(18, 3, 13), "Κίτρινες : 02");
  EXPECT_EQ(w.row(19, 3, 13), "Αποβολές : 01");
  EXPECT_EQ(w.row(16, 44, 13), "Παίκτες  : 11");
}

// Unlike goals, cards go onto the player's record in a cup match too.
TEST_F(MatchRules, BookingsCountInTheCupAndStopAtEightListed) {
  w.st.cupPlayedThisWeek = 1;
  const int record = w.opponentFirst() + 1;
  const int cardsBefore = w.st.players[record].cards;
  ScriptedDraws d{{11, 1}};
  booking(w.game, lm, kAway, d.fn());
  EXPECT_EQ(w.st.players[record].cards, cardsBefore + 1);
  EXPECT_EQ(w.row(5, 44, 14), "Βλάχος        ");

  // Setting the row directly stands for eight listed bookings without having to play them.
  lm.sides[kAway].nextBookingRow = kFullListRow;
  ScriptedDraws none{};
  booking(w.game, lm, kAway, none.fn());  // full: no draw, nothing booked
  EXPECT_EQ(lm.sides[kAway].bookings, 1);
}

// The decider needs a cup match, minute 89 and a level score together; each of the last three
// cases breaks just one of these.
TEST_F(MatchRules, CupDeciderForcesAGoalInALevelLastMinute) {
  // Draws: the event kind (7, nothing), the side (home), then the chance.
  struct Case {
    const char* why;
    int cup, minute, home, away;
    bool goal;
  } cases[] = {{"level cup match at 89", 1, 89, 2, 2, true},
               {"level league match", 0, 89, 2, 2, false},
               {"a minute earlier", 1, 88, 2, 2, false},
               {"not level", 1, 89, 2, 1, false}};
  for (const Case& c : cases) {
    MatchWorld w;
    w.st.cupPlayedThisWeek = c.cup;
    LiveMatch lm = w.kickOff();
    lm.minute = c.minute;
    w.st.liveScore[kHome] = c.home;
    w.st.liveScore[kAway] = c.away;
    lm.matchRoster[3].rosterAbility = 7;  // roll 50 is no goal for him but for the decider
    // Without the decider this minute takes only the event kind and the side. Any goal chance
    // would ask for draws the script does not hold.
    ScriptedDraws d = c.goal ? ScriptedDraws{{15, 7}, {2, 0}, {100, 49}, {11, 2}} : ScriptedDraws{{15, 7}, {2, 0}};
    playMinute(w.game, lm, d.fn());
    EXPECT_TRUE(d.allTaken()) << c.why;
    EXPECT_EQ(w.st.liveScore[kHome], c.home + (c.goal ? 1 : 0)) << c.why;
    EXPECT_EQ(lm.minute, c.minute + 1) << c.why;
    if (c.goal) {
      // The goal carries minute 89 although the clock already reads 90 afterwards. It is read from
      // the kept screen, where list entries stay.
      EXPECT_EQ(w.row(5, 20, 19, kMatchPage), "Ντόκος         89 '") << c.why;
    }
  }
}

TEST_F(MatchRules, CupDeciderRedrawsPastSentOffPlayers) {
  w.st.cupPlayedThisWeek = 1;
  lm.minute = 89;
  sendOff(kAway, 3);
  sendOff(kAway, 8);
  setAbility(kAway, 4, 5);  // the decider's scorer needs no luck, even at ability 5
  // After the kind and the away side, each try draws a roll and a player: 3 and 8 are off, so both
  // values are drawn again until player 4 scores. His roll of 98 would not count at ability 5 in
  // an ordinary chance.
  ScriptedDraws d{{15, 0}, {2, 1}, {100, 98}, {11, 2}, {100, 5}, {11, 7}, {100, 97}, {11, 3}};
  playMinute(w.game, lm, d.fn());
  EXPECT_TRUE(d.allTaken());
  EXPECT_EQ(w.st.liveScore[kAway], 1);
  EXPECT_EQ(w.row(5, 60, 14, kMatchPage), "Δήμου         ");
}

// The full list outranks the decider: the script ends after kind and side, and the match stays
// 8-8.
TEST_F(MatchRules, CupDeciderLeavesItLevelWhenTheSideHasEightListed) {
  w.st.cupPlayedThisWeek = 1;
  lm.minute = 89;
  w.st.liveScore[kHome] = w.st.liveScore[kAway] = 8;
  lm.sides[kHome].nextGoalRow = lm.sides[kAway].nextGoalRow = kFullListRow;
  ScriptedDraws d{{15, 12}, {2, 0}};
  playMinute(w.game, lm, d.fn());
  EXPECT_TRUE(d.allTaken());
  EXPECT_EQ(w.st.liveScore[kHome], 8);
  EXPECT_EQ(w.st.liveScore[kAway], 8);
}

// Of the kinds tried only 3 brings up the box. The side is drawn in each case, and its name is lit
// even when nothing else happens.
TEST(MatchMinute, PostBoxShowsForTheMinuteOnTheDrawnSide) {
  struct Case {
    int kind;
    bool post;
  } cases[] = {{3, true}, {5, false}, {14, false}, {0, false}};
  for (const Case& c : cases) {
    MatchWorld w;
    LiveMatch lm = w.kickOff();
    lm.minute = 60;
    ScriptedDraws d{{15, c.kind}, {2, 1}};  // the away side
    playMinute(w.game, lm, d.fn());
    EXPECT_TRUE(d.allTaken()) << c.kind;
    // The box is up only while the minute runs, so it has to be looked for in the screen captured
    // then, not in the final one.
    const std::string during = test::lineOf(w.con.firstMinute, 9);
    EXPECT_EQ(during.find("│ δοκάρι. │") != std::string::npos, c.post) << c.kind << ": " << during;
    EXPECT_EQ(test::lineOf(w.con.screenText(), 9), w.row(9, 1, 80, kMatchPage)) << c.kind;  // the box has gone
    // The away name stays lit after the minute, 0 on 7, while the home name keeps the usual 7 on
    // 0.
    EXPECT_EQ(w.con.fgAt(3, 55), 0);
    EXPECT_EQ(w.con.bgAt(3, 55), 7);
    EXPECT_EQ(w.con.bgAt(3, 66), 0);  // "Πανθρακικός" lit without its trailing blanks
    EXPECT_EQ(w.con.fgAt(3, 15), 7);
    EXPECT_EQ(w.con.bgAt(3, 15), 0);
  }
}

}  // namespace
}  // namespace zav
