// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/gambling/horse_race.h"

#include <cmath>
#include <utility>

#include "game/shell/boxes.h"
#include "game/shell/format.h"
#include "game/shell/books.h"
#include "game/shell/widgets.h"

namespace zav {

namespace {

constexpr char kHorse = 1;  // the horse symbol, character code 1
constexpr double kMillion = 1000000;

int laneRow(int horse) { return 2 * horse + 3; }

struct Bet {
  int horse = 0;
  double stake = 0;
};

// The odds list and the two choices; horse 0 when the user leaves with Esc.
Bet takeBet(Game& g) {
  GameState& st = g.st;
  drawBox(g, 4, 25, 17, 57, singleFrame(), "06");
  g.scr.printAt(5, 29, cp("ΑΛΟΓΟ      ΠΟΣΟ ΠΟΥ ΠΛΗΡΩΝΕΙ"));
  static const Text onStake = cp(" επί στοίχημα   ");
  ChoiceItems list;
  for (int h = 1; h <= kHorses; ++h) {
    st.raceOrderNames[h] = st.horseNames[h];
    st.horseOdds[h] = 1 + g.rng.below(9);
    list.push_back({fixed(st.horseNames[h], 12) + " " + numberText(st.horseOdds[h]) + onStake});
  }
  Bet bet;
  const std::optional<int> horse = selectItem(g, list, {.flow = ChoiceFlow::downColumn, .row = 7, .column = 26}, 1);
  if (!horse) return bet;
  drawBox(g, 20, 5, 22, 71, singleFrame(), "");
  static const ChoiceItems stakes = {{cp(" 10εκ. ")}, {cp(" 15εκ. ")}, {cp(" 20εκ. ")},
                                     {cp(" 25εκ. ")}, {cp(" 30εκ. ")}, {cp(" 35εκ. ")},
                                     {cp(" 40εκ. ")}, {cp(" 45εκ. ")}, {cp(" 50εκ. ")}};
  const std::optional<int> s = selectItem(g, stakes, {.flow = ChoiceFlow::alongRow, .row = 21, .column = 7}, 1);
  if (!s) return bet;
  bet.horse = *horse;
  bet.stake = (5 * *s + 5) * kMillion;
  return bet;
}

void drawRaceScreen(Game& g, const Bet& bet) {
  GameState& st = g.st;
  Screen& s = g.scr;
  s.cls();
  s.color(kTitleLine);
  s.printAt(1, 1, spaces(35) + cp("ΙΠΠΟΔΡΟΜΟΣ") + spaces(35));
  s.color({Pc::black, Pc::green});
  s.printAt(2, 1, spaces(80));
  s.printAt(2, 24, cp("Πόνταρες στην ") + trimRight(st.horseNames[bet.horse]) + " " + formatThousands(bet.stake) +
                       cp("δρχ"));
  s.color({Pc::black, Pc::brown});
  s.printAt(3, 1, " 0          50          100          150          200          250          300 ");
  s.printAt(25, 1, spaces(80));
  s.color({Pc::lightGrey, Pc::red});
  for (int row = 4; row <= 24; row += 2) s.printAt(row, 1, repeat('-', 80));
  static const Text posts = "          |            |            |            |            |           |  ";
  for (int h = 1; h <= kHorses; ++h) {
    st.horsePositions[h] = kRaceStart;
    s.printAt(laneRow(h), 1, numberText(h - 1) + kHorse + posts);
  }
  s.color(kPromptLine);
  s.printAt(25, 1, cp("Έχεις : ") + formatThousands(st.cash) + cp(" δρχ"));
}

void showResult(Game& g, const Bet& bet, int winner) {
  GameState& st = g.st;
  Screen& s = g.scr;
  s.color(kBoxText);
  const long long millions = static_cast<long long>(std::floor(bet.stake / kMillion));
  if (winner == bet.horse) {
    const double winnings = st.horseOdds[bet.horse] * bet.stake;
    s.printAt(24, 10, cp("το άλογο που πόνταρες κέρδισε την κούρσα.κερδίζεις") +
                          numberForm(millions * st.horseOdds[bet.horse]) + cp("εκ.δρχ."));
    bookIncome(st, kInRace, winnings);
  } else {
    s.printAt(24, 10, cp("το άλογο που πόνταρες δεν κέρδισε την κούρσα.χάνεις") + numberForm(millions) +
                          cp("εκ.δρχ."));
  }
  rankHorses(st);
  drawBox(g, 7, 30, 20, 49, singleFrame(), "09");
  s.printAt(8, 34, cp("ΑΠΟΤΕΛΕΣΜΑΤΑ"));
  for (int place = 1; place <= 9; ++place)
    s.printAt(place + 9, 32, digits(place) + cp("η ") + st.raceOrderNames[place]);
  s.printAt(19, 31, cp("10η ") + st.raceOrderNames[10]);
  s.color(kPromptLine);
  s.printAt(25, 1, spaces(27) + cp(" πάτησε Space για συνέχεια") + spaces(27));
  while (g.con.waitKey() != platform::keys::space) {
  }
}

}  // namespace

void rankHorses(GameState& st) {
  for (int h = 1; h <= kHorses; ++h) {
    st.raceOrderKeys[h] = st.horsePositions[h];
    st.raceOrderNames[h] = st.horseNames[h];
  }
  // Bubble passes, each up to where the last one swapped; neighbours are
  // swapped only when the first is strictly behind, so level horses keep
  // their order.
  int last = kHorses - 1;
  while (last > 0) {
    int swappedAt = 0;
    for (int i = 1; i <= last; ++i)
      if (st.raceOrderKeys[i] < st.raceOrderKeys[i + 1]) {
        std::swap(st.raceOrderKeys[i], st.raceOrderKeys[i + 1]);
        std::swap(st.raceOrderNames[i], st.raceOrderNames[i + 1]);
        swappedAt = i;
      }
    last = swappedAt - 1;
  }
}

int runRaceSteps(Game& g) {
  GameState& st = g.st;
  Screen& s = g.scr;
  static const Text leader = cp("Κερδίζει η   ");
  // Step n is due n ticks after the start, whatever the steps before cost,
  // so lateness never adds up; the wait blocks until then, and keys that
  // arrive meanwhile are read and dropped.
  const double start = g.con.monotonicSeconds();
  long step = 0;
  int k = 1;
  while (st.horsePositions[k] < kRaceFinish) {
    g.con.pollKey();
    const double due = start + static_cast<double>(step) / kRaceStepsPerSecond;
    while (g.con.waitKeyUntil(due)) {
    }
    ++step;
    k = 1 + g.rng.below(kHorses);
    rankHorses(st);  // before the move: the leader line lags one step
    s.color(kPromptLine);
    s.printAt(25, 47, leader + fixed(st.raceOrderNames[1], 12));
    s.color({Pc::lightGrey, Pc::red});
    s.printAt(laneRow(k), st.horsePositions[k], " ");
    st.horsePositions[k] += 1;
    s.printAt(laneRow(k), st.horsePositions[k], Text(1, kHorse));
  }
  return k;
}

void runHorseRace(Game& g) {
  GameState& st = g.st;
  const Bet bet = takeBet(g);
  if (bet.horse == 0) return;
  bookExpense(st, kOutRaceStake, bet.stake);
  drawRaceScreen(g, bet);
  const int winner = runRaceSteps(g);
  g.con.flushKeys();  // a key typed during the last step does not leave the result unseen
  showResult(g, bet, winner);
  st.racePlayedThisWeek = 1;
}

}  // namespace zav
