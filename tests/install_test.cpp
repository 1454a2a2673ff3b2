// SPDX-License-Identifier: GPL-3.0-or-later
// Installing: `cmake --install` into a fresh prefix gives the launchers, the
// programs, the shipped files and the man pages; the installed launchers
// seed a fresh player's folder and start the game and the help viewer there
// (on a pseudo-terminal), and they and `tools/play` seed past a link or a
// FIFO at a name without writing through it or waiting on it, refuse a
// folder there in one line, and follow a game folder that is a link; `man
// -l` renders both pages. The programs and the launchers answer --help and
// --version and refuse other arguments without a terminal or a game folder;
// a launcher creates nothing for a program that cannot start, and says in
// one line why.
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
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

// `command` (with `args`) in a child on the pseudo-terminal, started in
// `folder` with the variables of `env` set (an empty value: unset) and,
// where `notTerminal` names it (0 or 1), that standard stream a file instead.
std::function<int()> started(const std::string& command, const fs::path& folder,
                             const std::map<std::string, std::string>& env, std::optional<int> notTerminal = {},
                             const std::vector<std::string>& args = {}) {
  return [=] {
    for (const auto& [name, value] : env)
      if (value.empty())
        unsetenv(name.c_str());
      else
        setenv(name.c_str(), value.c_str(), 1);
    if (chdir(folder.c_str()) != 0) return 99;
    if (notTerminal) {
      int fd = *notTerminal == 0 ? open("/dev/null", O_RDONLY) : open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (fd < 0 || dup2(fd, *notTerminal) < 0) return 97;
      close(fd);
    }
    std::vector<char*> argv{const_cast<char*>(command.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(command.c_str(), argv.data());
    return 98;
  };
}

// The installed launcher `program` with HOME at `home` and no XDG_DATA_HOME.
std::function<int()> launcher(const fs::path& prefix, const std::string& program, const fs::path& home) {
  return started((prefix / ZAV_INSTALL_BINDIR / program).string(), "/", {{"HOME", home.string()}, {"XDG_DATA_HOME", ""}});
}

// Installs the build into `prefix`.
void install(const fs::path& prefix) {
  auto [status, log] = shell("'" ZAV_CMAKE "' --install '" ZAV_BINARY_DIR "' --prefix '" + prefix.string() + "'");
  ASSERT_EQ(status, 0) << log;
}

// Everything under `folder`, for a report of what was made there.
std::string filesIn(const fs::path& folder) {
  std::string list;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) list += entry.path().string() + "\n";
  return list;
}

// What a program says on its terminal, the terminal's line ends as "\n".
std::string said(const PtyRun& run) {
  std::string text;
  for (char c : run.output())
    if (c != '\r') text += c;
  return text;
}

struct Answer {
  int status;
  std::string out, err;
};

// `command ARGS` with no terminal at all and no display: standard input
// /dev/null and both outputs kept in files of `scratch`, started in
// `folder` with HOME `home`. ARGS go to the shell as they are.
Answer answer(const std::string& command, const std::string& args, const fs::path& folder, const fs::path& home,
              const fs::path& scratch) {
  const fs::path out = scratch / "out", err = scratch / "err";
  auto [status, log] = shell("(cd '" + folder.string() +
                             "' && env -u XDG_DATA_HOME -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME='" +
                             home.string() + "' '" + command + "' " + args + " </dev/null >'" + out.string() + "' 2>'" +
                             err.string() + "')");
  auto text = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  return {status, text(out), text(err)};
}

// The game on its terminal as a new player meets it: the title with the
// version, the main screen, the first menu's exit item; it ends with status
// 0 and the terminal's modes restored.
void playTitleAndLeave(PtyRun& game) {
  ASSERT_TRUE(game.waitFor("Πάτησε το SPACE για συνέχεια.")) << game.output();
  EXPECT_NE(game.output().find("VERSION " ZAV_VERSION " "), std::string::npos) << "the title and --version differ";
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

// The help viewer shows the help text and leaves on Esc with status 0.
void readHelpAndLeave(PtyRun& help) {
  ASSERT_TRUE(help.waitFor("Ζ.Β.Λ. - Βοήθεια")) << help.output();
  EXPECT_TRUE(help.waitFor("Το βιβλίο του προπονητή"));
  help.type("\033");
  int end = help.finish();
  ASSERT_TRUE(WIFEXITED(end)) << end;
  EXPECT_EQ(WEXITSTATUS(end), 0);
}

// A fresh install in a scratch folder, with an empty home beside it.
class Installed : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(install(prefix));
    fs::create_directories(home);
  }
  TempFolder tmp;
  const fs::path root{tmp.path()}, prefix = root / "prefix", home = root / "home";
};

