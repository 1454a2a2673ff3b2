// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/window.h"

#include <SDL.h>
#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <iterator>
#include <optional>

#include "platform/program_end.h"
#include "platform/window/window_console.h"

namespace platform {
namespace {

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The window needs nothing given back: the program ends at once with the
// status a shell expects for the signal, as the terminal game does.
void onEndSignal(int sig) { _exit(128 + sig); }

class EndSignals {
 public:
  EndSignals() {
    size_t i = 0;
    for (int sig : kEndSignals) {
      struct sigaction sa {};
      sa.sa_handler = onEndSignal;
      sigemptyset(&sa.sa_mask);
      sigaction(sig, &sa, &old_[i++]);
    }
  }
  ~EndSignals() {
    size_t i = 0;
    for (int sig : kEndSignals) sigaction(sig, &old_[i++], nullptr);
  }
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

 private:
  struct sigaction old_[std::size(kEndSignals)] {};
};

}  // namespace

void sayNoDisplay(const char* program, const std::string& why) {
  std::fprintf(stderr,
               "%s: δεν υπάρχει οθόνη για το παράθυρο\n"
               "%s: %s\n",
               program, program, why.c_str());
}

int runInWindow(const std::string& title, const GameMain& game, const WindowIcon* icon) {
  const char* program = program_invocation_short_name;
  useTerminalLocale();  // messages on the terminal the program was started from, in UTF-8
  EndSignals signals;
  RunEnd end;
  {
    std::optional<WindowConsole> console;
    try {
      console.emplace(title, icon);
    } catch (const std::exception& e) {
      sayNoDisplay(program, e.what());
      return 1;
    }
    end = runToEnd([&] {
      DiskFiles files(".");
      game(*console, files);
    });
  }  // the window closes here
  return reportEnd(program, end);
}

}  // namespace platform
