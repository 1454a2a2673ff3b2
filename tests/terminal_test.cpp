// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <clocale>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/cp737.h"
#include "platform/terminal.h"
#include "platform/terminal_console.h"
#include "platform/terminal_entry.h"
#include "platform/terminal_palette.h"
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
      // the letters with diaeresis and tonos as the nearest letters the code
      // page has, in their monotonic and polytonic forms
      {U'ΐ', 0xE4}, {U'ΰ', 0xE8}, {U'\u1FD3', 0xE4}, {U'\u1FE3', 0xE8},
      // what the code page lacks is dropped
      {U'€', std::nullopt}, {U'é', std::nullopt},
      {U'中', std::nullopt}, {U'\u0085', std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(translateKey(false, static_cast<uint32_t>(c.typed)), c.want) << "U+" << std::hex << static_cast<uint32_t>(c.typed);
}

// Feeds the characters after an Escape one by one: the key of the complete
// sequence, or why there is none.
struct Decoded {
  EscapeSequence::Step step;
  std::optional<Key> key;
  size_t used;  // characters taken, the one that broke it included
};
Decoded decode(const std::string& afterEscape) {
  EscapeSequence seq;
  for (size_t i = 0; i < afterEscape.size(); ++i) {
    EscapeSequence::Step step = seq.add(static_cast<unsigned char>(afterEscape[i]));
    if (step == EscapeSequence::Step::complete) return {step, seq.key(), i + 1};
    if (step != EscapeSequence::Step::more) return {step, std::nullopt, i + 1};
  }
  return {EscapeSequence::Step::more, std::nullopt, afterEscape.size()};
}

TEST(TerminalKeys, EscapeSequencesAreOneKeyOrOneIgnoredKey) {
  using Step = EscapeSequence::Step;
  struct Case {
    std::string afterEscape;
    Step step;
    std::optional<Key> want;
  };
  const Case cases[] = {
      // the keypad in application mode: the main keyboard's keys
      {"OM", Step::complete, 13},  {"Op", Step::complete, '0'}, {"Os", Step::complete, '3'},
      {"Oy", Step::complete, '9'}, {"Ok", Step::complete, '+'}, {"Om", Step::complete, '-'},
      {"Oj", Step::complete, '*'}, {"Oo", Step::complete, '/'}, {"On", Step::complete, '.'},
      {"Ol", Step::complete, ','}, {"OX", Step::complete, '='},
      // cursor and editing keys in both modes, function keys in the usual forms
      {"[A", Step::complete, keys::up},       {"OA", Step::complete, keys::up},
      {"[1A", Step::complete, keys::up},      {"[D", Step::complete, keys::left},
      {"[H", Step::complete, keys::home},     {"OF", Step::complete, keys::end},
      {"[1~", Step::complete, keys::home},    {"[7~", Step::complete, keys::home},
      {"[4~", Step::complete, keys::end},     {"[2~", Step::complete, keys::insert},
      {"[3~", Step::complete, keys::del},     {"[5~", Step::complete, keys::pageUp},
      {"[6~", Step::complete, keys::pageDown}, {"[Z", Step::complete, keys::shiftTab},
      {"OP", Step::complete, keys::f1},       {"[11~", Step::complete, keys::f1},
      {"[[A", Step::complete, keys::f1},      {"[[E", Step::complete, extendedKey(63)},
      {"[21~", Step::complete, extendedKey(68)}, {"[24~", Step::complete, extendedKey(134)},
      // what the game has no key for, each dropped whole: modified keys, the
      // keypad's 5 without Num Lock, Alt with a key, reports, unknown numbers
      {"[1;5A", Step::complete, std::nullopt}, {"[3;2~", Step::complete, std::nullopt},
      {"O2P", Step::complete, std::nullopt},   {"[E", Step::complete, std::nullopt},
      {"OE", Step::complete, std::nullopt},    {"Ou", Step::complete, '5'},
      {"x", Step::complete, std::nullopt},     {"\r", Step::complete, std::nullopt},
      {"[200~", Step::complete, std::nullopt}, {"[99~", Step::complete, std::nullopt},
      {"[>0;276;0c", Step::complete, std::nullopt}, {"[?1;2c", Step::complete, std::nullopt},
      {"[[1", Step::broken, std::nullopt},     {"[2Z", Step::complete, std::nullopt},
      {"[" + std::string(40, '1') + "~", Step::complete, std::nullopt},
      // a character that cannot be in a sequence ends it unread
      {"[1\x01", Step::broken, std::nullopt},  {"O\x7f", Step::broken, std::nullopt},
      {"[\033", Step::broken, std::nullopt},
      // a terminal's answer in a control string, dropped whole to its end
      // (BEL, ST, CAN, SUB, or an Escape that begins what follows: after a
      // second Escape that one alone, after anything else both)
      {"]4;1;rgb:cdcd/0000/0000\a", Step::complete, std::nullopt},
      {"]4;1;rgb:cd/00/00\033\\", Step::complete, std::nullopt},
      {"]11;rgb:0/0/0\x18", Step::complete, std::nullopt},
      {"P1$r0m\033\\", Step::complete, std::nullopt},
      {"_any\x01\r\x7f text\a", Step::complete, std::nullopt},
      {"]4;3;rgb:cdcd/cdcd/0000\033\033", Step::broken, std::nullopt},
      {"]4;3;rgb:cd\033[", Step::restart, std::nullopt},
      {"]" + std::string(5000, 'a'), Step::complete, std::nullopt},
      // not finished yet
      {"[", Step::more, std::nullopt},         {"[12;", Step::more, std::nullopt},
      {"]4;1;rgb:cdcd", Step::more, std::nullopt}, {"]4;1;rgb:cdcd\033", Step::more, std::nullopt},
  };
  for (const Case& c : cases) {
    Decoded d = decode(c.afterEscape);
    EXPECT_EQ(d.step, c.step) << c.afterEscape;
    EXPECT_EQ(d.key, c.want) << c.afterEscape;
    if (c.step != Step::more) {
      EXPECT_EQ(d.used, std::min<size_t>(c.afterEscape.size(), 4098)) << c.afterEscape;
    }
  }
}

