// SPDX-License-Identifier: GPL-3.0-or-later
// The real programs in their windows on the virtual display: the game's
// title and screens read back from the X server pixel for pixel against the
// same screens drawn on the headless console, step by step as keys typed on
// the X keyboard (Greek layout included) reach it; the automatic choice of
// the front end; the desktop entry as installed; the help viewer's window.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "game/shell/text.h"
#include "game/start_up.h"
#include "platform/headless_console.h"
#include "platform/keys.h"
#include "tests/pty_run.h"
#include "tests/support.h"
#include "tests/window/virtual_display.h"
#include "tests/window/x_client.h"

namespace zav::test {
namespace {

using platform::Key;
namespace keys = platform::keys;

std::string fileText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A real program started in `folder` with `args`, the variables of `env`
// set (an empty value: unset), standard input /dev/null and both outputs
// kept in files of its own, as a desktop starts a program.
class Started {
 public:
  Started(const std::string& program, const std::vector<std::string>& args, const fs::path& folder,
          const std::map<std::string, std::string>& env = {})
      : out_(fs::path(logs_.path()) / "stdout"), err_(fs::path(logs_.path()) / "stderr") {
    pid_ = fork();
    if (pid_ != 0) return;
    for (const auto& [name, value] : env)
      if (value.empty()) unsetenv(name.c_str());
      else setenv(name.c_str(), value.c_str(), 1);
    if (chdir(folder.c_str()) != 0) _exit(120);
    int in = open("/dev/null", O_RDONLY), out = open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600),
        err = open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0) _exit(121);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(122);
  }
  ~Started() {
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;

  pid_t pid() const { return pid_; }
  // The exit status, or -1 if it has not ended after `seconds` (it is then
  // killed) or ended by a signal.
  int finish(double seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int raw = 0;
    while (waitpid(pid_, &raw, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > end) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &raw, 0);
        status_ = 255;
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 255;
    return WIFEXITED(raw) ? status_ : -1;
  }
  std::string out() const { return fileText(out_); }
  std::string err() const { return fileText(err_); }

 private:
  TempFolder logs_;
  pid_t pid_ = -1;
  int status_ = -1;
  fs::path out_, err_;
};

// What a screen shows at a key read: the page and the cursor.
struct Shown {
  platform::Page page;
  CursorDrawn cursor;
};

// The game from its start on the headless console over `folder`, given
// `script` one key at each read: the screen at every read, the first
// before any key.
std::vector<Shown> headlessSteps(const std::string& folder, const std::vector<Key>& script) {
  struct Recording : platform::HeadlessConsole {
    std::vector<Shown> shown;
    std::vector<Key> script;
    Key waitKey() override {
      CursorDrawn cursor;
      if (cursorVisible()) cursor = {(cursorRow() - 1) * 80 + cursorCol() - 1, cursorStartLine(), cursorEndLine()};
      shown.push_back({page(0), cursor});
      if (shown.size() > script.size()) throw platform::ScriptExhausted();
      return script[shown.size() - 1];
    }
  } con;
  con.script = script;
  platform::DiskFiles files(folder);
  EXPECT_THROW(startUp(con, files), platform::ScriptExhausted);
  return con.shown;
}

// The same on a copy of the base data of its own, so that it never meets
// a real program's folder.
std::vector<Shown> headlessSteps(const std::vector<Key>& script) {
  TempFolder copy;
  for (const char* name : {"zbldag.gnr", "zbldom.gnr", "zbldon.gnr"})
    fs::copy_file(fs::path(baseDataFolder()) / name, fs::path(copy.path()) / name);
  return headlessSteps(copy.path(), script);
}

// Waits until the window shows `want` at `scale` in one of its blink and
// cursor phases; empty then, or how the last picture differed.
std::string waitShows(XClient& x, unsigned long window, const Shown& want, int scale = 1, double seconds = 10) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::string last;
  std::vector<Picture> phases;
  for (bool blink : {true, false})
    for (bool cursor : {true, false}) phases.push_back(paintPage(want.page, scale, blink, cursor ? want.cursor : CursorDrawn{}));
  do {
    Picture got = x.capture(window);
    for (const Picture& p : phases) {
      last = differences(got, p);
      if (last.empty()) return "";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < end);
  return last;
}

// The virtual display of these tests (display_test.cpp starts it), with
// a client of its own and the keyboard tools; each test gets a folder with
// the base data.
class WindowDisplayRealProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!virtualDisplayUp()) GTEST_SKIP() << "no virtual display (Xvfb)";
    if (std::string missing = missingKeyboardTools(); !missing.empty())
      GTEST_SKIP() << "the real programs' window tests need " << missing;
    ASSERT_TRUE(x.ok());
    for (const char* name : {"zbldag.gnr", "zbldom.gnr", "zbldon.gnr", "zbl1.hlp"})
      fs::copy_file(fs::path(baseDataFolder()) / name, fs::path(folder.path()) / name);
  }
  void TearDown() override {
    if (virtualDisplayUp()) (void)!std::system("setxkbmap us >/dev/null 2>&1");
  }
  // No sound card on the virtual display: the tones play into nothing.
  const std::map<std::string, std::string> quiet{{"SDL_AUDIODRIVER", "dummy"}};
  XClient x;
  TempFolder folder;
};

