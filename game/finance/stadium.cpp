// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/finance/stadium.h"

#include <algorithm>
#include <cmath>

#include "game/finance/amount_keys.h"
#include "game/shell/boxes.h"
#include "game/shell/format.h"
#include "game/shell/books.h"
#include "game/shell/tones.h"
#include "game/shell/widgets.h"

namespace zav {

// Keeps the ground's record as 11-character texts that serve both as what the screen shows and as
// the stored value, with numbers read back out of them when a rule needs one. The capacity is the
// exception and lives as a number in groundPlaces. The screen loops over a menu whose choices ask
// for a fitting, an amount or a ticket price, and the functions behind them change the entry and
// book any cost against the cash. The association's standard is then judged from the same texts
// and numbers, so a changed spelling or padding would change its verdict.
Text stadiumNumberText(long long n) { return fixed("  " + numberText(n), kCellWidth); }

long long stadiumNumber(const Text& cell) {
  // Blanks are skipped wherever they stand; the number ends at anything else.
  size_t i = 0;
  auto skipBlanks = [&] {
    while (i < cell.size() && cell[i] == ' ') ++i;
  };
  skipBlanks();
  bool negative = false;
  // Either sign is stepped over, but only a minus is remembered.
  if (i < cell.size() && (cell[i] == '-' || cell[i] == '+')) negative = cell[i++] == '-';
  long long v = 0;
  // Blanks are skipped again after each digit, so "1 000" reads as 1000 and "12a3" as 12, while a
  // text of blanks leaves 0.
  for (skipBlanks(); i < cell.size() && cell[i] >= '0' && cell[i] <= '9'; skipBlanks()) v = v * 10 + (cell[i++] - '0');
  return negative ? -v : v;
}

namespace {

// The fitting names are built on first use and handed out by reference. They are compared whole,
// so the padding to 11 characters is part of each value.
const Text& gravel() {
  static const Text t = cp("  Χαλίκι   ");
  return t;
}
const Text& sandGravel() {
  static const Text t = cp("Αμμοχάλικο ");
  return t;
}
const Text& artificialTurf() {
  static const Text t = cp("Τεχνιτός Τ.");
  return t;
}
const Text& naturalGrass() {
  static const Text t = cp("Φυσικός Τα.");
  return t;
}
const Text& noBoard() {
  static const Text t = spaces(kCellWidth);
  return t;
}
const Text& mechanicalBoard() {
  static const Text t = cp("Μηχανικό   ");
  return t;
}
const Text& electronicBoard() {
  static const Text t = cp("Ηλεκτρονικό");
  return t;
}
const Text& dividerCell() {
  static const Text t = repeat(static_cast<char>(0xC4), kCellWidth);  // "───────────"
  return t;
}


// The cell of the places entry is kept blank and would read as 0, which is why the count comes
// from groundPlaces.
long long cellValue(const GameState& st, int entry) {
  return entry == kCellPlaces ? st.groundPlaces : stadiumNumber(st.stadiumCells[entry]);
}

void payWorks(GameState& st, double price) { bookExpense(st, kOutStadium, price); }

// A fitting (a surface or a scoreboard) in the order of its price list, the
// ground's own first: its place there, -1 for one the list does not hold.
struct Fitting {
  // A function instead of the text itself, so the price tables can be set up without building any
  // text beforehand.
  const Text& (*cell)();
  double price;
};
// The index is also the choice number: the menu in chooseSurface starts at index 1, and a higher
// index means a better surface. A new row must keep both orders in step.
const Fitting kSurfaces[] = {
    {gravel, 0}, {sandGravel, 10000000}, {artificialTurf, 25000000}, {naturalGrass, 40000000}};
const Fitting kScoreboards[] = {{noBoard, 0}, {mechanicalBoard, 5000000}, {electronicBoard, 20000000}};

template <size_t N>
int rankOf(const Fitting (&list)[N], const Text& cell) {
  for (size_t i = 0; i < N; ++i)
    if (list[i].cell() == cell) return static_cast<int>(i);
  return -1;
}

// Choice `choice` of the list, bought only when better than what the ground has.
template <size_t N>
bool buyFitting(GameState& st, int entry, const Fitting (&list)[N], int choice) {
  // Choice 0 is what a new ground starts with and cannot be bought. A cell that is not in the list
  // ranks -1, so any choice from 1 up passes. With artificial turf, rank 2, choice 2 is refused
  // and choice 3 costs the full 40 million, with nothing taken off for the old surface.
  if (choice < 1 || choice >= static_cast<int>(N) || choice <= rankOf(list, st.stadiumCells[entry])) return false;
  st.stadiumCells[entry] = list[choice].cell();
  payWorks(st, list[choice].price);
  return true;
}

void chooseSurface(Game& g) {
  GameState& st = g.st;
  if (!surfaceImprovable(st)) {
    refuseBeep(g);
    return;
  }
  drawBox(g, 5, 50, 11, 72, singleFrame(), "07");
  g.scr.printAt(6, 56, cp("ΕΙΔΗ ΤΑΠΗΤΑ"));
  static const ChoiceItems surfaces = {
      {cp(" Aμμοχάλικο  : 10εκ. ")}, {cp(" Tεχνιτός Τ. : 25εκ. ")}, {cp(" Φυσικός Τα. : 40εκ. ")}};
  const std::optional<int> choice = selectItem(g, surfaces, {.flow = ChoiceFlow::downColumn, .row = 8, .column = 51}, 1);
  // The result is not looked at: choosing a surface no better than the present one closes the box
  // with nothing paid.
  if (choice) buySurface(st, *choice);
  clearToBackground(g, 5, 50, 11, 72);
}

void chooseScoreboard(Game& g) {
  GameState& st = g.st;
  if (!scoreboardImprovable(st)) {
    refuseBeep(g);
    return;
  }
  drawBox(g, 6, 50, 11, 72, singleFrame(), "08");
  g.scr.printAt(7, 56, cp("ΕΙΔΗ ΤΑΜΠΛΟ"));
  static const ChoiceItems boards = {{cp(" Μηχανικό    :  5εκ. ")}, {cp(" Ηλεκτρονικό : 20εκ. ")}};
  const std::optional<int> choice = selectItem(g, boards, {.flow = ChoiceFlow::downColumn, .row = 9, .column = 51}, 1);
  if (choice) buyScoreboard(st, *choice);
  clearToBackground(g, 6, 50, 11, 72);
}

void chooseFloodlights(Game& g) {
  GameState& st = g.st;
  if (!floodlightsImprovable(st)) {
    refuseBeep(g);
    return;
  }
  drawBox(g, 5, 35, 8, 64, singleFrame(), "");
  g.scr.printAt(6, 37, cp("Πόσους προβολείς θέλεις;"));
  const std::optional<int> added =
      selectItem(g, {{" 1 "}, {" 2 "}, {" 3 "}, {" 4 "}}, {.flow = ChoiceFlow::alongRow, .row = 7, .column = 43}, 1);
  if (added) addFloodlights(st, *added);  // past four: nothing, and nothing said
  clearToBackground(g, 5, 35, 8, 64);
}

// Places, seats or covered places: the amount is stepped with the arrow,
// Home/End and Page keys, wrapping at 0 and at the most that may be added.
void choosePlaces(Game& g, int entry) {
  GameState& st = g.st;
  // Worked out once, since neither the cash nor the ground changes until Enter, which also leaves
  // the screen.
  const std::optional<long long> most = mostToAdd(st, entry);
  if (!most) {
    refuseBeep(g);
    return;
  }
  Screen& s = g.scr;
  drawBox(g, 5, 32, 7, 53, singleFrame(), "");
  drawBox(g, 5, 57, 7, 78, singleFrame(), "");
  const char* label = entry == kCellPlaces  ? "Θέσεις    : 0"
                      : entry == kCellSeats ? "Καθίσματα : 0"
                                            : "Σκεπή     : 0";
  s.printAt(6, 34, cp(label));
  s.printAt(6, 59, cp("Τιμή : 0"));
  long long p = 0;
  for (;;) {
    platform::Key key = g.con.waitKey();
    if (key == platform::keys::escape) {
      clearToBackground(g, 5, 32, 7, 78);
      return;
    }
    if (key == platform::keys::enter) {
      addToGround(st, entry, p);
      clearToBackground(g, 5, 32, 7, 78);
      return;
    }
    // One step is a hundred places. With 2500 allowed, Home gives 1000, 2000, then 2500, and once
    // more wraps to 0. Any other key is a step of 0 and leaves the amount alone.
    p = stepAmount(p, 100LL * amountKeySteps(key), *most);
    s.printAt(6, 46, spaces(7));
    s.printAt(6, 46, formatThousands(static_cast<double>(p)));
    s.printAt(6, 66, spaces(12));
    s.printAt(6, 66, formatThousands(static_cast<double>(p) * kPlacePrice));
  }
}

void chooseTicketPrice(Game& g) {
  drawBox(g, 5, 40, 7, 68, singleFrame(), "");
  g.scr.printAt(6, 42, cp("Τιμή νέου εισιτηρίου:"));
  const std::optional<Text> typed = editField(g, {.row = 6, .column = 63, .width = 4, .kind = FieldKind::digits});
  // The four-digit field is what holds the price to 9999; setTicketPrice takes the number as it
  // comes.
  if (typed) setTicketPrice(g.st, static_cast<int>(stadiumNumber(*typed)));
  clearToBackground(g, 5, 40, 7, 68);
}

void drawStadiumScreen(Game& g) {
  Screen& s = g.scr;
  drawBox(g, 4, 3, 14, 28, singleFrame(), "0812");
  const Text rule(1, static_cast<char>(0xB3));  // "│"
  for (int r = 5; r <= 13; ++r) s.printAt(r, 15, rule + " " + stadiumEntryText(g.st, r - 4));
  const Text cross = Text(1, static_cast<char>(0xC5)) + static_cast<char>(0xC4);  // "┼─"
  // Rows 8 and 12 hold the divider entries 4 and 8. The crosses are printed over the rule and the
  // blank beside it, so they must come after the loop.
  s.printAt(8, 15, cross);
  s.printAt(12, 15, cross);
  s.printAt(4, 15, Text(1, static_cast<char>(0xC2)));   // "┬"
  s.printAt(14, 15, Text(1, static_cast<char>(0xC1)));  // "┴"
  drawBox(g, 17, 4, 19, 31, singleFrame(), "");
  s.printAt(18, 6, cp("Χρήματα : ") + formatThousands(g.st.cash));
}

}  // namespace

bool surfaceImprovable(const GameState& st) { return st.stadiumCells[kCellSurface] != naturalGrass(); }

bool buySurface(GameState& st, int choice) { return buyFitting(st, kCellSurface, kSurfaces, choice); }

bool scoreboardImprovable(const GameState& st) { return st.stadiumCells[kCellScoreboard] != electronicBoard(); }

bool buyScoreboard(GameState& st, int choice) { return buyFitting(st, kCellScoreboard, kScoreboards, choice); }

bool floodlightsImprovable(const GameState& st) { return cellValue(st, kCellFloodlights) < kMaxFloodlights; }

bool addFloodlights(GameState& st, int added) {
  // With 2 floodlights, adding 2 makes 4 and costs 4 x 2,000,000 = 8,000,000; adding 3 would make
  // 5 and returns before anything is changed or paid.
  const long long total = cellValue(st, kCellFloodlights) + added;
  if (total > kMaxFloodlights) return false;
  st.stadiumCells[kCellFloodlights] = stadiumNumberText(total);
  payWorks(st, kFloodlightPrice * static_cast<double>(total));  // every floodlight of the new total
  return true;
}

std::optional<long long> mostToAdd(const GameState& st, int entry) {
  const long long places = stadiumPlaces(st);
  if (entry == kCellPlaces) {
    // Cash above 0 but under 6000 is not refused here; it gives a limit of 0, and the amount on
    // the screen then stays at 0. With 50,000,000 the cash pays for 8333 places, but a ground of
    // 98000 takes only 2000.
    if (places >= kMaxPlaces || st.cash <= 0) return std::nullopt;
    // What the cash pays for, held to what the ground may still take while
    // it is a real: only then is it made a count, so no amount of money is
    // ever too large for the integer.
    return static_cast<long long>(
        std::min(static_cast<double>(kMaxPlaces - places), std::floor(st.cash / kPlacePrice)));
  }
  const long long current = cellValue(st, entry);
  // Seats and covered places are each measured against the places on their own, so one place can
  // count for both: 1000 places with 400 seats allow 600 more seats, whatever the roof covers.
  if (current >= places) return std::nullopt;
  return places - current;
}

void addToGround(GameState& st, int entry, long long amount) {
  // The amount is not checked here; a caller must keep it within mostToAdd. All three kinds cost
  // the same, so 500 of any of them is 3,000,000.
  const long long current = cellValue(st, entry);
  payWorks(st, static_cast<double>(amount) * kPlacePrice);
  if (entry == kCellPlaces)
    st.groundPlaces = current + amount;
  else
    st.stadiumCells[entry] = stadiumNumberText(current + amount);
}

void setTicketPrice(GameState& st, int price) {
  // The price is held twice, as text for the table and as the number the gate money is worked out
  // from, so both are written together.
  st.stadiumCells[kCellTicket] = stadiumNumberText(price);
  st.ticketPrice = price;
}

Text stadiumEntryText(const GameState& st, int entry) {
  return entry == kCellPlaces ? stadiumNumberText(st.groundPlaces) : st.stadiumCells[entry];
}

void showStadium(Game& g) {
  // Menu items count from 1 without a gap, while entries 4 and 8 are dividers: item 4 is entry 5
  // and item 7 is entry 9. Index 0 only fills the place before the first item.
  static constexpr int kEntryOfItem[8] = {0, kCellSurface, kCellScoreboard, kCellFloodlights,
                                          kCellPlaces, kCellSeats, kCellCovered, kCellTicket};
  drawStadiumScreen(g);
  // The ground, the seats and the ticket, one row of the table between them.
  static const ChoiceItems items = {{cp("Αγ.Χώρος  ")}, {cp("Tαμπλό    ")}, {cp("Προβολείς ")},   {cp("Θέσεις    "), 1},
                                    {cp("Καθίσματα ")}, {cp("Σκεπή     ")}, {cp("Εισιτήριο "), 1}};
  int item = 1;
  for (;;) {
    const std::optional<int> chosen =
        selectItem(g, items, {.flow = ChoiceFlow::downColumn, .row = 5, .column = 4}, item);
    if (!chosen) return;
    item = *chosen;
    int entry = kEntryOfItem[item];
    switch (entry) {
      case kCellSurface: chooseSurface(g); break;
      case kCellScoreboard: chooseScoreboard(g); break;
      case kCellFloodlights: chooseFloodlights(g); break;
      case kCellTicket: chooseTicketPrice(g); break;
      default: choosePlaces(g, entry); break;
    }
    Screen& s = g.scr;
    s.color(kBoxText);
    // Blanked first, because the new figure may be shorter than the old one and would leave its
    // last digits standing.
    s.printAt(18, 16, spaces(15));
    s.printAt(18, 16, formatThousands(g.st.cash));
    // Only the row of the chosen entry is printed again; column 17 lies just past the rule and its
    // blank.
    s.printAt(entry + 4, 17, stadiumEntryText(g.st, entry));
  }
}

void resetStadium(GameState& st) {
  st.stadiumCells[kCellSurface] = gravel();
  st.stadiumCells[kCellScoreboard] = noBoard();
  st.stadiumCells[kCellFloodlights] = stadiumNumberText(0);
  st.stadiumCells[4] = dividerCell();
  // Blank on purpose: the capacity is kept in groundPlaces, and stadiumEntryText writes it from
  // there.
  st.stadiumCells[kCellPlaces] = spaces(kCellWidth);
  st.groundPlaces = 1000;
  st.stadiumCells[kCellSeats] = stadiumNumberText(0);
  st.stadiumCells[kCellCovered] = stadiumNumberText(0);
  st.stadiumCells[8] = dividerCell();
  st.stadiumCells[kCellTicket] = stadiumNumberText(1000);
  st.ticketPrice = 100;
}

bool stadiumMeetsStandard(const GameState& st, int division) {
  const Text& surface = st.stadiumCells[kCellSurface];
  const Text& board = st.stadiumCells[kCellScoreboard];
  long long lights = stadiumNumber(st.stadiumCells[kCellFloodlights]);
  long long places = stadiumPlaces(st);
  // Any run of blanks counts as no scoreboard, whatever its length, unlike the whole-text
  // comparisons of the surfaces.
  bool noBoard = board.find_first_not_of(' ') == Text::npos;
  switch (division) {
    // Each case lists what fails the ground and negates it. Division 3 asks for any surface but
    // gravel, one floodlight and 5000 places; the scoreboard plays no part.
    case 3: return !(surface == gravel() || lights < 1 || places < 5000);
    case 2: return !(surface == gravel() || surface == sandGravel() || lights < 2 || places < 13000 || noBoard);
    // Taken for division 1 and for any number other than 2 or 3. It asks for the top fitting of
    // both price lists, exactly four floodlights and at least 35000 places.
    default: return !(surface != naturalGrass() || lights != 4 || places < 35000 || board != electronicBoard());
  }
}

}  // namespace zav
