// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/shell/screen.h"

namespace zav {

void Screen::print(std::string_view text) {
  for (char c : text) {
    if (row_ > platform::kRows) return;  // off the bottom: nothing to draw on
    // Positions above row 1 or left of column 1 draw nothing but still advance, so a text placed
    // at column -1 shows from its third character.
    if (row_ >= 1 && col_ >= 1 && col_ <= platform::kCols) {
      auto& cell = con_.cell(0, row_, col_);
      cell.ch = static_cast<uint8_t>(c);
      cell.attr = attr_;
    }
    if (++col_ > platform::kCols) {
      col_ = 1;
      ++row_;
    }
  }
}

void Screen::cls() {
  for (auto& cell : con_.page(0)) cell = platform::Cell{' ', attr_};
  row_ = col_ = 1;
}

}  // namespace zav
