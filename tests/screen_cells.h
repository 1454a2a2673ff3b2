// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a recorded screen cell by cell: UTF-8 lines hold one glyph per
// cell, and a glyph may take several bytes.
#pragma once

#include <string>

namespace zav::test {

// Columns col .. col + width - 1 of a screen line.
inline std::string cells(const std::string& line, int col, int width) {
  std::string out;
  int cell = 0;
  for (size_t i = 0; i < line.size();) {
    size_t len = 1;
    while (i + len < line.size() && (static_cast<unsigned char>(line[i + len]) & 0xC0) == 0x80) ++len;
    ++cell;
    if (cell >= col && cell < col + width) out += line.substr(i, len);
    i += len;
  }
  return out;
}

}  // namespace zav::test
