// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal's own 16 colours, asked for before the game sets the PC's in
// their place and set back at every way out: the question (OSC 4), the
// answers read out of whatever bytes the terminal sends, and the sequences
// that give the colours back. For terminals that ignore the palette reset
// (urxvt 9.30 ignores OSC 104).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace platform {

constexpr int kPaletteColours = 16;

// How long the game waits for the answers at the start, at most: a
// terminal answers in a few milliseconds, and one that answers the question
// about its attributes (which nearly all do) ends the wait at once, whether
// it told its colours or not.
constexpr int kPaletteAnswerMs = 200;

// The question: "Esc ] 4 ; n ; ? BEL" for each of the 16 colours, then the
// device attributes' question (Esc [ c). A terminal answers in the order
// asked, so the attributes' answer comes after every colour it will tell.
std::string paletteQuestion();

// The answers found in the bytes the terminal sent: each colour as it gave
// it ("rgb:cdcd/0000/0000", one to four hex digits a channel; empty where
// none came or the answer was not one), whether the attributes' answer came
// (nothing more will), and every other byte in the order it came (keys typed
// meanwhile; a sequence cut short at the end, to be read on). The first
// answer for a colour counts; a control string that is not a colour's
// answer is dropped whole.
struct PaletteAnswers {
  using Colours = std::array<std::string, kPaletteColours>;
  Colours colours;
  bool ended = false;
  std::string rest;
  int told() const;
};
PaletteAnswers readPaletteAnswers(std::string_view bytes);

// The sequences that set each colour told back to the very value the
// terminal gave: all of them when every colour was told, the palette's
// reset (`reset`, the description's "oc" or OSC 104) before those told when
// only some were, the reset alone when none were.
std::string paletteGiveBack(const PaletteAnswers& answers, const std::string& reset);

// Asks the terminal on `out` and reads its answers from `in`, blocking in
// poll up to `timeoutMs` in all, and no longer once the attributes' answer or
// all 16 colours are in or the input ends. Asks nothing (and waits for
// nothing) when `in` and `out` are not the same terminal, whose answers
// would go to the other one.
PaletteAnswers askPalette(int in, int out, int timeoutMs);

}  // namespace platform
