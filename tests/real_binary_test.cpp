// SPDX-License-Identifier: GPL-3.0-or-later
// The real program in a real terminal (tmux): a new game, matchdays played
// through the menu, a save, and the slot files read back by an independent
// reader of their format (tests/read_slot.py).
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support.h"

namespace zav {
namespace {

namespace fs = std::filesystem;

using test::commandOutput;

// A tmux server of the test's own (no player's server nor settings), one
// window running the game.
class Tmux {
 public:
  Tmux(const std::string& folder, const std::string& binary)
      : name_("zav-e2e-" + std::to_string(::getpid())), tmux_("tmux -L " + name_ + " ") {
    const std::string start = tmux_ + "-f /dev/null new-session -d -s " + name_ + " -x 80 -y 25 'cd " + folder +
                              " && exec " + binary + "'";
    std::system(start.c_str());
  }
  ~Tmux() { std::system((tmux_ + "kill-server 2>/dev/null").c_str()); }
  void send(const std::string& key) { std::system((tmux_ + "send-keys -t " + name_ + " " + key).c_str()); }
  std::string screen() { return commandOutput(tmux_ + "capture-pane -p -t " + name_ + " 2>/dev/null"); }
  bool alive() { return std::system((tmux_ + "has-session -t " + name_ + " 2>/dev/null").c_str()) == 0; }
  // Waits (sleeping between looks) until the screen shows `text`.
  bool waitFor(const std::string& text, double seconds = 20) {
    for (auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
         std::chrono::steady_clock::now() < end;) {
      if (screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

 private:
  std::string name_, tmux_;
};

// Plays the week from the open match menu: the speed up to the fastest,
// Space at every box and results screen, until the main screen shows the
// next matchday. False when the week was refused.
bool playWeek(Tmux& t, int next) {
  // The pane drops trailing blanks: the status line ends at the number.
  const std::string done = "ΑΓΩΝΙΣΤΙΚΗ: " + std::to_string(next) + "\n";
  t.send("g");
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (std::chrono::steady_clock::now() < end) {
    std::string s = t.screen();
    if (s.find(done) != std::string::npos && s.find(" Εξοδος ") != std::string::npos) return true;
    if (s.find("Δεν μπορείς να κατεβάσεις") != std::string::npos) {
      t.send("Space");
      return false;
    }
    if (s.find("Ταχύτητα =  5") != std::string::npos) t.send("+ + + +");
    if (s.find("Ημίχρονο.") != std::string::npos || s.find("Τέλος Αγώνα.") != std::string::npos ||
        s.find("Spacebar για συνέχεια") != std::string::npos || s.find("Space - Συνέχεια.") != std::string::npos)
      t.send("Space");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  ADD_FAILURE() << "the week did not end:\n" << t.screen();
  return false;
}

TEST(RealBinary, NewGameMatchdaysAndASaveAnIndependentReaderAccepts) {
  const fs::path binary = fs::read_symlink("/proc/self/exe").parent_path() / "zavlakos";
  if (!fs::exists(binary) || std::system("command -v tmux >/dev/null && command -v python3 >/dev/null") != 0)
    GTEST_SKIP() << "needs the zavlakos binary beside the tests, tmux and python3";
  test::TempFolder folder;
  for (const char* name : {"zbldag.gnr", "zbldom.gnr", "zbldon.gnr"})
    fs::copy_file(fs::path(test::baseDataFolder()) / name, fs::path(folder.path()) / name);
  Tmux t(folder.path(), binary.string());
  ASSERT_TRUE(t.waitFor("SPACE")) << t.screen();
  t.send("Space");
  ASSERT_TRUE(t.waitFor(" Εξοδος ")) << t.screen();
  t.send("Enter");
  t.send("n");
  ASSERT_TRUE(t.waitFor("(0-9)")) << t.screen();
  t.send("2 Enter");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  t.send("Enter");  // the first club of the list
  ASSERT_TRUE(t.waitFor("ΧΡΟΝΙΑ: 1 ")) << t.screen();

  t.send("Left");  // the open menu moves to "Αγώνας"
  ASSERT_TRUE(t.waitFor("αΓώνας")) << t.screen();
  int played = 0;
  if (playWeek(t, 2)) ++played;
  if (played == 1) {
    t.send("Left Enter");  // bar mode after the week: open "Αγώνας" again
    ASSERT_TRUE(t.waitFor("αΓώνας")) << t.screen();
    if (playWeek(t, 3)) ++played;
  }
  ASSERT_GE(played, 1);

  t.send("Enter");  // every week ends on the main screen, the first menu current: save, then leave
  ASSERT_TRUE(t.waitFor("Σώσιμο παιχνιδιού")) << t.screen();
  t.send("s");
  for (int i = 0; i < 50 && !folder.has("metsav2.2"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  t.send("e");
  for (int i = 0; i < 50 && t.alive(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));

  const std::string reader = std::string(ZAV_SOURCE_DIR) + "/tests/read_slot.py";
  const std::string expect = " 2 --matchday " + std::to_string(played + 1) + " --year 1";
  const std::string summary = commandOutput("python3 " + reader + " " + folder.path() + expect + "; echo rc=$?");
  EXPECT_NE(summary.find("\"broken\": []"), std::string::npos) << summary;
  EXPECT_NE(summary.find("rc=0"), std::string::npos) << summary;

  // The reader is no rubber stamp: one point too many for club 5 is found.
  platform::Bytes clubs = folder.readFile("OMSAV.2");
  clubs[4 * 33 + 31] += 1;
  folder.writeFile("OMSAV.2", clubs);
  const std::string damaged = commandOutput("python3 " + reader + " " + folder.path() + " 2; echo rc=$?");
  EXPECT_NE(damaged.find("club 5 has"), std::string::npos) << damaged;
  EXPECT_NE(damaged.find("rc=1"), std::string::npos) << damaged;
}

}  // namespace
}  // namespace zav