// Decodes a whole sequence as the console reads it (its leading Escape
// dropped): the key, or nothing; a sequence that ends before its last
// character or is cut short is a fault of its own.
std::optional<Key> decodeWhole(const std::string& sequence, const KeySequences* table, std::string& fault) {
  EscapeSequence seq;
  for (size_t i = 1; i < sequence.size(); ++i) {
    EscapeSequence::Step step = seq.add(static_cast<unsigned char>(sequence[i]));
    const bool last = i + 1 == sequence.size();
    if (step == EscapeSequence::Step::complete && last) return seq.key(table);
    if (step != EscapeSequence::Step::more || last) {
      fault = "the decoder stops at character " + std::to_string(i);
      return std::nullopt;
    }
  }
  fault = "no sequence";
  return std::nullopt;
}

// Every key each description names arrives as that key, read with the
// description's own table; the built-in table, where it knows the sequence
// as a key at all, means the same key. Only the keypad's keys in
// application mode, which vt100's description names F5..F10, stay its digits.
TEST(TerminalKeys, EachTerminalDescriptionsKeysDecode) {
  const char* entries[] = {"xterm-256color", "xterm", "xterm-direct", "tmux-256color", "screen", "screen-256color",
                           "st-256color", "rxvt-unicode-256color", "rxvt-unicode", "mlterm", "linux", "vt100",
                           "vt220", "alacritty", "kitty", "putty-256color", "konsole-256color", "vte-256color"};
  std::vector<std::string> missing;
  for (const char* entry : entries) {
    SCOPED_TRACE(entry);
    auto caps = keySequencesOf(entry);
    if (caps.empty()) {
      missing.push_back(entry);
      continue;
    }
    KeySequences table;
    for (const auto& [seq, key] : caps) table.add(seq, key);
    int decoded = 0;
    for (const auto& [seq, key] : caps) {
      if (seq.size() < 2 || seq[0] != '\033') continue;  // a plain character (Backspace as ^H) arrives as itself
      std::string fault;
      std::optional<Key> builtIn = decodeWhole(seq, nullptr, fault);
      const bool keypadDigit = builtIn && !isExtended(*builtIn);  // the keypad's digits and comma
      EXPECT_EQ(decodeWhole(seq, &table, fault), keypadDigit ? *builtIn : key) << testing::PrintToString(seq) << " " << fault;
      if (builtIn && !keypadDigit) {
        EXPECT_EQ(*builtIn, key) << testing::PrintToString(seq) << " means another key built in";
      }
      ++decoded;
    }
    EXPECT_GE(decoded, 4) << "the arrows at least";
  }
  if (!missing.empty()) {
    std::string list;
    for (const auto& m : missing) list += " " + m;
    std::printf("terminal descriptions not installed (ncurses-term):%s\n", list.c_str());
  }
  EXPECT_LT(missing.size(), std::size(entries) / 2) << "most descriptions are there";
}

// What the descriptions above leave out and terminals still send: st's
// Insert and Delete in normal keypad mode, the Linux console's Shift+Tab.
TEST(TerminalKeys, SequencesBeyondTheDescriptions) {
  struct Case {
    const char* entry;
    std::string sequence;
    Key want;
  };
  const Case cases[] = {
      {"st-256color", "\033[4h", keys::insert}, {"st-256color", "\033[P", keys::del},
      {"st-256color", "\033[2~", keys::insert}, {"linux", "\033\t", keys::shiftTab},
      {"linux", "\033[[B", keys::f2},          {"rxvt-unicode-256color", "\033[8~", keys::end},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " " + testing::PrintToString(c.sequence));
    KeySequences table;
    for (const auto& [seq, key] : keySequencesOf(c.entry)) table.add(seq, key);
    std::string fault;
    EXPECT_EQ(decodeWhole(c.sequence, &table, fault), c.want) << fault;
  }
  // Shift+Insert and the modified Delete of st stay keys of no meaning.
  std::string fault;
  EXPECT_EQ(decodeWhole("\033[4l", nullptr, fault), std::nullopt);
  EXPECT_EQ(decodeWhole("\033[2P", nullptr, fault), std::nullopt);
}

