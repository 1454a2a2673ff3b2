// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/team/transfer_list.h"

namespace zav {

namespace {

// Moves the player of record `from` into the empty record `to`: name and
// letter, attributes 1..7 (cleared behind him).
void moveUp(Player& to, Player& from) {
  to.name = from.name;
  to.position = from.position;
  from.name = spaces(kPlayerWidth);
  from.position = " ";
  // Each value is copied before it is cleared, so the two records must be different ones. The
  // cleared record then counts as a gap that closeUpBlock can fill in its turn.
  for (int a = 1; a <= 7; ++a) {
    to.attribute(a) = from.attribute(a);
    from.attribute(a) = 0;
  }
}

}  // namespace

int firstFreeTransferRow(const GameState& st) {
  for (int r = 1; r <= kTransferEntries; ++r)
    if (trim(st.transferList[r].surname).empty()) return r;
  return 0;
}

bool putOnTransferList(GameState& st, Player& p) {
  int r = firstFreeTransferRow(st);
  if (r == 0) return false;
  TransferEntry& row = st.transferList[r];
  std::swap(row.surname, p.name);
  std::swap(row.position, p.position);
  // The swap brought the row's blank texts into the record; they are set to the record's own
  // widths here.
  p.name = fixed(p.name, kPlayerWidth);
  p.position = fixed(p.position, 1);
  return true;
}

int closeUpBlock(GameState& st, int first) {
  int named = 0;
  for (int i = 0; i < kBlockSize; ++i) {
    Player& p = st.players[first + i];
    // The search stops once p is filled, as p.empty() is tested on every step. With A, gap, gap,
    // B, C the second record takes B, the third takes C, and the count is 3.
    for (int j = i + 1; p.empty() && j < kBlockSize; ++j)
      if (!st.players[first + j].empty()) moveUp(p, st.players[first + j]);
    if (!p.empty()) ++named;
  }
  return named;
}

}  // namespace zav
