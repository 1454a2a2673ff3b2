// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer left alone on the real terminal: how much processor time
// its browse loop takes over 10 s, and how late the clock on the key line is
// drawn after each second turns (the new time sent to the terminal). Needs a
// real terminal (or tmux); elsewhere it says so and skips. Press no key
// while it runs; it leaves by itself after 10 s. The figures are printed once
// the terminal is given back.

#include <algorithm>
#include <cmath>

#include <benchmark/benchmark.h>

#include "bench/terminal_bench.h"

#include "helpview/viewer.h"
#include "platform/cp737.h"
#include "platform/terminal_console.h"

namespace {

constexpr double kIdleSeconds = 10.0;

// The terminal console as the viewer uses it, noting when each new second
// reached the terminal, and pressing Escape for the reader after 10 s.
class MeasuredConsole : public platform::TerminalConsole {
 public:
  double start = 0;
  int updates = 0, skipped = 0, keys = 0;
  double sumLate = 0, worstLate = 0;

  std::optional<platform::Key> waitKeyUntil(double deadline) override {
    present();  // what the viewer drew goes out now; the base call would draw it first as well
    double tod = timeOfDay();
    long second = static_cast<long>(std::floor(tod));
    if (lastSecond_ >= 0 && second != lastSecond_) {
      double late = tod - static_cast<double>(second);
      sumLate += late;
      worstLate = std::max(worstLate, late);
      ++updates;
      if (second != lastSecond_ + 1 && !(lastSecond_ == 86399 && second == 0)) ++skipped;
    }
    lastSecond_ = second;
    if (monotonicSeconds() - start >= kIdleSeconds) return platform::keys::escape;
    auto key = TerminalConsole::waitKeyUntil(std::min(deadline, start + kIdleSeconds));
    if (key) ++keys;
    return key;
  }

 private:
  long lastSecond_ = -1;
};

MeasuredConsole* gConsole = nullptr;

helpview::HelpText sampleText() {
  std::string file;
  for (int i = 1; i <= 100; ++i)
    file += platform::utf8ToCp737("Μέτρηση της βοήθειας: μην πατάτε πλήκτρα, γραμμή " + std::to_string(i)) + "\r\n";
  return helpview::parseHelpText(platform::Bytes(file.begin(), file.end()));
}

void BM_HelpviewIdle(benchmark::State& state) {
  helpview::HelpText text = sampleText();
  for (auto _ : state) {
    gConsole->start = gConsole->monotonicSeconds();
    double cpu0 = bench::processSeconds();
    helpview::browse(*gConsole, text);
    double wall = gConsole->monotonicSeconds() - gConsole->start, cpu = bench::processSeconds() - cpu0;
    if (gConsole->keys) state.SkipWithError("a key was pressed during the measurement");
    state.counters["cpu_per_wall_%"] = cpu / wall * 100.0;
    state.counters["clock_updates"] = gConsole->updates;
    state.counters["seconds_skipped"] = gConsole->skipped;
    state.counters["mean_late_ms"] = gConsole->updates ? gConsole->sumLate / gConsole->updates * 1000.0 : 0.0;
    state.counters["worst_late_ms"] = gConsole->worstLate * 1000.0;
  }
}
BENCHMARK(BM_HelpviewIdle)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarksOnTerminal("helpview_idle", argc, argv, gConsole); }
