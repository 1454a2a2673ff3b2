// SPDX-License-Identifier: GPL-3.0-or-later
// The window's keyboard: SDL's key presses and text as the game's DOS keys.
// Keys that type a character (letters in any layout, digits, punctuation,
// Space, the keypad with Num Lock on) arrive as text and go through the same
// translation as the terminal's characters; the rest arrive as key presses
// and go through the table here.
#pragma once

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace platform {

// What the window itself does with a key press, instead of passing it on.
enum class WindowCommand {
  none,
  toggleFullScreen,  // Alt+Enter
  larger,            // Alt and "+" (or "="): one scale factor more
  smaller,           // Alt and "-": one scale factor less
  toggleFill,        // Alt+F: filling the window, or whole factors only
  toggleAspect,      // Alt+A: the PC monitor's 4:3
  toggleNineDot,     // Alt+9: 9-dot cells
  toggleMute,        // Alt+M: the tones silenced
  screenshot,        // Alt+S: the picture as a PNG file
  copyText,          // Ctrl+Shift+C: the screen's 25 rows on the clipboard
  interrupt,         // Ctrl+C: ends the program as it does on the terminal
};

struct KeyPress {
  std::optional<Key> key;  // the game's key, if the press is one
  WindowCommand command = WindowCommand::none;
  // The text this press may also produce is not the game's: Ctrl or Alt was
  // held, as for a DOS key combination the game has no use for.
  bool dropsText = false;
};

// One key press: SDL's key code (the key as the layout names it), its scan
// code (the physical key, by its place on a US keyboard) and the modifier
// state.
KeyPress keyPress(SDL_Keycode sym, SDL_Scancode scan, uint16_t mod);

// The keys of one text-input event (UTF-8), in order; characters code page
// 737 lacks are left out.
std::vector<Key> textKeys(std::string_view utf8);

}  // namespace platform
