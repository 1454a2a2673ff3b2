// SPDX-License-Identifier: GPL-3.0-or-later
// The real programs in their windows on the virtual display: the game's
// title and screens read back from the X server pixel for pixel against the
// same screens drawn on the headless console, step by step as keys typed on
// the X keyboard (Greek layout included) reach it; the automatic choice of
// the front end; the desktop entry as installed; the help viewer's window.
#include <fcntl.h>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/shell/text.h"
#include "game/start_up.h"
#include "platform/headless_console.h"
#include "platform/keys.h"
#include "platform/raster/picture_fit.h"
#include "platform/screen_text.h"
#include "tests/pty_run.h"
#include "tests/support.h"
#include "tests/window/tone_file.h"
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

// `picture` centred on black in a window of `width` x `height`, as the
// window shows it when it is larger than the picture.
Picture centred(const Picture& picture, int width, int height) {
  if (width <= picture.width && height <= picture.height) return picture;
  Picture out{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, 0)};
  const int x0 = std::max(0, (width - picture.width) / 2), y0 = std::max(0, (height - picture.height) / 2);
  for (int y = 0; y < picture.height && y0 + y < height; ++y)
    for (int x = 0; x < picture.width && x0 + x < width; ++x)
      out.pixels[static_cast<size_t>(y0 + y) * width + x0 + x] = picture.at(x, y);
  return out;
}

// `cells` scaled smoothly to `shown` in a black window of `width` x
// `height`: the picture filling the window, or stretched to 4:3.
Picture smoothIn(const Picture& cells, int width, int height, platform::PixelRect shown) {
  Picture out{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, 0)};
  Picture from = cells;
  if (shown.x < 0 || shown.y < 0 || shown.x + shown.width > width || shown.y + shown.height > height) return out;
  platform::scaleSmooth({from.pixels.data(), static_cast<size_t>(from.width) * 4, from.width, from.height},
                        {out.pixels.data() + static_cast<size_t>(shown.y) * width + shown.x, static_cast<size_t>(width) * 4,
                         shown.width, shown.height},
                        {0, 0, shown.width, shown.height});
  return out;
}

// How a picture of the cells stands in a window of a given size.
using Placing = std::function<Picture(const Picture& cells, int width, int height)>;

// Waits until the window shows `want` with its cells at `scale` (9-dot
// ones where asked) in one of its blink and cursor phases, placed in the
// window by `place`; empty then, or how the last picture differed.
std::string waitShowsPlaced(XClient& x, unsigned long window, const Shown& want, int scale, bool nineDot,
                            const Placing& place, double seconds = 10) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::string last;
  std::vector<Picture> phases;
  for (bool blink : {true, false})
    for (bool cursor : {true, false})
      phases.push_back(paintPage(want.page, scale, blink, cursor ? want.cursor : CursorDrawn{}, nineDot));
  do {
    Picture got = x.capture(window);
    for (const Picture& p : phases) {
      last = differences(got, place(p, got.width, got.height));
      if (last.empty()) return "";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < end);
  return last;
}

// The same at a whole factor, centred where the window is larger.
std::string waitShows(XClient& x, unsigned long window, const Shown& want, int scale = 1, double seconds = 10) {
  return waitShowsPlaced(x, window, want, scale, false, centred, seconds);
}

