// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing only what changed: page 0 as a screen last showed it, compared
// cell by cell with the page as it stands now. The terminal and the window
// both draw through it.
#pragma once

#include <functional>

#include "platform/console.h"

namespace platform {

// Calls `draw(index)` (0 .. 80 x 25 - 1, row by row) for every cell of `now`
// that differs from `shown`, or for every cell when `everyCell`, and copies
// each drawn cell into `shown`. Returns whether any cell was drawn.
bool drawChangedCells(const Page& now, Page& shown, bool everyCell, const std::function<void(int)>& draw);

}  // namespace platform