TEST_F(Installed, LaunchersSeedAFreshFolderAndStartTheGameAndTheHelp) {
  for (const fs::path& program : {fs::path(ZAV_INSTALL_BINDIR) / "zavlakos", fs::path(ZAV_INSTALL_BINDIR) / "helpview",
                                  fs::path(ZAV_INSTALL_LIBEXEC) / "zavlakos", fs::path(ZAV_INSTALL_LIBEXEC) / "helpview",
                                  fs::path(ZAV_INSTALL_LIBEXEC) / "seed-game-folder"})
    EXPECT_TRUE(isExecutable(prefix / program)) << program;
  EXPECT_TRUE(fs::exists(prefix / ZAV_INSTALL_LIBEXEC / "game-folder.sh"));
  for (const char* shipped : {"zbldag.gnr", "zbldom.gnr", "zbldon.gnr", "zbl1.hlp"})
    EXPECT_EQ(fs::file_size(prefix / ZAV_INSTALL_SHARE / shipped), fs::file_size(fs::path(baseDataFolder()) / shipped))
        << shipped;

  {
    PtyRun game(launcher(prefix, "zavlakos", home));
    ASSERT_NO_FATAL_FAILURE(playTitleAndLeave(game));
  }
  fs::path folder = home / ".local/share/zavlakos";
  for (const char* seeded : {"zbldag.gnr", "zbldom.gnr", "zbldon.gnr", "zbl1.hlp"})
    EXPECT_TRUE(fs::exists(folder / seeded)) << seeded;

  {
    PtyRun help(launcher(prefix, "helpview", home));
    ASSERT_NO_FATAL_FAILURE(readHelpAndLeave(help));
  }

  if (shell("command -v man").first != 0) GTEST_SKIP() << "no man command: the pages are installed but not rendered";
  // Under a UTF-8 locale and under the POSIX one (LANG unset), with no
  // complaint from the formatter about characters it cannot set.
  for (const char* locale : {"LC_ALL=C.UTF-8", "LC_ALL=C"})
    for (const char* page : {"zavlakos", "helpview"}) {
      SCOPED_TRACE(std::string(locale) + " " + page);
      auto [manStatus, text] = shell("env -u LANG " + std::string(locale) + " MANWIDTH=80 man -l '" +
                                     (prefix / ZAV_INSTALL_MANDIR / "man6" / page).string() + ".6'");
      EXPECT_EQ(manStatus, 0) << text;
      EXPECT_NE(text.find("NAME"), std::string::npos) << text;
      EXPECT_NE(text.find(std::string(page) + " - "), std::string::npos) << text;
      EXPECT_EQ(text.find("warning"), std::string::npos) << text;
    }
}