// The terminal's answers to the palette's question, read out of whatever
// bytes come: each colour as told (1 to 4 hex digits a channel, ended by BEL
// or ST, or by the bare Escape urxvt ends one with when asked with ST), the
// attributes' answer as the end, every other byte kept as the keys it is,
// and anything else in a control string dropped unread.
TEST(TerminalPalette, AnswersAreReadOutOfAnyBytes) {
  const std::string da = "\033[?1;2c";
  struct Case {
    std::string what, bytes;
    std::vector<std::pair<int, std::string>> told;
    bool ended;
    std::string rest;
  };
  const Case cases[] = {
      {"BEL, ST and a bare Escape; one to four digits",
       "\033]4;0;rgb:0000/0000/0000\a\033]4;1;rgb:cd/0/0\033\\\033]4;3;rgb:CDC/cdc/0\033\033]4;15;rgb:f/ff/fff\a" + da,
       {{0, "rgb:0000/0000/0000"}, {1, "rgb:cd/0/0"}, {3, "rgb:CDC/cdc/0"}, {15, "rgb:f/ff/fff"}}, true, ""},
      {"keys typed around the answers stay keys", "x\033[A\033]4;2;rgb:0/c/0\aα\033" + da + "q",
       {{2, "rgb:0/c/0"}}, true, "x\033[Aα\033q"},
      {"the first answer for a colour counts", "\033]4;5;rgb:1/2/3\a\033]4;5;rgb:4/5/6\a", {{5, "rgb:1/2/3"}}, false, ""},
      {"what is no colour's answer is dropped",
       "\033]4;16;rgb:0/0/0\a\033]4;-1;rgb:0/0/0\a\033]4;99999999999;rgb:0/0/0\a\033]4;1;rgb:12345/0/0\a"
       "\033]4;1;rgb:/0/0\a\033]4;1;rgb:0/0/0/0\a\033]4;1;rgb:0/0/0x\a\033]4;1;rgba:0/0/0/0\a"
       "\033]4;1;rgb:g/0/0\a\033]4;1;RGB:0/0/0\a\033]4; 1;rgb:0/0/0\a\033]4;1;?\a\033]4;1\a\033]4;\a"
       "\033]10;rgb:0/0/0\a\033]4;1;rgb:0/0/0\x18\033]4;1;rgb:0/\xff/0\a" +
           std::string("\033]4;1;rgb:0/") + '\0' + "/0\a" + "\033P1$r0m\033\\\033_x\a",
       {}, false, ""},
      {"cut short: read on", "\033]4;7;rgb:e5e5/e5e5/e5e5\a\033]4;8;rgb:4d", {{7, "rgb:e5e5/e5e5/e5e5"}}, false,
       "\033]4;8;rgb:4d"},
      {"the attributes' answer cut short", "\033[?1;2", {}, false, "\033[?1;2"},
      {"an ST cut after its Escape", "\033]4;9;rgb:f/0/0\033", {}, false, "\033]4;9;rgb:f/0/0\033"},
      {"nothing", "", {}, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PaletteAnswers a = readPaletteAnswers(c.bytes);
    PaletteAnswers::Colours want{};
    for (const auto& [k, spec] : c.told) want[static_cast<size_t>(k)] = spec;
    EXPECT_EQ(a.colours, want);
    EXPECT_EQ(a.ended, c.ended);
    EXPECT_EQ(a.rest, c.rest);
  }
  // A flood of what a hostile terminal may send, each byte value in turn and
  // long strings never ended: read through, nothing told that is not an
  // answer.
  std::string flood;
  for (int i = 0; i < 200000; ++i) flood += static_cast<char>((i * 7919) % 256);
  for (const std::string& bytes : {flood, "\033]4;1;" + std::string(100000, 'f'), std::string(100000, '\033')}) {
    const PaletteAnswers a = readPaletteAnswers(bytes);
    for (const std::string& spec : a.colours) EXPECT_TRUE(spec.empty() || spec.compare(0, 4, "rgb:") == 0) << spec;
  }
}

// What gives the colours back: exactly those told when all were, the
// terminal's reset first when some were not, the reset alone when none were.
TEST(TerminalPalette, GivenBackAsTold) {
  PaletteAnswers all;
  for (int k = 0; k < 16; ++k) all.colours[static_cast<size_t>(k)] = "rgb:" + std::to_string(k) + "/0/0";
  const std::string reset = "\033]104\007";
  const std::string every = paletteGiveBack(all, reset);
  EXPECT_EQ(every.find(reset), std::string::npos);
  EXPECT_NE(every.find("\033]4;0;rgb:0/0/0\007"), std::string::npos);
  EXPECT_NE(every.find("\033]4;15;rgb:15/0/0\007"), std::string::npos);
  PaletteAnswers some;
  some.colours[3] = "rgb:cdcd/cdcd/0000";
  EXPECT_EQ(paletteGiveBack(some, reset), reset + "\033]4;3;rgb:cdcd/cdcd/0000\007");
  EXPECT_EQ(paletteGiveBack(PaletteAnswers{}, reset), reset);
  const std::string q = paletteQuestion();
  EXPECT_EQ(q.substr(0, 8), "\033]4;0;?\007");
  EXPECT_NE(q.find("\033]4;15;?\007"), std::string::npos);
  EXPECT_EQ(q.substr(q.size() - 3), "\033[c") << "the attributes' question last";
}

// Each line of the message fits the window: wrapped at its width, whole
// down to 40 columns, and a shorter form where the window is too low.
TEST(TerminalWindow, TooSmallMessageFitsTheWindow) {
  struct Case {
    int rows, cols;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {20, 60, {"Το παράθυρο πρέπει να είναι τουλάχιστον 80 × 25", "(τώρα 60 × 20)",
                "The window must be at least 80 x 25 (now 60 x 20)."}},
      {25, 40, {"Το παράθυρο πρέπει να είναι τουλάχιστον", "80 × 25 (τώρα 40 × 25)",
                "The window must be at least 80 x 25", "(now 40 x 25)."}},
      {8, 20, {"Το παράθυρο πρέπει", "να είναι τουλάχιστον", "80 × 25", "(τώρα 20 × 8)", "The window must be",
               "at least 80 x 25", "(now 20 x 8)."}},
      {5, 20, {"Χρειάζεται 80 × 25", "(τώρα 20 × 5)", "Needs 80 x 25", "(now 20 x 5)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cols) + " x " + std::to_string(c.rows));
    std::vector<std::string> lines;
    std::string text = tooSmallMessage(c.rows, c.cols);
    for (size_t at = 0, nl; at <= text.size(); at = nl + 1) {
      nl = text.find('\n', at);
      if (nl == std::string::npos) nl = text.size();
      lines.push_back(text.substr(at, nl - at));
    }
    EXPECT_EQ(lines, c.want);
  }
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

// A game that shows an underline cursor, notes the monotonic clock at each
// 't' and ends at 'q' with its readings.
void clockGame(Console& con, Files&) {
  con.cell(0, 1, 1) = {1, makeAttr(0, 6)};
  con.cell(0, 25, 80) = {0xB2, makeAttr(7, 0)};
  con.setCursor(10, 10);
  con.setCursorShape(13, 14);
  con.showCursor(true);
  std::string times;
  for (Key k = con.waitKey(); k != 'q'; k = con.waitKey())
    if (k == 't') times += " " + std::to_string(con.monotonicSeconds());
  throw ProgramEnd{7, "clock:" + times + " end"};
}

// Ctrl+Z under a shell with job control: the terminal given back (modes,
// screen, cursor) and the game stopped; "fg": the modes set again and the
// whole page drawn; the time stopped left out of the game's clock.
TEST(TerminalOnPty, CtrlZStopsTheGameAndFgBringsItBackWithoutTheTimeStopped) {
  PtyRun run([] { return PtyRun::jobControlShell([] { return runOnTerminal(clockGame); }); });
  ASSERT_TRUE(run.waitFor("▓")) << run.output();
  EXPECT_TRUE(run.waitFor("\033[3 q")) << "the underline cursor of a text field";
  run.type("t");
  run.waitTyped();
  size_t mark = run.output().size();
  run.type("\x1a");
  ASSERT_TRUE(run.waitFor("[stopped]", mark)) << run.output().substr(mark);
  const std::string givenBack = run.output().substr(mark);
  EXPECT_NE(givenBack.find("\033[?1049l"), std::string::npos) << "the game's screen left";
  EXPECT_NE(givenBack.find("\033[2 q"), std::string::npos) << "the terminal's own cursor shape";
  EXPECT_TRUE(run.modesRestored()) << "the shell's modes while stopped";
  EXPECT_EQ(run.modesNow().c_cc[VSUSP], 0x1A);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  mark = run.output().size();
  run.type("fg\r");
  ASSERT_TRUE(run.waitFor("▓", mark)) << "the whole page drawn again";
  const std::string back = run.output().substr(mark);
  EXPECT_NE(back.find("\033[?1049h"), std::string::npos);
  EXPECT_NE(back.find("☺"), std::string::npos);
  EXPECT_NE(back.find("\033[3 q"), std::string::npos) << "the underline again";
  EXPECT_EQ(run.modesNow().c_lflag & ICANON, 0u) << "the game's modes again";
  run.type("t");
  run.waitTyped();
  run.type("q");
  int status = run.finish();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 7);
  double before = 0, after = 0;
  size_t at = run.output().find("clock:");
  ASSERT_NE(at, std::string::npos) << run.output();
  ASSERT_EQ(std::sscanf(run.output().c_str() + at, "clock: %lf %lf end", &before, &after), 2) << run.output();
  EXPECT_LT(after - before, 1.0) << "the 1.5 s stopped counted";
  EXPECT_GE(after - before, 0.0);
  EXPECT_TRUE(run.modesRestored());
}

// Without job control (a shell that cannot stop the game: an orphaned
// process group) Ctrl+Z gives the terminal back and takes it again at once.
TEST(TerminalOnPty, CtrlZWithoutJobControlGoesStraightOn) {
  PtyRun run(clockGame);
  ASSERT_TRUE(run.waitFor("▓")) << run.output();
  size_t mark = run.output().size();
  run.type("\x1a");
  ASSERT_TRUE(run.waitFor("▓", mark)) << "the page drawn again";
  EXPECT_NE(run.output().find("\033[?1049l", mark), std::string::npos);
  run.type("q");
  int status = run.finish();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 7);
  EXPECT_TRUE(run.modesRestored());
}

// A game that shows an underline cursor and then a block, sounds the
// refusal tone and ends as the key says: 'q' its own end, 'x' a failure,
// 's' a crash (and Ctrl+C the signal).
void restoringGame(Console& con, Files&) {
  con.cell(0, 1, 1) = {1, makeAttr(11, 3)};
  con.cell(0, 25, 80) = {0xB2, makeAttr(7, 0)};
  con.setCursor(5, 5);
  con.setCursorShape(13, 14);
  con.showCursor(true);
  con.present();
  con.setCursorShape(1, 14);
  con.tone(100, 1);
  Key k = con.waitKey();
  if (k == 'x') throw std::runtime_error("the fixture file is damaged");
  if (k == 's') raise(SIGSEGV);
  throw ProgramEnd{7, ""};
}

// How a child ended: its exit status, or the signal that ended it, negated.
int endOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return WIFSIGNALED(status) ? -WTERMSIG(status) : -1000;
}

// What the game set on the terminal (cursor shapes, the PC's palette, the
// Linux console's bell) and what gives it back, whichever way the game ends.
TEST(TerminalOnPty, CursorShapePaletteAndBellComeBackOnEveryWayOut) {
  struct Term {
    const char* name;
    std::vector<std::string> set;      // sent while the game runs
    std::vector<std::string> restore;  // sent at the end
  };
  const Term terms[] = {
      {"xterm-256color", {"\033[3 q", "\033[1 q", "\007"}, {"\033[2 q"}},
      {"linux", {"\033]P0000000", "\033]P1aa0000", "\033]P3aa5500", "\033]Pfffffff", "\033[10;100]\033[11;55]\007"},
       {"\033]R", "\033[10]\033[11]"}},
      {"rxvt-unicode", {"\033]4;3;rgb:AA", "\033]4;15;rgb:FFFF/FFFF/FFFF"}, {"\033]104\007"}},
  };
  struct End {
    std::string key;
    int exitStatus;  // or the crash's signal, negated
  };
  const End ends[] = {{"q", 7}, {"x", 1}, {"\x03", 128 + SIGINT}, {"s", -SIGSEGV}};
  for (const Term& t : terms) {
    if (!describeEntry(t.name).found) {
      std::printf("terminal description %s not installed (ncurses-term): case skipped\n", t.name);
      continue;
    }
    for (const End& e : ends) {
      SCOPED_TRACE(std::string(t.name) + " ended by " + testing::PrintToString(e.key));
      PtyRun run(restoringGame, 25, 80, "C.UTF-8", t.name);
      ASSERT_TRUE(run.waitFor("▓")) << run.output();
      for (const std::string& s : t.set) EXPECT_TRUE(run.waitFor(s)) << testing::PrintToString(s);
      run.waitTyped();
      const size_t mark = run.output().size();
      run.type(e.key);
      EXPECT_EQ(endOf(run.finish()), e.exitStatus);
      for (const std::string& s : t.restore)
        EXPECT_NE(run.output().find(s, mark), std::string::npos) << testing::PrintToString(s);
      EXPECT_TRUE(run.modesRestored());
    }
  }
}

// The colours a terminal shows that are not the PC's, as the game sets them
// on a palette it redefines (the terminal's colour k the PC colour drawn
// with it), each channel's upper 8 bits.
std::string notThePcs(const zav::test::PaletteTerminal& t) {
  std::string wrong;
  for (int pc = 0; pc < 16; ++pc) {
    const int k = terminalColour(ColourMode::palette16, pc);
    const int64_t v = t.shown(k);
    const uint32_t rgb = static_cast<uint32_t>((v >> 40 & 0xFF) << 16 | (v >> 24 & 0xFF) << 8 | (v >> 8 & 0xFF));
    if (v < 0 || rgb != pcRgb(pc)) wrong += " " + std::to_string(k);
  }
  return wrong;
}

bool haveRxvtUnicode() { return describeEntry("rxvt-unicode").found; }

// A terminal that keeps the game's colours after a palette reset (urxvt
// 9.30 ignores OSC 104) gets back, whichever way the game ends, each colour
// as it told it when asked at the start.
TEST(TerminalOnPty, ATerminalsOwnPaletteComesBackAsItToldItOnEveryWayOut) {
  if (!haveRxvtUnicode()) GTEST_SKIP() << "terminal description rxvt-unicode not installed (ncurses-term)";
  struct End {
    const char* what;
    std::string key;
    int sig;
    int status;  // or the crash's signal, negated
  };
  const End ends[] = {
      {"the game's own end", "q", 0, 7}, {"a failure", "x", 0, 1}, {"Ctrl+C", "\x03", 0, 128 + SIGINT},
      {"SIGTERM", "", SIGTERM, 128 + SIGTERM}, {"SIGHUP", "", SIGHUP, 128 + SIGHUP}, {"a crash", "s", 0, -SIGSEGV},
  };
  for (const End& e : ends) {
    SCOPED_TRACE(e.what);
    zav::test::PaletteTerminal term;
    PtyRun run(restoringGame, 25, 80, "C.UTF-8", "rxvt-unicode");
    run.answerWith([&term](const std::string& out) { return term(out); });
    ASSERT_TRUE(run.waitFor("▓")) << run.output();
    EXPECT_EQ(term.questions(), 16);
    EXPECT_EQ(notThePcs(term), "") << "the PC's colours while the game runs";
    run.waitTyped();
    if (e.sig)
      kill(run.pid(), e.sig);
    else
      run.type(e.key);
    EXPECT_EQ(endOf(run.finish()), e.status);
    EXPECT_EQ(term.notAsTold(), "");
    EXPECT_TRUE(run.modesRestored());
  }
}

// Ctrl+Z gives the terminal its own colours while the game is stopped; fg
// sets the PC's again; the end gives the terminal's back once more.
TEST(TerminalOnPty, ATerminalsOwnPaletteComesBackWhileTheGameIsStopped) {
  if (!haveRxvtUnicode()) GTEST_SKIP() << "terminal description rxvt-unicode not installed (ncurses-term)";
  zav::test::PaletteTerminal term;
  PtyRun run([] { return PtyRun::jobControlShell([] { return runOnTerminal(clockGame); }); }, 25, 80, "C.UTF-8",
             "rxvt-unicode");
  run.answerWith([&term](const std::string& out) { return term(out); });
  ASSERT_TRUE(run.waitFor("▓")) << run.output();
  EXPECT_EQ(notThePcs(term), "");
  size_t mark = run.output().size();
  run.type("\x1a");
  ASSERT_TRUE(run.waitFor("[stopped]", mark)) << run.output().substr(mark);
  EXPECT_EQ(term.notAsTold(), "") << "while stopped";
  mark = run.output().size();
  run.type("fg\r");
  ASSERT_TRUE(run.waitFor("▓", mark));
  EXPECT_EQ(notThePcs(term), "") << "after fg";
  run.type("q");
  const int status = run.finish();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 7);
  EXPECT_EQ(term.notAsTold(), "") << "at the end";
}

