// SPDX-License-Identifier: GPL-3.0-or-later
// The page's keyboard: the browser's key events (KeyboardEvent.key, the
// modifiers) as the game's DOS keys, through the same codes as the terminal's
// and the window's tables. A key that types a character (a letter of any
// layout, Greek with its accents, digits, punctuation, Space, the keypad with
// Num Lock on) goes through the terminal's own translation of characters.
// The page's own keys (the picture's look, the screenshot, the screen's text)
// are known by the physical key, so that they stay where they are on a Greek
// layout, and never reach the game.
#pragma once

#include <optional>
#include <string_view>

#include "platform/keys.h"

namespace platform {

// What the page does itself for one of its own keys.
enum class PageCommand {
  none,
  fill,        // Alt+F: fill the tab sharply, or whole factors only
  aspect,      // Alt+A: the PC monitor's 4:3, or square pixels
  nineDot,     // Alt+9: 9-dot cells (720 x 400), or 8-dot
  mute,        // Alt+M: the tones silenced, or heard
  screenshot,  // Alt+S: the picture downloaded as a PNG
  fullScreen,  // Alt+Enter: the browser's full screen, or back
  copyText,    // Ctrl+Shift+C: the screen's 25 rows on the clipboard
};

struct PageKeyPress {
  std::optional<Key> key;  // the game's key, if the press is one
  PageCommand command = PageCommand::none;
  bool interrupt = false;  // Ctrl+C: ends the game, as on the terminal
  // The browser's own meaning of the press is kept from it (F1's help,
  // Backspace's way back, Tab's leaving the page): every game key, Ctrl+C
  // and the page's own keys (Alt+F is no menu of the browser's). Other
  // combinations with Ctrl, Alt or Meta stay the browser's.
  bool keptFromBrowser = false;
};

struct PageModifiers {
  bool shift = false, ctrl = false, alt = false, meta = false;
  bool altGraph = false;  // AltGr: types what the layout says
};

// One key press: `key` is the event's key value ("ArrowUp", "F1", "Enter",
// "a", "ά", " "), `code` its physical key ("KeyF", "Digit9", "Enter"; empty
// for the touch row's keys).
PageKeyPress pageKeyPress(std::string_view key, std::string_view code, PageModifiers mods);

}  // namespace platform
