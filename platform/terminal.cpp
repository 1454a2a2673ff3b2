// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal.h"

#include <errno.h>
#include <langinfo.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iterator>
#include <optional>
#include <string>

#include "platform/terminal_console.h"

namespace platform {
namespace {

// What a signal handler needs to give the terminal back. Only plain data:
// the handlers may use nothing but async-signal-safe calls on it.
volatile sig_atomic_t gActive = 0;
int gTtyFd = -1;
termios gSavedModes{};
char gReset[1024];  // the reset, with the palette's 16 colours set back
volatile sig_atomic_t gResetLength = 0;

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGQUIT};

// A crash from a stack overflow needs a stack of its own for the handler.
alignas(16) char gAltStack[64 * 1024];

void setReset(const std::string& bytes) {
  gResetLength = 0;
  size_t n = std::min(bytes.size(), sizeof gReset);
  std::memcpy(gReset, bytes.data(), n);
  gResetLength = static_cast<sig_atomic_t>(n);
}

void restoreFromSignal() {
  if (!gActive) return;
  gActive = 0;
  const char* p = gReset;
  ssize_t left = gResetLength;
  while (left > 0) {
    ssize_t n = write(STDOUT_FILENO, p, static_cast<size_t>(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    p += n;
    left -= n;
  }
  if (gTtyFd >= 0) tcsetattr(gTtyFd, TCSANOW, &gSavedModes);
}

// Ctrl+C, kill and a closed terminal: give the terminal back and end with
// the status a shell expects for the signal.
void onEndSignal(int sig) {
  restoreFromSignal();
  _exit(128 + sig);
}

// A crash: give the terminal back, then let the signal do what it would
// have done (a core dump, the shell's report).
void onCrash(int sig) {
  restoreFromSignal();
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  raise(sig);
}

// Saves the terminal modes and installs the handlers for as long as the game
// runs; puts the earlier handlers back when it ends.
class SignalGuard {
 public:
  SignalGuard() {
    for (int fd : {STDIN_FILENO, STDOUT_FILENO})
      if (isatty(fd) && tcgetattr(fd, &gSavedModes) == 0) {
        gTtyFd = fd;
        break;
      }
    setReset("\033[0m\033[?25h\033[?1049l");

    stack_t ss{};
    ss.ss_sp = gAltStack;
    ss.ss_size = sizeof gAltStack;
    sigaltstack(&ss, &oldStack_);

    int i = 0;
    for (int sig : kEndSignals) install(sig, onEndSignal, 0, i++);
    for (int sig : kCrashSignals) install(sig, onCrash, SA_ONSTACK, i++);
    gActive = 1;
  }
  ~SignalGuard() {
    gActive = 0;
    int i = 0;
    for (int sig : kEndSignals) sigaction(sig, &old_[i++], nullptr);
    for (int sig : kCrashSignals) sigaction(sig, &old_[i++], nullptr);
    sigaltstack(&oldStack_, nullptr);
    gTtyFd = -1;
  }
  SignalGuard(const SignalGuard&) = delete;
  SignalGuard& operator=(const SignalGuard&) = delete;

 private:
  void install(int sig, void (*handler)(int), int flags, int slot) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    // No other of these signals runs its handler halfway through this one.
    for (int s : kEndSignals) sigaddset(&sa.sa_mask, s);
    for (int s : kCrashSignals)
      if (s != sig) sigaddset(&sa.sa_mask, s);
    sa.sa_flags = flags;
    sigaction(sig, &sa, &old_[slot]);
  }

  struct sigaction old_[std::size(kEndSignals) + std::size(kCrashSignals)] {};
  stack_t oldStack_{};
};

bool utf8Characters() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

}  // namespace

void useTerminalLocale() {
  std::setlocale(LC_ALL, "");
  // Greek needs a character set that has it. Where the environment names
  // none (LANG unset: the POSIX locale of ssh, containers, cron) or one
  // other than UTF-8, the terminal is spoken to in UTF-8 all the same; the
  // stand-ins stay for a system without any UTF-8 locale.
  if (!utf8Characters())
    for (const char* name : {"C.UTF-8", "en_US.UTF-8", "el_GR.UTF-8"})
      if (std::setlocale(LC_CTYPE, name) != nullptr && utf8Characters()) break;
  // Numbers stay in the C form so that no formatting or parsing depends on
  // a decimal comma.
  std::setlocale(LC_NUMERIC, "C");
}

int runOnTerminal(const GameMain& game, const OnlyOnTerminal& words) {
  const char* program = program_invocation_short_name;
  // The program reads keys and draws screens: with its input or output a
  // file or a pipe it could do neither, so it stops before touching anything.
  for (int fd : {STDIN_FILENO, STDOUT_FILENO})
    if (!isatty(fd)) {
      const bool in = fd == STDIN_FILENO;
      std::fprintf(stderr,
                   "%s: η %s δεν είναι τερματικό· %s μόνο σε τερματικό\n"
                   "%s: standard %s is not a terminal; %s only on a terminal\n",
                   program, in ? "είσοδος" : "έξοδος", words.greek, program, in ? "input" : "output", words.english);
      return 2;
    }
  useTerminalLocale();

  SignalGuard guard;
  std::optional<TerminalConsole> console;
  try {
    console.emplace();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", program, e.what());
    return 1;
  }
  setReset(console->resetSequence());

  // The program's own end leaves its last page on the terminal before the
  // terminal is given back: a terminal without a second screen (vt100, the
  // Linux console) keeps showing it, so the exit item's cleared screen must
  // really be drawn.
  auto showLastPage = [&] {
    try {
      console->present();
    } catch (const std::exception&) {
      // The terminal is going away anyway.
    }
  };
  RunEnd end = runToEnd(
      [&] {
        DiskFiles files(".");
        game(*console, files);
      },
      showLastPage);
  console->close();
  if (gTtyFd >= 0) tcsetattr(gTtyFd, TCSANOW, &gSavedModes);
  gActive = 0;

  return reportEnd(program, end);
}

}  // namespace platform
