// The game program: runs in the current directory on the real terminal.
#include "game/start_up.h"
#include "platform/terminal.h"

int main() { return platform::runOnTerminal([](platform::Console& con, platform::Files& files) { zav::startUp(con, files); }); }
