// SPDX-License-Identifier: GPL-3.0-or-later
// The escape sequences terminals send for keys, turned into the game's DOS
// key codes: a built-in table of the common forms (xterm, vt220, rxvt, the
// Linux console, st) and, on top of it, the sequences a terminal's own
// description names. Knows nothing of curses, so any console can use it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/keys.h"

namespace platform {

// The sequences a terminal description gives for its keys, each without its
// leading Escape, with the key it stands for. Later entries for the same
// sequence do not replace earlier ones.
class KeySequences {
 public:
  // The terminfo capabilities read for keys, with the key each one is:
  // the arrows, Home, End, Page Up/Down, Insert, Delete, F1..F12 and
  // Shift+Tab. The keypad's own keys (ka1, kc3, ...) are left out: in
  // application mode they are its digits, which the game reads as such.
  static const std::vector<std::pair<const char*, Key>>& capabilities();

  // Takes a capability's string as the description has it; one that does
  // not begin with Escape, or is nothing but Escape, is not a sequence this
  // table decodes (plain characters arrive as themselves).
  void add(std::string_view sequence, Key key);
  std::optional<Key> find(std::string_view afterEscape) const;
  bool empty() const { return entries_.empty(); }

 private:
  std::vector<std::pair<std::string, Key>> entries_;
};

// One escape sequence as a terminal sends it for a key, fed character by
// character after its Escape: a CSI ("Esc [" parameters, intermediates, a
// final character), an SS3 ("Esc O" then the same), the Linux console's
// "Esc [ [" and a letter, or Esc with any other character (Alt held down).
// Or a control string a terminal sends as an answer (OSC "Esc ]", DCS
// "Esc P", APC, PM, SOS) up to its end (BEL, ST "Esc \", CAN, SUB, or any
// other Escape, which begins what follows), dropped whole.
class EscapeSequence {
 public:
  enum class Step {
    more,      // the sequence goes on: feed the next character
    complete,  // the last character fed ended it: ask key()
    broken,    // the last character fed cannot be part of it: the sequence
               // before it is dropped, that character stands on its own
    restart,   // a control string ended at an Escape, and the last
               // character fed follows that Escape: the two begin what
               // comes next
  };
  Step add(char32_t c);
  // The game's key for a complete sequence: the built-in table's, else the
  // terminal's own (when given); nothing for one the game has no key for (a
  // modified key, a report, anything unknown): one ignored key. The built-in
  // table goes first so that the keypad stays the keypad: vt100's
  // description names its application-mode digits F5..F10.
  std::optional<Key> key(const KeySequences* terminal = nullptr) const;

 private:
  std::optional<Key> builtInKey() const;

  char32_t intro_ = 0;  // '[', 'O', or the Alt character
  bool controlString_ = false;
  bool stringEscape_ = false;  // an Escape came inside the control string
  size_t stringLength_ = 0;
  bool linuxConsole_ = false;
  std::string params_;  // parameter and intermediate characters, capped
  bool long_ = false;   // more parameters came than kept
  char32_t final_ = 0;
  std::string text_;    // every character after the Escape, while short and plain
  bool plain_ = true;
};

}  // namespace platform
