// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer: answers --help and --version, or shows zbl1.hlp of the
// current folder on the terminal or in a window of its own. A help file
// that cannot be read is named on the normal screen (the terminal's is left
// as it was, no window is opened), and the viewer ends with status 1.
#include <cstdio>
#include <string>

#include "helpview/help_text.h"
#include "helpview/viewer.h"
#include "platform/command_line.h"
#include "platform/front_end.h"

namespace {

constexpr const char* kHelp =
    "helpview: the help text of Zavlakos (Ζαβλάκος), in Greek, 23 lines at a time.\n"
    "\n"
    "Usage: helpview [OPTION]\n"
    "\n"
    "Started from a terminal of at least 80 x 25 (UTF-8) it shows the text there;\n"
    "with no terminal at its input (the desktop) it opens a window of its own.\n"
    "--window and --terminal choose. It shows zbl1.hlp of the folder it is\n"
    "started in: the installed launcher helpview opens it in your game folder,\n"
    "$XDG_DATA_HOME/zavlakos (~/.local/share/zavlakos by default), where the\n"
    "launchers keep the help text up to date.\n"
    "\n"
    "Keys:\n"
    "  Up, Down            one line\n"
    "  Page Up, Page Down  23 lines\n"
    "  Home, End           the start, the end\n"
    "  Esc                 leaves\n"
    "\n";

constexpr const char* kSeeAlso = "\nThe game: zavlakos. The manual: man 6 helpview.\n";

constexpr const char* kNoWindow =
    "\nThis build has no window (it was built without SDL2 or the console fonts):\n"
    "the help text shows on the terminal only.\n";

}  // namespace

int main(int argc, char** argv) {
  platform::CommandLine line("helpview", std::string(kHelp) + (platform::windowBuiltIn() ? platform::kWindowKeysHelp : kNoWindow) + kSeeAlso);
  platform::FrontEndChoice frontEnd(line, "helpview", {"η βοήθεια διαβάζεται", "the help viewer runs"});
  if (std::optional<int> status = line.read(argc, argv)) return *status;
  if (frontEnd.reportOnly()) return frontEnd.report();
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
  return frontEnd.run("Ζαβλάκος - Βοήθεια",
                      [&](platform::Console& con, platform::Files&) { helpview::browse(con, text); });
}
