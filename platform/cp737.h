// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 737: the game's single-byte character set, with the PC glyphs of
// the control range (code 1 the smiling face, 24..27 the arrows).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Unicode code point shown for a CP737 byte (0 shows as a space).
char32_t cp737ToUnicode(uint8_t byte);
// CP737 byte for a code point, if the code page has it. Control glyphs
// (U+263A and friends) map back to their control-range codes.
std::optional<uint8_t> unicodeToCp737(char32_t cp);

// CP737 bytes -> UTF-8 (every byte through its glyph).
std::string cp737ToUtf8(std::string_view bytes);
// UTF-8 -> CP737 bytes; throws std::invalid_argument for a character the code
// page lacks, so a wrong literal fails loudly at its first use.
std::string utf8ToCp737(std::string_view utf8);

// Appends the UTF-8 form of one code point.
void appendUtf8(std::string& out, char32_t cp);
// Decodes one code point from the front of `s`, advancing it; nullopt on a
// malformed or incomplete sequence (nothing consumed then).
std::optional<char32_t> decodeUtf8(std::string_view& s);

}  // namespace platform
