// SPDX-License-Identifier: GPL-3.0-or-later
// Timing on the real terminal console: how late waitKeyUntil returns after
// its deadline (the live match's minutes and the horse race's steps wait
// that way), how far 90 such waits drift, how much processor time waiting
// takes against the wall clock, and what drawing page 0 costs. Needs a real
// terminal (or tmux); elsewhere it says so and skips. Press no key while it
// runs. The figures are printed once the terminal is given back.

#include <algorithm>

#include <benchmark/benchmark.h>

#include "bench/terminal_bench.h"

#include "platform/cp737.h"
#include "platform/terminal_console.h"

namespace {

platform::TerminalConsole* gConsole = nullptr;

void showLabel(const std::string& utf8) {
  std::string text = platform::utf8ToCp737(utf8);
  for (int c = 1; c <= platform::kCols; ++c)
    gConsole->cell(0, 1, c) = {static_cast<uint8_t>(c <= static_cast<int>(text.size()) ? text[c - 1] : ' '),
                               platform::makeAttr(0, 7)};
  gConsole->present();
}

// Waits of range(0) milliseconds, each from the moment the last one ended.
void BM_WaitKeyUntilOvershoot(benchmark::State& state) {
  double wait = static_cast<double>(state.range(0)) / 1000.0;
  showLabel(" Μέτρηση αναμονής " + std::to_string(state.range(0)) + " ms: μην πατάτε πλήκτρα");
  double sum = 0, worst = 0;
  int count = 0;
  double cpu0 = bench::processSeconds(), wall0 = gConsole->monotonicSeconds();
  for (auto _ : state) {
    double deadline = gConsole->monotonicSeconds() + wait;
    auto key = gConsole->waitKeyUntil(deadline);
    double late = gConsole->monotonicSeconds() - deadline;
    if (key) {
      state.SkipWithError("a key was pressed during the measurement");
      break;
    }
    if (late < 0) {
      state.SkipWithError("waitKeyUntil returned before its deadline");
      break;
    }
    sum += late;
    worst = std::max(worst, late);
    ++count;
  }
  double wall = gConsole->monotonicSeconds() - wall0, cpu = bench::processSeconds() - cpu0;
  state.counters["mean_late_ms"] = count ? sum / count * 1000.0 : 0.0;
  state.counters["worst_late_ms"] = worst * 1000.0;
  state.counters["cpu_per_wall_%"] = wall > 0 ? cpu / wall * 100.0 : 0.0;
}
BENCHMARK(BM_WaitKeyUntilOvershoot)->Arg(100)->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WaitKeyUntilOvershoot)->Arg(500)->Iterations(8)->Unit(benchmark::kMillisecond);

// 90 waits of 0.1 s, as a 90-minute match at its fastest useful pace. With
// range(0) = 0 each deadline is the last deadline plus 0.1 s (a fixed
// schedule, so lateness must not add up); with 1 it is 0.1 s after the last
// wait ended (lateness adds up by design: the figure shows how much).
void BM_DriftOver90Waits(benchmark::State& state) {
  bool fromLastEnd = state.range(0) != 0;
  showLabel(fromLastEnd ? " 90 αναμονές 0,1 s από το τέλος της προηγούμενης: μην πατάτε πλήκτρα"
                        : " 90 αναμονές 0,1 s σε σταθερό πρόγραμμα: μην πατάτε πλήκτρα");
  double drift = 0, cpu0 = bench::processSeconds(), wall0 = gConsole->monotonicSeconds();
  for (auto _ : state) {
    double start = gConsole->monotonicSeconds(), deadline = start;
    for (int minute = 1; minute <= 90; ++minute) {
      deadline = (fromLastEnd ? gConsole->monotonicSeconds() : deadline) + 0.1;
      if (gConsole->waitKeyUntil(deadline)) {
        state.SkipWithError("a key was pressed during the measurement");
        return;
      }
    }
    drift = gConsole->monotonicSeconds() - (start + 9.0);
  }
  double wall = gConsole->monotonicSeconds() - wall0, cpu = bench::processSeconds() - cpu0;
  state.counters["drift_ms"] = drift * 1000.0;
  state.counters["cpu_per_wall_%"] = wall > 0 ? cpu / wall * 100.0 : 0.0;
}
BENCHMARK(BM_DriftOver90Waits)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// Drawing: one changed cell per present (a ticking clock or a score), and
// every cell changed (a full-screen view opening).
void BM_PresentOneChangedCell(benchmark::State& state) {
  showLabel(" Σχεδίαση ενός κελιού");
  uint8_t ch = '0';
  for (auto _ : state) {
    gConsole->cell(0, 12, 40) = {ch, platform::makeAttr(15, 1)};
    ch = ch == '9' ? '0' : static_cast<uint8_t>(ch + 1);
    gConsole->present();
  }
}
BENCHMARK(BM_PresentOneChangedCell)->Unit(benchmark::kMicrosecond);

void BM_PresentWholePage(benchmark::State& state) {
  bool odd = false;
  for (auto _ : state) {
    for (auto& cell : gConsole->page(0)) cell = {static_cast<uint8_t>(odd ? 1 : 0xB1), platform::makeAttr(odd ? 0 : 7, 6)};
    odd = !odd;
    gConsole->present();
  }
}
BENCHMARK(BM_PresentWholePage)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarksOnTerminal("terminal_timing", argc, argv, gConsole); }
