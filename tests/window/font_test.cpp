// SPDX-License-Identifier: GPL-3.0-or-later
// The window's glyph table against the console fonts it was converted from:
// every code page 737 code has its glyph, and the Greek letters, the box
// lines and the PC symbols are the fonts' own, found here by their Unicode
// characters with a reader of the font written apart from the converter.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/cp737.h"
#include "platform/raster/font.h"

namespace {

using platform::FontGlyph;
using platform::kCp737Glyphs;

// A PSF 1 font with its Unicode table: the glyph first listed for each
// character.
std::map<char32_t, FontGlyph> readPsf1(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::map<char32_t, FontGlyph> out;
  if (d.size() < 4 || d[0] != 0x36 || d[1] != 0x04 || d[3] != 16) return out;
  const size_t count = (d[2] & 1) ? 512 : 256;
  size_t at = 4 + count * 16;
  for (size_t glyph = 0; glyph < count && at + 1 < d.size(); ++glyph) {
    bool sequence = false;
    for (; at + 1 < d.size(); at += 2) {
      unsigned u = static_cast<uint8_t>(d[at]) | static_cast<unsigned>(static_cast<uint8_t>(d[at + 1])) << 8;
      if (u == 0xFFFF) break;
      if (u == 0xFFFE) sequence = true;
      if (sequence || out.count(u)) continue;
      FontGlyph g{};
      for (size_t r = 0; r < 16; ++r) g[r] = static_cast<uint8_t>(d[4 + glyph * 16 + r]);
      out[u] = g;
    }
    at += 2;
  }
  return out;
}

const std::map<char32_t, FontGlyph>& greekFont() {
  static const auto font = readPsf1(std::string(ZAV_FONT_DIR) + "/FullGreek-VGA16.psf");
  return font;
}

bool blank(const FontGlyph& g) {
  return std::all_of(g.begin(), g.end(), [](uint8_t row) { return row == 0; });
}

TEST(WindowFont, EveryCodeHasAGlyphAndOnlyTheBlanksAreEmpty) {
  ASSERT_FALSE(greekFont().empty()) << "the Greek console font was not read";
  for (int code = 0; code < 256; ++code) {
    const bool space = code == 0 || code == 32 || code == 255;  // 0 shows as a space; 255 is the no-break space
    EXPECT_EQ(blank(kCp737Glyphs[static_cast<size_t>(code)]), space) << "code " << code;
  }
}

TEST(WindowFont, GreekLettersBoxLinesAndPcSymbolsAreTheFontsOwn) {
  const auto& font = greekFont();
  ASSERT_FALSE(font.empty());
  // Every letter, box line, shade and block, and the symbols of the
  // control range that the font lists under their own characters.
  std::u32string chars = U"ΑΒΓΔΘΛΞΠΣΦΨΩαβγδεζηθλμξπσςτφψωάέήίόύώΆΈΉΊΌΎΏϊϋΪΫ"
                         U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀■"
                         U"☺☻♥♦♣♠•◘○◙♂♀♪♫☼↕‼¶§▬↨↑↓→←∟↔▲▼⌂±≥≤÷≈°∙·√ⁿ²";
  for (char32_t u : chars) {
    auto code = platform::unicodeToCp737(u);
    ASSERT_TRUE(code) << "U+" << std::hex << static_cast<unsigned>(u);
    auto it = font.find(u);
    ASSERT_NE(it, font.end()) << "the font lacks U+" << std::hex << static_cast<unsigned>(u);
    EXPECT_EQ(kCp737Glyphs[*code], it->second) << "U+" << std::hex << static_cast<unsigned>(u);
  }
  // The pointers of codes 16 and 17 are listed as the black triangles.
  EXPECT_EQ(kCp737Glyphs[16], font.at(U'\u25B6'));
  EXPECT_EQ(kCp737Glyphs[17], font.at(U'\u25C0'));
}

TEST(WindowFont, DoubleLinesAreNotTheirSingleStandIns) {
  // A 256-glyph font draws double lines as single ones; the PC did not.
  const std::pair<uint8_t, uint8_t> pairs[] = {{0xCB, 0xC2}, {0xBA, 0xB3}, {0xCD, 0xC4}, {0xC9, 0xDA}, {0xCE, 0xC5}};
  for (auto [twice, once] : pairs) EXPECT_NE(kCp737Glyphs[twice], kCp737Glyphs[once]) << int(twice);
  // The full block is every pixel; the half blocks their half of it.
  for (size_t r = 0; r < 16; ++r) {
    EXPECT_EQ(kCp737Glyphs[0xDB][r], 0xFF) << r;
    EXPECT_EQ(kCp737Glyphs[0xDD][r], 0xF0) << r;
    EXPECT_EQ(kCp737Glyphs[0xDE][r], 0x0F) << r;
    EXPECT_EQ(kCp737Glyphs[0xDC][r], r < 8 ? 0x00 : 0xFF) << r;
    if (r >= 8) {
      EXPECT_EQ(kCp737Glyphs[0xDF][r], 0x00) << r;
    }
  }
  EXPECT_EQ(kCp737Glyphs[0xDF][0], 0xFF);
}

}  // namespace
