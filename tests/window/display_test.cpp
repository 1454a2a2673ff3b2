// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a virtual X display of the test's own: the title and the
// main screen read back from the X server pixel for pixel against the same
// screens painted from the headless console's cells, at scale 1 and 2; a
// blinking cell in both phases and the cursor's shapes; keys from SDL's
// events; Greek text renaming a club; the ways the window ends.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/files/base_data.h"
#include "game/menu_table.h"
#include "game/shell/main_screen.h"
#include "game/shell/text.h"
#include "game/start_up.h"
#include "platform/headless_console.h"
#include "platform/host_clock.h"
#include "platform/program_end.h"
#include "platform/window/window.h"
#include "platform/window/window_console.h"
#include "tests/support.h"
#include "tests/window/virtual_display.h"
#include "tests/window/window_pixels.h"

namespace zav {
namespace {

using platform::Key;
using platform::Page;
using platform::WindowConsole;
namespace keys = platform::keys;
using test::Picture;

test::VirtualDisplay* gDisplay = nullptr;

class Display : public ::testing::Environment {
  static bool displayTestsRun() {
    const auto* all = ::testing::UnitTest::GetInstance();
    for (int i = 0; i < all->total_test_suite_count(); ++i)
      if (std::string(all->GetTestSuite(i)->name()).rfind("WindowDisplay", 0) == 0 &&
          all->GetTestSuite(i)->test_to_run_count() > 0)
        return true;
    return false;
  }

 public:
  void SetUp() override {
    if (!displayTestsRun()) return;  // the font, key and speaker tests need none
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // tones play into nothing, quietly
    display_ = std::make_unique<test::VirtualDisplay>();
    if (display_->ok()) gDisplay = display_.get();
    else std::printf("window display tests skipped: %s\n", display_->why().c_str());
  }
  void TearDown() override {
    gDisplay = nullptr;
    display_.reset();
  }

 private:
  std::unique_ptr<test::VirtualDisplay> display_;
};

const auto* const kDisplay = ::testing::AddGlobalTestEnvironment(new Display);

// Every test's windows, and the real programs it starts, keep their
// settings (window.conf) in a folder of that test's own, which starts
// empty: none reads what another left, nor the user's own.
class OwnSettingsFolder : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    folder_ = std::make_unique<test::TempFolder>();
    setenv("XDG_CONFIG_HOME", folder_->path().c_str(), 1);
  }
  void OnTestEnd(const ::testing::TestInfo&) override { folder_.reset(); }
  std::unique_ptr<test::TempFolder> folder_;
};

const bool kOwnSettings = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new OwnSettingsFolder);
  return true;
}();

SDL_Event keyDown(SDL_Keycode sym, uint16_t mod = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event text(const std::string& utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  utf8.copy(e.text.text, sizeof e.text.text - 1);
  return e;
}

SDL_Event quit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  return e;
}

void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

// A window whose key reads first hand SDL the next event of a script, as
// the keyboard would have sent it, and may look at the screen first.
struct ScriptedWindow : WindowConsole {
  ScriptedWindow() : WindowConsole("Ζαβλάκος") {}
  std::deque<SDL_Event> script;
  std::function<void()> beforeRead;

  void feed() {
    if (beforeRead) beforeRead();
    if (script.empty()) throw platform::ScriptExhausted();
    push(script.front());
    script.pop_front();
  }
  Key waitKey() override {
    feed();
    return WindowConsole::waitKey();
  }
};

// Lets the window take its events until `done` holds (a resize, a phase of
// the blink), for at most a few seconds.
bool waitFor(WindowConsole& con, const std::function<bool()>& done) {
  const double until = platform::steadySeconds() + 5;
  while (!done()) {
    if (platform::steadySeconds() > until) return false;
    con.waitKeyUntil(platform::steadySeconds() + 0.01);
  }
  return true;
}

// The picture part of the window.
Picture shownPicture(const WindowConsole& con) {
  Picture all = test::captureWindow(con.sdlWindow());
  return test::crop(all, con.pictureX(), con.pictureY(), 640 * con.scale(), 400 * con.scale());
}

class WindowDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (gDisplay == nullptr) GTEST_SKIP() << "no virtual display (Xvfb)";
    for (const char* name : {"zbldag.gnr", "zbldom.gnr", "zbldon.gnr"})
      std::filesystem::copy_file(test::baseDataFolder() + "/" + name, folder.path() + "/" + name);
  }
  test::TempFolder folder;
};

// The title and the main screen as the game draws them before a game, on
// the headless console: the page at each of the first two key reads.
std::vector<Page> headlessScreens(const std::string& folder) {
  struct Recording : platform::HeadlessConsole {
    std::vector<Page> pages;
    Key waitKey() override {
      pages.push_back(page(0));
      if (pages.size() == 2) throw platform::ScriptExhausted();
      return keys::space;
    }
  } con;
  platform::DiskFiles files(folder);
  EXPECT_THROW(startUp(con, files), platform::ScriptExhausted);
  return con.pages;
}

TEST_F(WindowDisplay, TitleAndMainScreenAreTheirCellsPixelForPixel) {
  std::vector<Page> want = headlessScreens(folder.path());
  ASSERT_EQ(want.size(), 2u);

  ScriptedWindow con;
  platform::DiskFiles files(folder.path());
  std::vector<Page> pages;
  std::vector<std::string> seen;
  con.script = {text(" ")};  // Space comes as the text it types
  con.beforeRead = [&] {
    pages.push_back(con.page(0));
    con.present();
    ASSERT_EQ(con.scale(), 1);
    seen.push_back(test::differences(shownPicture(con), test::paintPage(con.page(0), 1, con.blinkShown())));
    if (pages.size() < 2) return;
    // The main screen twice as large: Alt and "+" picks the next factor.
    push(keyDown(SDLK_EQUALS, KMOD_LALT | KMOD_LSHIFT));
    ASSERT_TRUE(waitFor(con, [&] { return con.scale() == 2; }));
    con.present();
    seen.push_back(test::differences(shownPicture(con), test::paintPage(con.page(0), 2, con.blinkShown())));
  };
  EXPECT_THROW(startUp(con, files), platform::ScriptExhausted);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0], want[0]) << "the title";
  EXPECT_EQ(pages[1], want[1]) << "the main screen";
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], "") << "the title";
  EXPECT_EQ(seen[1], "") << "the main screen";
  EXPECT_EQ(seen[2], "") << "the main screen at scale 2";
}

TEST_F(WindowDisplay, BlinkingCellsAndTheCursorInBothPhases) {
  WindowConsole con("blink");
  Page& p = con.page(0);
  for (int i = 0; i < 2000; ++i) p[static_cast<size_t>(i)] = {static_cast<uint8_t>(i % 256), platform::makeAttr(i % 16, (i / 80) % 8)};
  con.cell(0, 12, 40) = {0x97, platform::makeAttr(16 + 14, 1)};  // a blinking yellow Ω on blue
  con.setCursor(5, 10);
  con.showCursor(true);
  for (bool block : {false, true}) {
    con.setCursorShape(block ? 1 : 13, 14);
    test::CursorDrawn cursor{4 * 80 + 9, block ? 1 : 13, 14};
    for (bool blinkOn : {true, false}) {
      for (bool cursorOn : {true, false}) {
        SCOPED_TRACE(std::string(block ? "block" : "underline") + (blinkOn ? ", blink on" : ", blink off") +
                     (cursorOn ? ", cursor on" : ", cursor off"));
        ASSERT_TRUE(waitFor(con, [&] { return con.blinkShown() == blinkOn && con.cursorShown() == cursorOn; }));
        EXPECT_EQ(test::differences(shownPicture(con),
                                    test::paintPage(p, 1, blinkOn, cursorOn ? cursor : test::CursorDrawn{})),
                  "");
      }
    }
  }
}

