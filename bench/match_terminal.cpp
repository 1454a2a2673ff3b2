// SPDX-License-Identifier: GPL-3.0-or-later
// The live match's minute on the real terminal: whole 90-minute matches at
// speed 1 and 5 with nobody at the keyboard (the half-time and end boxes are
// answered at once). For each minute, how far its length is from
// matchSpeed / 10 s (the interval between the ends of consecutive minutes,
// and how late the minute's wait came back after its deadline), the drift of
// the whole match against 90 × matchSpeed / 10 s, and the processor time the
// game used per second of match. Needs a real terminal (or tmux, at least
// 80 × 25); elsewhere it says so and skips. Press no key while it runs. The
// figures are printed once the terminal is given back.
//
//   build/bench_match_terminal [speed ...]   (default: 1 5)
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <vector>

#include "bench/match_bench_world.h"
#include "bench/terminal_bench.h"
#include "platform/files.h"
#include "platform/terminal_console.h"

namespace {

// Notes when each minute's wait ends (the wait that reaches its deadline
// without a key) and answers the boxes at once.
class TimedTerminal : public platform::TerminalConsole {
 public:
  std::vector<double> minuteEnds, lateness;
  int keysDuringMinutes = 0;

  std::optional<platform::Key> waitKeyUntil(double deadline) override {
    auto key = TerminalConsole::waitKeyUntil(deadline);
    if (key) {
      ++keysDuringMinutes;
    } else {
      double now = monotonicSeconds();
      minuteEnds.push_back(now);
      lateness.push_back(now - deadline);
    }
    return key;
  }
  platform::Key waitKey() override {
    present();
    return platform::keys::space;
  }
};

struct Figures {
  int speed;
  double meanErrorMs, worstErrorMs, meanLateMs, worstLateMs, driftMs, driftPercent, cpuPercent;
  int minutes, keys;
};

Figures playAt(TimedTerminal& con, platform::Files& files, int speed) {
  zav::Game g(con, files);
  zav::bench::fillMatchWorld(g.st, speed);
  g.rng.seed(static_cast<uint64_t>(speed));
  con.minuteEnds.clear();
  con.lateness.clear();
  con.keysDuringMinutes = 0;

  const double nominal = speed / 10.0;
  const double cpu0 = bench::processSeconds();
  const double start = con.monotonicSeconds();
  zav::bench::playBenchMatch(g);
  const double wall = con.monotonicSeconds() - start;
  const double cpu = bench::processSeconds() - cpu0;

  Figures f{};
  f.speed = speed;
  f.minutes = static_cast<int>(con.minuteEnds.size());
  f.keys = con.keysDuringMinutes;
  double sumError = 0, sumLate = 0;
  for (size_t i = 0; i < con.minuteEnds.size(); ++i) {
    double begin = i == 0 ? start : con.minuteEnds[i - 1];
    double error = (con.minuteEnds[i] - begin) - nominal;
    sumError += error;
    f.worstErrorMs = std::max(f.worstErrorMs, error * 1000.0);
    sumLate += con.lateness[i];
    f.worstLateMs = std::max(f.worstLateMs, con.lateness[i] * 1000.0);
  }
  if (f.minutes > 0) {
    f.meanErrorMs = sumError / f.minutes * 1000.0;
    f.meanLateMs = sumLate / f.minutes * 1000.0;
  }
  const double ninety = 90 * nominal;
  const double matchTime = con.minuteEnds.empty() ? wall : con.minuteEnds.back() - start;
  f.driftMs = (matchTime - ninety) * 1000.0;
  f.driftPercent = (matchTime - ninety) / ninety * 100.0;
  f.cpuPercent = wall > 0 ? cpu / wall * 100.0 : 0.0;
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::puts("match_terminal: not on a terminal, skipped (run it in a terminal or in tmux)");
    return 0;
  }
  std::vector<int> speeds;
  for (int i = 1; i < argc; ++i) speeds.push_back(std::atoi(argv[i]));
  if (speeds.empty()) speeds = {1, 5};
  std::setlocale(LC_ALL, "");
  std::vector<Figures> results;
  try {
    TimedTerminal con;
    platform::DiskFiles files(std::filesystem::temp_directory_path().string());
    for (int speed : speeds) results.push_back(playAt(con, files, speed));
  } catch (const std::exception& e) {
    std::cerr << "match_terminal: " << e.what() << '\n';
    return 1;
  }
  std::printf("speed minutes | minute error ms: mean worst | late ms: mean worst | drift ms (%%) | cpu %%\n");
  for (const Figures& f : results)
    std::printf("%5d %7d | %22.3f %6.3f | %13.3f %6.3f | %6.1f (%.2f%%) | %.3f%s\n", f.speed, f.minutes,
                f.meanErrorMs, f.worstErrorMs, f.meanLateMs, f.worstLateMs, f.driftMs, f.driftPercent, f.cpuPercent,
                f.keys ? "  (keys were pressed: figures disturbed)" : "");
  return 0;
}
