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

}  // namespace

PageKeyPress pageKeyPress(std::string_view key, PageModifiers mods) {
  PageKeyPress press;
  const bool command = (mods.ctrl || mods.alt || mods.meta) && !mods.altGraph;
  if (command) {
    // Ctrl with a letter is its control character on the terminal; of those
    // the game knows Ctrl+C (the end) and Ctrl+H (Backspace). The rest, and
    // every Alt or Meta combination, are the browser's (a new tab, a reload).
    if (mods.ctrl && !mods.alt && !mods.meta && key.size() == 1) {
      const char c = static_cast<char>(key[0] | 0x20);
      if (c == 'c') press.interrupt = true;
      if (c == 'h') press.key = keys::backspace;
      press.keptFromBrowser = press.interrupt || press.key;
    }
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
