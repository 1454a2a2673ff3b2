// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/gambling/horse_race.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "tests/gambling_world.h"
#include "tests/screen_cells.h"

namespace zav {
namespace {

namespace keys = platform::keys;
using test::GamblingWorld;

constexpr double kAfterTheRace = 1e6;  // a key scripted for the finish, never taken by the race

// A visit: horse `horse` (1..10) and stake item `stake` (1..9) chosen with
// the arrows, keys pressed during the race at the virtual times given, Space
// at the finish. Returns the race as it finished.
Race race(GamblingWorld& w, int horse, int stake, std::vector<std::pair<platform::Key, double>> during = {}) {
  for (int i = 1; i < horse; ++i) w.con.pushKey(keys::down);
  w.con.pushKey(keys::enter);
  for (int i = 1; i < stake; ++i) w.con.pushKey(keys::right);
  w.con.pushKey(keys::enter);
  for (auto [k, at] : during) w.con.pushKey(k, at);
  w.con.pushKey('x', kAfterTheRace);  // ignored: only Space leaves the result
  w.con.pushKey(keys::space, kAfterTheRace);
  const std::optional<Race> r = runHorseRace(w.game);
  EXPECT_TRUE(r.has_value());
  return r.value_or(Race{});
}

int winnerOf(const Race& race) {
  for (int h = 1; h <= kHorses; ++h)
    if (race.columns[h] == kRaceFinish) return h;
  return 0;
}

TEST(HorseRace, TheOddsListAndTheStakes) {
  GamblingWorld w;
  w.keys({keys::enter});
  EXPECT_THROW(runHorseRace(w.game), platform::ScriptExhausted);  // the stake list waits
  const GameState& st = w.game.st;
  const std::vector<std::string> list = test::screenLines(w.con.waits[0]);
  EXPECT_EQ(test::cells(list[3], 25, 33), "┌───────────────────────────────┐");
  EXPECT_EQ(test::cells(list[4], 25, 33), "│   ΑΛΟΓΟ      ΠΟΣΟ ΠΟΥ ΠΛΗΡΩΝΕΙ│");
  EXPECT_EQ(test::cells(list[5], 25, 33), "├───────────────────────────────┤");
  const char* names[] = {"Αερινή", "Ταραχή", "Ίδη", "Νοέλα", "Ραμπόνα", "Νεφερτάρι", "Χρυσηίδα", "Βαρώνη",
                         "Λούλησταρ", "Κασσιονή"};
  for (int h = 1; h <= kHorses; ++h) {
    const std::string line = test::cells(list[static_cast<size_t>(h + 5)], 26, 31);
    const std::string odds = test::cells(line, 15, 1);
    EXPECT_TRUE(odds >= "1" && odds <= "9") << h << ": " << line;
    EXPECT_EQ(line, utf8(fixed(cp(names[h - 1]), 12)) + "  " + odds + " επί στοίχημα   ") << h;
  }
  EXPECT_EQ(w.row(21, 5, 67), "│  10εκ.  15εκ.  20εκ.  25εκ.  30εκ.  35εκ.  40εκ.  45εκ.  50εκ.  │");
  EXPECT_EQ(w.con.bgAt(21, 7), 7);  // the first stake highlighted
  EXPECT_EQ(st.cash, GamblingWorld::kCash);  // nothing taken before the stake is chosen
}

TEST(HorseRace, TheRaceFromTheStartToTheFinishPost) {
  GamblingWorld w;
  const Race r = race(w, 3, 9, {{'x', 1.0}, {keys::space, 2.0}, {keys::enter, 3.0}, {keys::escape, 4.0}});
  const GameState& st = w.game.st;
  // At the first step every horse stands at column 3 of its lane.
  const std::vector<std::string> start = test::screenLines(w.con.firstTimedWait);
  EXPECT_EQ(start[0], std::string(35, ' ') + "ΙΠΠΟΔΡΟΜΟΣ" + std::string(35, ' '));
  EXPECT_EQ(test::cells(start[1], 24, 31), "Πόνταρες στην Ίδη 50.000.000δρχ");
  EXPECT_EQ(start[2], " 0          50          100          150          200          250          300 ");
  for (int row = 4; row <= 24; row += 2) EXPECT_EQ(start[static_cast<size_t>(row - 1)], std::string(80, '-')) << row;
  for (int h = 1; h <= kHorses; ++h)
    EXPECT_EQ(start[static_cast<size_t>(2 * h + 2)],
              " " + std::to_string(h - 1) + "☺          |            |            |            |            |" +
                  "           |  ")
        << h;
  EXPECT_EQ(test::cells(start[24], 1, 24), "Έχεις : 150.000.000 δρχ ");

  // The winner stands at the finish post, every other horse behind it; the
  // steps are one per tick of the PC clock, the first at once.
  const int winner = winnerOf(r);
  ASSERT_NE(winner, 0);
  int steps = 0;
  for (int h = 1; h <= kHorses; ++h) {
    steps += r.columns[h] - kRaceStart;
    if (h != winner) {
      EXPECT_LT(r.columns[h], kRaceFinish) << h;
    }
  }
  EXPECT_GE(steps, kRaceFinish - kRaceStart);
  EXPECT_NEAR(w.con.lastDeadline - w.con.firstTimedAt, (steps - 1) / kRaceStepsPerSecond, 1e-9);

  // The ranking: the horses by column, the leader first, level horses in
  // horse order.
  std::vector<int> order(kHorses);
  std::iota(order.begin(), order.end(), 1);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return r.columns[a] > r.columns[b]; });
  for (int place = 1; place <= kHorses; ++place) EXPECT_EQ(r.byPlace[place], order[place - 1]) << place;
  const std::vector<std::string> result = test::screenLines(w.con.waits.back());
  EXPECT_EQ(test::cells(result[6], 30, 20), "┌──────────────────┐");
  EXPECT_EQ(test::cells(result[7], 30, 20), "│   ΑΠΟΤΕΛΕΣΜΑΤΑ   │");
  EXPECT_EQ(test::cells(result[8], 30, 20), "├──────────────────┤");
  for (int place = 1; place <= 9; ++place)
    EXPECT_EQ(test::cells(result[static_cast<size_t>(place + 8)], 30, 20),
              "│ " + std::to_string(place) + "η " + utf8(st.horseNames[r.byPlace[place]]) + "  │")
        << place;
  EXPECT_EQ(test::cells(result[18], 30, 20), "│10η " + utf8(st.horseNames[r.byPlace[10]]) + "  │");
  EXPECT_EQ(result[24], std::string(27, ' ') + " πάτησε Space για συνέχεια" + std::string(27, ' '));
  EXPECT_EQ(test::cells(result[2 * winner + 2], 78, 1), "☺");
  EXPECT_EQ(test::cells(result[2 * winner + 2], 3, 1), " ");  // it left the start