// A terminal that tells nothing (no colours, or not even its attributes):
// the game starts within the short wait, not later, and at the end resets
// the palette as its description says.
TEST(TerminalOnPty, ATerminalThatDoesNotTellItsPaletteIsResetAndNotWaitedFor) {
  if (!haveRxvtUnicode()) GTEST_SKIP() << "terminal description rxvt-unicode not installed (ncurses-term)";
  using zav::test::PaletteTerminal;
  for (PaletteTerminal::Answers answers : {PaletteTerminal::nothing, PaletteTerminal::attributesOnly}) {
    SCOPED_TRACE(answers == PaletteTerminal::nothing ? "nothing" : "its attributes only");
    PaletteTerminal term(answers);
    const auto start = std::chrono::steady_clock::now();
    PtyRun run(knownPageGame, 25, 80, "C.UTF-8", "rxvt-unicode");
    run.answerWith([&term](const std::string& out) { return term(out); });
    ASSERT_TRUE(run.waitFor("▓")) << run.output();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0) << "no hang";
    EXPECT_EQ(term.questions(), 16);
    const size_t mark = run.output().size();
    run.type("q");
    const int status = run.finish();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 7);
    EXPECT_NE(run.output().find("\033]104\007", mark), std::string::npos);
    EXPECT_EQ(run.output().find("\033]4;", mark), std::string::npos) << "no colour set back that was not told";
    EXPECT_NE(run.output().find("keys:\r\n"), std::string::npos) << "no answer taken for a key";
    EXPECT_LT(run.childCpuSeconds(), 0.15) << "waiting for the answers does not use the processor";
  }
}

