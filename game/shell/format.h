// SPDX-License-Identifier: GPL-3.0-or-later
// Money printed in groups of three ("1.234.567"), and the game's one sort.
#pragma once

#include <tuple>
#include <utility>
#include <vector>

#include "game/shell/game.h"

namespace zav {

Text formatThousands(double amount);

// The venue as the screens write it: "Εντός" at home, "Εκτός" away, nothing
// before a match was set up.
Text venueWord(Venue venue);

// The game's one sort: rows low..high of the caller's table in descending
// order of key(row), exactly as the league and scorer tables have always
// been ordered, so rows with equal keys land where this procedure puts them.
// The caller hands in the key of a row and the exchange of two whole rows.
//
// Each range is partitioned around its first row: i = low, j = high, j
// moving; whenever key(i) < key(j) the rows are exchanged and the other side
// moves. The row where i and j meet is in its place; the range after it is
// put aside for later (the last put aside is taken first) and the range
// before it is sorted next.
template <typename Key, typename Exchange>
void sortTable(int low, int high, Key&& key, Exchange&& exchange) {
  std::vector<std::pair<int, int>> pending;
  int L = low, H = high;
  for (;;) {
    int i = L, j = H;
    bool jMoves = true;
    while (j > i) {
      if (key(i) < key(j)) {
        exchange(i, j);
        jMoves = !jMoves;
      }
      if (jMoves)
        --j;
      else
        ++i;
    }
    if (i + 1 < H) pending.emplace_back(i + 1, H);
    H = i - 1;
    if (H > L) continue;
    if (pending.empty()) return;
    std::tie(L, H) = pending.back();
    pending.pop_back();
  }
}

}  // namespace zav
