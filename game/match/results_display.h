// SPDX-License-Identifier: GPL-3.0-or-later
// One division's results of the matchday, as the round's settlement left them
// in `roundScores`: each match on its line, the score coloured by the
// outcome.
#pragma once

#include "game/shell/game.h"

namespace zav {

// Matches firstMatch..lastMatch of `division` under the heading letter
// (CP737 bytes); rowOffset places the lines. Waits for Space.
void showDivisionResults(Game& g, const Text& letter, int firstMatch, int lastMatch, int division, int rowOffset);

}  // namespace zav
