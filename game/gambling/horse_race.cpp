// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/gambling/horse_race.h"

#include <cmath>
#include <utility>

#include "game/shell/books.h"
#include "game/shell/boxes.h"
#include "game/shell/format.h"
#include "game/shell/widgets.h"

namespace zav {

// Runs the weekly race from the odds list to the payout. runHorseRace drives it: newRace draws the
// multiples, takeBet asks for horse and stake, placeRaceBet books the expense, runRaceSteps moves
// the horses until one reaches the post, and showResult books any winnings and lists the ranking.
// One Race object carries the state; its columns change step by step, while byPlace is rebuilt by
// rankHorses and can be a step old in between.
Race newRace(const Fractions& fraction) {
  Race race;
  for (int h = 1; h <= kHorses; ++h) {
    // A fraction of 0 gives 1, 0.5 gives 1 + 4 = 5 and 0.999 gives 1 + 8 = 9; the fraction must
    // stay below 1, or the multiple would be 10.
    race.odds[h] = 1 + static_cast<int>(kHighestOdds * fraction());
    race.columns[h] = kRaceStart;
    race.byPlace[h] = h;
  }
  return race;
}

double raceStake(int s) { return (5 * s + 5) * 1000000.0; }

void rankHorses(Race& race) {
  // Restarting from horse order, not from the last ranking, is what lets level horses fall back to
  // their numbers.
  for (int h = 1; h <= kHorses; ++h) race.byPlace[h] = h;
  // Bubble passes, each up to where the last one swapped; neighbours are
  // swapped only when the first is strictly behind, so level horses keep
  // their order.
  int last = kHorses - 1;
  while (last > 0) {
    int swappedAt = 0;
    for (int i = 1; i <= last; ++i)
      if (race.columns[race.byPlace[i]] < race.columns[race.byPlace[i + 1]]) {
        std::swap(race.byPlace[i], race.byPlace[i + 1]);
        swappedAt = i;
      }
    // Places beyond the last swap are already in order, so the next pass stops just before it. A
    // pass without a swap leaves last at -1 and ends the loop.
    last = swappedAt - 1;
  }
}

int raceStep(Race& race, double fraction) {
  // A fraction of 0.37 gives 1 + 3, so horse 4 moves.
  const int k = 1 + static_cast<int>(kHorses * fraction);
  rankHorses(race);
  race.columns[k] += 1;
  return k;
}

bool finished(const Race& race, int horse) { return race.columns[horse] >= kRaceFinish; }

void placeRaceBet(GameState& st, double stake) { bookExpense(st, kOutRaceStake, stake); }

double settleRaceBet(GameState& st, const Race& race, int horse, double stake, int winner) {
  if (winner != horse) return 0;
  // The stake was booked as an expense beforehand, so this is the gross payout: 10 million at odds
  // of 3 brings in 30 million, a net gain of 20, and odds of 1 just return the stake.
  return bookIncome(st, kInRace, race.odds[horse] * stake);
}

namespace {

constexpr char kHorse = 1;  // the horse symbol, character code 1
constexpr double kMillion = 1000000;

// Horse 1 runs on row 5 and horse 10 on row 23, between the dashed lines on the even rows 4 to 24.
int laneRow(int horse) { return 2 * horse + 3; }

struct Bet {
  int horse = 0;
  double stake = 0;
};

// The odds list and the two choices; horse 0 when the user leaves with Esc.
Bet takeBet(Game& g, const Race& race) {
  const GameState& st = g.st;
  drawBox(g, 4, 25, 17, 57, singleFrame(), "06");
  g.scr.printAt(5, 29, cp("ΑΛΟΓΟ      ΠΟΣΟ ΠΟΥ ΠΛΗΡΩΝΕΙ"));
  static const Text onStake = cp(" επί στοίχημα   ");
  ChoiceItems list;
  for (int h = 1; h <= kHorses; ++h)
    list.push_back({fixed(st.horseNames[h], 12) + " " + numberText(race.odds[h]) + onStake});
  Bet bet;
  const std::optional<int> horse = selectItem(g, list, {.flow = ChoiceFlow::downColumn, .row = 7, .column = 26}, 1);
  if (!horse) return bet;
  drawBox(g, 20, 5, 22, 71, singleFrame(), "");
  static const ChoiceItems stakes = {{cp(" 10εκ. ")}, {cp(" 15εκ. ")}, {cp(" 20εκ. ")},
                                     {cp(" 25εκ. ")}, {cp(" 30εκ. ")}, {cp(" 35εκ. ")},
                                     {cp(" 40εκ. ")}, {cp(" 45εκ. ")}, {cp(" 50εκ. ")}};
  const std::optional<int> s = selectItem(g, stakes, {.flow = ChoiceFlow::alongRow, .row = 21, .column = 7}, 1);
  if (!s) return bet;
  // The horse is set only after both choices, so leaving the stake list also returns horse 0.
  bet.horse = *horse;
  bet.stake = raceStake(*s);
  return bet;
}

void drawRaceScreen(Game& g, const Bet& bet) {
  const GameState& st = g.st;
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
  for (int h = 1; h <= kHorses; ++h) s.printAt(laneRow(h), 1, numberText(h - 1) + kHorse + posts);
  s.color(kPromptLine);
  s.printAt(25, 1, cp("Έχεις : ") + formatThousands(st.cash) + cp(" δρχ"));
}

void showResult(Game& g, Race& race, const Bet& bet, int winner) {
  GameState& st = g.st;
  Screen& s = g.scr;
  s.color(kBoxText);
  const long long millions = static_cast<long long>(std::floor(bet.stake / kMillion));
  if (winner == bet.horse)
    s.printAt(24, 10, cp("το άλογο που πόνταρες κέρδισε την κούρσα.κερδίζεις") +
                          numberForm(millions * race.odds[bet.horse]) + cp("εκ.δρχ."));
  else
    s.printAt(24, 10, cp("το άλογο που πόνταρες δεν κέρδισε την κούρσα.χάνεις") + numberForm(millions) +
                          cp("εκ.δρχ."));
  settleRaceBet(st, race, bet.horse, bet.stake, winner);
  // The last step ranked the horses before it moved the winner, so without this the table could
  // miss the winning move.
  rankHorses(race);
  drawBox(g, 7, 30, 20, 49, singleFrame(), "09");
  s.printAt(8, 34, cp("ΑΠΟΤΕΛΕΣΜΑΤΑ"));
  for (int place = 1; place <= 9; ++place)
    s.printAt(place + 9, 32, digits(place) + cp("η ") + st.horseNames[race.byPlace[place]]);
  // Place 10 starts one column further left for its second digit, which keeps the names aligned in
  // column 35.
  s.printAt(19, 31, cp("10η ") + st.horseNames[race.byPlace[10]]);
  s.color(kPromptLine);
  s.printAt(25, 1, spaces(27) + cp(" πάτησε Space για συνέχεια") + spaces(27));
  while (g.con.waitKey() != platform::keys::space) {
  }
}

}  // namespace

int runRaceSteps(Game& g, Race& race) {
  Screen& s = g.scr;
  static const Text leader = cp("Κερδίζει η   ");
  // Step n is due n ticks after the start, whatever the steps before cost,
  // so lateness never adds up; the wait blocks until then, and keys that
  // arrive meanwhile are read and dropped.
  const double start = g.con.monotonicSeconds();
  long step = 0;
  int k = 1;
  // Testing the horse just moved is enough, as no other changed. A winner needs 75 moves from
  // column 3 to 78, so a race takes 75 to 741 steps, the longest when all ten stand one short of
  // the post.
  while (!finished(race, k)) {
    g.con.pollKey();
    const double due = start + static_cast<double>(step) / kRaceStepsPerSecond;
    while (g.con.waitKeyUntil(due)) {
    }
    ++step;
    k = raceStep(race, g.rng.next());
    s.color(kPromptLine);
    s.printAt(25, 47, leader + fixed(g.st.horseNames[race.byPlace[1]], 12));
    s.color({Pc::lightGrey, Pc::red});
    // The column is already the new one, so the cell the horse left is one to the left; wiping it
    // also removes a post mark the horse has passed.
    s.printAt(laneRow(k), race.columns[k] - 1, " ");
    s.printAt(laneRow(k), race.columns[k], Text(1, kHorse));
  }
  return k;
}

std::optional<Race> runHorseRace(Game& g) {
  GameState& st = g.st;
  Race race = newRace([&] { return g.rng.next(); });
  const Bet bet = takeBet(g, race);
  if (bet.horse == 0) return std::nullopt;
  placeRaceBet(st, bet.stake);
  drawRaceScreen(g, bet);
  const int winner = runRaceSteps(g, race);
  g.con.flushKeys();  // a key typed during the last step does not leave the result unseen
  showResult(g, race, bet, winner);
  st.racePlayedThisWeek = 1;
  return race;
}

}  // namespace zav
