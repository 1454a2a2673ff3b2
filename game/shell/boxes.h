// SPDX-License-Identifier: GPL-3.0-or-later
// Pop-up boxes with their drop shadow, wiping them with the desktop pattern,
// and copying display pages (0 shown, 1 last weekly statement, 2 the main
// screen under a full-screen view, 3 the screen under a disk-check box or a
// live-match event box).
#pragma once

#include <string_view>

#include "game/shell/game.h"

namespace zav {

// `frame` (CP737): first character "║" (0xBA) for the double set, anything
// else for the single set, then an optional title. `separatorRows`: two-digit
// row numbers, e.g. "1822". Leaves the colours at the box colours.
void drawBox(Game& g, int top, int left, int bottom, int right, std::string_view frame,
             std::string_view separatorRows);
// Repaints a box drawn with the same corners, shadow included, with the
// desktop pattern (never row 25).
void clearToBackground(Game& g, int top, int left, int bottom, int right);
void copyPage(Game& g, int from, int to);

// The frame texts callers pass: the double and the single vertical line.
Text doubleFrame();  // "║"
Text singleFrame();  // "│"

}  // namespace zav