// The whole of a file, or nothing when it cannot be read.
std::string contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool regularFileItself(const fs::path& p) {
  struct stat st {};
  return lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// What the player starts: the installed launchers, and tools/play over the
// programs this build made (its own build step a stand-in that does
// nothing: the programs are built already).
struct Start {
  std::string what, command;
  std::vector<std::string> args;
  std::string program;  // the name its messages carry
};

// Starts `start` with its game folder at `dataHome`/zavlakos; for a start
// that opens, plays to the program's title and leaves it through its own
// way out; the wait status and what was said on the terminal.
std::pair<int, std::string> playTo(const Start& start, const fs::path& dataHome, const fs::path& scratch,
                                   bool opens) {
  std::map<std::string, std::string> env = {{"HOME", (scratch / "home").string()},
                                            {"XDG_DATA_HOME", dataHome.string()},
                                            {"DISPLAY", ""},
                                            {"WAYLAND_DISPLAY", ""},
                                            {"ZAV_BUILD_DIR", (scratch / "build").string()},
                                            {"PATH", (scratch / "stub").string() + ":" + std::getenv("PATH")}};
  PtyRun run(started(start.command, scratch, env, {}, start.args));
  if (opens) {
    if (start.program == "zavlakos") {
      EXPECT_TRUE(run.waitFor("Πάτησε το SPACE για συνέχεια.")) << said(run);
      run.type(" ");
      EXPECT_TRUE(run.waitFor("ΚΑΤΗΓΟΡΙΑ:")) << said(run);
      run.type("\r");
      run.waitTyped();
      run.type("e");
    } else {
      // The seeded help text, not what a link led to.
      EXPECT_TRUE(run.waitFor("Το βιβλίο του προπονητή")) << said(run);
      run.type("\033");
    }
  }
  int end = run.finish();
  return {end, said(run)};
}

TEST_F(Installed, LaunchersSeedPastLinksAndFifosWritingNothingOutsideAndRefuseAFolderInOneLine) {
  const fs::path source = ZAV_SOURCE_DIR, shipped = baseDataFolder(), outside = root / "outside";
  fs::create_directories(root / "build");
  fs::create_symlink(ZAV_GAME_BINARY, root / "build/zavlakos");
  fs::create_symlink(ZAV_HELPVIEW, root / "build/helpview");
  fs::create_directories(root / "stub");
  std::ofstream(root / "stub/cmake") << "#!/bin/sh\nexit 0\n";
  fs::permissions(root / "stub/cmake", fs::perms::owner_all);
  const std::string play = (source / "tools/play").string();
  const Start starts[] = {
      {"installed zavlakos", (prefix / "bin/zavlakos").string(), {}, "zavlakos"},
      {"installed helpview", (prefix / "bin/helpview").string(), {}, "helpview"},
      {"tools/play", play, {}, "zavlakos"},
      {"tools/play help", play, {"help"}, "helpview"},
  };
  const std::vector<std::string> baseFiles = {"zbldag.gnr", "zbldom.gnr", "zbldon.gnr"};

  // What stands at one name of a folder where the base files were seeded
  // before (or, for the fixture list, never were).
  enum class Planted { linkToOutside, fifo, folder };
  struct Case {
    const char* what;
    std::string name;
    Planted planted;
  };
  const Case cases[] = {
      {"the help text a link to an outside file", "zbl1.hlp", Planted::linkToOutside},
      {"the help text a FIFO", "zbl1.hlp", Planted::fifo},
      {"the club names a link to an outside file", "ZBLDOM.GNR", Planted::linkToOutside},
      {"the fixture list a FIFO", "zbldag.gnr", Planted::fifo},
      {"the help text a folder", "zbl1.hlp", Planted::folder},
      {"the players a folder", "zbldon.gnr", Planted::folder},
  };
  int round = 0;
  for (const Start& start : starts)
    for (const Case& c : cases) {
      SCOPED_TRACE(start.what + std::string(", ") + c.what);
      const fs::path dataHome = root / ("data" + std::to_string(++round)), folder = dataHome / "zavlakos";
      fs::create_directories(folder);
      fs::remove_all(outside);
      fs::create_directories(outside);
      std::ofstream(outside / "notes.txt") << "my own notes";
      for (const std::string& f : baseFiles)
        if (!platform::sameFileName(f, c.name)) fs::copy_file(shipped / f, folder / f);
      const fs::path at = folder / c.name;
      switch (c.planted) {
        case Planted::linkToOutside: fs::create_symlink(outside / "notes.txt", at); break;
        case Planted::fifo: ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); break;
        case Planted::folder: fs::create_directories(at / "inside"); break;
      }
      const std::string before = filesIn(folder);
      const bool refused = c.planted == Planted::folder;
      auto [end, text] = playTo(start, dataHome, root, !refused);
      ASSERT_TRUE(WIFEXITED(end)) << end << "\n" << text;
      EXPECT_TRUE(contents(outside / "notes.txt") == "my own notes") << "the file a link leads to was written";
      if (refused) {
        EXPECT_EQ(WEXITSTATUS(end), 1);
        const std::string line = start.program + ": " + at.string() + " is a folder where the game's " + c.name +
                                 " belongs: move it out of the game folder\n";
        const std::string building =
            start.command == play ? "tools/play: building " + start.program + " in " + (root / "build").string() + "\n"
                                  : "";
        EXPECT_EQ(text, building + line);
        EXPECT_EQ(filesIn(folder), before) << "something was written before the refusal";
      } else {
        EXPECT_EQ(WEXITSTATUS(end), 0) << text;
        for (const std::string& f : {baseFiles[0], baseFiles[1], baseFiles[2], std::string("zbl1.hlp")}) {
          const std::string spelling = platform::sameFileName(f, c.name) ? c.name : f;
          EXPECT_TRUE(regularFileItself(folder / spelling)) << spelling;
          EXPECT_EQ(contents(folder / spelling), contents(shipped / f)) << spelling;
        }
      }
    }

  // A game folder that is a link, or stands under one, leads to where the
  // player keeps the games: seeded and played there, the links kept. A link
  // that leads nowhere is no folder, and nothing is made through it.
  const fs::path kept = root / "kept", elsewhere = root / "elsewhere";
  fs::create_directories(kept);
  fs::create_directories(elsewhere / "zavlakos");
  fs::create_directories(root / "linked");
  fs::create_symlink(kept, root / "linked/zavlakos");
  fs::create_symlink(elsewhere, root / "linked-home");
  fs::create_directories(root / "dangling");
  fs::create_symlink(root / "nowhere", root / "dangling/zavlakos");
  for (const Start& start : starts) {
    SCOPED_TRACE(start.what);
    const std::pair<fs::path, fs::path> linkedHomes[] = {{root / "linked", kept},
                                                         {root / "linked-home", elsewhere / "zavlakos"}};
    for (const auto& [dataHome, games] : linkedHomes) {
      fs::remove_all(games);
      fs::create_directories(games);
      auto [end, text] = playTo(start, dataHome, root, true);
      ASSERT_TRUE(WIFEXITED(end)) << end << "\n" << text;
      EXPECT_EQ(WEXITSTATUS(end), 0) << text;
      for (const char* f : {"zbldag.gnr", "zbldom.gnr", "zbldon.gnr", "zbl1.hlp"})
        EXPECT_EQ(contents(games / f), contents(shipped / f)) << dataHome << " " << f;
    }
    EXPECT_TRUE(fs::is_symlink(root / "linked/zavlakos"));
    EXPECT_TRUE(fs::is_symlink(root / "linked-home"));
    auto [end, text] = playTo(start, root / "dangling", root, false);
    ASSERT_TRUE(WIFEXITED(end)) << end << "\n" << text;
    EXPECT_EQ(WEXITSTATUS(end), 1);
    const fs::path link = root / "dangling/zavlakos";
    EXPECT_EQ(text, start.program + ": the game folder " + link.string() + " cannot be made: " + link.string() +
                        " is not a folder (from XDG_DATA_HOME)\n");
    EXPECT_FALSE(fs::exists(root / "nowhere"));
  }
}