TEST_F(WindowDisplay, KeysFromTheKeyboardsEvents) {
  WindowConsole con("keys");
  const SDL_Event events[] = {
      keyDown(SDLK_UP),           keyDown(SDLK_F1),          keyDown(SDLK_F2),
      keyDown(SDLK_TAB, KMOD_LSHIFT), keyDown(SDLK_KP_ENTER, KMOD_NUM), keyDown(SDLK_ESCAPE),
      keyDown(SDLK_KP_8),         keyDown(SDLK_KP_8, KMOD_NUM), text("8"),
      keyDown(SDLK_x, KMOD_LALT), text("x"),                 keyDown(SDLK_s, KMOD_LCTRL),
      keyDown(SDLK_w),            text("Ωμέγα"),             keyDown(SDLK_BACKSPACE),
  };
  for (const SDL_Event& e : events) push(e);
  std::vector<Key> got;
  while (auto k = con.waitKeyUntil(platform::steadySeconds() + 0.2)) got.push_back(*k);
  const std::vector<Key> want = {keys::up, keys::f1, platform::extendedKey(60), keys::shiftTab, keys::enter,
                                 keys::escape, keys::up, '8', 19, 0x97, 0xA3, 0xE2, 0x9A, 0x98, keys::backspace};
  EXPECT_EQ(got, want);
  // Keys waiting are dropped by flushKeys; a tone keeps what comes during it.
  push(keyDown(SDLK_LEFT));
  con.flushKeys();
  const double start = platform::steadySeconds();
  push(keyDown(SDLK_RIGHT));
  con.tone(100, 1);
  EXPECT_GE(platform::steadySeconds() - start, 1 / 18.2);  // the game waits while the speaker sounds
  EXPECT_EQ(con.pollKey(), keys::right);
  EXPECT_EQ(con.pollKey(), std::nullopt);
}

TEST_F(WindowDisplay, GreekTextRenamesAClub) {
  ScriptedWindow con;
  platform::DiskFiles files(folder.path());
  Game g(con, files);
  initialiseGame(g);
  paintMainScreen(g);
  con.script = {keyDown(SDLK_DOWN), keyDown(SDLK_RETURN)};
  for (const char* c : {"Ν", "έ", "α", " ", "Σ", "μ", "ύ", "ρ", "ν", "η"}) con.script.push_back(text(c));
  con.script.push_back(keyDown(SDLK_RETURN));
  con.script.push_back(keyDown(SDLK_ESCAPE));
  dispatchMenuItem(g, MenuItem::renameClubs);
  platform::Bytes clubs = files.read("zbldom.gnr");
  ASSERT_GE(clubs.size(), 30u);
  EXPECT_EQ(std::string(clubs.begin() + 15, clubs.begin() + 30), cp("Νέα Σμύρνη     "));
  EXPECT_EQ(g.st.clubs[2].name, cp("Νέα Σμύρνη     "));
}

TEST_F(WindowDisplay, ClosingTheWindowOrCtrlCEndsAsCtrlCOnTheTerminal) {
  for (SDL_Event e : {quit(), keyDown(SDLK_c, KMOD_LCTRL)}) {
    WindowConsole con("close");
    push(e);
    con.flushKeys();  // a close is no key: flushing keeps it
    try {
      con.waitKey();
      ADD_FAILURE() << "the read went on after the close";
    } catch (const platform::ProgramEnd& end) {
      EXPECT_EQ(end.status, 128 + SIGINT);
    }
  }
  // Through the program's runner: the status and nothing printed.
  int status = platform::runInWindow("close", [](platform::Console& con, platform::Files&) {
    push(quit());
    for (;;) con.waitKey();
  });
  EXPECT_EQ(status, 128 + SIGINT);
  status = platform::runInWindow("end", [](platform::Console&, platform::Files&) {
    throw platform::ProgramEnd{3, ""};
  });
  EXPECT_EQ(status, 3);
}

TEST_F(WindowDisplay, SigtermEndsTheWindowAtOnceWithItsStatus) {
  pid_t pid = test::forkUntilReady([](int ready) {
    return platform::runInWindow("term", [&](platform::Console& con, platform::Files&) {
      con.present();
      (void)!write(ready, "r", 1);
      for (;;) con.waitKey();
    });
  });
  ASSERT_GT(pid, 0);
  kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
}

}  // namespace

namespace test {
bool virtualDisplayUp() { return gDisplay != nullptr; }
}  // namespace test

}  // namespace zav
