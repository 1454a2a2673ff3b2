// SPDX-License-Identifier: GPL-3.0-or-later
// The minute's length on the clock, the speed keys and the minute bar.
#include "game/match/live_match.h"
#include "tests/match_world.h"

namespace zav {
namespace {

using test::MatchWorld;

// The end is the minute's start plus speed times 0.1 s, worked out again after each speed key.
// With four + at 0.35 s from speed 5, the first gives 0.4 s and the minute goes on; the second
// gives 0.3 s, already past, so it ends at 0.35 s with two keys unread.
TEST(MatchMinute, LastsTheSpeedInTenthsOfASecondAndTheKeysChangeTheRunningMinute) {
  struct Key {
    platform::Key key;
    double at;
    int times;
  };
  struct Case {
    const char* why;
    int speed;
    std::vector<Key> keys;
    int speedAfter;
    double length;
    size_t keysLeft = 0;  // keys that came too late for this minute wait for the next
  } cases[] = {
      {"speed 5, no keys", 5, {}, 5, 0.5},
      {"speed 1", 1, {}, 1, 0.1},
      {"speed 50", 50, {}, 50, 5.0},
      {"other keys are ignored", 1, {{'x', 0.03, 1}, {'a', 0.07, 1}}, 1, 0.1},
      {"held + stops at 1", 5, {{'+', 0.05, 10}}, 1, 0.1},
      {"held - stops at 50", 1, {{'-', 0.05, 60}}, 50, 5.0},
      {"slower late in the minute", 1, {{'-', 0.09, 1}}, 2, 0.2},
      {"faster past the new end: the minute ends at once", 5, {{'+', 0.35, 4}}, 3, 0.35, 2},
      {"faster then slower", 10, {{'+', 0.2, 3}, {'-', 0.65, 2}}, 9, 0.9},
  };
  for (const Case& c : cases) {
    MatchWorld w;
    w.st.matchSpeed = c.speed;
    LiveMatch lm = w.kickOff();
    highlightSide(w.game, lm, kHome);
    for (const Key& k : c.keys)
      for (int i = 0; i < k.times; ++i) w.con.pushKey(k.key, k.at);
    const double start = w.con.monotonicSeconds();
    passMinute(w.game, lm);
    EXPECT_NEAR(w.con.monotonicSeconds() - start, c.length, 1e-9) << c.why;
    EXPECT_EQ(w.st.matchSpeed, c.speedAfter) << c.why;
    EXPECT_EQ(w.con.keysLeft(), c.keysLeft) << c.why;
    // A one-digit speed takes an extra blank to fill all four columns, so the second digit of 10
    // doesn't linger when the speed drops to 9.
    EXPECT_EQ(w.row(24, 57, 4), utf8(numberForm(c.speedAfter)) + (c.speedAfter < 10 ? " " : "")) << c.why;
    EXPECT_EQ(w.con.fgAt(24, 58), 7);
    EXPECT_EQ(w.con.bgAt(24, 58), 0);
  }
}

// The minus key must repaint the speed at once, from 5 to 6, not at the end of the minute. Row 24
// stays visible because the dialog covers rows 2 to 17 and row 25.
TEST(MatchMinute, ANewSpeedShowsWhileTheMinuteRuns) {
  MatchWorld w;
  LiveMatch lm = w.kickOff();
  highlightSide(w.game, lm, kHome);
  w.con.pushKey('-', 0.1);
  w.con.pushKey(platform::keys::f1, 0.2);  // the dialog's first wait shows the screen of the running minute
  w.con.pushKey(platform::keys::escape);
  passMinute(w.game, lm);
  ASSERT_EQ(w.con.waits.size(), 1u);
  EXPECT_NE(test::lineOf(w.con.waits[0].screen, 24).find("Ταχύτητα =  6 "), std::string::npos)
      << test::lineOf(w.con.waits[0].screen, 24);
}

TEST(MatchMinute, BarFillsMinutes1To40ThenHoldsUntil50ThenFillsTheRest) {
  MatchWorld w;
  w.st.matchSpeed = 1;
  LiveMatch lm = w.kickOff();
  EXPECT_EQ(w.row(1, 1, 2), "░▒");
  for (int m = 1; m <= 90; ++m) {
    highlightSide(w.game, lm, kHome);
    passMinute(w.game, lm);
    ASSERT_EQ(lm.minute, m);
    // One cell is filled even at kick-off. Minute 45 gives 40 cells, minute 51 gives 41 and minute
    // 90 all 80.
    int filled = std::min(std::max(m, 1), 40) + std::max(0, m - 50);
    std::string expected;
    for (int c = 1; c <= 80; ++c) expected += c <= filled ? "░" : c <= 40 ? "▒" : "▓";
    ASSERT_EQ(w.row(1), expected) << "minute " << m;
    ASSERT_EQ(w.row(25, 61, 4), std::to_string(m) + "o" + (m < 10 ? "  " : " ")) << m;
  }
  EXPECT_EQ(w.con.fgAt(25, 61), 0);
  EXPECT_EQ(w.con.bgAt(25, 61), 6);
}

// Each half lasts 4.5 s times the speed, and time spent in the half-time box is added in full. At
// speed 1, a key at 20.0 starts the second half there, so the end box comes at 24.5.
TEST(LiveMatchClock, NinetyMinutesTakeTheSpeedTimesNinePlusTheWaitsInBoxes) {
  struct Case {
    int speed;
    double halfTimeKey, endKey;  // when the user answers the boxes; 0: at once
    double halfTimeAt, endAt, finish;
  } cases[] = {
      {1, 0, 0, 4.5, 9.0, 9.0},
      {1, 20.0, 0, 4.5, 24.5, 24.5},
      {1, 20.0, 30.0, 4.5, 24.5, 30.0},
      {5, 0, 0, 22.5, 45.0, 45.0},
      {50, 300.0, 0, 225.0, 525.0, 525.0},
  };
  for (const Case& c : cases) {
    MatchWorld w;
    w.st.matchSpeed = c.speed;
    w.con.answerBoxes = true;
    w.con.pushKey('x', 1.05);  // a key while a minute passes does not stretch it
    if (c.halfTimeKey > 0) w.con.pushKey(' ', c.halfTimeKey);
    if (c.endKey > 0) w.con.pushKey(' ', c.endKey);
    w.playWholeMatch();
    EXPECT_NEAR(w.con.waitShowing("Ημίχρονο.").at, c.halfTimeAt, 1e-9) << c.speed;
    EXPECT_NEAR(w.con.waitShowing("Τέλος Αγώνα.").at, c.endAt, 1e-9) << c.speed;
    EXPECT_NEAR(w.con.monotonicSeconds(), c.finish, 1e-9) << c.speed;
    // The half-time and end boxes are the match's two blocking waits; the keys read while minutes
    // pass don't count as waits.
    EXPECT_EQ(w.con.waits.size(), 2u);
    EXPECT_EQ(w.con.keysLeft(), 0u);
  }
}

TEST(LiveMatchClock, WaitsWokenLateAreMadeUpSoTheMatchKeepsItsPace) {
  // A background tab's timers wake a second late at best: the minutes due
  // meanwhile are drawn at once, so 90 minutes at speed 1 still take about
  // 9 s (not 90), late by at most one late wake.
  for (double late : {0.0, 0.3, 0.9, 2.5}) {
    MatchWorld w;
    w.st.matchSpeed = 1;
    w.con.answerBoxes = true;
    w.con.wakesLate = late;
    w.playWholeMatch();
    EXPECT_GE(w.con.waitShowing("Ημίχρονο.").at, 4.5 - 1e-9) << late;
    EXPECT_LE(w.con.waitShowing("Ημίχρονο.").at, 4.5 + late + 1e-9) << late;
    EXPECT_GE(w.con.monotonicSeconds(), 9.0 - 1e-9) << late;
    EXPECT_LE(w.con.monotonicSeconds(), 9.0 + 2 * late + 1e-9) << late;
  }
}

}  // namespace
}  // namespace zav
