// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/window_keys.h"

#include <SDL_keyboard.h>

#include "platform/cp737.h"
#include "platform/typed_keys.h"

namespace platform {
namespace {

// F1..F10 are scan codes 59..68, F11 and F12 133 and 134, as on the
// terminal.
std::optional<Key> functionKey(SDL_Keycode sym) {
  if (sym >= SDLK_F1 && sym <= SDLK_F10) return extendedKey(59 + static_cast<int>(sym - SDLK_F1));
  if (sym == SDLK_F11) return extendedKey(133);
  if (sym == SDLK_F12) return extendedKey(134);
  return std::nullopt;
}

std::optional<Key> editingKey(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_UP: return keys::up;
    case SDLK_DOWN: return keys::down;
    case SDLK_LEFT: return keys::left;
    case SDLK_RIGHT: return keys::right;
    case SDLK_HOME: return keys::home;
    case SDLK_END: return keys::end;
    case SDLK_PAGEUP: return keys::pageUp;
    case SDLK_PAGEDOWN: return keys::pageDown;
    case SDLK_INSERT: return keys::insert;
    case SDLK_DELETE: return keys::del;
    case SDLK_BACKSPACE: return keys::backspace;
    case SDLK_RETURN: case SDLK_RETURN2: case SDLK_KP_ENTER: return keys::enter;
    case SDLK_ESCAPE: return keys::escape;
    default: return functionKey(sym);
  }
}

// The keypad without Num Lock: the editing keys printed on it, as on the
// PC. With Num Lock its digits and point come as text.
std::optional<Key> keypadKey(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_KP_8: return keys::up;
    case SDLK_KP_2: return keys::down;
    case SDLK_KP_4: return keys::left;
    case SDLK_KP_6: return keys::right;
    case SDLK_KP_7: return keys::home;
    case SDLK_KP_1: return keys::end;
    case SDLK_KP_9: return keys::pageUp;
    case SDLK_KP_3: return keys::pageDown;
    case SDLK_KP_0: return keys::insert;
    case SDLK_KP_PERIOD: return keys::del;
    default: return std::nullopt;
  }
}

// The letter of a key pressed with Ctrl or Alt: the one the layout puts
// there where it is a Latin letter (Ctrl+A is where A is printed, on AZERTY
// as on QWERTY); on a layout without Latin letters (Greek, Cyrillic) the one
// of the physical key, so Ctrl+C, Ctrl+H and Alt+S stay where a US keyboard
// has them.
std::optional<char> commandLetter(SDL_Keycode sym, SDL_Scancode scan) {
  if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<char>('a' + (sym - SDLK_a));
  if (sym < 128) return std::nullopt;  // a Latin layout's digit or sign there
  if (scan >= SDL_SCANCODE_A && scan <= SDL_SCANCODE_Z) return static_cast<char>('a' + (scan - SDL_SCANCODE_A));
  return std::nullopt;
}

}  // namespace

KeyPress keyPress(SDL_Keycode sym, SDL_Scancode scan, uint16_t mod) {
  KeyPress press;
  const bool alt = (mod & KMOD_ALT) != 0 && (mod & KMOD_MODE) == 0;  // AltGr types characters
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  const bool shift = (mod & KMOD_SHIFT) != 0;
  press.dropsText = alt || ctrl;
  if (alt) {
    switch (sym) {
      case SDLK_RETURN: case SDLK_KP_ENTER: press.command = WindowCommand::toggleFullScreen; return press;
      case SDLK_PLUS: case SDLK_EQUALS: case SDLK_KP_PLUS: press.command = WindowCommand::larger; return press;
      case SDLK_MINUS: case SDLK_KP_MINUS: press.command = WindowCommand::smaller; return press;
      default: break;
    }
    // The picture's own keys, with Alt alone (Ctrl+Alt is the desktop's):
    // by the letter as for Ctrl, and 9 on the row of digits.
    if (!ctrl) {
      if (sym == SDLK_9 || scan == SDL_SCANCODE_9) {
        press.command = WindowCommand::toggleNineDot;
        return press;
      }
      switch (commandLetter(sym, scan).value_or(' ')) {
        case 'f': press.command = WindowCommand::toggleFill; return press;
        case 'a': press.command = WindowCommand::toggleAspect; return press;
        case 'm': press.command = WindowCommand::toggleMute; return press;
        case 's': press.command = WindowCommand::screenshot; return press;
        default: break;
      }
    }
  }
  if (ctrl && !alt) {
    if (auto letter = commandLetter(sym, scan)) {
      // Ctrl with a letter is its control character, as DOS gave it;
      // Ctrl+C is the interrupt, and with Shift the copy of the screen.
      if (*letter == 'c') {
        press.command = shift ? WindowCommand::copyText : WindowCommand::interrupt;
        return press;
      }
      press.key = static_cast<Key>(*letter - 'a' + 1);
      return press;
    }
  }
  // Other keys with Ctrl or Alt are DOS combinations the game has no use
  // for, as the terminal ignores its modified keys.
  if (alt || ctrl) return press;
  if (sym == SDLK_TAB) {
    press.key = shift ? keys::shiftTab : keys::tab;
    return press;
  }
  if ((mod & KMOD_NUM) == 0) {
    press.key = keypadKey(sym);
    if (press.key) return press;
  }
  press.key = editingKey(sym);
  return press;
}

std::vector<Key> textKeys(std::string_view utf8) {
  std::vector<Key> out;
  while (!utf8.empty()) {
    auto cp = decodeUtf8(utf8);
    if (!cp) {
      utf8.remove_prefix(1);
      continue;
    }
    // Control characters never come as text; a stray one is no key.
    if (*cp < 32 || *cp == 127) continue;
    if (auto key = characterKey(*cp)) out.push_back(*key);
  }
  return out;
}

}  // namespace platform
