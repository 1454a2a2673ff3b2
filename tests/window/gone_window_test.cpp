// SPDX-License-Identifier: GPL-3.0-or-later
// Closing the window while SDL's own wake-up event is on its way to a window
// already gone: the clean end of a close, never the X library's error.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/program_end.h"
#include "platform/window/window.h"
#include "tests/support.h"
#include "tests/window/virtual_display.h"
#include "tests/window/x_client.h"

// Last: their names (None, Status, ...) would clash with the others'.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace zav::test {
namespace {

// SDL wakes a blocked wait for events by an event sent to its newest window
// over a connection of its own. Here that window is one made beside the
// game's and taken away behind SDL's back, so that each such wake-up meets a
// window already gone, as the last one of a close does when the server takes
// the game's DestroyWindow first. The close itself comes from outside while
// the game waits for a key, as a window manager's does.
TEST(WindowDisplayGoneWindow, AWakeUpForAWindowAlreadyGoneLeavesTheCloseItsCleanEnd) {
  if (!virtualDisplayUp()) GTEST_SKIP() << "no virtual display (Xvfb)";
  TempFolder logs;
  const std::string errPath = (fs::path(logs.path()) / "stderr").string();
  auto said = [&] {
    std::ifstream in(errPath);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  pid_t pid = forkUntilReady([&](int ready) {
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err < 0 || dup2(err, STDERR_FILENO) < 0) return 121;
    // The X library's own handler, as the game has it. It ends the process
    // by exit(): this copy of the tests must not take their display with it.
    XSetErrorHandler(nullptr);
    std::atexit([] { _exit(1); });
    return platform::runInWindow("gone", [&](platform::Console& con, platform::Files&) {
      ::Display* d = XOpenDisplay(nullptr);
      if (d == nullptr) _exit(122);
      Window gone = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
      XSync(d, False);
      SDL_Window* newest = SDL_CreateWindowFrom(reinterpret_cast<void*>(gone));
      SDL_SysWMinfo sdl;
      SDL_VERSION(&sdl.version);
      if (newest == nullptr || !SDL_GetWindowWMInfo(newest, &sdl)) _exit(123);
      XSync(sdl.info.x11.display, False);  // SDL's own requests for it are done
      XDestroyWindow(d, gone);
      XSync(d, False);
      con.present();
      (void)!write(ready, "r", 1);
      try {
        for (;;) con.waitKey();
      } catch (const platform::ProgramEnd&) {
        // SDL would set its cursor on every window it has as it closes.
        SDL_DestroyWindow(newest);
        throw;
      }
    });
  });
  ASSERT_GT(pid, 0) << said();
  XClient x;
  ASSERT_TRUE(x.ok());
  unsigned long window = x.windowOf(pid);
  ASSERT_NE(window, 0u);
  // Time for the game to block in its wait, where the close's event wakes it.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  x.close(window);
  int status = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      FAIL() << "the close did not end the game";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGINT);
  EXPECT_EQ(said(), "");
}

}  // namespace
}  // namespace zav::test