// Answers that come after the game stopped waiting are no keys (the urxvt
// form too, a bare Escape where it was asked with ST); keys typed among the
// answers are keys, in their order.
TEST(TerminalOnPty, LateAnswersAreNoKeysAndKeysAmongTheAnswersAreKept) {
  if (!haveRxvtUnicode()) GTEST_SKIP() << "terminal description rxvt-unicode not installed (ncurses-term)";
  using zav::test::PaletteTerminal;
  {
    SCOPED_TRACE("late");
    PtyRun run(knownPageGame, 25, 80, "C.UTF-8", "rxvt-unicode");
    ASSERT_TRUE(run.waitFor("▓")) << run.output();
    std::string late;
    for (int k = 0; k < 16; ++k) late += "\033]4;" + std::to_string(k) + ";" + PaletteTerminal::kTold[static_cast<size_t>(k)] + "\007";
    late += "\033]4;3;rgb:cdcd/cdcd/0000\033\033[?1;2c\033]4;3;rgb:cdcd/cdcd/0000\033\\";
    run.type(late);
    run.waitTyped();
    const size_t mark = run.output().size();
    run.type("k");
    run.waitTyped();
    run.type("q");
    const int status = run.finish();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_NE(run.output().find("keys: 107\r\n"), std::string::npos) << run.output().substr(mark);
    EXPECT_NE(run.output().find("\033]104\007", mark), std::string::npos) << "too late to be given back";
  }
  {
    SCOPED_TRACE("keys among the answers");
    PaletteTerminal term;
    bool typed = false;
    PtyRun run(knownPageGame, 25, 80, "C.UTF-8", "rxvt-unicode");
    run.answerWith([&](const std::string& out) {
      std::string reply = term(out);
      if (reply.empty() || typed) return reply;
      typed = true;
      return "α" + reply + "x";
    });
    ASSERT_TRUE(run.waitFor("▓")) << run.output();
    run.waitTyped();
    run.type("q");
    const int status = run.finish();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_NE(run.output().find("keys: 152 120\r\n"), std::string::npos) << run.output();
    EXPECT_EQ(term.notAsTold(), "");
  }
}