TEST_F(Installed, ProgramsAndLaunchersAnswerHelpAndVersionAndRefuseTheRestWithNoTerminalNorFolder) {
  const fs::path here = root / "here";
  fs::create_directories(here);
  struct Command {
    std::string name, path;
    std::vector<std::string> tells;  // what its --help names beyond the usage, the options and the manual
  };
  const std::vector<std::string> gameTells = {"~/.local/share/zavlakos", "F1 or F2", "Latin layout"};
  const std::vector<std::string> helpTells = {"zbl1.hlp", "Page Up, Page Down", "Esc"};
  const Command commands[] = {
      {"zavlakos", ZAV_GAME_BINARY, gameTells},
      {"helpview", ZAV_HELPVIEW, helpTells},
      {"zavlakos", (prefix / ZAV_INSTALL_BINDIR / "zavlakos").string(), gameTells},
      {"helpview", (prefix / ZAV_INSTALL_BINDIR / "helpview").string(), helpTells},
  };
  std::map<std::string, std::string> programHelp;
  for (const Command& c : commands) {
    SCOPED_TRACE(c.path);
    Answer help = answer(c.path, "--help", here, home, root);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind(c.name + ": ", 0), 0u) << help.out;
    for (const std::string& told : std::vector<std::string>{"Usage: " + c.name + " [OPTION]", "--help", "--version",
                                                             "--window", "--terminal", "--front-end", "man 6 " + c.name})
      EXPECT_NE(help.out.find(told), std::string::npos) << told << "\n" << help.out;
    for (const std::string& told : c.tells) EXPECT_NE(help.out.find(told), std::string::npos) << told;
    // A launcher's help is its program's.
    if (programHelp.count(c.name)) {
      EXPECT_EQ(help.out, programHelp[c.name]);
    }
    programHelp[c.name] = help.out;

    for (const char* asked : {"--version", "-V"}) {
      Answer version = answer(c.path, asked, here, home, root);
      EXPECT_EQ(version.status, 0) << asked;
      EXPECT_EQ(version.out, c.name + " " ZAV_VERSION "\n") << asked;
      EXPECT_EQ(version.err, "") << asked;
    }
    Answer shortHelp = answer(c.path, "-h", here, home, root);
    EXPECT_EQ(shortHelp.status, 0);
    EXPECT_EQ(shortHelp.out, help.out);

    // The window's own words where it cannot open: no display here, or none
    // built in.
    const std::string noWindow =
        ZAV_WINDOW_BUILT ? c.name + ": δεν υπάρχει οθόνη για το παράθυρο\n" + c.name +
                               ": no display for the window (neither X nor Wayland)\n"
                         : c.name + ": αυτή η έκδοση δεν έχει παράθυρο\n" + c.name +
                               ": this build has no window (it was built without SDL2 or the console fonts); it plays "
                               "on the terminal\n";
    EXPECT_EQ(help.out.find("This build has no window") != std::string::npos, !ZAV_WINDOW_BUILT) << help.out;
    const bool viewer = c.name == "helpview";
    const std::string notTerminal =
        c.name + ": η είσοδος δεν είναι τερματικό· " + (viewer ? "η βοήθεια διαβάζεται" : "το παιχνίδι παίζεται") +
        " μόνο σε τερματικό\n" + c.name + ": standard input is not a terminal; " +
        (viewer ? "the help viewer runs" : "the game runs") + " only on a terminal\n";
    // The viewer itself reads its file (there is none here) before it opens
    // either; its launcher looks for both first.
    const bool viewerItself = c.path == ZAV_HELPVIEW;
    const std::string noFile = "helpview: δεν βρέθηκε το αρχείο βοήθειας zbl1.hlp (help file not found)\n";
    struct Choice {
      std::string args;
      int status;
      std::string out, err;
    };
    const Choice choices[] = {
        {"--front-end", 0, "terminal\n", ""},  // no display: the terminal, even with no terminal at the input
        {"--terminal --front-end", 0, "terminal\n", ""},
        {"--window --terminal --front-end", 0, "terminal\n", ""},
        {"--window --front-end", 1, "", noWindow},
        {"--window", 1, "", viewerItself && ZAV_WINDOW_BUILT ? noFile : noWindow},
        {"--terminal", viewerItself ? 1 : 2, "", viewerItself ? noFile : notTerminal},
        {"", viewerItself ? 1 : 2, "", viewerItself ? noFile : notTerminal},
    };
    for (const Choice& choice : choices) {
      SCOPED_TRACE("'" + choice.args + "'");
      Answer got = answer(c.path, choice.args, here, home, root);
      EXPECT_EQ(got.status, choice.status);
      EXPECT_EQ(got.out, choice.out);
      EXPECT_EQ(got.err, choice.err);
    }

    for (const char* other : {"--bogus", "help", "-v"}) {
      Answer refused = answer(c.path, other, here, home, root);
      EXPECT_EQ(refused.status, 2) << other;
      EXPECT_EQ(refused.out, "") << other;
      EXPECT_EQ(refused.err,
                c.name + ": unknown argument '" + other + "' (" + c.name + " --help lists the options)\n");
    }
  }
  EXPECT_TRUE(fs::is_empty(here)) << filesIn(here);
  EXPECT_TRUE(fs::is_empty(home)) << filesIn(home);
}

