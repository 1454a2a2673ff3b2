// Installing: `cmake --install` into a fresh prefix gives the launchers, the
// programs, the shipped files and the man pages; the installed launchers
// seed a fresh player's folder and start the game and the help viewer there
// (on a pseudo-terminal); `man -l` renders both pages.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "tests/pty_run.h"
#include "tests/support.h"

namespace zav::test {
namespace {

// Runs a shell command; its exit status and what it printed.
std::pair<int, std::string> shell(const std::string& command) {
  std::string out;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return {-1, out};
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int status = pclose(p);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

bool isExecutable(const fs::path& p) {
  struct stat st {};
  return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IXUSR);
}

// The installed launcher `program` with HOME at `home` and no XDG_DATA_HOME.
std::function<int()> launcher(const fs::path& prefix, const std::string& program, const fs::path& home) {
  return [=] {
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    if (chdir("/") != 0) return 99;
    std::string path = (prefix / "bin" / program).string();
    execl(path.c_str(), program.c_str(), static_cast<char*>(nullptr));
    return 98;
  };
}

TEST(Installed, LaunchersSeedAFreshFolderAndStartTheGameAndTheHelp) {
  TempFolder tmp;
  fs::path prefix = fs::path(tmp.path()) / "prefix", home = fs::path(tmp.path()) / "home";
  auto [status, log] = shell("'" ZAV_CMAKE "' --install '" ZAV_BINARY_DIR "' --prefix '" + prefix.string() + "'");
  ASSERT_EQ(status, 0) << log;
  for (const char* program : {"bin/zavlakos", "bin/helpview", "libexec/zavlakos/zavlakos", "libexec/zavlakos/helpview"})
    EXPECT_TRUE(isExecutable(prefix / program)) << program;
  for (const char* shipped : {"zbldag.gnr", "zbldom.gnr", "zbldon.gnr", "zbl1.hlp"})
    EXPECT_EQ(fs::file_size(prefix / "share/zavlakos" / shipped), fs::file_size(fs::path(baseDataFolder()) / shipped))
        << shipped;

  {
    PtyRun game(launcher(prefix, "zavlakos", home));
    ASSERT_TRUE(game.waitFor("Πάτησε το SPACE για συνέχεια.")) << game.output();
    game.type(" ");
    ASSERT_TRUE(game.waitFor("ΚΑΤΗΓΟΡΙΑ:"));
    game.type("\r");  // the first menu opens
    game.waitTyped();
    game.type("e");  // its exit item
    int end = game.finish();
    ASSERT_TRUE(WIFEXITED(end)) << end;
    EXPECT_EQ(WEXITSTATUS(end), 0);
    EXPECT_TRUE(game.modesRestored());
  }
  fs::path folder = home / ".local/share/zavlakos";
  for (const char* seeded : {"zbldag.gnr", "zbldom.gnr", "zbldon.gnr", "zbl1.hlp"})
    EXPECT_TRUE(fs::exists(folder / seeded)) << seeded;

  {
    PtyRun help(launcher(prefix, "helpview", home));
    ASSERT_TRUE(help.waitFor("Ζ.Β.Λ. - Βοήθεια")) << help.output();
    EXPECT_TRUE(help.waitFor("Το βιβλίο του προπονητή"));
    help.type("\033");
    int end = help.finish();
    ASSERT_TRUE(WIFEXITED(end)) << end;
    EXPECT_EQ(WEXITSTATUS(end), 0);
  }

  if (shell("command -v man").first != 0) GTEST_SKIP() << "no man command: the pages are installed but not rendered";
  // Under a UTF-8 locale and under the POSIX one (LANG unset), with no
  // complaint from the formatter about characters it cannot set.
  for (const char* locale : {"LC_ALL=C.UTF-8", "LC_ALL=C"})
    for (const char* page : {"zavlakos", "helpview"}) {
      SCOPED_TRACE(std::string(locale) + " " + page);
      auto [manStatus, text] = shell("env -u LANG " + std::string(locale) + " MANWIDTH=80 man -l '" +
                                     (prefix / "share/man/man6" / page).string() + ".6'");
      EXPECT_EQ(manStatus, 0) << text;
      EXPECT_NE(text.find("NAME"), std::string::npos) << text;
      EXPECT_NE(text.find(std::string(page) + " - "), std::string::npos) << text;
      EXPECT_EQ(text.find("warning"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace zav::test
