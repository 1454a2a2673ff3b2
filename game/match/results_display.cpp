#include "game/match/results_display.h"

namespace zav {

void showDivisionResults(Game& g, const Text& letter, int firstMatch, int lastMatch, int division, int rowOffset,
                         int clubOffset) {}

}  // namespace zav
