// SPDX-License-Identifier: GPL-3.0-or-later
// The real program in a terminal window (tmux) under a storm of hostile
// input: random bytes, broken escape sequences, invalid UTF-8, long pastes,
// bursts of resizes below and above 80 x 25 with Ctrl+Z among them, on every
// kind of screen the menu reaches. Checked again and again: the game is alive and idle once the input
// stops (no hang, no busy loop), the screen it shows at 80 x 25 is the page a
// full redraw gives, and every run of the program ends as a player can end it
// (exit item, Ctrl+C, the quit key) with the terminal's modes as they were.
// ZAV_HOSTILE_SECONDS sets the length of the storm (tools/hostile-input runs
// a long one).
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "tests/pty_run.h"
#include "tests/support.h"

namespace zav {
namespace {

using platform::Bytes;

std::string shellQuote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs a command and returns what it printed.
std::string run(const std::string& command) { return test::commandOutput(command); }

// A tmux server of this test's own, one window running `script`.
class Window {
 public:
  Window(const std::string& script, const std::string& folder)
      : tmux_("tmux -L zav-hostile-" + std::to_string(getpid()) + " "), folder_(folder) {
    std::string out =
        run(tmux_ + "-f /dev/null new-session -d -s game -x 80 -y 25 " + shellQuote("sh " + script) + " 2>&1");
    if (!out.empty()) ADD_FAILURE() << out;
    run(tmux_ + "set-option -g status off");  // the whole window is the program's
    resize(25, 80);
  }
  ~Window() { run(tmux_ + "kill-server 2>/dev/null"); }

  void send(const Bytes& bytes) {
    // Hexadecimal keys, a few hundred a command (tmux writes them as they are).
    for (size_t at = 0; at < bytes.size(); at += 300) {
      std::string cmd = tmux_ + "send-keys -t game -H";
      char hex[4];
      for (size_t i = at; i < std::min(bytes.size(), at + 300); ++i) {
        std::snprintf(hex, sizeof hex, " %02x", bytes[i]);
        cmd += hex;
      }
      run(cmd);
    }
  }
  // A paste: the whole text at once, as a terminal pastes it.
  void paste(const Bytes& bytes) {
    const std::string file = folder_ + "/paste.bin";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    run(tmux_ + "load-buffer -b p " + shellQuote(file) + " && " + tmux_ + "paste-buffer -r -d -b p -t game");
  }
  void resize(int rows, int cols) {
    run(tmux_ + "resize-window -t game -x " + std::to_string(cols) + " -y " + std::to_string(rows));
  }
  std::string screen() { return run(tmux_ + "capture-pane -p -t game"); }
  // The window's processes with their states, for a report.
  std::string processes() {
    std::string shell = run(tmux_ + "display-message -p -t game '#{pane_pid}'");
    std::string tty = run(tmux_ + "display-message -p -t game '#{pane_tty}'");
    if (tty.empty()) return "the window is gone: its last process ended and tmux with it\n";
    tty.pop_back();
    return run("ps -o pid,stat,wchan:24,args -g $(ps -o sid= -p " + std::to_string(std::atoi(shell.c_str())) +
               ") 2>&1; for p in $(ps -o pid= -g $(ps -o sid= -p " + std::to_string(std::atoi(shell.c_str())) +
               ")); do echo $p; cat /proc/$p/syscall; grep -E 'Sig(Blk|Ign|Cgt|Pnd)|ShdPnd' /proc/$p/status; done; "
               "stty -a < " + tty + " 2>&1");
  }
  // The program running in the window (the shell's child), or 0.
  pid_t program() {
    std::string shell = run(tmux_ + "display-message -p -t game '#{pane_pid}'");
    int pid = std::atoi(shell.c_str());
    if (pid <= 0) return 0;
    std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    int child = 0;
    children >> child;
    return child;
  }

