// SPDX-License-Identifier: GPL-3.0-or-later
// Running a console program in a browser tab: the counterpart of
// runOnTerminal and runInWindow for the page.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/terminal.h"
#include "platform/web/slot_archive.h"

namespace platform {

// Where the game folder stands in the page's file system, and where the
// files shipped with the game are built in.
inline constexpr const char* kPageFolder = "/zavlakos";
inline constexpr const char* kShippedFolder = "/shipped";

// What the page asks of the game between its keys: a slot's files to take
// away, or files to take into a slot.
struct SlotTransfer {
  // The files of slot `digit` under their own names; a FileError when they
  // cannot be read (53 naming a missing one), its text what the page shows.
  std::function<std::vector<NamedFile>(Files&, char digit)> take;
  // Takes `files` into slot `digit`: every file checked first, nothing
  // replaced unless all are sound. The refusal's words (UTF-8), or nothing
  // when taken.
  std::function<std::string(Files&, char digit, const std::vector<NamedFile>&)> give;
};

// Mounts the folder kept in the browser, seeds it as the launchers seed a
// game folder (a base file only where the folder has none of that name in
// any letter case, the help text brought up to date), runs `game` in the
// tab over the folder and tells the page how it ended, so it can offer to
// start again. `slots` serves the page's Export and Import (empty for a
// program without slots). Returns the exit status.
int runInPage(const GameMain& game, const SlotTransfer& slots = {});

}  // namespace platform
