// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/cell_diff.h"

namespace platform {

// Compares the pages cell by cell and copies each drawn cell into shown, so a second call with the
// same page draws nothing unless everyCell is set.
bool drawChangedCells(const Page& now, Page& shown, bool everyCell, const std::function<void(int)>& draw) {
  bool drawn = false;
  for (int i = 0; i < kRows * kCols; ++i) {
    const auto at = static_cast<size_t>(i);
    if (everyCell || now[at] != shown[at]) {
      draw(i);
      shown[at] = now[at];
      drawn = true;
    }
  }
  return drawn;
}

}  // namespace platform
