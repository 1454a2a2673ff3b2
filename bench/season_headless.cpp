// SPDX-License-Identifier: GPL-3.0-or-later
// A whole season on the headless console, whose virtual clock jumps to every
// deadline: 34 league matchdays with their live matches, the six cup rounds
// and the season end with its save, from a new game's first matchday to the
// next year's. Nobody waits; this is the cost of the game's own work, which
// keeps a soak of a thousand seasons to seconds.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "game/menu_table.h"
#include "game/season/matchday.h"
#include "game/shell/main_screen.h"
#include "game/start_up.h"
#include "platform/files.h"
#include "platform/headless_console.h"

namespace {

namespace fs = std::filesystem;
namespace keys = platform::keys;

// A player who keeps every man (a contract of 12), turns every offer down and
// otherwise presses Space, Escape on the season end's scorers.
class SteadyConsole : public platform::HeadlessConsole {
 public:
  platform::Key waitKey() override {
    if (keysLeft() > 0) return HeadlessConsole::waitKey();
    if (rowText(12, 18, 27) == "Πόσο συμβόλαιο του κλείνης;") {
      pushKey('2');
      pushKey(keys::enter);
      return '1';
    }
    if (rowText(12, 11, 31) == "Τον θέλεις στην ομάδα σου;(ν/ο)") return 'n';
    if (rowText(12, 29, 8) == "Δέχεσαι;") return keys::escape;
    if (rowText(25, 24, 14) == "Esc - Συνέχεια") return keys::escape;
    // A screen that Space cannot leave would spin for ever.
    if (++spaces_ > 100000) throw std::runtime_error("stuck on:\n" + screenText());
    return keys::space;
  }
  long spaces_ = 0;
};

struct Folder {
  Folder() : path(fs::temp_directory_path() / ("zav-season-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(path);
    const fs::path data = fs::path(__FILE__).parent_path().parent_path() / "data";
    for (const char* name : {"zbldag.gnr", "zbldom.gnr", "zbldon.gnr"})
      fs::copy_file(data / name, path / name, fs::copy_options::overwrite_existing);
  }
  ~Folder() { fs::remove_all(path); }
  void clearSlot() {
    for (const char* name : {"OMSAV.4", "ONSAV.4", "metsav.4", "metsav2.4", "kypsav.4", "HISTORY.4"})
      fs::remove(path / name);
  }
  fs::path path;
};

// The squad screen's line-up change, done directly: the first absent
// starter swaps places with the first fit substitute.
void mendLineUp(zav::GameState& st) {
  for (int i = 0; i < 11; ++i) {
    zav::Player& starter = st.players[st.userFirstPlayer + i];
    if (starter.absence == 0) continue;
    for (int j = 11; j < st.squadSize; ++j) {
      zav::Player& sub = st.players[st.userFirstPlayer + j];
      if (sub.absence == 0 && !sub.empty()) {
        std::swap(starter, sub);
        break;
      }
    }
  }
}

void BM_WholeSeasonHeadless(benchmark::State& state) {
  Folder folder;
  platform::DiskFiles files(folder.path.string());
  zav::GameState start;
  {
    SteadyConsole con;
    zav::Game g(con, files);
    zav::initialiseGame(g);
    zav::paintMainScreen(g);
    for (platform::Key k : {platform::Key('4'), keys::enter, keys::enter}) con.pushKey(k);
    zav::dispatchMenuItem(g, zav::MenuItem::newGame);
    start = g.st;
  }
  int presses = 0, seasons = 0;
  for (auto _ : state) {
    state.PauseTiming();
    folder.clearSlot();
    auto con = std::make_unique<SteadyConsole>();
    auto g = std::make_unique<zav::Game>(*con, files);
    g->st = start;
    zav::paintMainScreen(*g);
    state.ResumeTiming();
    try {
      while (g->st.year == 1) {
        if (zav::absentStarterToReplace(g->st)) mendLineUp(g->st);
        zav::dispatchMenuItem(*g, zav::MenuItem::matchday);
        ++presses;
      }
      ++seasons;
    } catch (const zav::ProgramEnd&) {
      state.SkipWithError("the manager lost his job during the season");
      break;
    } catch (const std::runtime_error& e) {
      state.SkipWithError(e.what());
      break;
    }
  }
  state.counters["presses"] = benchmark::Counter(presses, benchmark::Counter::kAvgIterations);
  state.counters["seasons"] = seasons;
}
BENCHMARK(BM_WholeSeasonHeadless)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