// The picture smoothly at `shown` (the cells at factor 1).
Placing smoothAt(platform::PixelRect shown) {
  return [shown](const Picture& cells, int width, int height) { return smoothIn(cells, width, height, shown); };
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

TEST_F(WindowDisplayRealProgram, OnTheGreekLayoutCtrlKeysWorkAndLettersWithDiaeresisAndAccentFold) {
  Started game(ZAV_GAME_BINARY, {"--window"}, folder.path(), quiet);
  unsigned long window = x.windowOf(game.pid());
  ASSERT_NE(window, 0u) << game.err();
  // The second club's renaming, as in the test above.
  std::vector<Shown> want = headlessSteps({' ', keys::enter, keys::down, keys::enter, keys::down, keys::enter});
  ASSERT_EQ(waitShows(x, window, want[0]), "") << "the title";
  const char* const toTheField[] = {"space", "Return", "Down", "Return", "Down", "Return"};
  for (size_t i = 0; i < std::size(toTheField); ++i) {
    ASSERT_TRUE(x.press(window, toTheField[i]));
    ASSERT_EQ(waitShows(x, window, want[i + 1]), "") << "after " << toTheField[i];
  }
  ASSERT_EQ(std::system("setxkbmap gr"), 0);
  // ΐ and ΰ by the dead keys, then α taken back by Ctrl+H (the key of η
  // here, of H on a US keyboard), Enter, Escape back to the menu.
  ASSERT_TRUE(x.press(window, "dead_diaeresis dead_acute Greek_iota dead_diaeresis dead_acute Greek_upsilon "
                              "Greek_alpha ctrl+Greek_eta Return Escape"));
  std::vector<Shown> back = headlessSteps({' ', keys::enter, keys::down, keys::enter, keys::down, keys::enter, 0xE4,
                                           0xE8, 0x98, keys::backspace, keys::enter, keys::escape});
  ASSERT_EQ(back.size(), 13u);
  EXPECT_EQ(waitShows(x, window, back.back()), "") << "the menu after the renaming";
  EXPECT_EQ(fileText(fs::path(folder.path()) / "zbldom.gnr").substr(15, 15), cp("ϊϋ             "));
  // Ctrl+C, on the key of ψ: the program ends as Ctrl+C ends it.
  ASSERT_TRUE(x.press(window, "ctrl+Greek_psi"));
  EXPECT_EQ(game.finish(), 130);
  EXPECT_EQ(game.err(), "");
}

// The game under a window manager, on a display of its own: openbox (it
// frames windows, keeps _NET_WORKAREA and does full screen) and twm (a title
// bar it announces to nobody, and no full screen).
class ManagedDisplay : public ::testing::Test {
 protected:
  void start(const std::string& manager, const std::string& size = "1920x1200") {
    if (!virtualDisplayUp()) GTEST_SKIP() << "no virtual display (Xvfb)";
    if (std::string missing = missingKeyboardTools(); !missing.empty())
      GTEST_SKIP() << "the window manager tests need " << missing;
    screen = std::make_unique<VirtualDisplay>(false, size);
    ASSERT_TRUE(screen->ok()) << screen->why();
    wm = std::make_unique<WindowManager>(manager, screen->name());
    if (!wm->ok()) GTEST_SKIP() << "the window manager tests skipped: " << wm->why();
    x = std::make_unique<XClient>(screen->name());
    ASSERT_TRUE(x->ok());
    for (const char* name : {"zbldag.gnr", "zbldom.gnr", "zbldon.gnr"})
      fs::copy_file(fs::path(baseDataFolder()) / name, fs::path(folder.path()) / name);
  }
  // The game in its window on this display, its tones written to `sound`,
  // `env` set besides.
  std::unique_ptr<Started> startGame(std::map<std::string, std::string> env = {}) {
    env.insert({{"DISPLAY", screen->name()}, {"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", sound()}});
    return std::make_unique<Started>(ZAV_GAME_BINARY, std::vector<std::string>{"--window"}, folder.path(), env);
  }
  std::string sound() const { return (fs::path(logs.path()) / "sound.raw").string(); }
  // The game started and brought to its first menu, at scale 1. `want`
  // then holds the screens of its title, main screen, first menu and
  // second, which Right and Left show again and again.
  void toTheFirstMenu(std::map<std::string, std::string> env = {}) {
    game = startGame(std::move(env));
    window = x->windowOf(game->pid());
    ASSERT_NE(window, 0u) << game->err();
    want = headlessSteps({' ', keys::enter, keys::right, keys::left, keys::right, keys::left});
    ASSERT_EQ(want.size(), 7u);
    ASSERT_EQ(want[4].page, want[2].page);
    ASSERT_EQ(want[5].page, want[3].page);
    ASSERT_EQ(waitShows(*x, window, want[0]), "") << "the title";
    ASSERT_TRUE(x->press(window, "space"));
    ASSERT_EQ(waitShows(*x, window, want[1]), "") << "the main screen";
    ASSERT_TRUE(x->press(window, "Return"));
    ASSERT_EQ(waitShows(*x, window, want[2]), "") << "the first menu";
  }
  // The window closed: the game ends as closing it ends it.
  void closeTheGame() {
    x->close(window);
    EXPECT_EQ(game->finish(), 130);
  }
  // Waits until the window stands at `width` x `height`.
  bool sized(unsigned long window, int width, int height) {
    for (int i = 0; i < 500; ++i) {
      Placement p = x->placed(window);
      if (p.width == width && p.height == height) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  std::unique_ptr<VirtualDisplay> screen;
  std::unique_ptr<WindowManager> wm;
  std::unique_ptr<XClient> x;
  TempFolder folder, logs;
  std::unique_ptr<Started> game;
  unsigned long window = 0;
  std::vector<Shown> want;
};

class UnderAWindowManager : public ManagedDisplay, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override { start(GetParam()); }
};

TEST_P(UnderAWindowManager, ALargerFactorOnlyWhileTheWindowAndItsFrameFitTheScreen) {
  ASSERT_NO_FATAL_FAILURE(toTheFirstMenu());
  ASSERT_TRUE(x->press(window, "alt+plus"));
  ASSERT_TRUE(sized(window, 1280, 800));
  EXPECT_EQ(waitShows(*x, window, want[2], 2), "") << "the first menu at scale 2";
  // 1920 x 1200 is the whole screen: with the frame it does not fit. Each
  // press is refused with the game's refusal tone, and the key after them
  // is drawn at scale 2 as before.
  std::vector<Tone> tones;
  for (size_t press = 1; press <= 2; ++press) {
    ASSERT_TRUE(x->press(window, "alt+plus"));
    for (int i = 0; i < 500 && tones.size() < press; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      tones = tonesIn(sound());
    }
  }
  ASSERT_TRUE(x->press(window, "Right"));
  EXPECT_EQ(waitShows(*x, window, want[3], 2), "") << "the second menu at scale 2";
  const Placement inner = x->placed(window), frame = x->framed(window);
  EXPECT_EQ(inner.width, 1280);
  EXPECT_EQ(inner.height, 800);
  EXPECT_GT(frame.height, inner.height) << "no frame drawn: the test shows nothing";
  EXPECT_GE(frame.x, 0);
  EXPECT_GE(frame.y, 0);
  EXPECT_LE(frame.x + frame.width, 1920) << frame.x << " + " << frame.width;
  EXPECT_LE(frame.y + frame.height, 1200) << frame.y << " + " << frame.height;
  closeTheGame();
  tones = tonesIn(sound());
  ASSERT_EQ(tones.size(), 2u);
  for (const Tone& t : tones) {
    EXPECT_NEAR(t.hz, 100.0, 2.0);
    EXPECT_NEAR(t.seconds, 1 / 18.2, 0.005);
  }
}

// Named so that the display tests' run (WindowDisplay*) takes it.
INSTANTIATE_TEST_SUITE_P(WindowDisplay, UnderAWindowManager, ::testing::Values("openbox", "twm"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

class WindowDisplayUnderTwm : public ManagedDisplay {
 protected:
  void SetUp() override { start("twm"); }
};

// twm does no full screen: the window keeps the size twm gives it, and the
// picture stays whole in it, centred at the largest factor that fits.
TEST_F(WindowDisplayUnderTwm, FullScreenRefusedLeavesThePictureWholeAndCentred) {
  ASSERT_NO_FATAL_FAILURE(toTheFirstMenu());
  for (std::string size : {"640x400", "1000x700", "1300x1000"}) {
    SCOPED_TRACE("a window of " + size);
    const int w = std::stoi(size), h = std::stoi(size.substr(size.find('x') + 1)), scale = std::min(w / 640, h / 400);
    if (size != "640x400") {
      // Resized by hand, at the screen's corner so all of it can be read.
      const std::string id = std::to_string(window);
      ASSERT_TRUE(x->run("xdotool windowmove " + id + " 0 0"));
      ASSERT_TRUE(x->run("xdotool windowsize " + id + " " + std::to_string(w) + " " + std::to_string(h)));
      ASSERT_TRUE(sized(window, w, h));
      EXPECT_EQ(waitShows(*x, window, want[2], scale), "") << "the first menu";
    }
    // The key after each Alt+Enter is drawn once the Alt+Enter has been
    // taken: the second menu, then the first again.
    ASSERT_TRUE(x->press(window, "alt+Return Right"));
    EXPECT_EQ(waitShows(*x, window, want[3], scale), "") << "the second menu after the first Alt+Enter";
    ASSERT_TRUE(x->press(window, "alt+Return Left"));
    EXPECT_EQ(waitShows(*x, window, want[2], scale), "") << "the first menu after the second";
    EXPECT_TRUE(sized(window, w, h));
  }
  closeTheGame();
}

class WindowDisplayUnderOpenbox : public ManagedDisplay {
 protected:
  void SetUp() override { start("openbox"); }
};

// Full screen entered or left by the window manager itself (its own key, a
// taskbar): one Alt+Enter does the other.
TEST_F(WindowDisplayUnderOpenbox, FullScreenTheWindowManagerEnteredOrLeftTakesOneAltEnter) {
  ASSERT_NO_FATAL_FAILURE(toTheFirstMenu());
  x->askFullScreen(window, true);
  ASSERT_TRUE(sized(window, 1920, 1200));
  EXPECT_EQ(waitShows(*x, window, want[2], 3), "") << "full screen by the window manager";
  ASSERT_TRUE(x->press(window, "alt+Return Right"));
  EXPECT_EQ(waitShows(*x, window, want[3]), "") << "the second menu after one Alt+Enter";
  EXPECT_TRUE(sized(window, 640, 400));

  ASSERT_TRUE(x->press(window, "alt+Return Left"));
  ASSERT_TRUE(sized(window, 1920, 1200));
  EXPECT_EQ(waitShows(*x, window, want[2], 3), "") << "full screen by Alt+Enter";
  x->askFullScreen(window, false);
  ASSERT_TRUE(sized(window, 640, 400));
  EXPECT_EQ(waitShows(*x, window, want[2]), "") << "left by the window manager";
  ASSERT_TRUE(x->press(window, "alt+Return Right"));
  EXPECT_EQ(waitShows(*x, window, want[3], 3), "") << "the second menu after one Alt+Enter";
  EXPECT_TRUE(sized(window, 1920, 1200));
  closeTheGame();
}

// The window's settings file of this test (display_test.cpp gives every
// test a settings folder of its own).
fs::path settingsFile() { return fs::path(std::getenv("XDG_CONFIG_HOME")) / "zavlakos/window.conf"; }

void writeSettings(const std::string& text) {
  fs::create_directories(settingsFile().parent_path());
  std::ofstream(settingsFile(), std::ios::binary) << text;
}

// A laptop's screen, 1366 x 768, under openbox: no whole factor above 1
// fits it.
constexpr int kWidth = 1366, kHeight = 768;
class WindowDisplayOnALaptop : public ManagedDisplay {
 protected:
  void SetUp() override { start("openbox", std::to_string(kWidth) + "x" + std::to_string(kHeight)); }
};

// Where the picture of shape `w` : `h` stands filling the laptop's screen:
// its height, centred.
platform::PixelRect filling(int w, int h) {
  const int width = kHeight * w / h;
  return {(kWidth - width) / 2, 0, width, kHeight};
}

TEST_F(WindowDisplayOnALaptop, FullScreenFillsTheScreenSharplyAt43TooAndNineDotCellsAre720Wide) {
  ASSERT_NO_FATAL_FAILURE(toTheFirstMenu());
  // 9-dot cells: the window at factor 1 is 720 x 400.
  ASSERT_TRUE(x->press(window, "alt+9"));
  ASSERT_TRUE(sized(window, 720, 400));
  EXPECT_EQ(waitShowsPlaced(*x, window, want[2], 1, true, centred), "") << "the first menu in 9-dot cells";
  {
    // A box line's ninth column is lit, a letter's is not.
    const Picture got = x->capture(window);
    const platform::Page& page = want[2].page;
    int box = -1, letter = -1;
    for (int i = 0; i < 2000; ++i) {
      const platform::Cell& c = page[static_cast<size_t>(i)];
      if ((c.attr & 15) == ((c.attr >> 4) & 7)) continue;
      if (box < 0 && (c.ch == 0xC4 || c.ch == 0xCD)) box = i;
      if (letter < 0 && c.ch >= 0x80 && c.ch <= 0x97) letter = i;  // a Greek capital
    }
    ASSERT_GE(box, 0);
    ASSERT_GE(letter, 0);
    // A cell's colours as the window draws them: a full block, a blank.
    auto colour = [](const platform::Cell& c, bool foreground) {
      platform::Page one{};
      one[0] = {static_cast<uint8_t>(foreground ? 0xDB : ' '), c.attr};
      return paintPage(one, 1, true).at(0, 0);
    };
    auto ninth = [&](int cell, int line) { return got.at((cell % 80) * 9 + 8, (cell / 80) * 16 + line); };
    int lit = 0;
    for (int line = 0; line < 16; ++line) {
      lit += ninth(box, line) == colour(page[static_cast<size_t>(box)], true);
      EXPECT_EQ(ninth(letter, line), colour(page[static_cast<size_t>(letter)], false)) << "line " << line;
    }
    EXPECT_GT(lit, 0) << "the box line breaks at its ninth column";
  }
  ASSERT_TRUE(x->press(window, "alt+9"));
  ASSERT_TRUE(sized(window, 640, 400));

  // Full screen fills the screen's height (the default mode), sharply: the
  // cells at factor 1 scaled smoothly, 16:10 kept.
  ASSERT_TRUE(x->press(window, "alt+Return"));
  ASSERT_TRUE(sized(window, kWidth, kHeight));
  const platform::PixelRect wide = filling(16, 10);
  EXPECT_GE(wide.height * 100, 90 * kHeight);
  EXPECT_EQ(waitShowsPlaced(*x, window, want[2], 1, false, smoothAt(wide)), "") << "full screen, filled";
  // At 4:3, within a pixel.
  ASSERT_TRUE(x->press(window, "alt+a"));
  const platform::PixelRect tall = filling(4, 3);
  EXPECT_LE(std::abs(tall.width * 3 - tall.height * 4), 4);
  EXPECT_EQ(waitShowsPlaced(*x, window, want[2], 1, false, smoothAt(tall)), "") << "full screen, 4:3";
  // Whole factors only: 640 x 480, centred.
  ASSERT_TRUE(x->press(window, "alt+f Right"));
  EXPECT_EQ(waitShowsPlaced(*x, window, want[3], 1, false, smoothAt({363, 144, 640, 480})), "") << "whole factors, 4:3";
  // 9-dot cells turned on in full screen: out of it, the window takes the
  // size of the new look, 720 x 540 at 4:3.
  ASSERT_TRUE(x->press(window, "alt+9 alt+Return"));
  ASSERT_TRUE(sized(window, 720, 540));
  EXPECT_EQ(waitShowsPlaced(*x, window, want[3], 1, true, smoothAt({0, 0, 720, 540})), "") << "the window, 9-dot, 4:3";
  closeTheGame();
  const std::string kept = fileText(settingsFile());
  EXPECT_EQ(kept, "scale = 1\nfill = no\nfullscreenfill = no\naspect43 = yes\nninedot = yes\nfullscreen = no\nmute = no\n");
}

// The window and full screen each keep a mode of their own: the window,
// however large the window manager makes it, shows whole factors until
// Alt+F there; full screen fills until Alt+F there; Alt+F in one leaves the
// other as it was, and both are remembered. The key after each of the
// window's own is drawn once that one has been taken.
TEST_F(WindowDisplayOnALaptop, TheWindowShowsWholeFactorsFullScreenFillsAndAltFChangesOnlyTheStateItIsIn) {
  ASSERT_NO_FATAL_FAILURE(toTheFirstMenu());
  // 1300 x 700 filled: its height, 16:10 kept, the cells at factor 1.
  const platform::PixelRect windowFilled{90, 0, 1120, 700}, screenFilled = filling(16, 10);
  auto enlarge = [&] {
    const std::string id = std::to_string(window);
    ASSERT_TRUE(x->run("xdotool windowmove " + id + " 0 0"));
    ASSERT_TRUE(x->run("xdotool windowsize " + id + " 1300 700"));
    ASSERT_TRUE(sized(window, 1300, 700));
  };
  ASSERT_NO_FATAL_FAILURE(enlarge());
  EXPECT_EQ(waitShows(*x, window, want[2]), "") << "the window made larger: whole factors, centred";
  ASSERT_TRUE(x->press(window, "alt+Return Right"));
  ASSERT_TRUE(sized(window, kWidth, kHeight));
  EXPECT_EQ(waitShowsPlaced(*x, window, want[3], 1, false, smoothAt(screenFilled)), "") << "full screen fills";
  ASSERT_TRUE(x->press(window, "alt+f Left"));
  EXPECT_EQ(waitShows(*x, window, want[2]), "") << "full screen after Alt+F: whole factors, centred";
  ASSERT_TRUE(x->press(window, "alt+Return Right"));
  ASSERT_TRUE(sized(window, 1300, 700));
  EXPECT_EQ(waitShows(*x, window, want[3]), "") << "the window still at whole factors";
  ASSERT_TRUE(x->press(window, "alt+f Left"));
  EXPECT_EQ(waitShowsPlaced(*x, window, want[2], 1, false, smoothAt(windowFilled)), "") << "the window after Alt+F";
  ASSERT_TRUE(x->press(window, "alt+Return Right"));
  ASSERT_TRUE(sized(window, kWidth, kHeight));
  EXPECT_EQ(waitShows(*x, window, want[3]), "") << "full screen still at whole factors";
  ASSERT_TRUE(x->press(window, "alt+Return Left"));
  ASSERT_TRUE(sized(window, 1300, 700));
  EXPECT_EQ(waitShowsPlaced(*x, window, want[2], 1, false, smoothAt(windowFilled)), "") << "the window still filled";
  closeTheGame();
  EXPECT_EQ(fileText(settingsFile()),
            "scale = 1\nfill = yes\nfullscreenfill = no\naspect43 = no\nninedot = no\nfullscreen = no\nmute = no\n");

  // The next start: each state as it was left.
  game = startGame();
  window = x->windowOf(game->pid());
  ASSERT_NE(window, 0u) << game->err();
  ASSERT_TRUE(sized(window, 640, 400));
  ASSERT_NO_FATAL_FAILURE(enlarge());
  EXPECT_EQ(waitShowsPlaced(*x, window, want[0], 1, false, smoothAt(windowFilled)), "") << "the window filled again";
  ASSERT_TRUE(x->press(window, "alt+Return"));
  ASSERT_TRUE(sized(window, kWidth, kHeight));
  EXPECT_EQ(waitShows(*x, window, want[0]), "") << "full screen at whole factors again";
  closeTheGame();
}

TEST_F(WindowDisplayOnALaptop, TheNextStartOpensAsTheLastEndedASizeTooLargeFallingBack) {
  // Factor 3 was kept on a larger screen: here the largest that fits.
  writeSettings("scale = 3\nninedot = yes\n");
  game = startGame();
  window = x->windowOf(game->pid());
  ASSERT_NE(window, 0u) << game->err();
  const std::vector<Shown> title = headlessSteps({});
  ASSERT_TRUE(sized(window, 720, 400));
  EXPECT_EQ(waitShowsPlaced(*x, window, title[0], 1, true, centred), "") << "the title in 9-dot cells";
  ASSERT_TRUE(x->press(window, "alt+9 alt+a"));
  ASSERT_TRUE(sized(window, 640, 480));
  closeTheGame();
  EXPECT_EQ(fileText(settingsFile()),
            "scale = 1\nfill = no\nfullscreenfill = yes\naspect43 = yes\nninedot = no\nfullscreen = no\nmute = no\n");

  game = startGame();
  window = x->windowOf(game->pid());
  ASSERT_NE(window, 0u) << game->err();
  ASSERT_TRUE(sized(window, 640, 480)) << "reopened at 4:3";
  EXPECT_EQ(waitShowsPlaced(*x, window, title[0], 1, false, smoothAt({0, 0, 640, 480})), "");
  ASSERT_TRUE(x->press(window, "alt+Return"));
  ASSERT_TRUE(sized(window, kWidth, kHeight));
  closeTheGame();

  game = startGame();
  window = x->windowOf(game->pid());
  ASSERT_NE(window, 0u) << game->err();
  ASSERT_TRUE(sized(window, kWidth, kHeight)) << "reopened full screen";
  EXPECT_EQ(waitShowsPlaced(*x, window, title[0], 1, false, smoothAt(filling(4, 3))), "");
  // Back out of full screen: the window at its own size.
  ASSERT_TRUE(x->press(window, "alt+Return"));
  EXPECT_TRUE(sized(window, 640, 480));
  closeTheGame();
}

TEST_F(WindowDisplayOnALaptop, ADamagedSettingsFileGivesTheDefaultsAndTheGameStarts) {
  std::mt19937 rng(3);
  std::string junk(3000, '\0');
  for (char& c : junk) c = static_cast<char>(rng());
  const std::vector<Shown> title = headlessSteps({' '});
  for (const std::string& damage : {junk, std::string("scale = 99\nfill = perhaps\nninedot\n= yes\n"), std::string("fifo"),
                                    std::string("folder")}) {
    SCOPED_TRACE(damage.substr(0, 20));
    fs::remove_all(settingsFile());
    fs::create_directories(settingsFile().parent_path());
    if (damage == "fifo") {
      ASSERT_EQ(mkfifo(settingsFile().c_str(), 0600), 0);
    } else if (damage == "folder") {
      fs::create_directories(settingsFile());
    } else {
      writeSettings(damage);
    }
    game = startGame();
    window = x->windowOf(game->pid());
    ASSERT_NE(window, 0u) << game->err();
    ASSERT_TRUE(sized(window, 640, 400));
    EXPECT_EQ(waitShows(*x, window, title[0]), "") << "the title";
    ASSERT_TRUE(x->press(window, "space"));
    EXPECT_EQ(waitShows(*x, window, title[1]), "") << "the main screen";
    closeTheGame();
    EXPECT_EQ(game->err(), "");
  }
}

TEST_F(WindowDisplayOnALaptop, TypingHidesThePointerOverThePictureAndMovingTheMouseShowsIt) {
  ASSERT_NO_FATAL_FAILURE(toTheFirstMenu());
  auto waitPointer = [&](bool shown) {
    for (int i = 0; i < 250 && x->pointerShown() != shown; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return x->pointerShown() == shown;
  };
  const std::string id = std::to_string(window);
  ASSERT_TRUE(x->run("xdotool mousemove --window " + id + " 300 200"));
  EXPECT_TRUE(waitPointer(true)) << "the pointer before a key";
  ASSERT_TRUE(x->press(window, "Right"));
  EXPECT_TRUE(waitPointer(false)) << "the pointer after a key";
  ASSERT_TRUE(x->run("xdotool mousemove --window " + id + " 320 220"));
  EXPECT_TRUE(waitPointer(true)) << "the pointer after the mouse moved";
  closeTheGame();
}

// What `command` prints on this display, or nothing where it fails.
std::optional<std::string> output(const std::string& display, const std::string& command) {
  const std::string line = "DISPLAY=" + display + " " + command + " 2>/dev/null";
  FILE* p = popen(line.c_str(), "r");
  if (p == nullptr) return std::nullopt;
  std::string out;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  return pclose(p) == 0 ? std::optional<std::string>(out) : std::nullopt;
}

TEST_F(WindowDisplayOnALaptop, ScreenshotsTheScreensTextOnTheClipboardAndMute) {
  if (std::system("command -v xclip >/dev/null") != 0) GTEST_SKIP() << "the clipboard test needs xclip";
  // A desktop whose pictures folder is ~/Εικόνες, as user-dirs.dirs says.
  const fs::path home = fs::path(logs.path()) / "home", pictures = home / "Εικόνες";
  fs::create_directories(pictures);
  std::ofstream(fs::path(std::getenv("XDG_CONFIG_HOME")) / "user-dirs.dirs")
      << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Εικόνες\"\n";
  ASSERT_NO_FATAL_FAILURE(toTheFirstMenu({{"HOME", home.string()}}));

  // Ctrl+Shift+C: the 25 rows on the clipboard; the game goes on.
  ASSERT_TRUE(x->press(window, "ctrl+shift+c"));
  std::optional<std::string> copied;
  for (int i = 0; i < 250 && copied != platform::screenText(want[2].page); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    copied = output(screen->name(), "xclip -o -selection clipboard");
  }
  EXPECT_EQ(copied.value_or("(nothing)"), platform::screenText(want[2].page));
  ASSERT_TRUE(x->press(window, "Right"));
  ASSERT_EQ(waitShows(*x, window, want[3]), "") << "the second menu";

  // Alt+S: the picture as it stands, at factor 1, in the pictures folder;
  // its name in the title for a few seconds.
  auto shots = [&] {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(pictures)) found.push_back(e.path());
    std::sort(found.begin(), found.end());
    return found;
  };
  auto phaseOf = [&](const Picture& shot, const Shown& of, bool nineDot) {
    for (bool blink : {true, false})
      for (bool cursor : {true, false})
        if (differences(shot, paintPage(of.page, 1, blink, cursor ? of.cursor : CursorDrawn{}, nineDot)).empty()) return true;
    return false;
  };
  for (bool nineDot : {false, true}) {
    SCOPED_TRACE(nineDot ? "9-dot" : "8-dot");
    const std::vector<fs::path> before = shots();
    ASSERT_TRUE(x->press(window, "alt+s"));
    for (int i = 0; i < 250 && shots().size() == before.size(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::vector<fs::path> now = shots();
    ASSERT_EQ(now.size(), before.size() + 1) << "one new file, no temporary left";
    fs::path made;
    for (const fs::path& p : now)
      if (std::find(before.begin(), before.end(), p) == before.end()) made = p;
    const std::string name = made.filename().string();
    EXPECT_TRUE(std::regex_match(name, std::regex(nineDot ? R"(zavlakos-\d{8}-\d{6}(-2)?\.png)" : R"(zavlakos-\d{8}-\d{6}\.png)")))
        << name;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(made)));
    const Picture shot = readPng(made.string());
    EXPECT_EQ(shot.width, nineDot ? 720 : 640);
    EXPECT_EQ(shot.height, 400);
    EXPECT_TRUE(phaseOf(shot, want[3], nineDot)) << "the screenshot is not the screen's cells";
    EXPECT_NE(x->title(window).find(name), std::string::npos) << x->title(window);
    if (!nineDot) {
      ASSERT_TRUE(x->press(window, "alt+9"));
    }
  }
  for (int i = 0; i < 400 && x->title(window) != "Ζαβλάκος"; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(x->title(window), "Ζαβλάκος") << "the title again after a few seconds";

  // Alt+M: while muted the refusal tones (Alt and "-" at factor 1) are
  // silent; unmuted, the next one sounds.
  ASSERT_TRUE(x->press(window, "alt+9"));
  ASSERT_TRUE(sized(window, 640, 400));
  ASSERT_TRUE(x->press(window, "alt+m alt+minus alt+minus"));
  ASSERT_TRUE(x->press(window, "Left"));
  ASSERT_EQ(waitShows(*x, window, want[4]), "") << "the keys after them were taken";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(tonesIn(sound()).size(), 0u) << "a tone while muted";
  EXPECT_NE(fileText(settingsFile()).find("mute = yes"), std::string::npos);
  ASSERT_TRUE(x->press(window, "alt+m alt+minus"));
  std::vector<Tone> tones;
  for (int i = 0; i < 250 && tones.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    tones = tonesIn(sound());
  }
  closeTheGame();
  tones = tonesIn(sound());
  ASSERT_EQ(tones.size(), 1u);
  EXPECT_NEAR(tones[0].hz, 100.0, 2.0);
}

}  // namespace
}  // namespace zav::test
