// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/screen_text.h"

#include "platform/cp737.h"

namespace platform {

// Walks the cells row by row, with a line feed before every row but the first, so none ends the
// text.
std::string screenText(const Page& page) {
  std::string text;
  for (int r = 0; r < kRows; ++r) {
    if (r > 0) text += '\n';
    for (int c = 0; c < kCols; ++c) appendUtf8(text, cp737ToUnicode(page[static_cast<size_t>(r * kCols + c)].ch));
  }
  return text;
}

}  // namespace platform
