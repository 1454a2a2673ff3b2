// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/stats/stats_text.h"

namespace zav {

Text rightAligned(long long value, int width) {
  Text t = numberText(value);
  // With width 5, the value 7 reads " 7" with its sign position, so three spaces go in front.
  return static_cast<int>(t.size()) >= width ? t : spaces(width - static_cast<int>(t.size())) + t;
}

Text slotClubName(const GameState& st, int slot, int division) {
  // Both indexes are tested before slotNames is read, and the blanks keep the column's width.
  if (slot < 1 || slot > kDivisionSize || division < 1 || division > 3) return spaces(kNameWidth);
  return fixed(st.slotNames(slot, division), kNameWidth);
}

}  // namespace zav
