#include "game/stats/standings.h"

namespace zav {

void drawDivisionTable(Game& g, const Text& letter, int division, int firstPosition) {}

void showStandings(Game& g) {}

}  // namespace zav
