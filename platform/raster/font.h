// SPDX-License-Identifier: GPL-3.0-or-later
// The text screen's font: an 8 x 16 glyph for each of the 256 code page 737
// codes, the way the PC's VGA drew them. The table is converted at build
// time from the system's console fonts by tools/mkfont (docs/window.md says
// which fonts), so it is not part of the source tree.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;

// Rows from the top; in each row bit 7 is the leftmost pixel.
using FontGlyph = std::array<uint8_t, kGlyphHeight>;

extern const std::array<FontGlyph, 256> kCp737Glyphs;

}  // namespace platform
