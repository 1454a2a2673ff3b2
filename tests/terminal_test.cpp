// The real terminal: key translation and colours as pure functions, then the
// whole console on a pseudo-terminal (drawing, keys, the too-small window and
// every way out restoring the terminal modes).
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/terminal.h"
#include "platform/terminal_console.h"
#include "tests/pty_run.h"

// After the project headers: curses' macros would clash with them.
#include <curses.h>

using namespace platform;
using zav::test::PtyRun;

namespace {

TEST(TerminalKeys, CursesCodesAndControlCharactersBecomeDosKeys) {
  struct Case {
    bool keyCode;
    uint32_t code;
    std::optional<Key> want;
  };
  const Case cases[] = {
      {true, KEY_UP, keys::up},          {true, KEY_DOWN, keys::down},
      {true, KEY_LEFT, keys::left},      {true, KEY_RIGHT, keys::right},
      {true, KEY_HOME, keys::home},      {true, KEY_END, keys::end},
      {true, KEY_PPAGE, keys::pageUp},   {true, KEY_NPAGE, keys::pageDown},
      {true, KEY_IC, keys::insert},      {true, KEY_DC, keys::del},
      {true, KEY_F(1), keys::f1},        {true, KEY_F(10), extendedKey(68)},
      {true, KEY_F(12), extendedKey(134)}, {true, KEY_BTAB, extendedKey(15)},
      {true, KEY_A1, keys::home},        {true, KEY_C3, keys::pageDown},
      {true, KEY_BACKSPACE, 8},          {true, KEY_ENTER, 13},
      {true, KEY_RESIZE, std::nullopt},  {true, KEY_MOUSE, std::nullopt},
      {true, KEY_B2, std::nullopt},
      {false, 127, 8},                   {false, 8, 8},
      {false, '\n', 13},                 {false, '\r', 13},
      {false, '\t', 9},                  {false, 27, 27},
      {false, ' ', 32},                  {false, 'a', 'a'},
      {false, '~', '~'},                 {false, 1, 1},
      {false, 0, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(translateKey(c.keyCode, c.code), c.want) << (c.keyCode ? "key code " : "char ") << c.code;
}

TEST(TerminalKeys, GreekLettersArriveAsTheirCodePageBytes) {
  struct Case {
    char32_t typed;
    std::optional<Key> want;
  };
  const Case cases[] = {
      {U'Α', 0x80}, {U'Ω', 0x97}, {U'α', 0x98}, {U'σ', 0xA9}, {U'ς', 0xAA}, {U'ψ', 0xAF},
      {U'ω', 0xE0}, {U'ά', 0xE1}, {U'ώ', 0xE9}, {U'Ά', 0xEA}, {U'Ώ', 0xF0}, {U'ϊ', 0xE4},
      {U'Ϋ', 0xF5},
      // the polytonic forms of the same letters, and the Greek punctuation
      {U'\u1F71', 0xE1}, {U'\u1FFB', 0xF0}, {U'\u037E', ';'}, {U'\u0387', 0xFA},
      // what the code page lacks is dropped
      {U'ΐ', std::nullopt}, {U'ΰ', std::nullopt}, {U'€', std::nullopt}, {U'é', std::nullopt},
      {U'中', std::nullopt}, {U'\u0085', std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(translateKey(false, static_cast<uint32_t>(c.typed)), c.want) << "U+" << std::hex << static_cast<uint32_t>(c.typed);
}

TEST(TerminalColours, PcColoursMapOntoCursesColours) {
  const int want[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                       COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  for (int pc = 0; pc < 8; ++pc) EXPECT_EQ(cursesColor(pc), want[pc]) << pc;

  CellStyle blueOnRed = cellStyle(makeAttr(1, 4), false);
  EXPECT_EQ(blueOnRed.fg, COLOR_BLUE);
  EXPECT_EQ(blueOnRed.bg, COLOR_RED);
  EXPECT_FALSE(blueOnRed.bold);

  // Bright red: bold red on 8 colours, colour 9 on 16.
  CellStyle bright8 = cellStyle(makeAttr(12, 0), false), bright16 = cellStyle(makeAttr(12, 0), true);
  EXPECT_EQ(bright8.fg, COLOR_RED);
  EXPECT_TRUE(bright8.bold);
  EXPECT_EQ(bright16.fg, 8 + COLOR_RED);
  EXPECT_FALSE(bright16.bold);

  // Background 14 shows as brown; foreground 16 + n blinks in colour n.
  EXPECT_EQ(cellStyle(makeAttr(0, 14), false).bg, COLOR_YELLOW);
  CellStyle blinking = cellStyle(makeAttr(20, 1), false);
  EXPECT_TRUE(blinking.blink);
  EXPECT_EQ(blinking.fg, COLOR_RED);
  EXPECT_FALSE(cellStyle(makeAttr(4, 1), false).blink);
}

TEST(TerminalColours, EveryColourPairIsOneOfItsOwn) {
  for (bool sixteen : {false, true}) {
    int fgCount = sixteen ? 16 : 8;
    std::vector<int> owner(static_cast<size_t>(fgCount * 8), -1);
    for (int fg = 0; fg < 16; ++fg)
      for (int bg = 0; bg < 8; ++bg) {
        CellStyle s = cellStyle(makeAttr(fg, bg), sixteen);
        ASSERT_GE(s.pair, 0);
        ASSERT_LT(s.pair, fgCount * 8);
        int colours = s.fg * 8 + s.bg;
        if (owner[static_cast<size_t>(s.pair)] == -1) owner[static_cast<size_t>(s.pair)] = colours;
        EXPECT_EQ(owner[static_cast<size_t>(s.pair)], colours) << "pair " << s.pair << " shared by two colourings";
      }
    // Pair 0 is curses' default pair, set to light grey on black.
    CellStyle grey = cellStyle(makeAttr(7, 0), sixteen);
    EXPECT_EQ(grey.pair, 0);
    EXPECT_EQ(grey.fg, COLOR_WHITE);
    EXPECT_EQ(grey.bg, COLOR_BLACK);
  }
}

TEST(TerminalWindow, TooSmallMessageGivesTheSizeNeededAndTheSizeNow) {
  std::string m = tooSmallMessage(20, 60);
  EXPECT_NE(m.find("Το παράθυρο πρέπει να είναι τουλάχιστον 80 × 25"), std::string::npos);
  EXPECT_NE(m.find("(τώρα 60 × 20)"), std::string::npos);
  EXPECT_NE(m.find("at least 80 x 25 (now 60 x 20)"), std::string::npos);
}

// ---- The console on a pseudo-terminal -------------------------------------

// A game that draws a known page (the desktop glyph at the top left, Greek
// letters, a shade in the bottom-right cell), reads keys up to 'q' and ends
// with their codes as its message and status 7.
void knownPageGame(Console& con, Files&) {
  con.cell(0, 1, 1) = {1, makeAttr(0, 6)};
  con.cell(0, 2, 1) = {0x80, makeAttr(7, 4)};  // Α
  con.cell(0, 2, 2) = {0x98, makeAttr(15, 1)};  // α
  con.cell(0, 25, 80) = {0xB2, makeAttr(7, 0)};  // ▓
  std::string codes;
  for (Key k = con.waitKey(); k != 'q'; k = con.waitKey()) codes += " " + std::to_string(k);
  throw ProgramEnd{7, "keys:" + codes};
}

TEST(TerminalOnPty, DrawsThePageInUtf8AndReadsKeysAsDosCodes) {
  PtyRun run(knownPageGame);
  ASSERT_TRUE(run.waitFor("☺")) << run.output();
  EXPECT_TRUE(run.waitFor("Α"));
  EXPECT_TRUE(run.waitFor("α"));
  EXPECT_TRUE(run.waitFor("▓")) << "the bottom-right cell is drawn";
  // Greek α, Up, Backspace (DEL), Enter, Tab, Shift+Tab, a character the code
  // page lacks, F1; then Escape alone, answered without a following key.
  run.type("α\033[A\x7f\r\t\033[Z€\033OP");
  run.waitTyped();
  run.type("\033");
  run.waitTyped();
  run.type("q");
  int status = run.finish();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 7);
  EXPECT_NE(run.output().find("keys: 152 328 8 13 9 271 315 27"), std::string::npos) << run.output();
  EXPECT_TRUE(run.modesRestored());
}

TEST(TerminalOnPty, TooSmallWindowShowsTheMessageAndDropsKeysUntilLargeEnough) {
  PtyRun run(knownPageGame, 20, 60);
  ASSERT_TRUE(run.waitFor("τουλάχιστον 80 × 25")) << run.output();
  EXPECT_TRUE(run.waitFor("60 × 20"));
  EXPECT_EQ(run.output().find("☺"), std::string::npos);
  run.type("x");
  run.waitTyped();
  size_t mark = run.output().size();
  run.resize(25, 80);
  ASSERT_TRUE(run.waitFor("☺", mark)) << "the screen comes back";
  run.type("q");
  int status = run.finish();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
  EXPECT_NE(run.output().find("keys:\r\n"), std::string::npos) << "the key typed while too small was dropped";
}

TEST(TerminalOnPty, WithoutUtf8TheGameStillDrawsWithStandIns) {
  PtyRun run(knownPageGame, 25, 80, "C");
  // ▓ in the bottom-right cell: the terminal's line-drawing set; the rest of
  // the page, Greek letters included, plain ASCII stand-ins.
  ASSERT_TRUE(run.waitFor("\033(0")) << run.output();
  size_t lineDrawing = run.output().find("\033(0");
  ASSERT_TRUE(run.waitFor("a", lineDrawing));
  EXPECT_LT(run.output().find("a", lineDrawing), run.output().find("\033(B", lineDrawing));
  run.type("q");
  int status = run.finish();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
  size_t bytesBeyondAscii = 0;
  for (char c : run.output()) bytesBeyondAscii += static_cast<unsigned char>(c) >= 0x80;
  EXPECT_EQ(bytesBeyondAscii, 0u);
  EXPECT_NE(run.output().find("mo"), std::string::npos) << "the desktop glyph after its colours";
}

void failingGame(Console& con, Files&) {
  con.cell(0, 1, 1) = {1, 0x07};
  con.waitKey();
  throw std::runtime_error("the fixture file is damaged");
}

TEST(TerminalOnPty, AnExceptionRestoresTheTerminalAndReportsTheError) {
  PtyRun run(failingGame);
  ASSERT_TRUE(run.waitFor("☺"));
  run.type(" ");
  int status = run.finish();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(run.output().find("error: the fixture file is damaged"), std::string::npos);
  EXPECT_TRUE(run.modesRestored());
}

void crashingGame(Console& con, Files&) {
  con.cell(0, 1, 1) = {1, 0x07};
  if (con.waitKey() == 's') raise(SIGSEGV);
  std::abort();
}

TEST(TerminalOnPty, SignalsRestoreTheTerminalModes) {
  struct Case {
    int sig;          // sent from outside, or 0 for a crash inside the game
    std::string key;  // typed for a crash: 's' segmentation fault, else abort
    int exitStatus;   // for the signals that end the game
    int killedBy;     // for the crashes, re-raised
  };
  const Case cases[] = {
      {SIGTERM, "", 128 + SIGTERM, 0},
      {SIGINT, "", 128 + SIGINT, 0},
      {SIGHUP, "", 128 + SIGHUP, 0},
      {0, "s", 0, SIGSEGV},
      {0, "a", 0, SIGABRT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sig ? strsignal(c.sig) : "crash " + c.key);
    PtyRun run(crashingGame);
    ASSERT_TRUE(run.waitFor("☺"));
    size_t mark = run.output().size();
    if (c.sig)
      kill(run.pid(), c.sig);
    else
      run.type(c.key);
    int status = run.finish();
    if (c.killedBy) {
      ASSERT_TRUE(WIFSIGNALED(status)) << status;
      EXPECT_EQ(WTERMSIG(status), c.killedBy);
    } else {
      ASSERT_TRUE(WIFEXITED(status)) << status;
      EXPECT_EQ(WEXITSTATUS(status), c.exitStatus);
    }
    EXPECT_TRUE(run.modesRestored());
    EXPECT_NE(run.output().find("\033[?1049l", mark), std::string::npos) << "the alternate screen is left";
  }
}

}  // namespace
