// SPDX-License-Identifier: GPL-3.0-or-later
// The page's keyboard: the browser's key events (KeyboardEvent.key, the
// modifiers) as the game's DOS keys, through the same codes as the terminal's
// and the window's tables. A key that types a character (a letter of any
// layout, Greek with its accents, digits, punctuation, Space, the keypad with
// Num Lock on) goes through the terminal's own translation of characters.
#pragma once

#include <optional>
#include <string_view>

#include "platform/keys.h"

namespace platform {

struct PageKeyPress {
  std::optional<Key> key;  // the game's key, if the press is one
  bool interrupt = false;  // Ctrl+C: ends the game, as on the terminal
  // The browser's own meaning of the press is kept from it (F1's help,
  // Backspace's way back, Tab's leaving the page): every game key and Ctrl+C.
  // Other combinations with Ctrl, Alt or Meta stay the browser's.
  bool keptFromBrowser = false;
};

struct PageModifiers {
  bool shift = false, ctrl = false, alt = false, meta = false;
  bool altGraph = false;  // AltGr: types what the layout says
};

// One key press: `key` is the event's key value ("ArrowUp", "F1", "Enter",
// "a", "ά", " ").
PageKeyPress pageKeyPress(std::string_view key, PageModifiers mods);

}  // namespace platform
