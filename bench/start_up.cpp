// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up as the program runs it, up to the title screen, on the
// headless console over a folder holding the shipped base data: the empty
// world, the save-slot recovery, the season set-up with the fixture list
// read and checked, the built-in tables and the title drawn. Target: the
// title well under 5 ms after the start (median of the repetitions).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "game/shell/main_screen.h"
#include "game/start_up.h"
#include "platform/headless_console.h"

namespace {

namespace fs = std::filesystem;
using namespace zav;

void BM_StartUpToTitle(benchmark::State& state) {
  std::random_device rd;
  fs::path folder = fs::temp_directory_path() / ("zav-bench-" + std::to_string(rd()));
  fs::create_directory(folder);
  for (const char* name : {"zbldag.gnr", "zbldom.gnr", "zbldon.gnr"})
    fs::copy_file(fs::path(ZAV_SOURCE_DIR) / "data" / name, folder / name);
  platform::DiskFiles files(folder.string());
  for (auto _ : state) {
    platform::HeadlessConsole con;
    Game g(con, files);
    con.pushKey(platform::keys::space);  // the title waits for it
    initialiseGame(g);
    showTitleScreen(g);
    benchmark::DoNotOptimize(g.st.fixtures(kFixtureRows, 2));
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_StartUpToTitle)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
