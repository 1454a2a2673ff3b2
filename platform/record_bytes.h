// SPDX-License-Identifier: GPL-3.0-or-later
// The byte layout every record file shares: 16-bit signed integers stored
// least significant byte first, and texts of a fixed width.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/files.h"

namespace platform {

// The integer at byte `at`; 0 past the end of a short file.
inline int readInt16(const Bytes& b, size_t at) {
  if (at + 1 >= b.size()) return 0;
  return static_cast<int16_t>(static_cast<uint16_t>(b[at] | (b[at + 1] << 8)));
}

// Stores `v` at byte `at`, growing the buffer if needed.
inline void putInt16(Bytes& b, size_t at, int v) {
  if (b.size() < at + 2) b.resize(at + 2, 0);
  auto u = static_cast<uint16_t>(static_cast<int16_t>(v));
  b[at] = static_cast<uint8_t>(u & 0xFF);
  b[at + 1] = static_cast<uint8_t>(u >> 8);
}

// The `width` bytes at `at` as a text; spaces past the end of a short file.
inline std::string readTextField(const Bytes& b, size_t at, size_t width) {
  std::string t(width, ' ');
  for (size_t i = 0; i < width && at + i < b.size(); ++i) t[i] = static_cast<char>(b[at + i]);
  return t;
}

}  // namespace platform
