#include "game/team/transfer_list.h"

namespace zav {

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
  p.name = fixed(p.name, kPlayerWidth);
  p.position = fixed(p.position, 1);
  return true;
}

}  // namespace zav
