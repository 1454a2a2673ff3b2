// Placeholder until the terminal console lands: runs nothing.
#include "platform/terminal.h"
#include <cstdio>
namespace platform {
int runOnTerminal(const GameMain&) {
  std::fputs("the terminal console is not built yet\n", stderr);
  return 1;
}
}  // namespace platform
