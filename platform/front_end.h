// SPDX-License-Identifier: GPL-3.0-or-later
// Where a program shows itself: on the terminal it was started from, or in
// a window of its own. Both programs add the choosing options to their
// command line and start through `run`, the only place that calls
// runOnTerminal or runInWindow.
#pragma once

#include <cstdint>
#include <string>

#include "platform/command_line.h"
#include "platform/terminal.h"

namespace platform {

enum class FrontEnd { terminal, window };

// Whether this build has the window (SDL2 and the console fonts were found
// when it was built).
bool windowBuiltIn();

// The window's own keys, as both programs' --help lists them where the
// window is built in.
extern const char* const kWindowKeysHelp;

class FrontEndChoice {
 public:
  // Adds the rows --window, --terminal and --front-end to `line`;
  // `program` names the program in its messages, `onlyOnTerminal` says
  // what it is where it refuses to start without a terminal.
  FrontEndChoice(CommandLine& line, std::string program, OnlyOnTerminal onlyOnTerminal = kGameOnlyOnTerminal);

  // The front end the options chose or, with neither, the automatic choice:
  // the window where the build has one, there is a display and standard
  // input is not a terminal (a desktop launcher started the program), the
  // terminal otherwise. The last of --window and --terminal counts.
  FrontEnd chosen() const;

  // Whether --front-end was given: the program only says which front end
  // it would open and how that would go (`report`).
  bool reportOnly() const { return reportOnly_; }
  // Prints "window" or "terminal" on standard output and returns 0; a
  // window with no display to open it on is refused in the words and
  // status the window itself would give (1).
  int report() const;

  // Runs `game` on the chosen front end, the window titled `windowTitle`
  // with the game's icon; returns the exit status.
  int run(const std::string& windowTitle, const GameMain& game) const;

 private:
  std::string program_;
  OnlyOnTerminal onlyOnTerminal_;
  enum class Forced { none, terminal, window } forced_ = Forced::none;
  bool reportOnly_ = false;
};

}  // namespace platform