// The function keys the game's --help lists under its keys are the ones
// README's Keys and the manual's KEYS tell of, no more and no fewer.
TEST(KeysTold, FunctionKeysAreTheSameInHelpReadmeAndManual) {
  TempFolder tmp;
  const fs::path here = tmp.path();
  const std::string help = answer(ZAV_GAME_BINARY, "--help", here, here, here).out;
  const std::string readme = contents(fs::path(ZAV_SOURCE_DIR) / "README.md");
  const std::string manual = contents(fs::path(ZAV_SOURCE_DIR) / "docs/man/zavlakos.6");
  // The text from `start` to the first `end` after it.
  auto section = [](const std::string& text, const std::string& start, const std::string& end) {
    size_t from = text.find(start);
    if (from == std::string::npos) return std::string();
    return text.substr(from, text.find(end, from + start.size()) - from);
  };
  auto functionKeys = [](const std::string& text) {
    std::set<std::string> found;
    static const std::regex key("\\bF[0-9]{1,2}\\b");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), key); it != std::sregex_iterator(); ++it)
      found.insert(it->str());
    return found;
  };
  const std::set<std::string> told = functionKeys(section(help, "Keys:\n", "\n\n"));
  EXPECT_FALSE(told.empty()) << help;
  EXPECT_EQ(functionKeys(section(readme, "\n## Keys\n", "\n## ")), told);
  EXPECT_EQ(functionKeys(section(manual, "\n.SH KEYS\n", "\n.SH ")), told);
}

