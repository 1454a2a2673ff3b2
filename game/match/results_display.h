// One division's results of the matchday: each match settled in screen order
// and written on its line, the score coloured by the outcome.
#pragma once

#include "game/shell/game.h"

namespace zav {

// Matches firstMatch..lastMatch of `division` under the heading letter
// (CP737 bytes); rowOffset/clubOffset place the lines and the clubs' names.
void showDivisionResults(Game& g, const Text& letter, int firstMatch, int lastMatch, int division, int rowOffset,
                         int clubOffset);

}  // namespace zav
