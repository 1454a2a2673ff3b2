#include "game/season/weekly_finances.h"

#include <cmath>
#include <utility>

#include "game/finance/stadium.h"
#include "game/shell/boxes.h"
#include "game/shell/format.h"
#include "game/shell/main_screen.h"

namespace zav {

namespace {

// Dearer tickets keep the crowd down whatever the ground holds.
double crowdSpread(int ticketPrice, double places) {
  if (ticketPrice > 9000) return 500;
  if (ticketPrice > 8000) return 600;
  if (ticketPrice > 7000) return 700;
  if (ticketPrice > 6000) return 800;
  if (ticketPrice > 5000) return 900;
  if (ticketPrice > 3000) return 1500;
  return places;
}

// A club in form draws more people.
int formBonus(int userPoints) {
  if (userPoints > 60) return 1000;
  if (userPoints > 50) return 700;
  if (userPoints > 40) return 400;
  if (userPoints > 30) return 100;
  return 50;
}

}  // namespace

double homeAttendance(int ticketPrice, double places, int userPoints, const std::function<double()>& draw) {
  double crowd = std::floor(crowdSpread(ticketPrice, places) * draw());
  crowd += formBonus(userPoints);
  if (crowd < 500) crowd = std::floor(20 * draw()) + 510;
  if (places < crowd) crowd = places;
  return crowd;
}

double takeGate(Game& g) {
  GameState& st = g.st;
  if (st.venue == Venue::away) {
    st.attendance = g.rng.below(3000) + 700;
    return 0;
  }
  double places = static_cast<double>(stadiumPlaces(st));
  st.attendance = homeAttendance(st.ticketPrice, places, st.userPoints, [&] { return g.rng.next(); });
  double gate = st.ticketPrice * st.attendance;
  st.cash += gate;
  st.accounts[7] = gate;
  return gate;
}

double chargeWages(Game& g) {
  GameState& st = g.st;
  double wages = std::trunc(st.squadSize * (kWageBase + kWageBase * g.rng.next()));
  st.accounts[16] = wages;
  st.cash -= wages;
  return wages;
}

namespace {

// Items 1..7 are income, 8..16 expenses, in the order of the income and
// expenses page.
constexpr const char* kItemLabels[17] = {
    nullptr,
    " Πώληση παίκτη :", " Μετοχές       :", " Δάνειο        :", " ΠΡΟ-ΠΟ        :", " Ιππόδρομος    :",
    " Στοίχημα      :", " Εισιτήρια     :", " Αγορά παίκτη  :", " Μετοχές       :", " Δάνειο        :",
    " ΠΡΟ-ΠΟ        :", " Ιππόδρομος    :", " Στοίχημα      :", " Γήπεδο        :", " Συμβόλαια     :",
    " Μισθοί        :",
};

int statementRow(int item) { return item <= 7 ? item + 3 : item + 4; }

}  // namespace

WeekStatement closeWeekAccounts(Game& g) {
  GameState& st = g.st;
  chargeWages(g);
  const WeekStatement week{st.accounts, st.cash};
  st.accounts.fill(0);
  return week;
}

void showWeeklyStatement(Game& g, const WeekStatement& week) {
  Screen& s = g.scr;
  s.color(7, 12);
  s.cls();
  s.color(0, 6);
  s.printAt(1, 1, spaces(26) + cp("Κατάσταση των επενδύσεων σου") + spaces(26));
  s.printAt(3, 20, cp(" EΣΟΔΑ") + spaces(27));  // the E is a Latin capital
  for (int i = 1; i <= 7; ++i) s.printAt(statementRow(i), 20, cp(kItemLabels[i]));
  s.printAt(11, 20, cp(" ΕΞΟΔΑ") + spaces(27));
  for (int i = 8; i <= 16; ++i) s.printAt(statementRow(i), 20, cp(kItemLabels[i]));
  for (int i = 1; i <= 16; ++i) s.printAt(statementRow(i), 36, fixed(formatThousands(week.items[i]), 17));
  s.printAt(22, 10, cp(" Χρήματα: ") + formatThousands(std::trunc(week.cash)));
  s.printAt(25, 1, spaces(31) + cp("Space - Συνέχεια.") + spaces(32));
  copyPage(g, 0, 1);
  while (g.con.waitKey() != platform::keys::space) {
  }
}

void applyLoanPenalty(GameState& st) {
  if (st.instalmentPaidThisWeek == 0 && st.instalmentsLeft != 0)
    st.loanInstalment = st.loanInstalment + st.loanInstalment * kLoanPenaltyPercent / 100;
  st.instalmentPaidThisWeek = 0;
}

int userMatchOutcome(const GameState& st) {
  int own = st.liveScore[1], theirs = st.liveScore[2];
  if (st.venue == Venue::away) std::swap(own, theirs);
  return own > theirs ? 1 : own < theirs ? -1 : 0;
}

void payBet(GameState& st) {
  // Only a bet placed this week pays: a new game keeps the items of a game
  // played before it, and an old stake must not win in the new one.
  const double stake = st.betPlacedThisWeek == 1 ? st.accounts[13] : 0;
  st.accounts[6] = st.betOdds * stake;
  st.cash += st.accounts[6];
}

void stepSharePrice(Game& g, int outcome) {
  if (outcome > 0) g.st.sharePrice += g.rng.below(2) + 1;
  if (outcome < 0) g.st.sharePrice -= g.rng.below(2) + 1;
}

void bookUserMatchResult(Game& g) {
  int outcome = userMatchOutcome(g.st);
  if (outcome > 0) payBet(g.st);
  stepSharePrice(g, outcome);
}

void drawNewBetOdds(Game& g) { g.st.betOdds = g.rng.below(10) + 4; }

void cutCashToWholeDrachmas(GameState& st) { st.cash = std::trunc(st.cash); }

bool chargeStadiumFine(GameState& st) {
  if (stadiumMeetsStandard(st, st.division)) return false;
  st.cash -= kStadiumFine;
  return true;
}

void midSeasonStadiumCheck(Game& g) {
  if (chargeStadiumFine(g.st)) {
    drawBox(g, 10, 10, 13, 56, singleFrame(), "");
    g.scr.printAt(11, 12, cp("Η Ε.Π.Ο σου βάζει πρόστιμο 10 εκ. γιατί"));
    g.scr.printAt(12, 15, cp("το γήπεδο σου δεν είναι κατάλληλο."));
    g.con.waitKey();
  }
  paintMainScreen(g);
}

}  // namespace zav
