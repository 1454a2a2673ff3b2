// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer on the headless console: the file read into lines, the
// keys against files of different lengths, the title bar and the key line,
// the clock drawn at every whole second, and the screen given back.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "helpview/help_text.h"
#include "helpview/viewer.h"
#include "platform/cp737.h"
#include "platform/headless_console.h"
#include "tests/support.h"

namespace helpview {
namespace {

using platform::Bytes;
using platform::Key;
namespace keys = platform::keys;

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

std::string lineText(int n) { return "Γραμμή κειμένου " + std::to_string(n); }

// A file of `count` numbered lines, each ended by `end`.
Bytes numberedFile(int count, const std::string& end = "\r\n") {
  std::string s;
  for (int i = 1; i <= count; ++i) s += platform::utf8ToCp737(lineText(i)) + end;
  return bytesOf(s);
}

std::string padded(const std::string& s) { return s + std::string(kLineWidth - s.size(), ' '); }

TEST(HelpFile, LinesAreSplitCutAndFilled) {
  const std::string long95(95, 'x');
  struct Case {
    const char* what;
    Bytes file;
    std::vector<std::string> want;  // the lines read, before filling
  };
  const Case cases[] = {
      {"CR LF", bytesOf("one\r\ntwo\r\n"), {"one", "two"}},
      {"bare LF", bytesOf("one\ntwo\n"), {"one", "two"}},
      {"bare CR", bytesOf("one\rtwo\r"), {"one", "two"}},
      {"no final line end", bytesOf("one\r\ntwo"), {"one", "two"}},
      {"blank lines kept", bytesOf("\r\none\r\n\r\n"), {"", "one", ""}},
      {"95 characters: the first 80, the next line after it", bytesOf(long95 + "\r\nnext\r\n"),
       {std::string(80, 'x'), "next"}},
      {"Ctrl+Z ends the text", bytesOf("one\r\n\x1A" "after\r\n"), {"one"}},
      {"empty file", Bytes{}, {}},
      {"CP737 bytes kept", bytesOf(platform::utf8ToCp737("Βοήθεια ░▒▓") + "\r\n"),
       {platform::utf8ToCp737("Βοήθεια ░▒▓")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HelpText text = parseHelpText(c.file);
    ASSERT_EQ(text.lines.size(), c.want.size());
    for (size_t i = 0; i < c.want.size(); ++i) EXPECT_EQ(text.lines[i], padded(c.want[i])) << "line " << i + 1;
  }
}

TEST(HelpFile, OnlyTheFirst699LinesAreRead) {
  for (const std::string end : {"\r\n", "\n"}) {
    HelpText text = parseHelpText(numberedFile(1000, end));
    ASSERT_EQ(text.lines.size(), 699u);
    EXPECT_EQ(text.lines[698], padded(platform::utf8ToCp737(lineText(699))));
  }
}

// The file is found in any letter case, a missing one is the folder's "not
// found", and only the first bytes of a file are read however large it is.
TEST(HelpFile, ReadFromTheFolderOnlyAsFarAsNeeded) {
  zav::test::TempFolder folder;
  platform::DiskFiles files(folder.path());
  try {
    readHelpFile(files);
    ADD_FAILURE() << "read a help file that is not there";
  } catch (const platform::FileError& e) {
    EXPECT_EQ(e.code(), platform::fileError::notFound);
  }
  folder.writeFile("Zbl1.Hlp", numberedFile(3));
  EXPECT_EQ(readHelpFile(files).lines.size(), 3u);

  folder.writeFile("big.txt", bytesOf("0123456789"));
  EXPECT_EQ(files.readFirst("big.txt", 4), bytesOf("0123"));
  EXPECT_EQ(files.readFirst("big.txt", 100), bytesOf("0123456789"));
  EXPECT_EQ(files.Files::readFirst("big.txt", 4), bytesOf("0123")) << "the folder-independent form";
}

// The headless console with a guard for a viewer that would never end: once
// the script is empty and a minute of virtual time has gone by it throws.
// It also keeps what page 0 showed each time the viewer waited.
class ViewerConsole : public platform::HeadlessConsole {
 public:
  using HeadlessConsole::HeadlessConsole;
  struct Wait {
    double timeOfDay;  // when the wait began
    double deadline;   // its deadline, as a time of day
    platform::Page shown;
    bool cursorShown;
  };
  std::vector<Wait> waits;

  std::optional<Key> waitKeyUntil(double deadline) override {
    if (keysLeft() == 0 && monotonicSeconds() > 60) throw platform::ScriptExhausted();
    waits.push_back({timeOfDay(), timeOfDay() + deadline - monotonicSeconds(), page(0), cursorVisible()});
    return HeadlessConsole::waitKeyUntil(deadline);
  }
  // Puts what the viewer showed at wait `i` (the last: when it read Escape)
  // on page 3, where rowText, fgAt and bgAt read it with n = 3.
  void recall(size_t i) { page(3) = waits.at(i).shown; }
  void recallLast() { recall(waits.size() - 1); }
};

// Row text (UTF-8) showing file line n, or a blank row for 0.
std::string shownLine(int n) {
  std::string text = n ? lineText(n) : "";
  return text + std::string(kLineWidth - platform::utf8ToCp737(text).size(), ' ');
}

TEST(HelpViewer, KeysMoveThroughFilesOfEveryLength) {
  auto times = [](int n, Key k) { return std::vector<Key>(static_cast<size_t>(n), k); };
  auto join = [](std::initializer_list<std::vector<Key>> parts) {
    std::vector<Key> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  struct Case {
    const char* what;
    int lines;
    std::vector<Key> keys;  // Escape follows
    int top;                // file line on row 2
    const char* position;   // from column 60 of row 1
  };
  const Case cases[] = {
      {"100 lines at the start", 100, {}, 1, "Γραμμή   1/ 78    1%"},
      {"End shows lines 78..100", 100, {keys::end}, 78, "Γραμμή  78/ 78  100%"},
      {"Down at the end does nothing", 100, {keys::end, keys::down}, 78, "Γραμμή  78/ 78  100%"},
      {"Page Up from 78 goes to 55", 100, {keys::end, keys::pageUp}, 55, "Γραμμή  55/ 78   70%"},
      {"Page Down from 60 stops at 78", 100, join({times(59, keys::down), {keys::pageDown}}), 78,
       "Γραμμή  78/ 78  100%"},
      {"Page Down from 1 goes to 24", 100, {keys::pageDown}, 24, "Γραμμή  24/ 78   30%"},
      {"Page Up from 20 goes to 1", 100, join({times(19, keys::down), {keys::pageUp}}), 1, "Γραμμή   1/ 78    1%"},
      {"Up at the top does nothing", 100, {keys::up}, 1, "Γραμμή   1/ 78    1%"},
      {"Down, Down, Up", 100, {keys::down, keys::down, keys::up}, 2, "Γραμμή   2/ 78    2%"},
      {"Home after End", 100, {keys::end, keys::home}, 1, "Γραμμή   1/ 78    1%"},
      {"letters, Enter, Space and F1 change nothing", 100,
       {keys::end, 'a', 'Q', keys::enter, keys::space, 0x98, keys::f1, keys::left}, 78, "Γραμμή  78/ 78  100%"},
      {"1000 lines: only 699 read", 1000, {keys::end}, 677, "Γραμμή 677/677  100%"},
      {"1000 lines at the start", 1000, {keys::pageDown}, 24, "Γραμμή  24/677    3%"},
      {"5 lines do not scroll", 5, {keys::end, keys::pageDown, keys::down}, 1, "Γραμμή   1/  1  100%"},
      {"23 lines do not scroll", 23, {keys::down}, 1, "Γραμμή   1/  1  100%"},
      {"24 lines scroll by one", 24, {keys::pageDown}, 2, "Γραμμή   2/  2  100%"},
      {"an empty file", 0, {keys::end}, 1, "Γραμμή   1/  1  100%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ViewerConsole con;
    for (Key k : c.keys) con.pushKey(k);
    con.pushKey(keys::escape);
    browse(con, parseHelpText(numberedFile(c.lines)));
    EXPECT_EQ(con.keysLeft(), 0u);
    con.recallLast();
    EXPECT_EQ(con.rowText(1, 60, 21, 3), c.position + std::string(" "));
    for (int row = 2; row <= 24; ++row) {
      int line = c.top + row - 2;
      EXPECT_EQ(con.rowText(row, 1, 80, 3), shownLine(line <= c.lines ? line : 0)) << "row " << row;
    }
  }
}

TEST(HelpViewer, TitleBarKeyLineAndColours) {
  ViewerConsole con(9 * 3600 + 5 * 60 + 3.5);
  con.setDate({2026, 1, 2});
  con.pushKey(keys::escape);
  browse(con, parseHelpText(numberedFile(100)));
  con.recallLast();
  EXPECT_EQ(con.rowText(1, 1, 80, 3),
            std::string(32, ' ') + "Ζ.Β.Λ. - Βοήθεια" + std::string(11, ' ') + "Γραμμή   1/ 78    1% ");
  EXPECT_EQ(con.rowText(25, 1, 80, 3),
            std::string(11, ' ') + "↑↓,PgUp,PgDn,Home,End - Κίνηση  ESC - Έξοδος    02/01/2026  09:05:03 ");
  EXPECT_EQ(con.rowText(25, 72, 8, 3), "09:05:03");
  EXPECT_EQ(con.charAt(25, 12, 3), 24);
  EXPECT_EQ(con.charAt(25, 13, 3), 25);
  for (int col : {1, 33, 60, 80}) {
    for (int row : {1, 25}) {
      EXPECT_EQ(con.fgAt(row, col, 3), 0) << row << "," << col;
      EXPECT_EQ(con.bgAt(row, col, 3), 2) << row << "," << col;
    }
    for (int row : {2, 13, 24}) {
      EXPECT_EQ(con.fgAt(row, col, 3), 7) << row << "," << col;
      EXPECT_EQ(con.bgAt(row, col, 3), 6) << row << "," << col;
    }
  }

  EXPECT_FALSE(con.waits.back().cursorShown);

  // Escape gives the screen back: the cursor shown, everything cleared to
  // light grey on black.
  EXPECT_TRUE(con.cursorVisible());
  std::string blankScreen;
  for (int r = 1; r <= 25; ++r) blankScreen += std::string(80, ' ') + (r < 25 ? "\n" : "");
  EXPECT_EQ(con.screenText(), blankScreen);
  for (int row : {1, 12, 25}) {
    EXPECT_EQ(con.fgAt(row, 40), 7);
    EXPECT_EQ(con.bgAt(row, 40), 0);
  }
}

// While the reader reads, the viewer sleeps until the clock's next whole
// second and shows the new time then: every second once, none skipped, also
// across a key pressed between two seconds and across midnight.
TEST(HelpViewer, ClockShowsEverySecondOnceWhileIdle) {
  struct Scripted {
    Key key;
    double at;  // seconds after the start
  };
  struct Case {
    const char* what;
    double start;  // time of day
    std::vector<Scripted> keys;  // Escape last
    std::vector<std::string> shown;  // the time on the key line at each wait
  };
  const Case cases[] = {
      {"idle with a key between seconds", 12 * 3600 + 0.25, {{keys::down, 2.6}, {keys::escape, 5.5}},
       {"12:00:00", "12:00:01", "12:00:02", "12:00:02", "12:00:03", "12:00:04", "12:00:05"}},
      {"across midnight", 86400 - 1.5, {{keys::escape, 2.0}}, {"23:59:58", "23:59:59", "00:00:00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ViewerConsole con(c.start);
    for (const Scripted& k : c.keys) con.pushKey(k.key, k.at);
    browse(con, parseHelpText(numberedFile(100)));
    std::vector<std::string> shown;
    for (size_t i = 0; i < con.waits.size(); ++i) {
      con.recall(i);
      shown.push_back(con.rowText(25, 72, 8, 3));
      const auto& w = con.waits[i];
      EXPECT_NEAR(w.deadline, std::floor(w.timeOfDay) + 1, 1e-6) << "wait " << i << " sleeps to the next second";
    }
    EXPECT_EQ(shown, c.shown);
  }
}

}  // namespace
}  // namespace helpview
