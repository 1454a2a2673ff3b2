// SPDX-License-Identifier: GPL-3.0-or-later
// The soak's scripted player on the headless console with every screen in
// use: besides the weeks, the cup and the season ends, he buys and sells,
// borrows and repays, trades shares, bets, fills pools coupons, runs horse
// races and looks at the viewing screens, and every matchday's game state
// and every season-end save is checked. The figure is seasons per second of
// the whole soak (new games after game overs included).
#include <benchmark/benchmark.h>

// The scripted player is the tests' own (the test helpers' library).
#include "tests/soak.h"

namespace {

void BM_SoakSeasonsWithEveryScreen(benchmark::State& state) {
  const int seasons = static_cast<int>(state.range(0));
  uint64_t seed = 20261224;
  zav::test::SoakReport total;
  for (auto _ : state) {
    zav::test::SoakOptions o;
    o.seasons = seasons;
    o.seed = seed++;
    zav::test::SoakReport r = zav::test::runSoak(o);
    if (!r.failures.empty()) {
      state.SkipWithError(r.failures.front().c_str());
      return;
    }
    total.seasons += r.seasons;
    total.coupons += r.coupons;
    total.races += r.races;
    total.purchases += r.purchases;
  }
  state.counters["seasons_per_s"] = benchmark::Counter(total.seasons, benchmark::Counter::kIsRate);
  state.counters["races"] = benchmark::Counter(total.races, benchmark::Counter::kAvgIterations);
  state.counters["coupons"] = benchmark::Counter(total.coupons, benchmark::Counter::kAvgIterations);
  state.counters["purchases"] = benchmark::Counter(total.purchases, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SoakSeasonsWithEveryScreen)->Arg(20)->Unit(benchmark::kSecond)->MinTime(5)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