struct Step {
  std::string xKeys;  // as typed on the X keyboard (xdotool's names)
  Key key;            // the key the game reads
};

TEST_F(WindowDisplayRealProgram, TheGamesScreensFollowItsKeysPixelForPixelGreekTextIncluded) {
  TempFolder headless;
  for (const char* name : {"zbldag.gnr", "zbldom.gnr", "zbldon.gnr"})
    fs::copy_file(fs::path(baseDataFolder()) / name, fs::path(headless.path()) / name);
  auto greek = [](const char* letter) { return static_cast<Key>(static_cast<unsigned char>(cp(letter)[0])); };
  // The title, the main screen, the first menu, its renaming of a club, the
  // second club, its new name typed on the Greek layout (the accents by
  // the dead key), Enter, and Escape back to the menu.
  const std::vector<Step> steps = {
      {"space", ' '},
      {"Return", keys::enter},
      {"Down", keys::down},
      {"Return", keys::enter},
      {"Down", keys::down},
      {"Return", keys::enter},
      {"Greek_NU", greek("Ν")},
      {"dead_acute Greek_epsilon", greek("έ")},
      {"Greek_alpha", greek("α")},
      {"space", ' '},
      {"Greek_SIGMA", greek("Σ")},
      {"Greek_mu", greek("μ")},
      {"dead_acute Greek_upsilon", greek("ύ")},
      {"Greek_rho", greek("ρ")},
      {"Greek_nu", greek("ν")},
      {"Greek_eta", greek("η")},
      {"Return", keys::enter},
      {"Escape", keys::escape},
  };
  std::vector<Key> script;
  for (const Step& s : steps) script.push_back(s.key);
  std::vector<Shown> want = headlessSteps(headless.path(), script);
  ASSERT_EQ(want.size(), steps.size() + 1) << "a screen read its keys otherwise than by waitKey";

  Started game(ZAV_GAME_BINARY, {"--window"}, folder.path(), quiet);
  unsigned long window = x.windowOf(game.pid());
  ASSERT_NE(window, 0u) << game.err();
  EXPECT_EQ(x.title(window), "Ζαβλάκος");
  EXPECT_TRUE(x.hasIcon(window, 64));
  EXPECT_EQ(waitShows(x, window, want[0]), "") << "the title";
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("after " + steps[i].xKeys);
    if (i == 6) {
      ASSERT_EQ(std::system("setxkbmap gr"), 0);
    }
    if (i == 16) {
      ASSERT_EQ(std::system("setxkbmap us"), 0);
    }
    ASSERT_TRUE(x.press(window, steps[i].xKeys));
    ASSERT_EQ(waitShows(x, window, want[i + 1]), "");
    if (i == 0) {
      // The main screen twice as large by Alt and "+", then back by Alt and "-".
      ASSERT_TRUE(x.press(window, "alt+plus"));
      EXPECT_EQ(waitShows(x, window, want[1], 2), "") << "the main screen at scale 2";
      ASSERT_TRUE(x.press(window, "alt+minus"));
      ASSERT_EQ(waitShows(x, window, want[1]), "");
    }
  }
  const std::string renamed = fileText(fs::path(folder.path()) / "zbldom.gnr").substr(15, 15);
  EXPECT_EQ(renamed, cp("Νέα Σμύρνη     "));
  EXPECT_EQ(renamed, fileText(fs::path(headless.path()) / "zbldom.gnr").substr(15, 15));

  // Closing the window is Ctrl+C: status 130, nothing said.
  x.close(window);
  EXPECT_EQ(game.finish(), 130);
  EXPECT_EQ(game.err(), "");
}

