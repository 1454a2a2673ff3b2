// SPDX-License-Identifier: GPL-3.0-or-later
// Small pieces the statistics screens share.
#pragma once

#include "game/shell/game.h"

namespace zav {

// Who shows the standings or the top scorers: the menu item (Escape leaves
// and brings the main screen back) or the season end (the final tables, the
// screen left standing for the season end to go on from).
enum class StatsShownBy { menu, seasonEnd };

// A number's text (sign position, no trailing space) right-aligned in
// `width` columns; a wider number keeps all its digits.
Text rightAligned(long long value, int width);

// The 15-character name of the club in a division slot; a slot outside
// 1..18 (a damaged fixture or season record) names no club and shows blanks.
Text slotClubName(const GameState& st, int slot, int division);

}  // namespace zav
