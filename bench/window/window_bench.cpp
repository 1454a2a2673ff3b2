// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a virtual X display of its own (Xvfb): processor time at an
// idle key wait over the main screen (target: at most 0.5 % of a core), the
// time from a key's SDL event to the frame that answers it, presented
// (median, through the game's own menu), the lateness and drift of timed
// waits (the live match's minutes), a full redraw at scale 1 and 2 and
// filling 1920 x 1080 smoothly, and the resident memory at the menu. Without Xvfb it says so and skips.
//
//   build/bench_window [--benchmark_filter=...]

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/terminal_bench.h"
#include "game/menu_table.h"
#include "game/shell/main_screen.h"
#include "game/start_up.h"
#include "platform/headless_console.h"
#include "platform/window/window_console.h"
#include "tests/window/virtual_display.h"

namespace {

using platform::WindowConsole;

// A window that notes when each key was sent and when the frame after it
// was presented.
struct TimedWindow : WindowConsole {
  TimedWindow() : WindowConsole("Ζαβλάκος") {}
  int keysLeft = 0;
  double sentAt = -1;
  std::vector<double> latencies;
  platform::Key waitKey() override {
    present();  // the frame that answers the last key
    if (sentAt >= 0) latencies.push_back(monotonicSeconds() - sentAt);
    if (keysLeft-- <= 0) throw platform::ScriptExhausted();
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = (keysLeft % 2) ? SDLK_RIGHT : SDLK_LEFT;  // the menu bar's highlight moves
    sentAt = monotonicSeconds();
    SDL_PushEvent(&e);
    return WindowConsole::waitKey();
  }
};

TimedWindow* gWindow = nullptr;
platform::Page gMainScreen;

double residentMegabytes() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

void showMainScreen() {
  gWindow->page(0) = gMainScreen;
  gWindow->showCursor(false);
  gWindow->present();
}

void BM_WindowIdleKeyWait(benchmark::State& state) {
  showMainScreen();
  for (auto _ : state) {
    double cpu0 = bench::processSeconds(), wall0 = gWindow->monotonicSeconds();
    auto key = gWindow->waitKeyUntil(wall0 + 10.0);
    benchmark::DoNotOptimize(key);
    double cpu = bench::processSeconds() - cpu0, wall = gWindow->monotonicSeconds() - wall0;
    state.SetIterationTime(wall);
    state.counters["cpu_percent"] = 100.0 * cpu / wall;
  }
  state.counters["rss_MB"] = residentMegabytes();
}
BENCHMARK(BM_WindowIdleKeyWait)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_WindowKeyToFrame(benchmark::State& state) {
  for (auto _ : state) {
    platform::DiskFiles files(ZAV_SOURCE_DIR "/data");
    zav::Game g(*gWindow, files);
    zav::initialiseGame(g);
    zav::paintMainScreen(g);
    gWindow->latencies.clear();
    gWindow->sentAt = -1;
    gWindow->keysLeft = 200;
    try {
      zav::runMainMenu(g);
    } catch (const platform::ScriptExhausted&) {
    }
    std::vector<double> l = gWindow->latencies;
    std::sort(l.begin(), l.end());
    state.SetIterationTime(l.empty() ? 0 : l[l.size() / 2]);
    state.counters["median_us"] = l.empty() ? 0 : l[l.size() / 2] * 1e6;
    state.counters["worst_us"] = l.empty() ? 0 : l.back() * 1e6;
    state.counters["keys"] = static_cast<double>(l.size());
  }
}
BENCHMARK(BM_WindowKeyToFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The live match's minutes and the horse race's steps wait with
// waitKeyUntil: how late it returns after deadlines range(0) ms apart, and
// how far 90 of them drift on a fixed schedule, as on the terminal.
void BM_WindowWaitKeyUntilLateness(benchmark::State& state) {
  showMainScreen();
  const double step = static_cast<double>(state.range(0)) / 1000.0;
  double worst = 0, sum = 0;
  int count = 0;
  for (auto _ : state) {
    const double start = gWindow->monotonicSeconds();
    double deadline = start;
    for (int minute = 1; minute <= 90; ++minute) {
      deadline += step;
      gWindow->waitKeyUntil(deadline);
      const double late = gWindow->monotonicSeconds() - deadline;
      worst = std::max(worst, late);
      sum += late;
      ++count;
    }
    state.SetIterationTime(gWindow->monotonicSeconds() - start);
    state.counters["drift_ms"] = (gWindow->monotonicSeconds() - (start + 90 * step)) * 1000;
  }
  state.counters["mean_late_ms"] = count ? sum / count * 1000 : 0;
  state.counters["worst_late_ms"] = worst * 1000;
}
BENCHMARK(BM_WindowWaitKeyUntilLateness)->Arg(100)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// Every cell changes from one frame to the next: the main screen and its
// negative in turn.
void BM_WindowFullRedraw(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  for (int tries = 0; gWindow->scale() != scale && tries < 500; ++tries) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = gWindow->scale() < scale ? SDLK_EQUALS : SDLK_MINUS;
    e.key.keysym.mod = KMOD_LALT;
    if (tries % 50 == 0) SDL_PushEvent(&e);
    gWindow->waitKeyUntil(gWindow->monotonicSeconds() + 0.01);
  }
  if (gWindow->scale() != scale) {
    state.SkipWithError("the window did not take the scale");
    return;
  }
  platform::Page other = gMainScreen;
  for (auto& c : other) c.attr = static_cast<uint8_t>(c.attr ^ 0x77);
  bool flip = false;
  for (auto _ : state) {
    gWindow->page(0) = flip ? other : gMainScreen;
    flip = !flip;
    double t0 = gWindow->monotonicSeconds();
    gWindow->present();
    state.SetIterationTime(gWindow->monotonicSeconds() - t0);
  }
}
BENCHMARK(BM_WindowFullRedraw)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Alt and `key`, one of the window's own, until `done` says it was taken.
template <typename Done>
void pressAlt(SDL_Keycode key, Done done) {
  if (done()) return;
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = KMOD_LALT;
  SDL_PushEvent(&e);
  for (int tries = 0; !done() && tries < 500; ++tries) gWindow->waitKeyUntil(gWindow->monotonicSeconds() + 0.01);
}

// The same in a window of 1920 x 1080, the picture filling it (Alt+F: the
// window's own mode is whole factors): the cells at factor 2 scaled
// smoothly to 1728 x 1080, or with 4:3 (Alt+A) to 1440 x 1080; what full
// screen (filled by default) on such a screen redraws.
void BM_WindowFullRedrawFilled1080(benchmark::State& state) {
  const bool aspect43 = state.range(0) != 0;
  pressAlt(SDLK_f, [] { return gWindow->settings().fill; });
  pressAlt(SDLK_a, [&] { return gWindow->settings().aspect43 == aspect43; });
  // The window takes the size the look gives it: the size by hand after.
  for (int tries = 0; tries < 20; ++tries) gWindow->waitKeyUntil(gWindow->monotonicSeconds() + 0.01);
  SDL_SetWindowSize(gWindow->sdlWindow(), 1920, 1080);
  const int width = aspect43 ? 1440 : 1728;
  for (int tries = 0; gWindow->fit().shown.width != width && tries < 500; ++tries)
    gWindow->waitKeyUntil(gWindow->monotonicSeconds() + 0.01);
  if (gWindow->fit().shown.width != width || gWindow->fit().shown.height != 1080) {
    state.SkipWithError("the window did not fill 1920 x 1080");
    return;
  }
  platform::Page other = gMainScreen;
  for (auto& c : other) c.attr = static_cast<uint8_t>(c.attr ^ 0x77);
  bool flip = false;
  for (auto _ : state) {
    gWindow->page(0) = flip ? other : gMainScreen;
    flip = !flip;
    double t0 = gWindow->monotonicSeconds();
    gWindow->present();
    state.SetIterationTime(gWindow->monotonicSeconds() - t0);
  }
}
BENCHMARK(BM_WindowFullRedrawFilled1080)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  zav::test::VirtualDisplay display;
  if (!display.ok()) {
    std::printf("bench_window: skipped: %s\n", display.why().c_str());
    return 0;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // A settings folder of its own, empty: the window opens as a new one.
  char settings[] = "/tmp/bench_window.XXXXXX";
  if (mkdtemp(settings) == nullptr) return 1;
  setenv("XDG_CONFIG_HOME", settings, 1);
  {
    platform::HeadlessConsole headless;
    platform::DiskFiles files(ZAV_SOURCE_DIR "/data");
    zav::Game g(headless, files);
    zav::initialiseGame(g);
    zav::paintMainScreen(g);
    gMainScreen = headless.page(0);
  }
  {
    TimedWindow window;
    gWindow = &window;
    benchmark::RunSpecifiedBenchmarks();
    gWindow = nullptr;
  }  // the window keeps its settings as it closes: before the folder goes
  benchmark::Shutdown();
  std::filesystem::remove_all(settings);
  return 0;
}