TEST(TerminalOnPty, OutputStoppedBeforeTheGameBeganGoesOn) {
  // As a Ctrl+S typed just before the game started leaves the terminal: the
  // start-up's first writes must not block for good, nor Ctrl+C after them.
  for (const char* end : {"q", "\x03"}) {
    SCOPED_TRACE(end);
    PtyRun run([] {
      tcflow(STDOUT_FILENO, TCOOFF);
      return runOnTerminal(knownPageGame);
    });
    ASSERT_TRUE(run.waitFor("☺")) << run.output();
    run.type(end);
    int status = run.finish();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), end[0] == 'q' ? 7 : 128 + SIGINT);
    EXPECT_TRUE(run.modesRestored());
  }
}

TEST(TerminalOnPty, AResizeWhoseSignalIsLostStillBringsTheScreenBack) {
  // A burst of resizes can leave curses without the signal of the last one;
  // here it never comes at all (the window-change signal blocked). The game
  // waiting for a key must still see the new size and draw the page.
  PtyRun run(
      [] {
        sigset_t winch;
        sigemptyset(&winch);
        sigaddset(&winch, SIGWINCH);
        sigprocmask(SIG_BLOCK, &winch, nullptr);
        return runOnTerminal(knownPageGame);
      },
      20, 60);
  ASSERT_TRUE(run.waitFor("60 × 20")) << run.output();
  size_t mark = run.output().size();
  run.resize(25, 80);
  ASSERT_TRUE(run.waitFor("☺", mark)) << "the screen comes back without a key";
  mark = run.output().size();
  run.resize(24, 100);
  EXPECT_TRUE(run.waitFor("100 × 24", mark)) << "and goes when the window is too small again";
  mark = run.output().size();
  run.resize(25, 80);
  ASSERT_TRUE(run.waitFor("☺", mark));
  run.type("q");
  int status = run.finish();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
}

