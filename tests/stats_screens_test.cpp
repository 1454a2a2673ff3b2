// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/menu_table.h"
#include "game/shell/main_screen.h"
#include "game/stats/best_worst.h"
#include "game/stats/standings.h"
#include "game/stats/top_scorers.h"
#include "tests/stats_world.h"

namespace zav {
namespace {

namespace keys = platform::keys;
using test::StatsWorld;

// Opens each statistics screen on a StatsWorld, feeds it keys and checks what it drew and whether
// it changed the game state. Keys must be queued with push before the screen is opened, because
// showing it runs on them until it returns. The recording console then holds one entry in waits
// for each key read, taken before that key acts, so waits[0] is the screen as first drawn and the
// last entry shows it just before the closing key. Texts are compared by column, colours by
// attribute, and whole screens against golden files. Rankings are also computed directly, to check
// the drawn rows against them.
void push(StatsWorld& w, std::initializer_list<platform::Key> ks) {
  for (auto k : ks) w.con.pushKey(k);
}

// The screens of every wait, each followed by a blank line, for one golden file.
std::string waitScreens(const StatsWorld& w, std::initializer_list<size_t> which) {
  // EXPECT_LT records a failure but does not stop, so the bounds test is repeated before indexing.
  // An ASSERT cannot be used here, since it returns without a value and this function returns a
  // string. A missing wait is left out of the text and the others are still joined.
  std::string out;
  for (size_t i : which) {
    EXPECT_LT(i, w.con.waits.size());
    if (i < w.con.waits.size()) out += w.con.waits[i].screen + "\n\n";
  }
  return out;
}

// Characters col .. col + width - 1 of a UTF-8 screen line (one column each).
std::string columns(const std::string& line, int col, int width) {
  // Holds the byte offset at which each character begins. Bytes of the form 10xxxxxx continue a
  // character and are skipped, so a two-byte Greek letter counts as one column. For "Β' x" the
  // offsets are 0, 2, 3, 4, and then the end, 5.
  std::vector<size_t> starts;
  for (size_t i = 0; i < line.size(); ++i)
    if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) starts.push_back(i);
  // The end of the line closes the list, so the last character's length comes out by the same
  // subtraction as the others'.
  starts.push_back(line.size());
  // A width running past the line is cut at its end, but col itself is not checked: it must lie
  // between 1 and one past the last character. With the offsets above, col 1 and width 2 give from
  // 0 and to 2, hence bytes 0 to 2, "Β'".
  const size_t from = static_cast<size_t>(col - 1), to = std::min(from + static_cast<size_t>(width), starts.size() - 1);
  return line.substr(starts[from], starts[to] - starts[from]);
}

// ---------------------------------------------------------------- standings

TEST(Standings, PointsAloneOrderTheTableAndTiesLandWhereTheSortPutsThem) {
  // Points are listed by slot, and those left out are 0: {1, 1, 1, 5} leaves slots 5 to 18 on
  // nought. The expected slots depend on the exact exchanges the sort makes among level clubs, so
  // a different sorting method, even a correct one, would fail here.
  struct Case {
    const char* what;
    int points[18];
    int top[3], bottom[3];  // slots on places 1..3 and 16..18
  } cases[] = {
      {"all level", {}, {1, 2, 3}, {16, 17, 18}},
      // Slot 4 is swapped to the top; slots 2 and 3 then stay in front of
      // slot 1, level with them on one point.
      {"three level under a leader", {1, 1, 1, 5}, {4, 2, 3}, {16, 17, 18}},
      // One exchange takes slot 18, level with fifteen others, to the top and
      // sends slot 1 to the bottom.
      {"all level but one",
       {0, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10},
       {18, 2, 3},
       {16, 17, 1}},
  };
  for (const Case& c : cases) {
    StatsWorld w(5);
    w.setPoints(2, c.points);
    // Were goals to break ties, slot 1 would pass slots 2 and 3 in the second case. The 40 also
    // marks the club's row, so the last loop can tell that counters moved together with the name.
    w.st.clubs[GameState::positionOf(1, 2)].goalsFor = 40;  // goal difference decides nothing
    const DivisionTable table = rankDivision(w.st, 2);
    drawDivisionTable(w.game, "B", 2);
    // Place p is drawn on row 5 + p. The bottom three places, 16 to 18, therefore stand on rows 21
    // to 23, which is 20 + k.
    for (int k = 1; k <= 3; ++k) {
      const int top = c.top[k - 1], bottom = c.bottom[k - 1];
      EXPECT_EQ(table.slotAt(k), top) << c.what << " place " << k;
      EXPECT_EQ(table.slotAt(bottomPlace(k)), bottom) << c.what << " place " << bottomPlace(k);
      EXPECT_EQ(w.row(5 + k, 2, 15), utf8(w.st.slotNames(top, 2))) << c.what;
      EXPECT_EQ(w.row(20 + k, 2, 15), utf8(w.st.slotNames(bottom, 2))) << c.what;
    }
    // Slots count from 1 and the array from 0. In the last case the leader is slot 18, so its 10
    // points are read from index 17.
    EXPECT_EQ(clubAt(w.st, table, 1).points, c.points[c.top[0] - 1]) << c.what;
    // Each drawn row carries its own club's counters.
    for (int k = 1; k <= 18; ++k)
      EXPECT_EQ(w.row(5 + k, 56, 4), table.slotAt(k) == 1 ? " 40 " : " 0  ") << c.what << " place " << k;
  }
}

// With three points between neighbouring slots no division has a tie, and adding d makes the
// leaders' totals differ: 55, 56 and 57. A table built from the wrong division would thus be
// noticed.
TEST(Standings, AtTheSeasonEndPagesOnceThroughTheFinalTables) {
  StatsWorld w(34);
  // In every division the last slot leads and the first is bottom.
  for (int d = 1; d <= 3; ++d)
    for (int s = 1; s <= 18; ++s) w.st.clubs[GameState::positionOf(s, d)].points = 3 * s + d;
  const GameState recorded = w.st;
  paintMainScreen(w.game);
  const auto mainScreen = w.con.page(0);
  // Only Space moves on here: the first goes to the second division, the second to Γ', the third
  // leaves. Escape and 'x' just cause another wait. Seven keys are read, and the final Escape must
  // stay in the queue.
  push(w, {keys::escape, keys::space, keys::escape, 'x', keys::space, keys::escape, keys::space, keys::escape});
  showStandings(w.game, StatsShownBy::seasonEnd);
  EXPECT_TRUE(w.st == recorded);  // showing the tables changes nothing
  EXPECT_EQ(w.con.keysLeft(), 1u);  // Escape never left; the third Space did
  ASSERT_EQ(w.con.waits.size(), 7u);
  EXPECT_NE(w.con.page(0), mainScreen);  // Γ' stays for the season end to go on from
  EXPECT_EQ(w.row(2, 30, 22), " ΒΑΘΜΟΛΟΓΙΑ Γ' ΕΘΝΙΚΗΣ");

  const Tables tables = rankDivisions(w.st);
  for (int d = 1; d <= 3; ++d) {
    EXPECT_EQ(tables[d].division, d);
    EXPECT_EQ(clubAt(w.st, tables[d], 1).points, 3 * 18 + d);
    EXPECT_EQ(clubNameAt(w.st, tables[d], 1), w.st.slotNames(18, d));
    // Points rise with the slot number, so the order is exactly reversed: place 1 holds slot 18
    // and place 18 holds slot 1.
    for (int place = 1; place <= 18; ++place) EXPECT_EQ(tables[d].slotAt(place), 19 - place) << d << " " << place;
  }
}

// From the menu the tables go round instead of ending: the third Space leads from Γ back to the
// first division. 'x' and Enter leave the division as it is, which is why the last three waits
// show the same letter.
TEST(Standings, MenuCyclesTheDivisionsUntilEscapeRestoresTheScreen) {
  StatsWorld w(5);
  paintMainScreen(w.game);
  const auto mainScreen = w.con.page(0);
  push(w, {keys::space, keys::space, keys::space, 'x', keys::enter, keys::escape});
  dispatchMenuItem(w.game, MenuItem::standings);
  EXPECT_EQ(w.con.keysLeft(), 0u);
  const char* letters[] = {"A", "B", "Γ", "A", "A", "A"};
  ASSERT_EQ(w.con.waits.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(columns(test::lineOf(w.con.waits[i].screen, 2), 42, 1), letters[i]) << i;
  }
  EXPECT_EQ(w.con.page(0), mainScreen);

  // Looking at the tables during the season changes nothing of the world.
  StatsWorld once(5);
  const auto before = std::make_unique<GameState>(once.st);
  push(once, {keys::escape});
  dispatchMenuItem(once.game, MenuItem::standings);
  EXPECT_TRUE(once.st == *before);
}

// The other clubs have multiples of five, from 95 down, and the user's totals fall between them,
// so no tie can blur the place. For example 92 lies between 95 and 90 and gives place 2, while 12
// lies between 15 and 10 and gives place 17.
TEST(Standings, ColoursByPlaceAndTheUsersClubAlwaysBright) {
  struct Case {
    int userPoints;
    int userPlace;
  } cases[] = {{92, 2}, {12, 17}, {47, 10}};
  for (const Case& c : cases) {
    StatsWorld w(5);
    int points[18];
    for (int s = 1; s <= 18; ++s) points[s - 1] = 100 - 5 * s;
    points[StatsWorld::kUserSlot - 1] = c.userPoints;
    w.setPoints(2, points);
    drawDivisionTable(w.game, "B", 2);
    for (int place = 1; place <= 18; ++place) {
      // The user's club is tested first because its colour overrides that of the zone: at place 2
      // it is 15, not 3, and at place 17 it is 15, not 6. Place 10 covers the middle of the table,
      // where other clubs have 7.
      const int want = place == c.userPlace ? 15 : place <= 3 ? 3 : place >= 16 ? 6 : 7;
      for (int col : {2, 19, 74}) {
        EXPECT_EQ(w.con.fgAt(5 + place, col), want) << "user at " << c.userPlace << ", place " << place;
        EXPECT_EQ(w.con.bgAt(5 + place, col), 0);
      }
    }
    EXPECT_EQ(w.row(5 + c.userPlace, 2, 15), utf8(w.st.teamName));
  }
}

// The widest numbers are drawn first and noughts then go into the same cells on the next page. Any
// digit of 99, 123, 456 or 104 left behind would break the second row's expected text.
TEST(Standings, EveryCellIsClearedBeforeItsNumber) {
  StatsWorld w(5);
  Club& leader = w.st.clubs[1];
  // The goal totals and points are set after this loop so that they keep three digits; the six
  // other columns stay at 99.
  for (int i = 1; i <= 8; ++i) leader.counter(i) = 99;
  leader.goalsFor = 123;
  leader.goalsAgainst = 456;
  leader.points = 104;
  for (int s = 1; s <= 18; ++s) {
    Club& c = w.st.clubs[GameState::positionOf(s, 2)];
    for (int i = 1; i <= 9; ++i) c.counter(i) = 0;
  }
  push(w, {keys::space, keys::escape});
  showStandings(w.game, StatsShownBy::menu);
  ASSERT_EQ(w.con.waits.size(), 2u);
  const std::string first = test::lineOf(w.con.waits[0].screen, 6);
  const std::string second = test::lineOf(w.con.waits[1].screen, 6);
  EXPECT_NE(first.find("║  99 ║  99 ║  99 ║  99 ║  99 ║  99 ║   123  ║   456  ║   104  ║"), std::string::npos) << first;
  EXPECT_NE(second.find("║  0  ║  0  ║  0  ║  0  ║  0  ║  0  ║   0    ║   0    ║   0    ║"), std::string::npos)
      << second;
}

TEST(Standings, GoldenSecondDivisionAfterTheFirst) {
  StatsWorld w(6);
  push(w, {keys::space, keys::escape});
  dispatchMenuItem(w.game, MenuItem::standings);
  test::expectGolden("standings_first_half.txt", waitScreens(w, {1}));
  // The golden file compares characters only, so the colours of the bottom line, and of the line
  // above it, are checked separately.
  for (int col : {1, 28, 80}) EXPECT_EQ(w.con.waits[1].attrAt(25, col), platform::makeAttr(0, 6));
  EXPECT_EQ(w.con.waits[1].attrAt(24, 1), platform::makeAttr(7, 0));
}

// Both screens need a played matchday. The refusal is a single 100 Hz tone: nothing is drawn and
// no key is waited for, so none is queued.
TEST(Standings, RefusedBeforeTheFirstMatchday) {
  for (MenuItem item : {MenuItem::standings, MenuItem::topScorers}) {
    StatsWorld w(1);
    paintMainScreen(w.game);
    const auto before = w.con.page(0);
    dispatchMenuItem(w.game, item);
    ASSERT_EQ(w.con.tones().size(), 1u);
    EXPECT_EQ(w.con.tones()[0].hz, 100);
    EXPECT_EQ(w.con.page(0), before);
    EXPECT_TRUE(w.con.waits.empty());
  }
}

// ---------------------------------------------------------------- top scorers

// Title cells of the three boxes and the box lit at each wait.
int litTitle(const test::RecordingConsole::Wait& wait) {
  const int rows[] = {5, 7, 9}, cols[] = {3, 29, 55};
  int lit = 0;
  // The titles are staggered, two rows and 26 columns apart. The result is the number of the lit
  // box, 0 if none is lit and -1 if more than one is; once -1, it stays -1, so a faulty screen
  // never matches an expected box.
  for (int d = 0; d < 3; ++d)
    if (wait.attrAt(rows[d], cols[d]) == platform::makeAttr(0, 7)) lit = lit ? -1 : d + 1;
  return lit;
}

TEST(TopScorers, ListsSortedByGoalsAndTheTopScorerOfEachDivision) {
  StatsWorld w(20);
  push(w, {keys::escape});
  dispatchMenuItem(w.game, MenuItem::topScorers);
  for (int d = 1; d <= 3; ++d) {
    // Player records count from 1 and lie in blocks of 360 per division, so the blocks begin at 1,
    // 361 and 721.
    const int first = (d - 1) * 360 + 1;
    int best = 0;
    // Multisets, because two players of a division may share both name and goals; a plain set
    // would merge them and hide a lost entry. Each player is entered as name/goals, which ties the
    // goals to the right name.
    std::multiset<std::string> scorers, listed;
    for (int p = first; p < first + 360; ++p) {
      best = std::max(best, w.st.players[p].goals);
      if (w.st.players[p].goals > 0) scorers.insert(w.st.players[p].name + "/" + std::to_string(w.st.players[p].goals));
    }
    const ScorerList list = rankScorers(w.st, d);
    // 360 different records whose lowest and highest are the ends of the block can only be the
    // whole block, so the ranking has neither dropped, repeated nor borrowed a player.
    std::set<int> records;
    for (int e = 1; e <= 360; ++e) {
      const Player& p = w.st.players[list.records[e]];
      records.insert(list.records[e]);
      if (e > 1) {
        EXPECT_GE(w.st.players[list.records[e - 1]].goals, p.goals);
      }
      if (p.goals > 0) listed.insert(p.name + "/" + std::to_string(p.goals));
    }
    EXPECT_EQ(records.size(), 360u);  // each of the division's records once
    EXPECT_EQ(*records.begin(), first);
    EXPECT_EQ(*records.rbegin(), first + 359);
    // Guards the test itself: without a real spread of goals in the world, the order checks would
    // prove little.
    EXPECT_GT(best, 2);
    EXPECT_EQ(listed, scorers) << d;  // every scorer with his own goals
    EXPECT_EQ(list.scorers, static_cast<int>(scorers.size())) << d;
    const TopScorer top = topScorer(w.st, list);
    EXPECT_EQ(top.goals, best);
    EXPECT_EQ(top.name, fixed(w.st.players[list.records[1]].name, kPlayerWidth));
  }
}

// With all players level, the first record of each division heads its list. Waits 2 and 3 are not
// compared, because the Tab between them moves the light to the second box.
TEST(TopScorers, NobodyScoredGivesNoughtAndTheFirstRecord) {
  StatsWorld w(2);
  for (Player& p : w.st.players) p.goals = 0;
  push(w, {keys::down, keys::pageDown, keys::tab, keys::pageUp, keys::up, keys::escape});
  dispatchMenuItem(w.game, MenuItem::topScorers);
  for (int d = 1; d <= 3; ++d) {
    const ScorerList list = rankScorers(w.st, d);
    EXPECT_EQ(list.scorers, 0);
    EXPECT_EQ(topScorer(w.st, list).goals, 0);
    EXPECT_EQ(topScorer(w.st, list).name, w.st.players[(d - 1) * 360 + 1].name);
  }
  // Empty lists do not move: each screen is the one before it but for the lit box.
  ASSERT_EQ(w.con.waits.size(), 6u);
  EXPECT_EQ(w.con.waits[0].page, w.con.waits[1].page);
  EXPECT_EQ(w.con.waits[1].page, w.con.waits[2].page);
  EXPECT_EQ(w.con.waits[3].page, w.con.waits[4].page);
  EXPECT_EQ(w.con.waits[4].page, w.con.waits[5].page);
  EXPECT_EQ(columns(test::lineOf(w.con.waits[0].screen, 5), 3, 21), "      A' Εθνικη      ");
}

TEST(TopScorers, ScrollingStopsAtTheLastScorer) {
  StatsWorld w(2);
  for (Player& p : w.st.players) p.goals = 0;
  // The scorers are records 361, 401 and 441, all in the second division. Sorted by goals they
  // read 7, 4, 1, so record 401 comes first and record 441 third.
  const int goals[] = {4, 7, 1};
  for (int i = 0; i < 3; ++i) w.st.players[361 + 40 * i].goals = goals[i];
  push(w, {keys::tab});
  // Two steps reach the third and last scorer; the other three must have no effect, although the
  // box has room for ten rows.
  for (int i = 0; i < 5; ++i) push(w, {keys::down});
  push(w, {keys::escape});
  dispatchMenuItem(w.game, MenuItem::topScorers);
  // Box Β' has its list on rows 9..18: the third scorer stays lit on row 11.
  const auto& last = w.con.waits.back();
  EXPECT_EQ(last.attrAt(11, 30), platform::makeAttr(0, 7));
  EXPECT_EQ(last.attrAt(12, 30), platform::makeAttr(7, 4));
  EXPECT_EQ(columns(test::lineOf(last.screen, 11), 29, 21), " " + utf8(w.st.players[361 + 40 * 2].name) + "    1 ");
  EXPECT_EQ(columns(test::lineOf(last.screen, 9), 29, 21), " " + utf8(w.st.players[361 + 40].name) + "    7 ");
}

// Escape leaves this list at the season end too, unlike the standings, where only Space moves on.
// What differs is the page left behind: the menu gets its screen back, the season end keeps the
// lists.
TEST(TopScorers, TabCyclesWithOneTitleLitAndEscapeLeaves) {
  for (bool seasonEnd : {false, true}) {
    StatsWorld w(20);
    paintMainScreen(w.game);
    const auto mainScreen = w.con.page(0);
    push(w, {keys::tab, keys::tab, 'x', keys::space, keys::tab, keys::tab, keys::escape});
    showTopScorers(w.game, seasonEnd ? StatsShownBy::seasonEnd : StatsShownBy::menu);
    const int lit[] = {1, 2, 3, 3, 3, 1, 2};
    ASSERT_EQ(w.con.waits.size(), 7u);
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(litTitle(w.con.waits[i]), lit[i]) << i;
    if (seasonEnd)
      EXPECT_NE(w.con.page(0), mainScreen);
    else
      EXPECT_EQ(w.con.page(0), mainScreen);
  }
}

TEST(TopScorers, GoldenSecondHalf) {
  StatsWorld w(20);
  push(w, {keys::tab, keys::escape});
  dispatchMenuItem(w.game, MenuItem::topScorers);
  test::expectGolden("top_scorers_second_half.txt", waitScreens(w, {0}));
  EXPECT_EQ(litTitle(w.con.waits[1]), 2);
  // The scroll bar: arrows black on cyan, the thumb under the top arrow.
  const auto& first = w.con.waits[0];
  EXPECT_EQ(first.attrAt(7, 24), platform::makeAttr(0, 3));
  EXPECT_EQ(first.attrAt(16, 24), platform::makeAttr(0, 3));
  EXPECT_EQ(first.attrAt(8, 24), platform::makeAttr(7, 4));
  EXPECT_EQ(first.attrAt(7, 3), platform::makeAttr(0, 7));  // the first entry lit
  EXPECT_EQ(first.attrAt(8, 3), platform::makeAttr(7, 4));
}

// ---------------------------------------------------------------- fixtures

// The (home, away) pairs of a fixtures screen in screen order: Α', Β' side
// by side, then Γ'.
std::vector<std::pair<std::string, std::string>> pairsShown(const std::string& screen) {
  // Nine rows of two matches and nine rows of one make 27 pairs. The first two divisions alternate
  // in the result, and since the order is the same for every screen, equal indexes can be compared
  // between two rounds.
  std::vector<std::pair<std::string, std::string>> out;
  for (int r = 4; r <= 12; ++r) {
    const std::string line = test::lineOf(screen, r);
    out.push_back({columns(line, 4, 15), columns(line, 22, 15)});
    out.push_back({columns(line, 41, 15), columns(line, 59, 15)});
  }
  for (int r = 15; r <= 23; ++r) {
    const std::string line = test::lineOf(screen, r);
    out.push_back({columns(line, 22, 15), columns(line, 40, 15)});
  }
  return out;
}

// Each half has 17 rounds, so matchday 20 repeats round 20 - 17 = 3 with the venues exchanged. The
// home club of every pair must therefore be the away club at the same index of the other screen.
TEST(Fixtures, GoldenFirstAndSecondHalfWithHomeAndAwayExchanged) {
  StatsWorld first(3), second(20);  // both play round 3
  for (StatsWorld* w : {&first, &second}) {
    push(*w, {'x'});
    dispatchMenuItem(w->game, MenuItem::fixtures);
  }
  test::expectGolden("fixtures_first_half.txt", waitScreens(first, {0}));
  test::expectGolden("fixtures_second_half.txt", waitScreens(second, {0}));
  auto a = pairsShown(first.con.waits[0].screen), b = pairsShown(second.con.waits[0].screen);
  ASSERT_EQ(a.size(), 27u);
  ASSERT_EQ(b.size(), 27u);
  for (size_t i = 0; i < 27; ++i) {
    EXPECT_EQ(a[i].first, b[i].second) << i;
    EXPECT_EQ(a[i].second, b[i].first) << i;
  }
  // The second heading is read one column wider because 20 has two digits.
  EXPECT_EQ(columns(test::lineOf(first.con.waits[0].screen, 1), 30, 16), " 3 η αγωνιστική ");
  EXPECT_EQ(columns(test::lineOf(second.con.waits[0].screen, 1), 30, 17), " 20 η αγωνιστική ");
}

TEST(Fixtures, AnyKeyClosesAndRestores) {
  for (platform::Key k : {keys::escape, keys::space, keys::enter, keys::down, platform::Key{'q'}}) {
    StatsWorld w(1);
    paintMainScreen(w.game);
    const auto before = w.con.page(0);
    push(w, {k});
    dispatchMenuItem(w.game, MenuItem::fixtures);
    EXPECT_EQ(w.con.keysLeft(), 0u);
    ASSERT_EQ(w.con.waits.size(), 1u);
    EXPECT_NE(w.con.waits[0].screen.find(" 1 η αγωνιστική "), std::string::npos);
    EXPECT_EQ(w.con.page(0), before) << k;
  }
}

// ---------------------------------------------------------------- season results

TEST(SeasonResults, ResultTextsByVenueAndOutcomeScoreHomeFirst) {
  struct Case {
    bool atHome;
    int home, away;
    const char* text;
  } cases[] = {
      {true, 3, 1, "Νίκη εντός με "},   {true, 2, 2, "Ισοπαλία εντός με "}, {true, 0, 1, "Ήττα εντός από "},
      {false, 2, 0, "Ήττα εκτός από "}, {false, 0, 0, "Ισοπαλία εκτός με "}, {false, 1, 2, "Νίκη εκτός με "},
  };
  StatsWorld w(7);
  for (int l = 1; l <= 6; ++l) {
    const Case& c = cases[l - 1];
    // The user's own side is stored as 0 and the opponent's slot goes in the other column, so a
    // host of 0 means a home match. As one of the two is 0, their sum gives the opponent whatever
    // the venue, which the check of the seventh record relies on.
    w.st.seasonRecord(l, kRecordHost) = c.atHome ? 0 : l + 2;
    w.st.seasonRecord(l, kRecordVisitor) = c.atHome ? l + 2 : 0;
    w.st.seasonRecord(l, kRecordHomeGoals) = c.home;
    w.st.seasonRecord(l, kRecordAwayGoals) = c.away;
  }
  push(w, {keys::escape});
  dispatchMenuItem(w.game, MenuItem::seasonResults);
  for (int l = 1; l <= 6; ++l) {
    const Case& c = cases[l - 1];
    const std::string want = std::string(c.text) + w.clubName(l + 2, 2) + "    " + std::to_string(c.home) + " -  " +
                             std::to_string(c.away);
    EXPECT_EQ(utf8(w.st.seasonRecordLines[l]), want) << l;
    // Match l is on row l + 4. Cutting by want.size() is right although that counts bytes, since
    // both strings are UTF-8.
    EXPECT_EQ(columns(test::lineOf(w.con.waits[0].screen, l + 4), 3, 60).substr(0, want.size()), want) << l;
  }
  // The match to come: the opponent in full and the venue.
  EXPECT_EQ(utf8(w.st.seasonRecordLines[7]),
            utf8(fixed(w.st.slotNames(static_cast<int>(w.st.seasonRecord(7, kRecordHost) + w.st.seasonRecord(7, kRecordVisitor)), 2), 15)) +
                (w.st.seasonRecord(7, kRecordHost) == 0 ? "  Εντός" : "  Εκτός"));
}

// Before any match, the two pages of 17 rows hold the whole season of 34. The venue follows the
// 15-column club name, hence column 18, and columns 63 to 79 stay blank until there is something
// to report.
TEST(SeasonResults, NewSeasonListsEveryOpponentWithTheVenueAndNoCrowd) {
  StatsWorld w(1);
  push(w, {keys::down, keys::escape});
  dispatchMenuItem(w.game, MenuItem::seasonResults);
  ASSERT_EQ(w.con.waits.size(), 2u);
  int home = 0;
  for (const auto& wait : w.con.waits)
    for (int r = 5; r <= 21; ++r) {
      const std::string line = test::lineOf(wait.screen, r);
      const std::string venue = columns(line, 18, 7);
      EXPECT_TRUE(venue == "  Εντός" || venue == "  Εκτός") << r << ": " << line;
      home += venue == "  Εντός";
      EXPECT_EQ(columns(line, 63, 17), std::string(17, ' ')) << r;
    }
  EXPECT_EQ(home, 17);  // every club meets every other once at home, once away
}

TEST(SeasonResults, PagesTurnWithTheArrowsAndEscapeRestores) {
  StatsWorld w(21);
  paintMainScreen(w.game);
  const auto mainScreen = w.con.page(0);
  // Only Down on the first page and Up on the second turn the page. The opening Up, the second
  // Down, 'x' and Page Down change nothing, which gives the page numbers listed below. The first
  // page is shown first even though matchday 21 lies in the second half.
  push(w, {keys::up, keys::down, 'x', keys::down, keys::up, keys::pageDown, keys::down, keys::escape});
  dispatchMenuItem(w.game, MenuItem::seasonResults);
  EXPECT_EQ(w.con.keysLeft(), 0u);
  ASSERT_EQ(w.con.waits.size(), 8u);
  const int page[] = {1, 1, 2, 2, 2, 1, 1, 2};
  for (size_t i = 0; i < 8; ++i) {
    const std::string header = test::lineOf(w.con.waits[i].screen, 1);
    EXPECT_EQ(columns(header, 27, 17), page[i] == 1 ? "Αγώνες 1ου Γύρου " : "Αγώνες 2ου Γύρου ") << i;
    // The arrow in the bottom line points to the page that can be turned to.
    EXPECT_EQ(columns(test::lineOf(w.con.waits[i].screen, 25), 34, 4), page[i] == 1 ? "↓ - " : "↑ - ") << i;
  }
  EXPECT_EQ(w.con.page(0), mainScreen);
  test::expectGolden("season_results_second_half.txt", waitScreens(w, {0, 2}));
  const auto& first = w.con.waits[0];
  EXPECT_EQ(first.attrAt(1, 1), platform::makeAttr(0, 6));
  EXPECT_EQ(first.attrAt(25, 80), platform::makeAttr(0, 6));
  EXPECT_EQ(first.attrAt(5, 3), platform::makeAttr(7, 0));
}

TEST(SeasonResults, GoldenFirstHalf) {
  StatsWorld w(6);
  push(w, {keys::down, keys::escape});
  dispatchMenuItem(w.game, MenuItem::seasonResults);
  test::expectGolden("season_results_first_half.txt", waitScreens(w, {0, 1}));
}

// A fixture or season record holding a slot no division has (a damaged
// base file or slot) shows blanks instead of reading outside the tables.
TEST(DamagedSlots, ShowNoClubInsteadOfReadingPastTheTables) {
  const double nan = std::nan("");
  for (double slot : {0.0, 19.0, -3.0, 1e300, nan}) {
    StatsWorld w(2);  // matchday 1 played, 2 to come
    // Fixtures hold integers, and converting NaN or 1e300 to int is undefined, so NaN becomes 0
    // and other values are clamped first: 1e300 is stored as 99, while 19 and -3 stay as they are.
    // All of them lie outside slots 1 to 18.
    w.st.fixtures(w.st.roundRow, 1) = static_cast<int>(std::isnan(slot) ? 0 : std::clamp(slot, -9.0, 99.0));
    // Clearing the row makes the host 0 and the away goals 0, so with three home goals the record
    // reads as a home win by 3 - 0 over an opponent that cannot be named.
    w.st.seasonRecord.row(1) = Array1<double, 5>{};
    w.st.seasonRecord(1, kRecordVisitor) = slot;
    w.st.seasonRecord(1, kRecordHomeGoals) = 3;
    w.st.seasonRecord(2, kRecordHost) = slot;
    w.st.seasonRecord(2, kRecordVisitor) = 0;
    // One key for each screen: 'x' closes the fixtures, Escape the season results. Their screens
    // are waits 0 and 1.
    push(w, {'x', keys::escape});
    dispatchMenuItem(w.game, MenuItem::fixtures);
    dispatchMenuItem(w.game, MenuItem::seasonResults);
    ASSERT_EQ(w.con.waits.size(), 2u) << slot;
    EXPECT_EQ(columns(test::lineOf(w.con.waits[0].screen, 4), 4, 18), std::string(15, ' ') + " - ") << slot;
    const std::string results = w.con.waits[1].screen;
    EXPECT_EQ(columns(test::lineOf(results, 5), 3, 25), "Νίκη εντός με     3 -  0 ") << slot;
    // Column 1 at 0 is a home match whatever column 2 holds.
    EXPECT_EQ(columns(test::lineOf(results, 6), 3, 22), std::string(15, ' ') + (slot == 0 ? "  Εντός" : "  Εκτός"))
        << slot;
  }
}

// ---------------------------------------------------------------- best and worst

// Chooses category `k` from the menu, leaves its boxes and the menu.
void chooseCategory(StatsWorld& w, int k) {
  // The menu opens on the first category, so k - 1 steps down reach category k. That takes waits 0
  // to k - 1, which puts the boxes at wait k and the menu, shown again after the first Escape, at
  // wait k + 1.
  for (int i = 1; i < k; ++i) push(w, {keys::down});
  push(w, {keys::enter, keys::escape, keys::escape});
}

TEST(BestAndWorst, EachCategoryRanksEveryDivisionByItsCounter) {
  struct Case {
    int counter;
    bool descending;
    const char* label;
  } cases[] = {
      {8, false, "ΓΚΟΛ  "}, {8, true, "ΓΚΟΛ  "},  {7, true, "ΓΚΟΛ  "},  {7, false, "ΓΚΟΛ  "}, {1, true, "ΝΙΚΕΣ "},
      {1, false, "ΝΙΚΕΣ "}, {4, true, "ΝΙΚΕΣ "}, {4, false, "ΝΙΚΕΣ "}, {2, true, "      "}, {5, true, "      "},
  };
  for (int k = 1; k <= 10; ++k) {
    const Case& c = cases[k - 1];
    // Since 7 and 18 have no common factor, v * 7 % 18 takes each value from 0 to 17 once in every
    // block of 18 clubs. The other counters get 50 - v, so ranking by the wrong one would not
    // produce that run of values.
    StatsWorld w(10);
    // Within a division the values 0..17 each once, in a scrambled order.
    for (int v = 1; v <= 54; ++v)
      for (int i = 1; i <= 9; ++i) w.st.clubs[v].counter(i) = i == c.counter ? (v * 7) % 18 : 50 - v;
    chooseCategory(w, k);
    dispatchMenuItem(w.game, MenuItem::bestAndWorst);
    const ClubRanking r = rankClubs(w.st, k);
    for (int o = 0; o < 54; o += 18)
      for (int e = 1; e <= 18; ++e) {
        // Descending categories run from 17 down to 0 and ascending ones from 0 up to 17, starting
        // afresh in every division.
        EXPECT_EQ(rankValue(w.st, r, o + e), c.descending ? 18 - e : e - 1) << k << " entry " << o + e;
        EXPECT_GT(r.clubs[o + e], o) << k;  // within its own division
        EXPECT_LE(r.clubs[o + e], o + 18) << k;
        EXPECT_EQ(w.st.clubs[r.clubs[o + e]].counter(c.counter), rankValue(w.st, r, o + e)) << k;
      }
    // The first five of each division as the screen drew them.
    const std::string& drawn = w.con.waits[static_cast<size_t>(k)].screen;
    // Entry 1 heads the first division's box and entry 37, which is 2 * 18 + 1, the third's.
    EXPECT_EQ(columns(test::lineOf(drawn, 7), 29, 15), utf8(w.st.clubs[r.clubs[1]].name)) << k;
    EXPECT_EQ(columns(test::lineOf(drawn, 17), 29, 15), utf8(w.st.clubs[r.clubs[37]].name)) << k;
    const std::string header = columns(test::lineOf(w.con.waits[static_cast<size_t>(k)].screen, 6), 28, 22);
    EXPECT_EQ(header, std::string(" ΟΜΑΔΑ          ") + c.label) << k;
  }
}

// All values are level, so the ranking must leave positions 1 to 54 as they are, even in a
// descending category. Unlike the standings, this screen opens before the first matchday.
TEST(BestAndWorst, LevelValuesKeepPositionOrderAndEscapeReturnsToTheSameCategory) {
  StatsWorld w(1);  // every counter 0
  paintMainScreen(w.game);
  const auto mainScreen = w.con.page(0);
  push(w, {keys::down, keys::down, keys::enter, keys::tab, keys::escape, keys::escape});
  dispatchMenuItem(w.game, MenuItem::bestAndWorst);
  const ClubRanking r = rankClubs(w.st, 3);
  for (int v = 1; v <= 54; ++v) EXPECT_EQ(r.clubs[v], v) << v;
  ASSERT_EQ(w.con.waits.size(), 6u);
  // Back in the menu: the boxes' area repainted with the desktop pattern,
  // the third category lit.
  const auto& menu = w.con.waits[5];
  // The page is a flat array of 80 cells a row, counted from 0, so these are row 6, column 31 and
  // row 23, column 80, near opposite corners of the area the boxes had covered.
  EXPECT_EQ(menu.page[(6 - 1) * 80 + 30].ch, 1);
  EXPECT_EQ(menu.page[(23 - 1) * 80 + 79].ch, 1);
  EXPECT_EQ(menu.attrAt(7, 3), platform::makeAttr(0, 7));
  EXPECT_EQ(menu.attrAt(5, 3), platform::makeAttr(7, 4));
  EXPECT_EQ(w.con.page(0), mainScreen);
}

TEST(BestAndWorst, GoldenFirstAndSecondHalf) {
  StatsWorld first(6);
  push(first, {keys::enter, keys::escape, keys::escape});  // Καλύτερη Άμυνα, Α' browsed
  dispatchMenuItem(first.game, MenuItem::bestAndWorst);
  test::expectGolden("best_worst_first_half.txt", waitScreens(first, {1}));
  const auto& lit = first.con.waits[1];
  EXPECT_EQ(lit.attrAt(5, 34), platform::makeAttr(0, 7));   // Α' title lit
  EXPECT_EQ(lit.attrAt(5, 62), platform::makeAttr(7, 4));
  EXPECT_EQ(lit.attrAt(7, 28), platform::makeAttr(0, 7));   // its first entry
  EXPECT_EQ(lit.attrAt(7, 50), platform::makeAttr(0, 3));   // up arrow
  EXPECT_EQ(lit.attrAt(11, 50), platform::makeAttr(0, 3));  // down arrow
  EXPECT_EQ(lit.attrAt(6, 28), platform::makeAttr(0, 6));   // column labels

  StatsWorld second(21);
  // Four steps down from the first category light the fifth, which ranks by counter 1 with the
  // highest value first.
  for (int i = 0; i < 4; ++i) push(second, {keys::down});
  push(second, {keys::enter, keys::tab, keys::down, keys::down, keys::pageDown, keys::escape, keys::escape});
  dispatchMenuItem(second.game, MenuItem::bestAndWorst);  // Καλύτερη Έδρα, Β' scrolled
  test::expectGolden("best_worst_second_half.txt", waitScreens(second, {6}));
}

}  // namespace
}  // namespace zav
