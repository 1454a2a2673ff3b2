// SPDX-License-Identifier: GPL-3.0-or-later
// Starting a program in the window where there is no display: a clear
// message and status 1, the program itself never run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/window/window.h"

namespace {

TEST(WindowRunner, WithoutADisplayItSaysSoAndEndsWithStatus1) {
  int err[2];
  ASSERT_EQ(pipe(err), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(err[1], STDERR_FILENO);
    close(err[0]);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    bool ran = false;
    int status = platform::runInWindow("none", [&](platform::Console&, platform::Files&) { ran = true; });
    _exit(ran ? 99 : status);
  }
  close(err[1]);
  std::string text;
  char buf[256];
  for (ssize_t n; (n = read(err[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  close(err[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(text.find("δεν υπάρχει οθόνη για το παράθυρο"), std::string::npos) << text;
  EXPECT_NE(text.find("no display for the window"), std::string::npos) << text;
}

}  // namespace
