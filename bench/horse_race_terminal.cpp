// SPDX-License-Identifier: GPL-3.0-or-later
// The horse race on the real terminal: a whole race from the start, its
// steps per second against the PC clock's 18.2, how far its end lies from
// the time its steps are due (drift), and the processor time it takes
// against the wall clock. Needs a real terminal (or tmux); elsewhere it says
// so and skips. Press no key while it runs (keys would be dropped, but they
// cost a wake-up). The figures are printed once the terminal is given back.
#include <benchmark/benchmark.h>

#include "bench/terminal_bench.h"
#include "game/gambling/horse_race.h"
#include "game/shell/game.h"
#include "platform/files.h"
#include "platform/terminal_console.h"

namespace {

platform::TerminalConsole* gConsole = nullptr;

// One race from column 3 per iteration, each with its own seed.
void BM_HorseRaceOnTerminal(benchmark::State& state) {
  platform::DiskFiles files(".");
  zav::Game g(*gConsole, files);
  uint64_t seed = 1;
  double steps = 0, wall = 0, cpu = 0, worstDrift = 0;
  for (auto _ : state) {
    g.rng.seed(seed++);
    zav::Race race = zav::newRace([] { return 0.5; });
    gConsole->page(0) = {};
    const double cpu0 = bench::processSeconds(), wall0 = gConsole->monotonicSeconds();
    zav::runRaceSteps(g, race);
    const double w = gConsole->monotonicSeconds() - wall0;
    cpu += bench::processSeconds() - cpu0;
    wall += w;
    int n = 0;
    for (int h = 1; h <= zav::kHorses; ++h) n += race.columns[h] - zav::kRaceStart;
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
  return bench::runBenchmarksOnTerminal("horse_race_terminal", argc, argv, gConsole);
}
