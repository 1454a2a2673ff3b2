// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/page_keys.h"

#include <string>

#include "platform/cp737.h"
#include "platform/typed_keys.h"

namespace platform {
namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};

// The keys that type nothing, by their key values. The keypad without Num
// Lock reports the keys it stands for (Home, ArrowUp, ...), and its Enter
// "Enter", so it needs no rows of its own.
constexpr NamedKey kNamedKeys[] = {
    {"ArrowUp", keys::up},       {"ArrowDown", keys::down},     {"ArrowLeft", keys::left},
    {"ArrowRight", keys::right}, {"Home", keys::home},          {"End", keys::end},
    {"PageUp", keys::pageUp},    {"PageDown", keys::pageDown},  {"Insert", keys::insert},
    {"Delete", keys::del},       {"Enter", keys::enter},        {"Escape", keys::escape},
    {"Backspace", keys::backspace},
    {"F1", extendedKey(59)},     {"F2", extendedKey(60)},       {"F3", extendedKey(61)},
    {"F4", extendedKey(62)},     {"F5", extendedKey(63)},       {"F6", extendedKey(64)},
    {"F7", extendedKey(65)},     {"F8", extendedKey(66)},       {"F9", extendedKey(67)},
    {"F10", extendedKey(68)},    {"F11", extendedKey(133)},     {"F12", extendedKey(134)},
};

// The page's own keys with Alt, by the physical key.
struct AltCommand {
  std::string_view code;
  PageCommand command;
};
constexpr AltCommand kAltCommands[] = {
    {"KeyF", PageCommand::fill},        {"KeyA", PageCommand::aspect},      {"Digit9", PageCommand::nineDot},
    {"KeyM", PageCommand::mute},        {"KeyS", PageCommand::screenshot},  {"Enter", PageCommand::fullScreen},
    {"NumpadEnter", PageCommand::fullScreen},
};

// The letter of a key pressed with Ctrl: the layout's where it is a Latin
// letter, and on a layout without them (Greek) the physical key's, so that
// Ctrl+C is Ctrl+C on the key of ψ.
char ctrlLetter(std::string_view key, std::string_view code) {
  if (key.size() == 1 && ((key[0] | 0x20) >= 'a' && (key[0] | 0x20) <= 'z')) return static_cast<char>(key[0] | 0x20);
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return static_cast<char>(code[3] | 0x20);
  return 0;
}

}  // namespace

PageKeyPress pageKeyPress(std::string_view key, std::string_view code, PageModifiers mods) {
  PageKeyPress press;
  const bool command = (mods.ctrl || mods.alt || mods.meta) && !mods.altGraph;
  if (command) {
    // Ctrl with a letter is its control character on the terminal; of those
    // the game knows Ctrl+C (the end) and Ctrl+H (Backspace); Ctrl+Shift+C,
    // as in a terminal's window, copies the screen's text. The page's own
    // keys are Alt with a letter, a digit or Enter. The rest, and every
    // other Alt or Meta combination, are the browser's (a new tab, a reload).
    if (mods.ctrl && !mods.alt && !mods.meta) {
      const char c = ctrlLetter(key, code);
      if (c == 'c' && mods.shift) press.command = PageCommand::copyText;
      else if (c == 'c') press.interrupt = true;
      else if (c == 'h') press.key = keys::backspace;
    } else if (mods.alt && !mods.ctrl && !mods.meta) {
      for (const AltCommand& a : kAltCommands)
        if (a.code == code) press.command = a.command;
    }
    press.keptFromBrowser = press.interrupt || press.key || press.command != PageCommand::none;
    return press;
  }
  if (key == "Tab") {
    press.key = mods.shift ? keys::shiftTab : keys::tab;
  } else {
    for (const NamedKey& k : kNamedKeys)
      if (k.name == key) press.key = k.key;
  }
  if (!press.key) {
    // A key value of one character types it; any other name ("Shift",
    // "Dead", "CapsLock") is no key of the game's.
    std::string_view rest = key;
    std::optional<char32_t> c = decodeUtf8(rest);
    if (c && rest.empty()) press.key = characterKey(*c);
  }
  press.keptFromBrowser = press.key.has_value();
  return press;
}

}  // namespace platform