TEST_F(WindowDisplayRealProgram, WithNoOptionTheWindowOpensWithoutATerminalAndTheTerminalIsUsedOnOne) {
  {
    SCOPED_TRACE("standard input /dev/null, a display");
    Started game(ZAV_GAME_BINARY, {}, folder.path(), quiet);
    unsigned long window = x.windowOf(game.pid());
    ASSERT_NE(window, 0u) << game.err();
    std::vector<Shown> want = headlessSteps({' ', keys::enter});
    EXPECT_EQ(waitShows(x, window, want[0]), "") << "the title";
    ASSERT_TRUE(x.press(window, "space"));
    ASSERT_EQ(waitShows(x, window, want[1]), "") << "the main screen";
    ASSERT_TRUE(x.press(window, "Return"));
    ASSERT_EQ(waitShows(x, window, want[2]), "") << "the first menu";
    // Its exit item: the program's own end.
    ASSERT_TRUE(x.press(window, "e"));
    EXPECT_EQ(game.finish(), 0) << game.err();
    EXPECT_EQ(game.err(), "");
  }
  {
    SCOPED_TRACE("on a terminal, a display");
    const fs::path here = folder.path();
    PtyRun game([here] {
      if (chdir(here.c_str()) != 0) return 120;
      execl(ZAV_GAME_BINARY, ZAV_GAME_BINARY, static_cast<char*>(nullptr));
      return 121;
    });
    ASSERT_TRUE(game.waitFor("Πάτησε το SPACE για συνέχεια.")) << game.output();
    EXPECT_EQ(x.shownWindows(), 0) << "a window opened beside the terminal";
    game.type(" ");
    ASSERT_TRUE(game.waitFor("ΚΑΤΗΓΟΡΙΑ:"));
    game.type("\r");
    game.waitTyped();
    game.type("e");
    int end = game.finish();
    ASSERT_TRUE(WIFEXITED(end)) << end;
    EXPECT_EQ(WEXITSTATUS(end), 0);
  }
  for (const char* option : {"--window", ""}) {
    SCOPED_TRACE(std::string("the help viewer, ") + (*option ? option : "no option"));
    std::vector<std::string> args;
    if (*option) args.push_back(option);
    Started help(ZAV_HELPVIEW, args, folder.path(), quiet);
    unsigned long window = x.windowOf(help.pid());
    ASSERT_NE(window, 0u) << help.err();
    EXPECT_EQ(x.title(window), "Ζαβλάκος - Βοήθεια");
    ASSERT_TRUE(x.press(window, "Escape"));
    EXPECT_EQ(help.finish(), 0) << help.err();
  }
}

TEST_F(WindowDisplayRealProgram, TheInstalledDesktopEntryStartsTheGameInItsWindowInTheGameFolder) {
  const fs::path root = folder.path(), prefix = root / "prefix", home = root / "home";
  fs::create_directories(home);
  ASSERT_EQ(std::system(("'" ZAV_CMAKE "' --install '" ZAV_BINARY_DIR "' --prefix '" + prefix.string() +
                         "' >/dev/null")
                            .c_str()),
            0);
  const std::string entry = fileText(prefix / ZAV_INSTALL_DATAROOT / "applications/zavlakos.desktop");
  EXPECT_NE(entry.find("\nTerminal=false\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=zavlakos\n"), std::string::npos) << entry;
  for (const char* size : {"16x16", "32x32", "48x48", "64x64", "128x128", "256x256"}) {
    const std::string icon = fileText(prefix / ZAV_INSTALL_DATAROOT / "icons/hicolor" / size / "apps/zavlakos.png");
    EXPECT_EQ(icon, fileText(fs::path(ZAV_ICONS) / size / "apps/zavlakos.png")) << size;
    EXPECT_EQ(icon.substr(0, 8), "\x89PNG\r\n\x1a\n") << size;
  }
  EXPECT_TRUE(fs::exists(prefix / ZAV_INSTALL_DATAROOT / "metainfo/example.zavlakos.zavlakos.metainfo.xml"));
  const size_t exec = entry.find("\nExec=");
  ASSERT_NE(exec, std::string::npos) << entry;
  const std::string command = entry.substr(exec + 6, entry.find('\n', exec + 6) - exec - 6);
  EXPECT_EQ(command, "zavlakos");

  // As the desktop runs it: the launcher found on PATH, no terminal.
  const std::string path = (prefix / ZAV_INSTALL_BINDIR).string() + ":" + std::getenv("PATH");
  Started game("/bin/sh", {"-c", "exec " + command}, "/", {{"PATH", path}, {"HOME", home.string()},
                                                            {"XDG_DATA_HOME", ""}, {"SDL_AUDIODRIVER", "dummy"}});
  unsigned long window = x.windowOf(game.pid());
  ASSERT_NE(window, 0u);
  const fs::path gameFolder = home / ".local/share/zavlakos";
  for (const char* seeded : {"zbldag.gnr", "zbldom.gnr", "zbldon.gnr", "zbl1.hlp"})
    EXPECT_TRUE(fs::exists(gameFolder / seeded)) << seeded;
  EXPECT_EQ(waitShows(x, window, headlessSteps({})[0]), "") << "the title";
  x.close(window);
  EXPECT_EQ(game.finish(), 130);
}

}  // namespace
}  // namespace zav::test
