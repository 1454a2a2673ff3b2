// The horse race on the real terminal: a whole race from the start, its
// steps per second against the PC clock's 18.2, how far its end lies from
// the time its steps are due (drift), and the processor time it takes
// against the wall clock. Needs a real terminal (or tmux); elsewhere it says
// so and skips. Press no key while it runs (keys would be dropped, but they
// cost a wake-up). The figures are printed once the terminal is given back.
#include <sys/resource.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <iostream>
#include <sstream>

#include <benchmark/benchmark.h>

#include "game/gambling/horse_race.h"
#include "game/shell/game.h"
#include "platform/files.h"
#include "platform/terminal_console.h"

namespace {

platform::TerminalConsole* gConsole = nullptr;

double processSeconds() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
         static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

// One race from column 3 per iteration, each with its own seed.
void BM_HorseRaceOnTerminal(benchmark::State& state) {
  platform::DiskFiles files(".");
  zav::Game g(*gConsole, files);
  uint64_t seed = 1;
  double steps = 0, wall = 0, cpu = 0, worstDrift = 0;
  for (auto _ : state) {
    g.rng.seed(seed++);
    for (int h = 1; h <= zav::kHorses; ++h) g.st.horsePositions[h] = zav::kRaceStart;
    gConsole->page(0) = {};
    const double cpu0 = processSeconds(), wall0 = gConsole->monotonicSeconds();
    zav::runRaceSteps(g);
    const double w = gConsole->monotonicSeconds() - wall0;
    cpu += processSeconds() - cpu0;
    wall += w;
    int n = 0;
    for (int h = 1; h <= zav::kHorses; ++h) n += g.st.horsePositions[h] - zav::kRaceStart;
    steps += n;
    // The first step is at once: n steps take n - 1 ticks.
    const double drift = w - (n - 1) / zav::kRaceStepsPerSecond;
    if (drift > worstDrift) worstDrift = drift;
  }
  const double intervals = steps - static_cast<double>(state.iterations());
  state.counters["steps"] = steps / static_cast<double>(state.iterations());
  state.counters["steps_per_s"] = wall > 0 ? intervals / wall : 0.0;
  state.counters["worst_drift_ms"] = worstDrift * 1000.0;
  state.counters["cpu_per_wall_%"] = wall > 0 ? cpu / wall * 100.0 : 0.0;
}
BENCHMARK(BM_HorseRaceOnTerminal)->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::puts("horse_race_terminal: not on a terminal, skipped (run it in a terminal or in tmux)");
    return 0;
  }
  std::setlocale(LC_ALL, "");
  std::ostringstream out, err;
  try {
    platform::TerminalConsole console;
    gConsole = &console;
    benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    reporter.SetOutputStream(&out);
    reporter.SetErrorStream(&err);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    gConsole = nullptr;
  } catch (const std::exception& e) {
    std::cerr << "horse_race_terminal: " << e.what() << '\n';
    return 1;
  }
  std::cout << err.str() << out.str();
  benchmark::Shutdown();
  return 0;
}