  // The keys pressed during the race were dropped, the finish's Space ended it.
  EXPECT_EQ(w.con.keysLeft(), 0u);
  EXPECT_EQ(st.racePlayedThisWeek, 1);
  EXPECT_TRUE(itemRefused(st, MenuItem::horseRace));
}

TEST(HorseRace, WinningAndLosingMoney) {
  // The same seed runs the same race whichever horse is backed.
  GamblingWorld probe;
  const Race probed = race(probe, 1, 1);
  const int winner = winnerOf(probed);
  const int odds = probed.odds[winner];
  ASSERT_NE(winner, 0);
  struct Case {
    int horse, stake;
    double paid;
    std::string message;
  } cases[] = {
      {winner, 9, odds * 50e6,
       "το άλογο που πόνταρες κέρδισε την κούρσα.κερδίζεις " + std::to_string(odds * 50) + " εκ.δρχ."},
      {winner, 1, odds * 10e6,
       "το άλογο που πόνταρες κέρδισε την κούρσα.κερδίζεις " + std::to_string(odds * 10) + " εκ.δρχ."},
      {winner % kHorses + 1, 5, 0, "το άλογο που πόνταρες δεν κέρδισε την κούρσα.χάνεις 30 εκ.δρχ."},
  };
  for (const Case& c : cases) {
    GamblingWorld w;
    const Race r = race(w, c.horse, c.stake);
    const GameState& st = w.game.st;
    const double stake = (5 * c.stake + 5) * 1e6;
    EXPECT_EQ(winnerOf(r), winner);
    EXPECT_EQ(st.cash, GamblingWorld::kCash - stake + c.paid) << c.message;
    EXPECT_EQ(st.accounts[kInRace], c.paid ? c.paid : GamblingWorld::kEarlier) << c.message;
    EXPECT_EQ(st.accounts[kOutRaceStake], stake) << c.message;
    const std::vector<std::string> result = test::screenLines(w.con.waits.back());
    EXPECT_EQ(test::cells(result[23], 10, static_cast<int>(platform::utf8ToCp737(c.message).size())), c.message);
  }
}

