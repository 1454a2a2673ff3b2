// SPDX-License-Identifier: GPL-3.0-or-later
// The game program: answers --help and --version, or runs in the current
// directory on the terminal or in a window of its own.
#include <string>

#include "game/start_up.h"
#include "platform/command_line.h"
#include "platform/front_end.h"

namespace {

// Builds the help text, reads the command line and hands the game to the front end. main joins the
// constants here into one text for platform::CommandLine, and FrontEndChoice is given that object
// before read parses the arguments. Either can end the program early with a status; otherwise run
// gets the lambda that passes the console and files on to zav::startUp.
constexpr const char* kHelp =
    "zavlakos: Zavlakos (Ζαβλάκος), a football-club management game in Greek for\n"
    "an 80 x 25 colour text screen. You run one of 54 Greek clubs over three\n"
    "divisions, week by week, until you are fired or the club goes bankrupt.\n"
    "\n"
    "Usage: zavlakos [OPTION]\n"
    "\n"
    "Started from a terminal of at least 80 x 25 (UTF-8) it plays there; started\n"
    "from the desktop (its entry Zavlakos, no terminal at its input) it opens a\n"
    "window of its own, with the PC's font and colours and the speaker's tones.\n"
    "--window and --terminal choose. The game plays in the folder it is started\n"
    "in: the installed launcher zavlakos starts it in your game folder,\n"
    "$XDG_DATA_HOME/zavlakos (~/.local/share/zavlakos by default), seeded on the\n"
    "first run with the base data. The ten save slots (0 to 9) and the season\n"
    "history of each are kept in that folder.\n"
    "\n"
    "Keys:\n"
    "  Left, Right       choose a menu on the bottom bar; Enter or Up opens it\n"
    "  Up, Down, Enter   move in the menu and run an item\n"
    "  the white letter  runs its item at once; type it, and n or o to answer the\n"
    "                    (ν/ο) questions, with the keyboard on the Latin layout\n"
    "  Esc               leaves a screen; Space goes on where a screen waits\n"
    "  + and -           the live match faster and slower\n"
    "  F1 or F2          substitutions in the live match\n"
  "\n";

constexpr const char* kSeeAlso = "\nThe help text, in Greek: helpview. The manual: man 6 zavlakos.\n";

// Stands where the window keys would be in the help when windowBuiltIn returns false, so the text
// matches the build.
constexpr const char* kNoWindow =
    "\nThis build has no window (it was built without SDL2 or the console fonts):\n"
    "the game plays on the terminal only.\n";

}  // namespace

int main(int argc, char** argv) {
  // The std::string comes first because two plain character pointers cannot be added with +.
  platform::CommandLine line("zavlakos", std::string(kHelp) + (platform::windowBuiltIn() ? platform::kWindowKeysHelp : kNoWindow) + kSeeAlso);
  platform::FrontEndChoice frontEnd(line, "zavlakos");
  // A status ends the program here; an empty optional lets it go on.
  if (std::optional<int> status = line.read(argc, argv)) return *status;
  if (frontEnd.reportOnly()) return frontEnd.report();
  // The game code is given just a Console and Files, so the same startUp serves the terminal and
  // the window.
  return frontEnd.run("Ζαβλάκος", [](platform::Console& con, platform::Files& files) { zav::startUp(con, files); });
}
