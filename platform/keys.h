// SPDX-License-Identifier: GPL-3.0-or-later
// Keys as the game reads them: an ordinary character is its code page 737
// code (1..255); an extended key (arrows, F1, ...) is 256 + its PC scan code,
// standing for the zero character followed by the scan code.
#pragma once

namespace platform {

using Key = int;

constexpr Key extendedKey(int scan) { return 256 + scan; }
constexpr bool isExtended(Key k) { return k >= 256; }
constexpr int scanCode(Key k) { return k - 256; }

namespace keys {
constexpr Key backspace = 8;
constexpr Key tab = 9;
constexpr Key enter = 13;
constexpr Key escape = 27;
constexpr Key space = 32;
constexpr Key shiftTab = extendedKey(15);
constexpr Key f1 = extendedKey(59);
constexpr Key f2 = extendedKey(60);
constexpr Key home = extendedKey(71);
constexpr Key up = extendedKey(72);
constexpr Key pageUp = extendedKey(73);
constexpr Key left = extendedKey(75);
constexpr Key right = extendedKey(77);
constexpr Key end = extendedKey(79);
constexpr Key down = extendedKey(80);
constexpr Key pageDown = extendedKey(81);
constexpr Key insert = extendedKey(82);
constexpr Key del = extendedKey(83);
}  // namespace keys

}  // namespace platform
