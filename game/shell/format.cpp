// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/shell/format.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace zav {

Text formatThousands(double amount) {
  // The digits of the whole drachmas below the amount, written from the
  // double itself: a loaded slot may hold any finite amount, far beyond what
  // a 64-bit integer can take.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(std::floor(amount)));
  const Text digitsText = buffer;
  Text grouped;
  int count = 0;
  for (auto it = digitsText.rbegin(); it != digitsText.rend(); ++it) {
    if (count > 0 && count % 3 == 0) grouped.insert(grouped.begin(), '.');
    grouped.insert(grouped.begin(), *it);
    ++count;
  }
  return (amount < 0 ? "-" : "") + grouped;
}

Text venueWord(Venue venue) {
  static const Text home = cp("Εντός"), away = cp("Εκτός");
  switch (venue) {
    case Venue::home: return home;
    case Venue::away: return away;
    default: return "";
  }
}

namespace {

void exchangeRows(GameState& st, int a, int b, int mode) {
  if (mode == kSortStandings) {
    std::swap(st.tableKeys[a], st.tableKeys[b]);
    std::swap(st.tableNames[a], st.tableNames[b]);
    std::swap(st.tableStats.row(a), st.tableStats.row(b));
  } else {
    std::swap(st.scorerNames[a], st.scorerNames[b]);
    std::swap(st.scorerGoals[a], st.scorerGoals[b]);
  }
}

int sortKey(const GameState& st, int i, int mode) {
  return mode == kSortStandings ? st.tableStats(i, kCounterPoints) : st.scorerGoals[i];
}

}  // namespace

void sortTable(GameState& st, int high, int low, int mode) {
  int pending = 0;
  int L = low, H = high;
  for (;;) {
    // Partition (L, H) around its first row; the moving side switches after
    // every exchange.
    int i = L, j = H;
    bool jMoves = true;
    while (j > i) {
      if (sortKey(st, i, mode) < sortKey(st, j, mode)) {
        exchangeRows(st, i, j, mode);
        jMoves = !jMoves;
      }
      if (jMoves)
        --j;
      else
        ++i;
    }
    if (i + 1 < H) {
      ++pending;
      st.sortStack(pending, 1) = i + 1;
      st.sortStack(pending, 2) = H;
    }
    H = i - 1;
    if (H > L) continue;
    if (pending == 0) return;
    L = st.sortStack(pending, 1);
    H = st.sortStack(pending, 2);
    --pending;
  }
}

}  // namespace zav