TEST_F(Installed, ALauncherWithoutATerminalSaysWhatItsProgramSaysAndMakesNothing) {
  // The viewer reads its file before it looks at the terminal.
  const fs::path help = root / "help";
  fs::create_directories(help);
  fs::copy_file(fs::path(baseDataFolder()) / "zbl1.hlp", help / "zbl1.hlp");
  for (const char* program : {"zavlakos", "helpview"})
    for (int stream : {0, 1}) {
      SCOPED_TRACE(std::string(program) + (stream == 0 ? ", input not a terminal" : ", output not a terminal"));
      // Nor a display: the terminal is the one front end left.
      const std::map<std::string, std::string> noDisplay = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""},
                                                            {"SDL_VIDEODRIVER", ""}, {"HOME", home.string()}};
      std::map<std::string, std::string> launcherEnv = noDisplay;
      launcherEnv["XDG_DATA_HOME"] = "";
      PtyRun own(started((prefix / ZAV_INSTALL_LIBEXEC / program).string(), help, noDisplay, stream));
      int ownEnd = own.finish();
      PtyRun launched(started((prefix / ZAV_INSTALL_BINDIR / program).string(), home, launcherEnv, stream));
      int launchedEnd = launched.finish();
      ASSERT_TRUE(WIFEXITED(ownEnd) && WIFEXITED(launchedEnd)) << ownEnd << " " << launchedEnd;
      EXPECT_EQ(WEXITSTATUS(ownEnd), 2);
      EXPECT_EQ(WEXITSTATUS(launchedEnd), 2);
      // Each program speaks of itself.
      const std::string inGreek = program == std::string("helpview") ? "η βοήθεια διαβάζεται μόνο σε τερματικό"
                                                                     : "το παιχνίδι παίζεται μόνο σε τερματικό";
      const std::string inEnglish = program == std::string("helpview") ? "; the help viewer runs only on a terminal"
                                                                       : "; the game runs only on a terminal";
      EXPECT_NE(said(own).find(std::string(stream == 0 ? "input" : "output") + " is not a terminal" + inEnglish),
                std::string::npos)
          << said(own);
      EXPECT_NE(said(own).find(inGreek), std::string::npos) << said(own);
      EXPECT_EQ(said(launched), said(own));
      fs::remove(home / "out.txt");
      fs::remove(help / "out.txt");
      EXPECT_TRUE(fs::is_empty(home)) << filesIn(home);
    }
}