// Keys as the terminal types would send them (both keypad modes, cursor
// keys, Ctrl+S and Ctrl+Q with flow control off) and sequences the game has
// no key for: each arrives as one key or not at all.
TEST(TerminalOnPty, KeypadAndEscapeSequencesUnderEachTerminalType) {
  struct Typed {
    std::string bytes;
    std::string codes;  // as the game receives them
  };
  const Typed typed[] = {
      {"\033OM\033Op\033Oq\033Or\033Os\033Ot\033Ou\033Ov\033Ow\033Ox\033Oy", " 13 48 49 50 51 52 53 54 55 56 57"},
      {"\033Ok\033Om\033Oj\033Oo\033On", " 43 45 42 47 46"},
      {"\r0123456789+-*/.", " 13 48 49 50 51 52 53 54 55 56 57 43 45 42 47 46"},
      {"\033[A\033OB\033[H\033[4~\033OP\033[[A", " 328 336 327 335 315 315"},
      {"\033[200~\033[1;5A\033[E\033x\033[>0;276;0c\033[999999999999999999999~", ""},
      {"\033\033[C\033[1\001", " 27 333 1"},
      {"\x13" "a\x11", " 19 97 17"},
  };
  for (const char* term : {"xterm-256color", "tmux-256color", "screen"}) {
    SCOPED_TRACE(term);
    PtyRun run(knownPageGame, 25, 80, "C.UTF-8", term);
    ASSERT_TRUE(run.waitFor("▓")) << run.output();
    EXPECT_EQ(run.modesNow().c_iflag & IXON, 0u) << "flow control is off while the game runs";
    std::string want = "keys:";
    for (const Typed& t : typed) {
      run.type(t.bytes);
      run.waitTyped();
      want += t.codes;
    }
    run.type("\033");  // Escape alone, answered with nothing after it
    run.waitTyped();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // well past the wait for a sequence
    run.type("q");
    int status = run.finish();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 7);
    EXPECT_NE(run.output().find(want + " 27\r\n"), std::string::npos) << want << "\n" << run.output();
    EXPECT_TRUE(run.modesRestored());
  }
}

// Keys as each terminal sends them, through the whole console: st's Insert
// and Delete in normal keypad mode, the Linux console's Shift+Tab and F2.
TEST(TerminalOnPty, EachTerminalsOwnKeysArrive) {
  struct Case {
    const char* term;
    std::string bytes;
    std::string codes;
  };
  const Case cases[] = {
      {"st-256color", "\033[4h\033[P\033[2~\033[3~\033OQ", " 338 339 338 339 316"},
      {"linux", "\033\t\033[[B\033[1~\033[4~", " 271 316 327 335"},
      {"rxvt-unicode-256color", "\033[7~\033[8~\033[12~", " 327 335 316"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    if (!describeEntry(c.term).found) {
      std::printf("terminal description %s not installed (ncurses-term): case skipped\n", c.term);
      continue;
    }
    PtyRun run(knownPageGame, 25, 80, "C.UTF-8", c.term);
    ASSERT_TRUE(run.waitFor("▓")) << run.output();
    run.type(c.bytes);
    run.waitTyped();
    run.type("q");
    int status = run.finish();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 7);
    EXPECT_NE(run.output().find("keys:" + c.codes + "\r\n"), std::string::npos) << run.output();
  }
}

// Greek is drawn in UTF-8 whatever the environment's character set: C.UTF-8
// stands in for a locale without Greek letters.
TEST(TerminalOnPty, GreekIsDrawnWhateverTheEnvironmentsLocale) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> env;  // set after LANG and LC_* are cleared
  };
  const Case cases[] = {
      {"nothing set", {}},
      {"LC_ALL=C", {{"LC_ALL", "C"}}},
      {"LANG=POSIX", {{"LANG", "POSIX"}}},
      {"LC_CTYPE=C, LANG=C.UTF-8", {{"LANG", "C.UTF-8"}, {"LC_CTYPE", "C"}}},
      {"LANG=C.UTF-8", {{"LANG", "C.UTF-8"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtyRun run([&c] {
      for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_CTYPE", "LC_NUMERIC", "LC_MESSAGES"}) unsetenv(name);
      for (const auto& [name, value] : c.env) setenv(name, value, 1);
      setenv("TERM", "xterm-256color", 1);
      return runOnTerminal([](Console& con, Files& files) {
        // Numbers keep the C form all the same.
        if (std::strtod("0.5", nullptr) != 0.5) throw ProgramEnd{3, "decimal point lost"};
        knownPageGame(con, files);
      });
    });
    ASSERT_TRUE(run.waitFor("▓")) << run.output();
    EXPECT_NE(run.output().find("☺"), std::string::npos);
    EXPECT_NE(run.output().find("Α"), std::string::npos);
    run.type("q");
    int status = run.finish();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
  }
}

TEST(TerminalOnPty, WithoutAnyUtf8LocaleTheGameStillDrawsWithStandIns) {
  // The console in the C locale, as on a system with no UTF-8 locale at all.
  PtyRun run([] {
    setenv("TERM", "xterm-256color", 1);
    std::setlocale(LC_ALL, "C");
    TerminalConsole con;
    DiskFiles files(".");
    try {
      knownPageGame(con, files);
    } catch (const ProgramEnd& end) {
      con.close();
      return end.status;
    }
    return 0;
  });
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

// A game that waits for keys without a time limit and with deadlines of
// 0.1 s, up to 'q'.
void waitingGame(Console& con, Files&) {
  con.cell(0, 25, 80) = {0xB2, makeAttr(7, 0)};
  for (;;) {
    std::optional<Key> k = con.waitKeyUntil(con.monotonicSeconds() + 0.1);
    if (k == 'q' || (!k && con.waitKey() == 'q')) throw ProgramEnd{7, ""};
  }
}

TEST(TerminalOnPty, WaitsBlockWhateverTheInputDoes) {
  // Input left in non-blocking mode makes every read return at once with
  // nothing; a closed terminal with SIGHUP held back makes every read end at
  // once. Neither may turn a wait into a busy loop.
  struct Case {
    const char* name;
    bool nonBlocking;
    bool hangUp;
    int exitStatus;
  };
  const Case cases[] = {
      {"input in non-blocking mode", true, false, 7},
      {"terminal closed, SIGHUP blocked", false, true, 128 + SIGHUP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtyRun run([&c] {
      if (c.nonBlocking) fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
      sigset_t hup;
      sigemptyset(&hup);
      sigaddset(&hup, SIGHUP);
      if (c.hangUp) sigprocmask(SIG_BLOCK, &hup, nullptr);
      setenv("TERM", "xterm-256color", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      return runOnTerminal(waitingGame);
    });
    ASSERT_TRUE(run.waitFor("▓")) << run.output();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // waits with and without a deadline
    if (c.hangUp) {
      run.hangUp();
    } else {
      run.type("x");
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      run.type("q");
    }
    int status = run.finish();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), c.exitStatus);
    EXPECT_LT(run.childCpuSeconds(), 0.15) << "about 0.7 s of waiting must not use the processor";
  }
}

// Runs the program with standard input and output as given (-1: a pipe the
// test reads), standard error a pipe; returns the status, stdout and stderr.
struct Refusal {
  int status = -1;
  std::string out, err;
};
Refusal runRedirected(int in, int out) {
  int outPipe[2], errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) throw std::runtime_error("pipe failed");
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in, STDIN_FILENO);
    dup2(out >= 0 ? out : outPipe[1], STDOUT_FILENO);
    dup2(errPipe[1], STDERR_FILENO);
    setenv("TERM", "xterm-256color", 1);
    _exit(runOnTerminal([](Console&, Files&) { _exit(99); }));
  }
  close(outPipe[1]);
  close(errPipe[1]);
  Refusal r;
  int status = 0;
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  char buf[4096];
  for (ssize_t n; (n = read(outPipe[0], buf, sizeof buf)) > 0;) r.out.append(buf, static_cast<size_t>(n));
  for (ssize_t n; (n = read(errPipe[0], buf, sizeof buf)) > 0;) r.err.append(buf, static_cast<size_t>(n));
  close(outPipe[0]);
  close(errPipe[0]);
  return r;
}