TEST(HorseRace, EscapeAtEitherListCostsNothing) {
  struct Case {
    std::vector<platform::Key> keys;
  } cases[] = {{{keys::escape}}, {{keys::down, keys::enter, keys::escape}}};
  for (const Case& c : cases) {
    GamblingWorld w;
    for (auto k : c.keys) w.con.pushKey(k);
    dispatchMenuItem(w.game, MenuItem::horseRace);
    const GameState& st = w.game.st;
    EXPECT_EQ(st.cash, GamblingWorld::kCash);
    EXPECT_EQ(st.accounts[kOutRaceStake], GamblingWorld::kEarlier);
    EXPECT_EQ(st.racePlayedThisWeek, 0);
    EXPECT_FALSE(itemRefused(st, MenuItem::horseRace));
    EXPECT_EQ(w.con.firstTimedAt, -1);  // no race was run
    EXPECT_EQ(w.row(25, 2, 8), " Εξοδος ");
  }
}

TEST(HorseRace, RefusedWithoutAGameAndOnceAWeek) {
  test::expectRefusedWithoutGameAndOnceAWeek(MenuItem::horseRace, &GameState::racePlayedThisWeek);
}

TEST(HorseRace, RankingKeepsLevelHorsesInHorseOrder) {
  struct Case {
    std::array<int, kHorses> positions;
    std::array<int, kHorses> order;  // horses by place
  } cases[] = {
      {{3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {{10, 12, 10, 12, 3, 78, 3, 11, 12, 4}, {6, 2, 4, 9, 8, 1, 3, 10, 5, 7}},
      {{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
  };
  for (const Case& c : cases) {
    Race race;
    for (int h = 1; h <= kHorses; ++h) race.columns[h] = c.positions[h - 1];
    rankHorses(race);
    for (int place = 1; place <= kHorses; ++place) EXPECT_EQ(race.byPlace[place], c.order[place - 1]) << place;
  }
}

// The rules without the screens, on chosen fractions: the multiples, each
// step's horse and the ranking it shows first, the finish and the money.
TEST(HorseRace, OddsStepsAndMoneyFromChosenFractions) {
  const double fractions[] = {0, 0.11, 0.12, 0.5, 0.56, 0.67, 0.7, 0.8, 0.9, 0.9999};
  int next = 0;
  Race race = newRace([&] { return fractions[next++]; });
  const int expectedOdds[] = {1, 1, 2, 5, 6, 7, 7, 8, 9, 9};
  for (int h = 1; h <= kHorses; ++h) {
    EXPECT_EQ(race.odds[h], expectedOdds[h - 1]) << h;
    EXPECT_EQ(race.columns[h], kRaceStart) << h;
  }
  EXPECT_EQ(raceStep(race, 0.35), 4);
  EXPECT_EQ(race.byPlace[1], 1);  // ranked before horse 4 moved
  EXPECT_EQ(raceStep(race, 0.0), 1);
  EXPECT_EQ(race.byPlace[1], 4);
  EXPECT_EQ(race.columns[4], kRaceStart + 1);
  race.columns[7] = kRaceFinish - 1;
  EXPECT_FALSE(finished(race, 7));
  raceStep(race, 0.65);
  EXPECT_TRUE(finished(race, 7));

  GameState st;
  st.cash = 1000000;
  placeRaceBet(st, raceStake(9));
  EXPECT_EQ(st.cash, 1000000 - 50e6);  // whatever the cash
  EXPECT_EQ(st.accounts[kOutRaceStake], 50e6);
  EXPECT_EQ(settleRaceBet(st, race, 6, 50e6, 7), 0);
  EXPECT_EQ(settleRaceBet(st, race, 7, 50e6, 7), 7 * 50e6);
  EXPECT_EQ(st.cash, 1000000 - 50e6 + 7 * 50e6);
  EXPECT_EQ(st.accounts[kInRace], 7 * 50e6);
}

}  // namespace
}  // namespace zav
