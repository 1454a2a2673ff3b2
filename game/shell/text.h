// SPDX-License-Identifier: GPL-3.0-or-later
// Game texts are code page 737 bytes held in std::string. Literals are
// written in UTF-8 in the source and turned into CP737 once, with cp().
#pragma once

#include <string>
#include <string_view>

namespace zav {

using Text = std::string;  // CP737 bytes

// UTF-8 literal -> CP737 text (cached per call site by the caller if hot).
Text cp(std::string_view utf8);
// CP737 -> UTF-8, for tests, logs and the terminal.
std::string utf8(std::string_view cp737);

// Fixed-width field: cut to `width` or filled with spaces on the right.
Text fixed(std::string_view s, int width);
// Leading and trailing spaces removed.
Text trim(std::string_view s);
Text trimRight(std::string_view s);
// `n` copies of one character.
Text repeat(char c, int n);
inline Text repeat(unsigned char c, int n) { return repeat(static_cast<char>(c), n); }
inline Text spaces(int n) { return repeat(' ', n); }

// Number form: sign position (space or "-"), the digits, and one trailing
// space, as every integer is printed without a picture.
Text numberForm(long long n);
// The same without the trailing space (a number turned into a text).
Text numberText(long long n);
// Digits only.
Text digits(long long n);

}  // namespace zav
