// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/front_end.h"

#include <unistd.h>

#include <cstdio>
#include <optional>

#ifdef ZAV_HAVE_WINDOW
#include "platform/window/window.h"
#endif

namespace platform {

#ifdef ZAV_HAVE_WINDOW
// The game's icon: the title's block letter Ζ, drawn at build time by
// tools/mkicon through the window's own font and palette.
extern const WindowIcon kGameIcon;
#endif

const char* const kWindowKeysHelp =
    "In the window (its own keys, which never reach the program):\n"
    "  Alt+Enter         full screen, and back\n"
    "  Alt and + or -    the window one size larger or smaller\n"
    "  Alt+F             fill the window, or the screen, sharply; or whole sizes\n"
    "                    only (each its own: the window at whole sizes, full\n"
    "                    screen filled, until you change it there)\n"
    "  Alt+A             the PC monitor's 4:3, or the picture's own shape\n"
    "  Alt+9             9-dot cells (720 x 400) as the VGA drew them, or 8-dot\n"
    "  Alt+M             the tones off and on\n"
    "  Alt+S             a screenshot: zavlakos-YYYYMMDD-HHMMSS.png in your pictures\n"
    "                    folder (xdg-user-dir PICTURES), else in the game folder\n"
    "  Ctrl+Shift+C      the screen's 25 rows on the clipboard, as text\n"
    "The window opens as it was last closed: its size, these settings and full\n"
    "screen are kept in $XDG_CONFIG_HOME/zavlakos/window.conf\n"
    "(~/.config/zavlakos/window.conf by default).\n";

bool windowBuiltIn() {
#ifdef ZAV_HAVE_WINDOW
  return true;
#else
  return false;
#endif
}

// The handlers only record the choice; nothing opens until run or report asks chosen(). They
// capture this, so the object must stay alive and at the same address for as long as the handlers
// may be called.
FrontEndChoice::FrontEndChoice(CommandLine& line, std::string program, OnlyOnTerminal onlyOnTerminal)
    : program_(std::move(program)), onlyOnTerminal_(onlyOnTerminal) {
  // The --window row is added either way, so a build that lacks the window answers the option with
  // a message of its own.
  if (windowBuiltIn()) {
    line.option("--window", "in a window of its own (needs a display)", [this](std::FILE*) {
      forced_ = Forced::window;
      return std::optional<int>();
    });
  } else {
    line.option("--window", "not built in: this build has no window", [this](std::FILE*) {
      std::fprintf(stderr,
                   "%s: αυτή η έκδοση δεν έχει παράθυρο\n"
                   "%s: this build has no window (it was built without SDL2 or the console fonts); "
                   "it plays on the terminal\n",
                   program_.c_str(), program_.c_str());
      // A status of 1 where the other handlers give an empty optional; forced_ is left as it was.
      return std::optional<int>(1);
    });
  }
  // Writes the same field as --window, so the later option overwrites the earlier: --window
  // --terminal ends as terminal.
  line.option("--terminal", "on the terminal it is started from", [this](std::FILE*) {
    forced_ = Forced::terminal;
    return std::optional<int>();
  });
  // Kept apart from forced_, so it combines with the other two: --window --front-end reports on
  // the window.
  line.option("--front-end", "says which of the two it would open here (window or terminal)", [this](std::FILE*) {
    reportOnly_ = true;
    return std::optional<int>();
  });
}

// A forced choice returns before the terminal test and the display lookup. Forced::window can only
// be set where the window is built in, because the other --window handler never sets it.
FrontEnd FrontEndChoice::chosen() const {
  switch (forced_) {
    case Forced::terminal: return FrontEnd::terminal;
    case Forced::window: return FrontEnd::window;
    case Forced::none: break;
  }
#ifdef ZAV_HAVE_WINDOW
  // Standard input first: on a terminal no display is looked for at all.
  if (!isatty(STDIN_FILENO) && displayAvailable()) return FrontEnd::window;
#endif
  // Reached with no option given when standard input is a terminal, no display is available, or
  // the build has no window.
  return FrontEnd::terminal;
}

int FrontEndChoice::report() const {
  const FrontEnd end = chosen();
#ifdef ZAV_HAVE_WINDOW
  // A window forced by --window has not been checked for a display by chosen(), so the check is
  // made here, and a refusal returns before anything is printed on standard output.
  if (end == FrontEnd::window)
    if (std::string why = displayProblem(); !why.empty()) {
      sayNoDisplay(program_.c_str(), why);
      return 1;
    }
#endif
  std::printf("%s\n", end == FrontEnd::window ? "window" : "terminal");
  // Output to a file or pipe is buffered, so a failed write may show only at the flush; without it
  // the status could be 0 with the word lost.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "%s: the standard output cannot be written\n", program_.c_str());
    return 1;
  }
  return 0;
}

int FrontEndChoice::run(const std::string& windowTitle, const GameMain& game) const {
#ifdef ZAV_HAVE_WINDOW
  // Compiled only with the window, since kGameIcon and the window's functions are declared only
  // there.
  if (chosen() == FrontEnd::window) return runInWindow(windowTitle, game, &kGameIcon);
#endif
  return runOnTerminal(game, onlyOnTerminal_);
}

}  // namespace platform
