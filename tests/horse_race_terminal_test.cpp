// SPDX-License-Identifier: GPL-3.0-or-later
// The horse race on a real terminal (a pseudo-terminal): its steps keep the
// pace of the PC clock from the race's start, keys typed meanwhile are read
// and dropped, and the waiting between steps costs next to no processor time.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "game/gambling/horse_race.h"
#include "game/shell/game.h"
#include "platform/terminal.h"

namespace zav {
namespace {

constexpr int kFromColumn = 66;  // a short race: the winner needs 12 steps

double processSeconds() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
         static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

// The game side: a race from column 66, measured, ending with its figures.
void raceOnTheTerminal(platform::Console& con, platform::Files& files) {
  Game g(con, files);
  Race race = newRace([] { return 0.5; });
  for (int h = 1; h <= kHorses; ++h) race.columns[h] = kFromColumn;
  g.rng.seed(11);
  g.scr.color(kBoxText);
  g.scr.printAt(1, 1, "RACE");
  con.present();
  const double cpu0 = processSeconds(), wall0 = con.monotonicSeconds();
  runRaceSteps(g, race);
  const double wall = con.monotonicSeconds() - wall0, cpu = processSeconds() - cpu0;
  int steps = 0;
  for (int h = 1; h <= kHorses; ++h) steps += race.columns[h] - kFromColumn;
  const bool keyLeft = con.pollKey().has_value();
  char line[160];
  std::snprintf(line, sizeof line, "race: steps=%d wall=%.4f cpu=%.4f left=%d end", steps, wall, cpu, keyLeft ? 1 : 0);
  throw platform::ProgramEnd{0, line};
}

TEST(HorseRaceOnTerminal, StepsAtThePcClockPaceWithoutSpinning) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  std::fflush(nullptr);
  pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    _exit(platform::runOnTerminal(raceOnTheTerminal));
  }
  std::string out;
  auto readFor = [&](int ms) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return;
    char buf[4096];
    ssize_t n = read(master, buf, sizeof buf);
    if (n > 0) out.append(buf, static_cast<size_t>(n));
  };
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (out.find("RACE") == std::string::npos && std::chrono::steady_clock::now() < deadline) readFor(50);
  // Keys during the race: a letter, Space, Enter, an arrow, Escape.
  for (const char* keys : {"x", " ", "\r", "\033[A", "\033"}) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_GT(write(master, keys, std::char_traits<char>::length(keys)), 0);
  }
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) != pid) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      FAIL() << "the race did not end:\n" << out;
    }
    readFor(50);
  }
  for (int i = 0; i < 10; ++i) readFor(20);
  close(master);
  ASSERT_TRUE(WIFEXITED(status)) << out;
  size_t at = out.find("race: ");
  ASSERT_NE(at, std::string::npos) << out;
  int steps = 0, left = -1;
  double wall = 0, cpu = 0;
  ASSERT_EQ(std::sscanf(out.c_str() + at, "race: steps=%d wall=%lf cpu=%lf left=%d", &steps, &wall, &cpu, &left), 4);
  ASSERT_GE(steps, kRaceFinish - kFromColumn);
  // The first step at once, then one every 1/18.2 s.
  const double due = (steps - 1) / kRaceStepsPerSecond;
  EXPECT_NEAR(wall, due, 0.02 * due) << steps << " steps";
  EXPECT_LT(cpu, 0.02 * wall) << "processor " << cpu << " s over " << wall << " s";
  EXPECT_EQ(left, 0) << "a key typed during the race was left over";
  std::printf("[ figures  ] race on a pty: %d steps in %.3f s (due %.3f s), processor %.1f ms (%.2f %% of a core)\n",
              steps, wall, due, cpu * 1000, cpu / wall * 100);
}

}  // namespace
}  // namespace zav
