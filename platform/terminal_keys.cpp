// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal_keys.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

// More parameter characters than any key's sequence has.
constexpr size_t kMaxParams = 16;
// Longer than any key's whole sequence.
constexpr size_t kMaxText = 32;
// Far longer than any answer a terminal sends in a control string.
constexpr size_t kMaxControlString = 4096;

// F1..F10 are scan codes 59..68, F11 and F12 133 and 134.
std::optional<Key> functionKey(int n) {
  if (n >= 1 && n <= 10) return extendedKey(58 + n);
  if (n == 11) return extendedKey(133);
  if (n == 12) return extendedKey(134);
  return std::nullopt;
}

// The final letters both CSI and SS3 use for the cursor keys, Home and End.
std::optional<Key> cursorKey(char32_t final) {
  switch (final) {
    case 'A': return keys::up;
    case 'B': return keys::down;
    case 'C': return keys::right;
    case 'D': return keys::left;
    case 'H': return keys::home;
    case 'F': return keys::end;
    default: return std::nullopt;
  }
}

// "Esc O" and a letter: the keypad in application mode (keypad-transmit)
// gives the same keys as the main keyboard, then the cursor keys in
// application mode and F1..F4.
std::optional<Key> ss3Key(char32_t final) {
  if (final >= 'p' && final <= 'y') return static_cast<Key>('0' + (final - 'p'));
  switch (final) {
    case 'M': return keys::enter;
    case 'k': return '+';
    case 'm': return '-';
    case 'j': return '*';
    case 'o': return '/';
    case 'n': return '.';
    case 'l': return ',';
    case 'X': return '=';
    case 'P': case 'Q': case 'R': case 'S': return functionKey(1 + static_cast<int>(final - 'P'));
    default: return cursorKey(final);
  }
}

// "Esc [" number "~": the vt220 editing keys and the function keys.
std::optional<Key> tildeKey(std::string_view number) {
  if (number.empty() || number.size() > 2 || !std::all_of(number.begin(), number.end(), ::isdigit))
    return std::nullopt;
  switch (std::stoi(std::string(number))) {
    case 1: case 7: return keys::home;
    case 2: return keys::insert;
    case 3: return keys::del;
    case 4: case 8: return keys::end;
    case 5: return keys::pageUp;
    case 6: return keys::pageDown;
    case 11: return functionKey(1);
    case 12: return functionKey(2);
    case 13: return functionKey(3);
    case 14: return functionKey(4);
    case 15: return functionKey(5);
    case 17: return functionKey(6);
    case 18: return functionKey(7);
    case 19: return functionKey(8);
    case 20: return functionKey(9);
    case 21: return functionKey(10);
    case 23: return functionKey(11);
    case 24: return functionKey(12);
    default: return std::nullopt;
  }
}

}  // namespace

const std::vector<std::pair<const char*, Key>>& KeySequences::capabilities() {
  static const std::vector<std::pair<const char*, Key>> caps = {
      {"kcuu1", keys::up},       {"kcud1", keys::down},     {"kcub1", keys::left},
      {"kcuf1", keys::right},    {"khome", keys::home},     {"kend", keys::end},
      {"kpp", keys::pageUp},     {"knp", keys::pageDown},   {"kich1", keys::insert},
      {"kdch1", keys::del},      {"kcbt", keys::shiftTab},  {"kf1", keys::f1},
      {"kf2", keys::f2},         {"kf3", extendedKey(61)},  {"kf4", extendedKey(62)},
      {"kf5", extendedKey(63)},  {"kf6", extendedKey(64)},  {"kf7", extendedKey(65)},
      {"kf8", extendedKey(66)},  {"kf9", extendedKey(67)},  {"kf10", extendedKey(68)},
      {"kf11", extendedKey(133)}, {"kf12", extendedKey(134)},
  };
  return caps;
}

void KeySequences::add(std::string_view sequence, Key key) {
  if (sequence.size() < 2 || sequence[0] != '\033') return;
  sequence.remove_prefix(1);
  if (sequence.size() > kMaxText || find(sequence)) return;
  entries_.emplace_back(std::string(sequence), key);
}

std::optional<Key> KeySequences::find(std::string_view afterEscape) const {
  for (const auto& [seq, key] : entries_)
    if (seq == afterEscape) return key;
  return std::nullopt;
}

EscapeSequence::Step EscapeSequence::add(char32_t c) {
  if (c >= 0x80 || text_.size() >= kMaxText)
    plain_ = false;
  else
    text_ += static_cast<char>(c);
  bool parameter = c >= 0x20 && c <= 0x3F;  // parameters 0x30..0x3F, intermediates 0x20..0x2F
  bool final = c >= 0x40 && c <= 0x7E;
  if (intro_ == 0) {
    intro_ = c == 0 ? 0x80 : c;  // Alt with the zero character: an Alt key like any other
    controlString_ = c == ']' || c == 'P' || c == '_' || c == '^' || c == 'X';
    return (c == '[' || c == 'O' || controlString_) ? Step::more : Step::complete;
  }
  if (controlString_) {
    if (stringEscape_) return c == '\\' ? Step::complete : c == 0x1B ? Step::broken : Step::restart;
    stringEscape_ = c == 0x1B;
    // Longer than any answer: a terminal that never ends one does not hold
    // the game's keys up for ever.
    if (++stringLength_ > kMaxControlString) return Step::complete;
    return c == 0x07 || c == 0x18 || c == 0x1A || c == 0x9C ? Step::complete : Step::more;
  }
  if (intro_ == '[' && c == '[' && params_.empty() && !long_ && !linuxConsole_) {
    linuxConsole_ = true;
    return Step::more;
  }
  if (parameter && !linuxConsole_) {
    if (params_.size() < kMaxParams)
      params_ += static_cast<char>(c);
    else
      long_ = true;
    return Step::more;
  }
  if (!final) return Step::broken;
  final_ = c;
  return Step::complete;
}

std::optional<Key> EscapeSequence::key(const KeySequences* terminal) const {
  if (controlString_) return std::nullopt;
  if (auto k = builtInKey()) return k;
  if (terminal != nullptr && plain_) return terminal->find(text_);
  return std::nullopt;
}

std::optional<Key> EscapeSequence::builtInKey() const {
  if ((intro_ != '[' && intro_ != 'O') || long_ || final_ == 0) return std::nullopt;
  if (linuxConsole_) {
    if (final_ >= 'A' && final_ <= 'E') return functionKey(1 + static_cast<int>(final_ - 'A'));
    return std::nullopt;
  }
  // Parameters other than a lone 1 are modifiers (Shift, Ctrl, Alt) or
  // reports: keys the game has none for.
  if (intro_ == 'O') return params_.empty() ? ss3Key(final_) : std::nullopt;
  if (final_ == '~') return tildeKey(params_);
  if (final_ == 'Z') return params_.empty() ? std::optional<Key>(keys::shiftTab) : std::nullopt;
  // st in normal keypad mode: Insert as "set insert mode", Delete as
  // "delete character".
  if (final_ == 'h') return params_ == "4" ? std::optional<Key>(keys::insert) : std::nullopt;
  if (final_ == 'P' && params_.empty()) return keys::del;
  if (!params_.empty() && params_ != "1") return std::nullopt;
  return cursorKey(final_);
}

}  // namespace platform
