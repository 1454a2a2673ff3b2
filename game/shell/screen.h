// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing on display page 0 the way the game thinks of it: set the colours,
// place the print position at row/column, print CP737 text that runs on to
// the next row at column 80, read a cell back.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/shell/colours.h"
#include "game/shell/text.h"
#include "platform/console.h"

namespace zav {

class Screen {
 public:
  explicit Screen(platform::Console& con) : con_(con) {}

  platform::Console& console() { return con_; }

  // The colours of what is printed next (game/shell/colours.h); the second
  // form changes the foreground only and keeps the background.
  void color(Colours c) { attr_ = attributeOf(c); }
  void color(Pc fg) { attr_ = static_cast<uint8_t>((attr_ & 0x70) | attributeOf({fg, Pc::black})); }
  uint8_t attr() const { return attr_; }
  void setAttr(uint8_t a) { attr_ = a; }

  void locate(int row, int col) { row_ = row; col_ = col; }
  int row() const { return row_; }
  int col() const { return col_; }

  // Prints at the print position in the current colours and moves it on.
  void print(std::string_view text);
  void print(char c) { print(std::string_view(&c, 1)); }
  void printAt(int row, int col, std::string_view text) {
    locate(row, col);
    print(text);
  }
  // Number form: " 5 ", "-3 ".
  void printNumber(long long n) { print(numberForm(n)); }

  // Fills page 0 with spaces in the current colours; print position 1,1.
  void cls();

  uint8_t charAt(int row, int col) const { return con_.cell(0, row, col).ch; }
  uint8_t attrAt(int row, int col) const { return con_.cell(0, row, col).attr; }
  void setAttrAt(int row, int col, uint8_t a) { con_.cell(0, row, col).attr = a; }
  void copyPage(int from, int to) { con_.copyPage(from, to); }

 private:
  platform::Console& con_;
  uint8_t attr_ = platform::makeAttr(7, 0);
  int row_ = 1, col_ = 1;
};

}  // namespace zav
