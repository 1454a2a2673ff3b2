// SPDX-License-Identifier: GPL-3.0-or-later
// One whole 90-minute live match on the headless console, whose virtual
// clock jumps to each minute's deadline: the cost of the simulation, the
// screen work and the development of the 54 clubs, without the waiting.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/match_bench_world.h"
#include "platform/files.h"
#include "platform/headless_console.h"

namespace {

// Nobody at the keyboard: the half-time and end boxes are answered at once.
class AnsweringConsole : public platform::HeadlessConsole {
 public:
  platform::Key waitKey() override { return platform::keys::space; }
};

void BM_WholeMatchHeadless(benchmark::State& state) {
  AnsweringConsole con;
  platform::DiskFiles files(std::filesystem::temp_directory_path().string());
  zav::Game g(con, files);
  zav::bench::fillMatchWorld(g.st, 5);
  const auto players = g.st.players;
  uint64_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    g.st.players = players;  // every match starts from the same week
    g.rng.seed(seed++);
    state.ResumeTiming();
    zav::bench::playBenchMatch(g);
    benchmark::DoNotOptimize(g.st.liveScore);
  }
}
BENCHMARK(BM_WholeMatchHeadless)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
