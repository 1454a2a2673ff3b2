// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/cp737.h"

#include <array>
#include <stdexcept>
#include <unordered_map>

namespace platform {
namespace {

// Indexed by the byte itself, 0 to 31, so the order of the entries is the mapping.
constexpr std::array<char32_t, 32> kLow = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};

// Indexed by the byte minus 128: entry 0 is byte 0x80 and the last, the no-break space, is 0xFF.
// An entry added or dropped would shift all those after it.
constexpr std::array<char32_t, 128> kHigh = {
    // 0x80: capitals
    U'Α', U'Β', U'Γ', U'Δ', U'Ε', U'Ζ', U'Η', U'Θ', U'Ι', U'Κ', U'Λ', U'Μ', U'Ν', U'Ξ', U'Ο', U'Π',
    U'Ρ', U'Σ', U'Τ', U'Υ', U'Φ', U'Χ', U'Ψ', U'Ω',
    // 0x98: small letters
    U'α', U'β', U'γ', U'δ', U'ε', U'ζ', U'η', U'θ',
    U'ι', U'κ', U'λ', U'μ', U'ν', U'ξ', U'ο', U'π', U'ρ', U'σ', U'ς', U'τ', U'υ', U'φ', U'χ', U'ψ',
    // 0xB0: shades and box drawing
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    // 0xE0: omega, accented letters, symbols
    U'ω', U'ά', U'έ', U'ή', U'ϊ', U'ί', U'ό', U'ύ', U'ϋ', U'ώ', U'Ά', U'Έ', U'Ή', U'Ί', U'Ό', U'Ύ',
    U'Ώ', U'±', U'≥', U'≤', U'Ϊ', U'Ϋ', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0'};

// Built once, on the first call, by running the bytes through cp737ToUnicode, so the two
// directions cannot drift apart when a glyph changes.
const std::unordered_map<char32_t, uint8_t>& reverseTable() {
  static const std::unordered_map<char32_t, uint8_t> table = [] {
    std::unordered_map<char32_t, uint8_t> t;
    // Counting down lets the lower byte win should two share a glyph.
    for (int b = 255; b >= 1; --b) t[cp737ToUnicode(static_cast<uint8_t>(b))] = static_cast<uint8_t>(b);
    t[U' '] = 32;  // 0 also shows as a space; a space is 32
    return t;
  }();
  return table;
}

}  // namespace

char32_t cp737ToUnicode(uint8_t byte) {
  if (byte < 32) return kLow[byte];
  if (byte < 127) return byte;
  if (byte == 127) return U'\u2302';
  return kHigh[byte - 128];
}

// Only glyphs are found, not control characters: U+000A is in neither table and gives nullopt,
// while U+25D9, the glyph of byte 10, gives 10.
std::optional<uint8_t> unicodeToCp737(char32_t cp) {
  const auto& t = reverseTable();
  auto it = t.find(cp);
  if (it == t.end()) return std::nullopt;
  return it->second;
}

// The size of the code point picks one to four bytes; the first carries the length and the top
// bits, the others six bits each. For U+03B1, 0x3B1 >> 6 is 0x0E and the low six bits are 0x31,
// giving CE B1.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::optional<char32_t> decodeUtf8(std::string_view& s) {
  if (s.empty()) return std::nullopt;
  auto b0 = static_cast<unsigned char>(s[0]);
  int len;
  char32_t cp;
  // The lead byte tells the length and leaves its low bits in cp; a stray continuation byte (0x80
  // to 0xBF) fits no case and is refused.
  if (b0 < 0x80) { len = 1; cp = b0; }
  else if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; }
  else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; }
  else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; }
  else return std::nullopt;
  // Checked before the loop, so a sequence cut short is never read past the end of the view.
  if (s.size() < static_cast<size_t>(len)) return std::nullopt;
  for (int i = 1; i < len; ++i) {
    auto b = static_cast<unsigned char>(s[static_cast<size_t>(i)]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (b & 0x3F);
  }
  // The view moves only once the whole sequence has passed, which is what leaves it untouched on
  // failure.
  s.remove_prefix(static_cast<size_t>(len));
  return cp;
}

std::string cp737ToUtf8(std::string_view bytes) {
  std::string out;
  // Two bytes suit the Greek letters; box drawing takes three, and the string then grows by
  // itself.
  out.reserve(bytes.size() * 2);
  for (char c : bytes) appendUtf8(out, cp737ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

std::string utf8ToCp737(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  // An empty view ends the loop before decodeUtf8 sees it, so nullopt inside can only mean
  // malformed text. Each turn consumes at least one byte or throws.
  while (!utf8.empty()) {
    auto cp = decodeUtf8(utf8);
    if (!cp) throw std::invalid_argument("malformed UTF-8 in game text");
    auto b = unicodeToCp737(*cp);
    if (!b) throw std::invalid_argument("character missing from code page 737");
    out += static_cast<char>(*b);
  }
  return out;
}

}  // namespace platform
