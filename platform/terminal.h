// SPDX-License-Identifier: GPL-3.0-or-later
// The real terminal (ncursesw): page 0 drawn in UTF-8 with the PC glyphs and
// colours, keys read as DOS codes, the terminal restored on every way out.
#pragma once

#include <functional>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/program_end.h"

namespace platform {

// Sets up the terminal and the current folder's files, runs `game`, and
// restores the terminal however it ends: a ProgramEnd thrown by the game
// (its message printed on the restored terminal), any other exception, or a
// signal (Ctrl+C, SIGTERM, SIGHUP, and crashes, which are re-raised), or
// the terminal closing under a read (status 128 + SIGHUP, as its signal).
// Returns the process exit status. Refuses to start, with a message on
// standard error and status 2, when standard input or output is not a
// terminal: "<program>: standard input is not a terminal; <what runs> only
// on a terminal", in Greek and English, as `words` says it of the program.
using GameMain = std::function<void(Console&, Files&)>;
struct OnlyOnTerminal {
  const char* greek;    // "το παιχνίδι παίζεται"
  const char* english;  // "the game runs"
};
inline constexpr OnlyOnTerminal kGameOnlyOnTerminal{"το παιχνίδι παίζεται", "the game runs"};
int runOnTerminal(const GameMain& game, const OnlyOnTerminal& words = kGameOnlyOnTerminal);

// The locale the terminal is used with: the environment's, its characters
// in UTF-8 (C.UTF-8) where the environment's are not, numbers in the C form.
void useTerminalLocale();

}  // namespace platform