TEST_F(Installed, ALauncherWithNoGameFolderSaysWhyInOneLine) {
  const fs::path file = root / "a-file";
  fs::create_directories(home / ".local/share");
  std::ofstream(file) << "not a folder";
  std::ofstream(home / ".local/share/zavlakos") << "not a folder either";
  const std::string noHome = ": no game folder: HOME is not set (nor XDG_DATA_HOME, as a full path)\n";
  struct Case {
    const char* what;
    std::string program;
    std::map<std::string, std::string> env;
    std::string says;
  } cases[] = {
      {"HOME unset", "zavlakos", {{"HOME", ""}, {"XDG_DATA_HOME", ""}}, "zavlakos" + noHome},
      {"HOME unset", "helpview", {{"HOME", ""}, {"XDG_DATA_HOME", ""}}, "helpview" + noHome},
      {"HOME unset, XDG_DATA_HOME relative", "zavlakos", {{"HOME", ""}, {"XDG_DATA_HOME", "share"}},
       "zavlakos" + noHome},
      {"XDG_DATA_HOME a file",
       "zavlakos",
       {{"HOME", home.string()}, {"XDG_DATA_HOME", file.string()}},
       "zavlakos: the game folder " + (file / "zavlakos").string() + " cannot be made: " + file.string() +
           " is not a folder (from XDG_DATA_HOME)\n"},
      {"XDG_DATA_HOME under a file",
       "helpview",
       {{"HOME", home.string()}, {"XDG_DATA_HOME", (file / "share").string()}},
       "helpview: the game folder " + (file / "share/zavlakos").string() + " cannot be made: " + file.string() +
           " is not a folder (from XDG_DATA_HOME)\n"},
      {"the game folder a file",
       "zavlakos",
       {{"HOME", home.string()}, {"XDG_DATA_HOME", ""}},
       "zavlakos: the game folder " + (home / ".local/share/zavlakos").string() + " cannot be made: " +
           (home / ".local/share/zavlakos").string() + " is not a folder (from HOME)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ", " + c.program);
    PtyRun run(started((prefix / ZAV_INSTALL_BINDIR / c.program).string(), root, c.env));
    int end = run.finish();
    ASSERT_TRUE(WIFEXITED(end)) << end;
    EXPECT_EQ(WEXITSTATUS(end), 1);
    EXPECT_EQ(said(run), c.says);
  }
  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a folder");
  EXPECT_EQ(filesIn(root / "home"), (home / ".local").string() + "\n" + (home / ".local/share").string() + "\n" +
                                        (home / ".local/share/zavlakos").string() + "\n");
}

// The Debian package as tests/package_test.sh unpacks it (`dpkg-deb -x`
// into the folder ZAV_UNPACKED_PACKAGE names): its launchers in usr/games
// seed a fresh XDG_DATA_HOME with the packaged base data and help text and
// start the game and the help viewer there. Only that script runs it (the
// suite's discovery leaves it out).
TEST(UnpackedPackage, LaunchersStartTheGameAndTheHelpInAFreshXdgFolder) {
  const char* unpacked = std::getenv("ZAV_UNPACKED_PACKAGE");
  if (!unpacked) GTEST_SKIP() << "ZAV_UNPACKED_PACKAGE names no unpacked package";
  const fs::path tree = unpacked;
  TempFolder tmp;
  const fs::path home = fs::path(tmp.path()) / "home", data = fs::path(tmp.path()) / "xdg";
  fs::create_directories(home);
  const std::map<std::string, std::string> env = {
      {"HOME", home.string()}, {"XDG_DATA_HOME", data.string()}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
  {
    PtyRun game(started((tree / "usr/games/zavlakos").string(), "/", env));
    ASSERT_NO_FATAL_FAILURE(playTitleAndLeave(game));
  }
  auto bytes = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  for (const char* shipped : {"zbldag.gnr", "zbldom.gnr", "zbldon.gnr", "zbl1.hlp"}) {
    EXPECT_TRUE(fs::exists(data / "zavlakos" / shipped)) << shipped;
    EXPECT_EQ(bytes(data / "zavlakos" / shipped), bytes(tree / "usr/share/games/zavlakos" / shipped)) << shipped;
  }
  {
    PtyRun help(started((tree / "usr/games/helpview").string(), "/", env));
    ASSERT_NO_FATAL_FAILURE(readHelpAndLeave(help));
  }
  EXPECT_TRUE(fs::is_empty(home)) << filesIn(home);
}

}  // namespace
}  // namespace zav::test
