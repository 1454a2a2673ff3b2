// The game program: answers --help and --version, or runs in the current
// directory on the real terminal.
#include "game/start_up.h"
#include "platform/command_line.h"
#include "platform/terminal.h"

namespace {

constexpr const char* kHelp =
    "zavlakos: Zavlakos (Ζαβλάκος), a football-club management game in Greek for\n"
    "an 80 x 25 colour text terminal. You run one of 54 Greek clubs over three\n"
    "divisions, week by week, until you are fired or the club goes bankrupt.\n"
    "\n"
    "Usage: zavlakos [OPTION]\n"
    "\n"
    "Start it with no option in a terminal of at least 80 x 25 (UTF-8). The game\n"
    "plays in the folder it is started in: the installed launcher zavlakos starts\n"
    "it in your game folder, $XDG_DATA_HOME/zavlakos (~/.local/share/zavlakos by\n"
    "default), seeded on the first run with the base data. The ten save slots\n"
    "(0 to 9) and the season history of each are kept in that folder.\n"
    "\n"
    "Keys:\n"
    "  Left, Right       choose a menu on the bottom bar; Enter or Up opens it\n"
    "  Up, Down, Enter   move in the menu and run an item\n"
    "  the white letter  runs its item at once; type it, and n or o to answer the\n"
    "                    (ν/ο) questions, with the keyboard on the Latin layout\n"
    "  Esc               leaves a screen; Space goes on where a screen waits\n"
    "  + and -           the live match faster and slower\n"
    "  F1 or F2          substitutions in the live match\n"
    "\n"
    "The help text, in Greek: helpview. The manual: man 6 zavlakos.\n";

}  // namespace

int main(int argc, char** argv) {
  platform::CommandLine line("zavlakos", kHelp);
  if (std::optional<int> status = line.read(argc, argv)) return *status;
  return platform::runOnTerminal([](platform::Console& con, platform::Files& files) { zav::startUp(con, files); });
}
