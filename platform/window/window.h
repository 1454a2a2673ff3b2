// SPDX-License-Identifier: GPL-3.0-or-later
// Running a console program in a window of its own: the counterpart of
// runOnTerminal for the window front end.
#pragma once

#include <cstdint>
#include <string>

#include "platform/terminal.h"

namespace platform {

// A picture for the window's icon: `width` x `height` pixels as 0xRRGGBB,
// row by row.
struct WindowIcon {
  int width = 0, height = 0;
  const uint32_t* pixels = nullptr;
};

// Opens a window titled `title`, runs `game` in it over the current folder's
// files and closes the window however the game ends: a ProgramEnd (its
// message printed on standard output once the window is closed), any other
// exception (one line on standard error, status 1), the window closed or
// Ctrl+C typed in it (status 128 + SIGINT at the next key read, as Ctrl+C on
// the terminal), or SIGINT, SIGTERM and SIGHUP (status 128 + the signal at
// once, as on the terminal: a save in progress is finished or rolled back
// at the next start by its commit marker). Returns the exit status. Without
// a display it says so on standard error and returns 1, touching nothing.
// The window shows `icon` where the desktop shows one (none: SDL's own).
int runInWindow(const std::string& title, const GameMain& game, const WindowIcon* icon = nullptr);

// Whether a window can be opened here: SDL finds a display to open it on.
bool displayAvailable();
// Why no window can be opened here, as runInWindow would find it; empty
// where one can.
std::string displayProblem();
// The two lines runInWindow writes on standard error where there is no
// display: the Greek one, then `why` in English.
void sayNoDisplay(const char* program, const std::string& why);

}  // namespace platform