 private:
  std::string tmux_;
  std::string folder_;
};

// Processor time of a process in seconds, -1 when it is gone.
double cpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return -1;
  std::istringstream rest(line.substr(line.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i)
    if (i == 14 || i == 15) ticks += std::stod(field);
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Storm {
  std::mt19937 rng{std::random_device{}()};
  uint64_t bytes = 0;
  int resizes = 0;

  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  template <typename T>
  const T& pick(const std::vector<T>& v) {
    return v[static_cast<size_t>(below(static_cast<int>(v.size())))];
  }
  Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

  // Any byte but the terminal's interrupt and quit characters (sent now and
  // then on their own, since they end the program).
  Bytes randomBytes(int n) {
    Bytes b;
    while (static_cast<int>(b.size()) < n) {
      auto c = static_cast<uint8_t>(below(256));
      if (c != 0x03 && c != 0x1C) b.push_back(c);
    }
    return b;
  }
  Bytes brokenEscape() {
    static const std::string parts = "[O0123456789;~ABCDHFPQRSZ[?MmkjlnpqxyM\x1b";
    Bytes b = {0x1B};
    if (below(4) == 0) b.push_back('[');
    for (int i = below(12); i > 0; --i)
      b.push_back(static_cast<uint8_t>(parts[static_cast<size_t>(below(40)) % parts.size()]));
    if (below(10) == 0) b.insert(b.end(), static_cast<size_t>(200 + below(2000)), '9');  // a parameter without end
    return b;
  }
  Bytes invalidUtf8() {
    static const std::vector<std::string> bad = {
        "\x80", "\xBF", "\xC0\xAF", "\xC1",         "\xE2\x82",    "\xED\xA0\x80", "\xF0\x9F", "\xF8\x88\x80\x80\x80",
        "\xFE", "\xFF", "\xCE",     "\xCE\xCE\xB1", "\xE0\x80\x80"};
    Bytes b;
    for (int i = 1 + below(8); i > 0; --i) {
      const std::string& s = pick(bad);
      b.insert(b.end(), s.begin(), s.end());
    }
    return b;
  }
  Bytes keys() {
    static const std::vector<std::string> k = {
        "\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D", "\r", "\x1b", "\t",   "\x1b[Z",  "\x1b[5~", "\x1b[6~", "\x1bOP", "3",
        "0",      "7",      "α",      "Ω",      "ς",  " ",    "\x7f", "\x1b[3~", "\x1b[2~", "+",       "-"};
    Bytes b;
    for (int i = 1 + below(10); i > 0; --i) {
      const std::string& s = pick(k);
      b.insert(b.end(), s.begin(), s.end());
    }
    return b;
  }
  // From wherever the game is, back to the menu bar and into a screen:
  // the slot questions, a new game's club list, the save, the stadium and
  // its fields, the renaming lists, the history, the gambling menu.
  Bytes screenOpener() {
    static const std::vector<std::string> open = {"\rn",
                                                  "\rf",
                                                  "\rs",
                                                  "\ra",
                                                  "\rl",
                                                  "\rn3\r",
                                                  "\rn3\r\r",
                                                  "\x1b[C\x1b[C\x1b[C\rg",
                                                  "\x1b[C\x1b[C\x1b[C\rg\x1b[B\x1b[B\x1b[B\x1b[B\x1b[B\x1b[B\r",
                                                  "\x1b[C\x1b[C\ri",
                                                  "\x1b[C\r",
                                                  "\x1b[D\r",
                                                  "\rl\r",
                                                  "\ra\r\r"};
    Bytes b(static_cast<size_t>(3), 0x1B);
    const std::string& s = pick(open);
    b.insert(b.end(), s.begin(), s.end());
    return b;
  }
  Bytes longPaste() {
    Bytes b;
    const std::string greek = "Ζαβλάκος ΑΕΚ ομάδα γήπεδο ";
    for (int n = 4096 + below(28000); static_cast<int>(b.size()) < n;) {
      if (below(3) == 0) {
        b.insert(b.end(), greek.begin(), greek.end());
      } else {
        b.push_back(static_cast<uint8_t>(32 + below(95)));
      }
    }
    return b;
  }
};

int stormSeconds() {
  const char* s = std::getenv("ZAV_HOSTILE_SECONDS");
  return s ? std::max(1, std::atoi(s)) : 8;
}

// The game idle at 80 x 25: within a few seconds of the last input its
// processor time stops growing and the window stops changing (tmux passes a
// burst of resizes on to the program a little later).
std::string settleAt80x25(Window& w) {
  w.resize(25, 80);
  std::string last;
  for (int tries = 0; tries < 60; ++tries) {
    pid_t pid = w.program();
    double before = pid ? cpuSeconds(pid) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    double after = pid ? cpuSeconds(pid) : -1;
    std::string now = w.screen();
    if (pid && before >= 0 && after >= 0 && after - before < 0.02 && now == last) return {};
    last = now;
  }
  return "the game did not come to rest within 30 s of the last input";
}

TEST(HostileInput, TheGameSurvivesItAndTheScreenAndTerminalComeBack) {
  if (run("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  test::TempFolder folder;
  for (const char* name : {"zbldag.gnr", "zbldom.gnr", "zbldon.gnr"})
    folder.writeFile(name, platform::DiskFiles(test::baseDataFolder()).read(name));
  // Runs the program again and again until told to stop, keeping each
  // run's exit status, the terminal's modes before and after, and what it
  // wrote on its error output. Ctrl+C and the quit key reach every process
  // in the window, and the storm (and the end, which sends Ctrl+C until the
  // loop is done) may send them between two runs: they end the program,
  // never this loop nor a command that keeps its records. The shell ignores
  // both while stty records the modes, so stty starts with them ignored, and
  // writes the end mark itself. A record cut short that way once passed for
  // modes not restored, and a killed end mark for a loop that never ended.
  const std::string work = folder.path() + "/run";
  test::fs::create_directories(work);
  const std::string script = folder.path() + "/runs.sh";
  std::ofstream(script) << "cd " << shellQuote(folder.path()) << "\n"
                        << "export TERM=tmux-256color LC_ALL=C.UTF-8\n"
                        << "trap : INT QUIT\n"
                        << "modes() { trap '' INT QUIT; stty -g > \"run/$1\"; trap : INT QUIT; }\n"
                        // Under AddressSanitizer: the leak check at exit stops the program's threads
                        // and can hang when a signal comes meanwhile, which the storm sends all the
                        // time. Leaks are the rest of the suite's to find.
                        << "export ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"\n"
                        << "i=0\n"
                        << "while [ ! -e run/stop ]; do\n"
                        << "  modes before.$i\n"
                        << "  " << shellQuote(ZAV_GAME_BINARY) << " 2>>run/errors\n"
                        << "  echo $? >> run/statuses\n"
                        << "  modes after.$i\n"
                        << "  i=$((i+1))\n"
                        << "done\n"
                        << ": > run/done\n"
                        << "trap '' INT QUIT\n"
                        << "exec sleep 600\n";
  Window w(script, folder.path());
  Storm storm;
  std::vector<std::string> findings;
  auto check = [&](const char* when) {
    std::string fault = settleAt80x25(w);
    if (!fault.empty()) return findings.push_back(std::string(when) + ": " + fault);
    const std::string shown = w.screen();
    // A full redraw of the page (a resize away and back) must show the same.
    w.resize(26, 80);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    w.resize(25, 80);
    if (!(fault = settleAt80x25(w)).empty()) return findings.push_back(std::string(when) + ": " + fault);
    const std::string redrawn = w.screen();
    if (shown != redrawn)
      findings.push_back(std::string(when) + ": the screen at 80 x 25 was\n" + shown + "\nand redrawn\n" + redrawn);
    if (shown.find("τουλάχιστον") != std::string::npos)
      findings.push_back(std::string(when) + ": still the too-small message at 80 x 25:\n" + shown);
  };

  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(stormSeconds());
  auto nextCheck = std::chrono::steady_clock::now() + std::chrono::seconds(4);
  while (std::chrono::steady_clock::now() < end) {
    Bytes b;
    int action = storm.below(100);
    if (action < 25) {
      b = storm.randomBytes(1 + storm.below(300));
    } else if (action < 40) {
      b = storm.brokenEscape();
    } else if (action < 50) {
      b = storm.invalidUtf8();
    } else if (action < 65) {
      b = storm.keys();
    } else if (action < 80) {
      b = storm.screenOpener();
    } else if (action < 84) {
      Bytes paste = storm.longPaste();
      storm.bytes += paste.size();
      w.paste(paste);
    } else if (action < 98) {
      for (int i = 1 + storm.below(15); i > 0; --i, ++storm.resizes) {
        w.resize(1 + storm.below(60), 1 + storm.below(200));
        // Ctrl+Z in the middle of the resizes: the terminal given back and
        // taken again (the window's shell has no job control, so the program
        // goes straight on rather than stopping).
        if (storm.below(4) == 0) w.send({0x1A});
      }
    } else {
      b = {storm.below(2) ? uint8_t{0x03} : uint8_t{0x1C}};  // Ctrl+C or the quit key: the program ends
    }
    storm.bytes += b.size();
    w.send(b);

    std::this_thread::sleep_for(std::chrono::milliseconds(storm.below(20)));
    if (std::chrono::steady_clock::now() > nextCheck) {
      check("during the storm");
      nextCheck = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    }
  }
  check("after the storm");

  // The end: Ctrl+C ends the last run.
  std::ofstream(work + "/stop").flush();
  w.resize(25, 80);
  w.send({0x03});
  for (int i = 0; i < 100 && !test::fs::exists(work + "/done"); ++i) {
    w.send({0x03});
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(test::fs::exists(work + "/done")) << w.screen() << w.processes();

  // Every run ended as a player ends it, with the terminal as it was.
  std::ifstream statuses(work + "/statuses");
  int runs = 0;
  for (int status; statuses >> status; ++runs) {
    // 0 the exit item, 130 Ctrl+C, 131 the quit key (Ctrl+\).
    EXPECT_TRUE(status == 0 || status == 130 || status == 131) << "run " << runs << " ended with " << status;
    std::ifstream before(work + "/before." + std::to_string(runs)), after(work + "/after." + std::to_string(runs));
    std::string a, b;
    std::getline(before, a);
    std::getline(after, b);
    if (a.empty() || b.empty()) {
      ADD_FAILURE() << "run " << runs << ": no record of the terminal's modes " << (a.empty() ? "before" : "after");
      continue;
    }
    EXPECT_EQ(a, b) << "run " << runs << ": the terminal's modes were not restored";
  }
  EXPECT_GE(runs, 1);
  std::ifstream errors(work + "/errors");
  // Only the shell's notes of runs ended by the quit key.
  for (std::string line; std::getline(errors, line);)
    EXPECT_TRUE(line == "Quit" || line == "Quit (core dumped)") << line;
  for (const auto& f : findings) ADD_FAILURE() << f;
  std::printf("hostile input: %d s, %llu bytes, %d resizes, %d runs of the program, %zu findings\n", stormSeconds(),
              static_cast<unsigned long long>(storm.bytes), storm.resizes, runs, findings.size());
}

}  // namespace
}  // namespace zav
