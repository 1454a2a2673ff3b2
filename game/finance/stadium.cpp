#include "game/finance/stadium.h"

namespace zav {

Text stadiumNumberText(long long n) { return fixed("  " + numberText(n), kCellWidth); }

long long stadiumNumber(const Text& cell) {
  size_t i = cell.find_first_not_of(' ');
  if (i == Text::npos) return 0;
  bool negative = false;
  if (cell[i] == '-' || cell[i] == '+') negative = cell[i++] == '-';
  long long v = 0;
  for (; i < cell.size() && cell[i] >= '0' && cell[i] <= '9'; ++i) v = v * 10 + (cell[i] - '0');
  return negative ? -v : v;
}

namespace {

const Text& gravel() {
  static const Text t = cp("  Χαλίκι   ");
  return t;
}
const Text& sandGravel() {
  static const Text t = cp("Αμμοχάλικο ");
  return t;
}
const Text& naturalGrass() {
  static const Text t = cp("Φυσικός Τα.");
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

}  // namespace

void resetStadium(GameState& st) {
  st.stadiumCells[kCellSurface] = gravel();
  st.stadiumCells[kCellScoreboard] = spaces(kCellWidth);
  st.stadiumCells[kCellFloodlights] = stadiumNumberText(0);
  st.stadiumCells[4] = dividerCell();
  st.stadiumCells[kCellPlaces] = stadiumNumberText(1000);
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
  bool noBoard = board.find_first_not_of(' ') == Text::npos;
  switch (division) {
    case 3: return !(surface == gravel() || lights < 1 || places < 5000);
    case 2: return !(surface == gravel() || surface == sandGravel() || lights < 2 || places < 13000 || noBoard);
    default: return !(surface != naturalGrass() || lights != 4 || places < 35000 || board != electronicBoard());
  }
}

}  // namespace zav
