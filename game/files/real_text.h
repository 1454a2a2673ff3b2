// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers of the save files as text: one pair of conversions for every
// real number the game writes into metsav2 and reads back from it.
//
// Where the standard library has floating-point std::to_chars/from_chars
// they do the work; where it lacks them (an older libc++, as the browser
// build has) a portable way gives the same bytes and the same values. Both
// ignore the locale the game runs under: some locales write a decimal comma.
#pragma once

#include <optional>
#include <string_view>
#include <version>

#include "game/shell/text.h"

namespace zav {

#if defined(__cpp_lib_to_chars)
inline constexpr bool kRealTextFromLibrary = true;
#else
inline constexpr bool kRealTextFromLibrary = false;
#endif

// Plain decimal with the fewest digits that read back to the same value:
// never an exponent, never "-0" ("0.5", "-1234567", "12000.25").
Text realText(double v);

// One number as the save files hold it: spaces around it and a leading '+'
// allowed, ".5" is a half, an exponent read ("1.2e4"); anything else, and a
// value a double cannot hold (too large, or so small that it would be read
// as zero), is no number.
std::optional<double> readReal(std::string_view item);

// The portable way on its own, compiled everywhere so that it can be held to
// the library's bytes where both are there. realText and readReal are these
// where kRealTextFromLibrary is false.
Text portableRealText(double v);
std::optional<double> portableReadReal(std::string_view item);

}  // namespace zav
