// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and loading a slot as the menu items do it, on the real disk (a
// temporary folder under the system's temporary directory): the save with
// its disk check, five files and the history written under temporary names,
// every sync and the renames; the load with its slot box, the six disk
// checks, the reads and the checks of every file. Target: well under 5 ms
// each (median of the repetitions). The folder's lock, taken and released
// alone, shows what the lock adds to them (a save takes it twice, for the
// disk check and for the writing; a load twice): a few microseconds.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "bench/match_bench_world.h"
#include "game/files/load_game.h"
#include "game/files/save_game.h"
#include "platform/headless_console.h"

namespace {

namespace fs = std::filesystem;
using namespace zav;

struct Folder {
  Folder() {
    std::random_device rd;
    path = (fs::temp_directory_path() / ("zav-bench-" + std::to_string(rd()))).string();
    fs::create_directory(path);
  }
  ~Folder() { fs::remove_all(path); }
  std::string path;
};

// A game in the middle of a season: every club and player named, fixtures
// and the cup drawn, money and accounts on the move.
void fillGame(GameState& st) {
  bench::fillMatchWorld(st, 5);
  for (int r = 1; r <= kFixtureRows; ++r) {
    st.fixtures(r, 1) = r % 18 + 1;
    st.fixtures(r, 2) = (r + 9) % 18 + 1;
  }
  for (int t = 1; t <= kCupTies; ++t) {
    st.cupTies(t, kTieHome) = t;
    st.cupTies(t, kTieAway) = t + 22;
    st.cupTies(t, kTieBye) = t <= 10 ? 44 + t : 0;
  }
  for (int i = 1; i <= 16; ++i) st.accounts[i] = i * 12345.5;
  for (int m = 1; m <= kMatchdays; ++m) st.seasonRecord(m, kRecordCrowd) = 8000 + m;
  st.year = 2;
  st.matchday = 12;
  st.roundRow = 1 + 27 * 11;
  st.cash = 187654321.5;
  st.sharePrice = 103;
  st.sharesHeld = 1600000;
}

void BM_SaveFromMenu(benchmark::State& state) {
  Folder folder;
  platform::HeadlessConsole con;
  platform::DiskFiles files(folder.path);
  Game g(con, files);
  fillGame(g.st);
  for (auto _ : state) saveGame(g);
  if (g.st.lastError != 0) state.SkipWithError("the save failed");
}

void BM_LoadFromMenu(benchmark::State& state) {
  Folder folder;
  platform::HeadlessConsole con;
  platform::DiskFiles files(folder.path);
  Game g(con, files);
  fillGame(g.st);
  saveGame(g);
  const GameState saved = g.st;
  for (auto _ : state) {
    con.pushKey('0');
    con.pushKey(platform::keys::enter);
    loadGame(g);
  }
  if (g.st.accountPageStale != 1 || g.st.players != saved.players) state.SkipWithError("the load failed");
}

void BM_FolderLockTakenAndReleased(benchmark::State& state) {
  Folder folder;
  platform::DiskFiles files(folder.path);
  for (auto _ : state) {
    files.lockFolder();
    files.unlockFolder();
  }
}

}  // namespace

BENCHMARK(BM_FolderLockTakenAndReleased)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveFromMenu)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadFromMenu)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
