// The help viewer: answers --help and --version, or shows zbl1.hlp of the
// current folder on the terminal. A help file that cannot be read is named
// on the normal screen, which is left as it was, and the viewer ends with
// status 1.
#include <cstdio>

#include "helpview/help_text.h"
#include "helpview/viewer.h"
#include "platform/command_line.h"
#include "platform/terminal.h"

namespace {

constexpr const char* kHelp =
    "helpview: the help text of Zavlakos (Ζαβλάκος), in Greek, 23 lines at a time.\n"
    "\n"
    "Usage: helpview [OPTION]\n"
    "\n"
    "Start it with no option in a terminal of at least 80 x 25 (UTF-8). It shows\n"
    "zbl1.hlp of the folder it is started in: the installed launcher helpview\n"
    "opens it in your game folder, $XDG_DATA_HOME/zavlakos (~/.local/share/zavlakos\n"
    "by default), where the launchers keep the help text up to date.\n"
    "\n"
    "Keys:\n"
    "  Up, Down            one line\n"
    "  Page Up, Page Down  23 lines\n"
    "  Home, End           the start, the end\n"
    "  Esc                 leaves\n"
    "\n"
    "The game: zavlakos. The manual: man 6 helpview.\n";

}  // namespace

int main(int argc, char** argv) {
  platform::CommandLine line("helpview", kHelp);
  if (std::optional<int> status = line.read(argc, argv)) return *status;
  helpview::HelpText text;
  try {
    platform::DiskFiles folder(".");
    text = helpview::readHelpFile(folder);
  } catch (const platform::FileError& e) {
    if (e.code() == platform::fileError::notFound)
      std::fprintf(stderr, "helpview: δεν βρέθηκε το αρχείο βοήθειας %s (help file not found)\n",
                   helpview::kHelpFileName);
    else
      std::fprintf(stderr, "helpview: το αρχείο βοήθειας %s δεν διαβάζεται, σφάλμα %d (%s)\n", helpview::kHelpFileName,
                   e.code(), e.what());
    return 1;
  }
  return platform::runOnTerminal([&](platform::Console& con, platform::Files&) { helpview::browse(con, text); });
}
