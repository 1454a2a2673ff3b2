// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl+Z and fg from a real shell with job control (bash in tmux), as a
// player does it: the real program in the middle of a horse race is
// stopped, the shell comes back, the race stays stopped; after fg the game
// is drawn again and the race goes on at its pace, the time stopped not
// counted and no burst of steps.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "game/gambling/horse_race.h"
#include "tests/support.h"

namespace zav {
namespace {

using test::commandOutput;

// A tmux server of this test's own with one window running an interactive
// bash, no startup files.
class ShellWindow {
 public:
  ShellWindow() : tmux_("tmux -L zav-suspend-" + std::to_string(getpid()) + " ") {
    commandOutput(tmux_ + "-f /dev/null new-session -d -s shell -x 80 -y 25 "
                "'env PS1=\"shell> \" bash --norc --noprofile -i' 2>&1");
    commandOutput(tmux_ + "set-option -g status off");
  }
  ~ShellWindow() { commandOutput(tmux_ + "kill-server 2>/dev/null"); }
  void keys(const std::string& names) { commandOutput(tmux_ + "send-keys -t shell " + names); }
  void line(const std::string& text) { commandOutput(tmux_ + "send-keys -t shell -l '" + text + "' \\; send-keys -t shell Enter"); }
  std::string screen() { return commandOutput(tmux_ + "capture-pane -p -t shell"); }
  bool waitFor(const std::string& text, double seconds = 20) {
    for (auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
         std::chrono::steady_clock::now() < end;) {
      if (screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  std::string tmux_;
};

// The steps run so far: the horses' columns on the race screen (the horse
// glyph on the lane rows 5, 7, ..., 23), less their starting column; -1 when
// the race screen is not shown.
int stepsShown(const std::string& screen) {
  std::vector<std::string> rows;
  for (size_t at = 0, nl; at < screen.size(); at = nl + 1) {
    nl = screen.find('\n', at);
    if (nl == std::string::npos) nl = screen.size();
    rows.push_back(screen.substr(at, nl - at));
  }
  if (rows.size() < 23 || rows[0].find("ΙΠΠΟΔΡΟΜΟΣ") == std::string::npos) return -1;
  int steps = 0;
  for (int h = 1; h <= kHorses; ++h) {
    const std::string& lane = rows[static_cast<size_t>(2 * h + 2)];
    size_t at = lane.find("☺");
    if (at == std::string::npos) return -1;
    int column = 1;
    for (size_t i = 0; i < at; ++i) column += (static_cast<unsigned char>(lane[i]) & 0xC0) != 0x80;
    steps += column - 3;
  }
  return steps;
}

struct Reading {
  double at;
  int steps;
};

TEST(SuspendFromAShell, AHorseRaceStoppedForThreeSecondsGoesOnAtItsPace) {
  if (commandOutput("command -v tmux").empty() || commandOutput("command -v bash").empty())
    GTEST_SKIP() << "needs tmux and bash";
  test::TempFolder folder;
  for (const char* name : {"zbldag.gnr", "zbldom.gnr", "zbldon.gnr"})
    folder.writeFile(name, platform::DiskFiles(test::baseDataFolder()).read(name));
  ShellWindow w;
  ASSERT_TRUE(w.waitFor("shell>")) << w.screen();
  w.line("cd " + folder.path() + " && TERM=tmux-256color LC_ALL=C.UTF-8 " + ZAV_GAME_BINARY);
  ASSERT_TRUE(w.waitFor("SPACE")) << w.screen();
  w.keys("Space");
  ASSERT_TRUE(w.waitFor("Αγώνας")) << w.screen();
  // A new game in slot 3 with the first club, then the race: the gambling
  // menu's "Ιππόδρομος", the first horse, the first stake.
  w.keys("Enter n 3 Enter");
  ASSERT_TRUE(w.waitFor("Διάλεξε Ομάδα")) << w.screen();
  w.keys("Enter");
  ASSERT_TRUE(w.waitFor("ΚΑΤΗΓΟΡΙΑ: 3")) << w.screen();
  w.keys("Right i");
  ASSERT_TRUE(w.waitFor("ΠΟΣΟ ΠΟΥ ΠΛΗΡΩΝΕΙ")) << w.screen();
  w.keys("Enter");
  ASSERT_TRUE(w.waitFor("50εκ.")) << w.screen();
  w.keys("Enter");
  ASSERT_TRUE(w.waitFor("ΙΠΠΟΔΡΟΜΟΣ")) << w.screen();

  auto now = [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); };
  auto read = [&] {
    double at = now();
    return Reading{at, stepsShown(w.screen())};
  };
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const Reading r0 = read();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const Reading r1 = read();
  ASSERT_GE(r0.steps, 0) << w.screen();
  ASSERT_GE(r1.steps, 0) << w.screen();

  w.keys("C-z");
  ASSERT_TRUE(w.waitFor("Stopped")) << "the shell comes back:\n" << w.screen();
  const double stoppedAt = now();
  EXPECT_EQ(stepsShown(w.screen()), -1) << "the shell's screen, not the game's";
  std::this_thread::sleep_for(std::chrono::seconds(3));
  w.line("fg");
  ASSERT_TRUE(w.waitFor("ΙΠΠΟΔΡΟΜΟΣ")) << "the game drawn again:\n" << w.screen();
  const double resumedAt = now();
  const Reading r2 = read();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const Reading r3 = read();
  ASSERT_GE(r2.steps, 0) << w.screen();
  ASSERT_GE(r3.steps, 0) << w.screen();
  EXPECT_NE(w.screen().find(" 0          50          100"), std::string::npos) << "the whole race screen";

  const double before = (r1.steps - r0.steps) / (r1.at - r0.at);
  const double after = (r3.steps - r2.steps) / (r3.at - r2.at);
  // Running time between the two readings around the stop: up to the stop
  // and from the resume, the second or so the shell took either side.
  const double running = (stoppedAt - r1.at) + (r2.at - resumedAt) + 0.5;
  EXPECT_NEAR(before, kRaceStepsPerSecond, 0.25 * kRaceStepsPerSecond);
  EXPECT_NEAR(after, kRaceStepsPerSecond, 0.25 * kRaceStepsPerSecond) << "the pace after fg";
  EXPECT_LE(r2.steps - r1.steps, kRaceStepsPerSecond * running + 5) << "a burst of steps after fg";
  std::printf("[ figures  ] horse race stopped %.1f s: %.1f steps/s before, %.1f after, %d steps across the stop\n",
              resumedAt - stoppedAt, before, after, r2.steps - r1.steps);
  w.keys("C-c");
}

}  // namespace
}  // namespace zav