TEST(TerminalStart, RefusedWhenInputOrOutputIsNoTerminal) {
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  int devNull = open("/dev/null", O_RDWR);
  ASSERT_GE(devNull, 0);
  termios before{};
  tcgetattr(slave, &before);
  struct Case {
    const char* name;
    int in, out;
    const char* greek;
    const char* english;
  };
  const Case cases[] = {
      {"input from /dev/null", devNull, slave, "η είσοδος δεν είναι τερματικό", "standard input is not a terminal"},
      {"output to a pipe", slave, -1, "η έξοδος δεν είναι τερματικό", "standard output is not a terminal"},
      {"neither a terminal", devNull, -1, "η είσοδος δεν είναι τερματικό", "standard input is not a terminal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Refusal r = runRedirected(c.in, c.out);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.greek), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.english), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << "nothing drawn";
    termios after{};
    tcgetattr(slave, &after);
    EXPECT_EQ(after.c_lflag, before.c_lflag) << "the terminal's modes untouched";
    EXPECT_EQ(after.c_iflag, before.c_iflag);
  }
  int waiting = 0;
  ioctl(master, FIONREAD, &waiting);
  EXPECT_EQ(waiting, 0) << "nothing written to the terminal";
  close(devNull);
  close(slave);
  close(master);
}

// A terminal type without cursor addressing is refused before the game
// draws or reads anything, the terminal left as it was.
TEST(TerminalOnPty, ATerminalThatCannotMoveItsCursorIsRefused) {
  PtyRun run(knownPageGame, 25, 80, "C.UTF-8", "dumb");
  int status = run.finish();
  ASSERT_TRUE(WIFEXITED(status)) << status << run.output();
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(run.output().find("cannot use the terminal type dumb"), std::string::npos) << run.output();
  EXPECT_EQ(run.output().find("▓"), std::string::npos) << "the game's page was drawn";
  EXPECT_TRUE(run.modesRestored());
}

// What the program put on its page just before it ended reaches the
// terminal: where there is no second screen it stays in view.
void endingGame(Console& con, Files&) {
  con.cell(0, 1, 1) = {1, makeAttr(7, 0)};
  con.waitKey();
  con.cell(0, 12, 40) = {0xB1, makeAttr(7, 0)};  // ▒, drawn by no wait any more
  throw ProgramEnd{0, ""};
}

TEST(TerminalOnPty, TheLastPageIsDrawnBeforeTheEnd) {
  for (const char* term : {"vt100", "xterm-256color"}) {
    SCOPED_TRACE(term);
    PtyRun run(endingGame, 25, 80, "C.UTF-8", term);
    ASSERT_TRUE(run.waitFor("☺")) << run.output();
    const size_t typedAt = run.output().size();
    run.type("x");
    int status = run.finish();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(run.output().find("▒", typedAt), std::string::npos) << run.output();
    EXPECT_TRUE(run.modesRestored());
  }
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
    int sig;          // sent from outside, or 0 for a key typed
    std::string key;  // 's' a segmentation fault, Ctrl+C, else an abort
    int exitStatus;   // for the signals that end the game
    int killedBy;     // for the crashes, re-raised
  };
  const Case cases[] = {
      {SIGTERM, "", 128 + SIGTERM, 0},
      {SIGINT, "", 128 + SIGINT, 0},
      {SIGHUP, "", 128 + SIGHUP, 0},
      {0, "\x03", 128 + SIGINT, 0},  // Ctrl+C typed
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
