// SPDX-License-Identifier: GPL-3.0-or-later
// How the PC's colours reach each kind of terminal: the way chosen from the
// terminal's description and the environment, and the game's own screens
// (the title, the menus, the club list, the widgets) as each way draws them:
// every text as readable as on the PC, nothing vanishing on 8 colours, and
// every lit item set apart from its neighbours without any colour.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "game/season/new_game.h"
#include "game/shell/main_screen.h"
#include "game/shell/menu.h"
#include "game/shell/widgets.h"
#include "game/menu_table.h"
#include "game/start_up.h"
#include "helpview/help_text.h"
#include "helpview/viewer.h"
#include "platform/headless_console.h"
#include "platform/cp737.h"
#include "platform/terminal.h"
#include "platform/terminal_console.h"
#include "platform/terminal_entry.h"
#include "tests/pty_run.h"
#include "tests/recorded_game.h"
#include "tests/support.h"

namespace zav {
namespace {

namespace fs = std::filesystem;
namespace keys = platform::keys;
using platform::CellStyle;
using platform::ColourMode;
using platform::Page;
using test::GameFixture;
using test::PtyRun;

TEST(TerminalColourMode, ChosenFromTheDescriptionAndTheEnvironment) {
  struct Case {
    const char* terminal;
    platform::TerminalColours offered;
    ColourMode want;
  };
  const Case cases[] = {
      {"xterm-direct", {0x1000000, true, false, nullptr}, ColourMode::rgb},
      {"xterm-256color", {256, false, true, nullptr}, ColourMode::index256},
      {"tmux-256color", {256, false, false, nullptr}, ColourMode::index256},
      {"rxvt-unicode (88 colours)", {88, false, true, nullptr}, ColourMode::palette16},
      {"linux", {8, false, true, nullptr}, ColourMode::palette8},
      {"xterm-16color", {16, false, false, nullptr}, ColourMode::own16},
      {"mlterm", {8, false, false, nullptr}, ColourMode::own8},
      {"vt100", {-1, false, false, nullptr}, ColourMode::mono},
      {"a 4-colour terminal", {4, false, false, nullptr}, ColourMode::mono},
      {"NO_COLOR=1 on xterm-direct", {0x1000000, true, false, "1"}, ColourMode::mono},
      {"NO_COLOR=1 on linux", {8, false, true, "1"}, ColourMode::mono},
      {"NO_COLOR empty", {256, false, true, ""}, ColourMode::index256},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::chooseColourMode(c.offered), c.want) << c.terminal;
}

TEST(TerminalColourMode, DirectColourFromColortermAndTheDescriptionToTry) {
  for (const char* v : {"truecolor", "24bit"}) EXPECT_TRUE(platform::colorTermIsDirect(v)) << v;
  for (const char* v : {"", "yes", "256color", "TRUECOLOR"}) EXPECT_FALSE(platform::colorTermIsDirect(v)) << v;
  EXPECT_FALSE(platform::colorTermIsDirect(nullptr));
  const std::pair<const char*, const char*> names[] = {
      {"xterm-256color", "xterm-direct"}, {"tmux-256color", "tmux-direct"}, {"st-256color", "st-direct"},
      {"xterm", "xterm-direct"},          {"rxvt-88color", "rxvt-direct"},  {"konsole-16color", "konsole-direct"},
      {"xterm-direct", ""},               {"", ""},
  };
  for (const auto& [term, want] : names) EXPECT_EQ(platform::directEntryName(term), want) << term;
}

// Contrast of two colours as the eye sees it (1 to 21).
double luminance(uint32_t rgb) {
  double l = 0;
  const double weight[3] = {0.2126, 0.7152, 0.0722};
  for (int i = 0; i < 3; ++i) {
    double c = static_cast<double>((rgb >> (16 - 8 * i)) & 0xFF) / 255.0;
    c = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    l += weight[i] * c;
  }
  return l;
}
double contrast(uint32_t a, uint32_t b) {
  double x = luminance(a), y = luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// The colours a cell shows in a mode that sets the colours itself: exact
// RGB, the fixed 256 colours, or the terminal's palette made the PC's (bold
// showing the bright half of it, as on the Linux console).
std::pair<uint32_t, uint32_t> shownRgb(uint8_t attr, ColourMode mode) {
  CellStyle s = platform::cellStyle(attr, mode);
  auto rgbOf = [mode](int number, bool bright) -> uint32_t {
    switch (mode) {
      case ColourMode::rgb: return static_cast<uint32_t>(number);
      case ColourMode::index256: return platform::xterm256Rgb(number);
      default: {
        for (int pc = 0; pc < 16; ++pc)
          if (platform::terminalColour(mode, pc) == number) return platform::pcRgb(pc + (bright ? 8 : 0));
        ADD_FAILURE() << "colour " << number << " is no PC colour";
        return 0;
      }
    }
  };
  return {rgbOf(s.fg, s.bold), rgbOf(s.bg, false)};
}

// The screens whose colours the player meets first: the title, the main
// screen with each menu open, the new game's club list.
std::vector<std::pair<std::string, Page>> firstScreens() {
  std::vector<std::pair<std::string, Page>> screens;
  {
    GameFixture f(false);
    f.keys({keys::space});
    showTitleScreen(f.game);
    screens.emplace_back("title", f.con.page(0));
  }
  for (int menu = 1; menu <= 6; ++menu) {
    GameFixture f(false);
    paintMainScreen(f.game);
    for (int i = 1; i < menu; ++i) f.keys({keys::right});
    f.keys({keys::enter, keys::down});
    EXPECT_THROW(runMainMenu(f.game), platform::ScriptExhausted);
    screens.emplace_back("menu " + std::to_string(menu), f.con.page(0));
  }
  {
    GameFixture f(false);
    test::writeBaseData(f.folder);
    initialiseGame(f.game);
    paintMainScreen(f.game);
    f.keys({'1', keys::enter, keys::down});
    EXPECT_THROW(dispatchMenuItem(f.game, MenuItem::newGame), platform::ScriptExhausted);
    screens.emplace_back("club list", f.con.page(0));
  }
  return screens;
}

bool visibleGlyph(uint8_t ch) { return ch != ' ' && ch != 0 && ch != 0xFF; }

// Within 15 % of the PC's contrast: the fixed 256 colours' brown (175, 95, 0)
// on their light grey (168, 168, 168) is the farthest, at 88 %.
TEST(TerminalColours, EveryTextOfTheFirstScreensReadsAsOnThePc) {
  const auto screens = firstScreens();
  for (ColourMode mode : {ColourMode::rgb, ColourMode::index256, ColourMode::palette16, ColourMode::palette8}) {
    SCOPED_TRACE(static_cast<int>(mode));
    for (const auto& [name, page] : screens) {
      std::set<uint8_t> seen;
      for (const platform::Cell& c : page) {
        if (!visibleGlyph(c.ch) || !seen.insert(c.attr).second) continue;
        const int fg = platform::attrFg(c.attr), bg = platform::attrBg(c.attr);
        const double pc = contrast(platform::pcRgb(fg), platform::pcRgb(bg));
        auto [shownFg, shownBg] = shownRgb(c.attr, mode);
        EXPECT_GE(contrast(shownFg, shownBg), 0.85 * pc) << name << ": " << fg << " on " << bg;
      }
    }
    // And every other pair a screen may use.
    for (int fg = 0; fg < 16; ++fg)
      for (int bg = 0; bg < 8; ++bg) {
        auto [shownFg, shownBg] = shownRgb(platform::makeAttr(fg, bg), mode);
        EXPECT_GE(contrast(shownFg, shownBg), 0.85 * contrast(platform::pcRgb(fg), platform::pcRgb(bg)))
            << fg << " on " << bg;
      }
  }
}

// xterm's 16 colours as it starts, read off its window (xterm 379 under
// Xvfb, TERM=xterm): its numbers 0..7 (black, red, green, yellow, blue,
// magenta, cyan, white), then 8..15, the bright ones its bold shows.
constexpr uint32_t kXtermColours[16] = {0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD,
                                        0x00CDCD, 0xE5E5E5, 0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00,
                                        0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Every screen the player meets that the recorded games show (page 0 at
// each wait for a key), the first screens, and the help viewer's first two
// pages.
std::vector<Page> everyScreen() {
  std::vector<Page> pages;
  for (auto& [name, page] : firstScreens()) pages.push_back(page);
  for (const auto& entry : fs::directory_iterator(std::string(ZAV_SOURCE_DIR) + "/tests/recordings")) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    test::playGame(test::parseRecording(text.str()), test::baseDataFolder(),
                   [&pages](const test::Checkpoint&, const std::vector<test::ShownScreen>& shown, const std::string&) {
                     for (const test::ShownScreen& s : shown) pages.push_back(s.page);
                     return true;
                   });
  }
  // The help viewer, page 0 at each of its waits, down a page and out.
  struct NotingConsole : platform::HeadlessConsole {
    std::vector<Page>* pages;
    std::optional<platform::Key> waitKeyUntil(double deadline) override {
      pages->push_back(page(0));
      return HeadlessConsole::waitKeyUntil(deadline);
    }
  } con;
  con.pages = &pages;
  con.pushKey(keys::pageDown);
  con.pushKey(keys::escape);
  platform::DiskFiles data(test::baseDataFolder());
  helpview::browse(con, helpview::readHelpFile(data));
  return pages;
}

// The colours an 8-colour terminal shows for a cell: bold brightened, as
// xterm does and mlterm for letters, and as it is, as mlterm draws lines and
// blocks.
struct EightShown {
  uint32_t brightened, plain, background;
};
EightShown eightShown(int fg, int bg) {
  const CellStyle s = platform::cellStyle(platform::makeAttr(fg, bg), ColourMode::own8);
  return {kXtermColours[s.fg + (s.bold ? 8 : 0)], kXtermColours[s.fg], kXtermColours[s.bg]};
}

// On the terminal's own 8 colours every pair of colours a screen draws
// stands as far apart as on the PC, or 3:1 where the PC's stand farther,
// whichever way the terminal shows bold; and a bright letter (a hotkey in
// its label, the player's club in a table) stays apart from the letter
// beside it on the same background.
TEST(TerminalColours, OnEightColoursEveryPairTheScreensDrawReadsAsOnThePc) {
  const std::vector<Page> pages = everyScreen();
  std::set<std::pair<int, int>> pairs;
  std::set<std::tuple<int, int, int>> neighbours;  // two foregrounds side by side, their background
  for (const Page& page : pages)
    for (size_t i = 0; i < page.size(); ++i) {
      if (!visibleGlyph(page[i].ch)) continue;
      const int fg = platform::attrFg(page[i].attr), bg = platform::attrBg(page[i].attr);
      pairs.emplace(fg, bg);
      if (i % 80 == 79 || !visibleGlyph(page[i + 1].ch) || platform::attrBg(page[i + 1].attr) != bg) continue;
      const int next = platform::attrFg(page[i + 1].attr);
      if (next != fg && std::max(fg, next) >= 9) neighbours.emplace(std::min(fg, next), std::max(fg, next), bg);
    }
  // The menus' hotkey letters and the lit one's, the frames and the help
  // text on brown, the title's logo, the boxes' shadow.
  for (auto p : {std::pair{15, 6}, {15, 7}, {7, 6}, {11, 3}, {8, 0}, {0, 6}, {7, 0}})
    EXPECT_TRUE(pairs.count(p)) << p.first << " on " << p.second << " is drawn";
  for (auto [fg, bg] : pairs) {
    const double pc = contrast(platform::pcRgb(fg), platform::pcRgb(bg));
    const EightShown shown = eightShown(fg, bg);
    EXPECT_GE(contrast(shown.brightened, shown.background), std::min(pc, 3.0) - 1e-9)
        << fg << " on " << bg << ", bold brightened";
    EXPECT_GE(contrast(shown.plain, shown.background), std::min(pc, 3.0) - 1e-9) << fg << " on " << bg << ", bold as it is";
  }
  for (auto [a, b, bg] : neighbours) {
    const CellStyle x = platform::cellStyle(platform::makeAttr(a, bg), ColourMode::own8),
                    y = platform::cellStyle(platform::makeAttr(b, bg), ColourMode::own8);
    EXPECT_TRUE(x.fg != y.fg || x.bold != y.bold) << a << " and " << b << " side by side on " << bg;
  }
}

TEST(TerminalColours, EveryColourPairIsOneOfItsOwn) {
  for (ColourMode mode : {ColourMode::rgb, ColourMode::index256, ColourMode::palette16, ColourMode::palette8,
                          ColourMode::own16, ColourMode::own8}) {
    SCOPED_TRACE(static_cast<int>(mode));
    std::map<int, std::pair<int, int>> owner;
    for (int fg = 0; fg < 16; ++fg)
      for (int bg = 0; bg < 8; ++bg) {
        CellStyle s = platform::cellStyle(platform::makeAttr(fg, bg), mode);
        ASSERT_GE(s.pair, 0);
        ASSERT_LT(s.pair, 128);
        auto [it, fresh] = owner.emplace(s.pair, std::pair{s.fg, s.bg});
        EXPECT_EQ(it->second, (std::pair{s.fg, s.bg})) << "pair " << s.pair << " shared by two colourings";
      }
    // Pair 0 is the default pair, light grey on black.
    CellStyle grey = platform::cellStyle(platform::makeAttr(7, 0), mode);
    EXPECT_EQ(grey.pair, 0);
    EXPECT_EQ(grey.fg, platform::terminalColour(mode, 7));
    EXPECT_EQ(grey.bg, platform::terminalColour(mode, 0));
  }
  // Blinking cells blink in every mode; background 14 shows as brown.
  for (ColourMode mode : {ColourMode::index256, ColourMode::own8, ColourMode::mono}) {
    EXPECT_TRUE(platform::cellStyle(platform::makeAttr(20, 1), mode).blink);
    EXPECT_FALSE(platform::cellStyle(platform::makeAttr(4, 1), mode).blink);
  }
  EXPECT_EQ(platform::cellStyle(platform::makeAttr(0, 14), ColourMode::own8).bg, platform::cursesColor(6));
}

// ---- Without colour -------------------------------------------------------

struct MonoLook {
  bool bold, reverse, underline;
  bool operator==(const MonoLook&) const = default;
};
MonoLook mono(const GameFixture& f, int row, int col) {
  CellStyle s = platform::cellStyle(f.con.page(0)[static_cast<size_t>((row - 1) * 80 + col - 1)].attr, ColourMode::mono);
  EXPECT_EQ(s.pair, 0);
  return {s.bold, s.reverse, s.underline};
}
constexpr MonoLook kPlain{false, false, false};

TEST(TerminalMonochrome, NormalTextIsPlain) {
  GameFixture f(false);
  paintMainScreen(f.game);
  EXPECT_EQ(mono(f, 3, 1), kPlain);   // the desktop
  EXPECT_EQ(mono(f, 2, 40), kPlain);  // the status line
  EXPECT_EQ(mono(f, 25, 14), kPlain);  // a menu title on the bar
  EXPECT_NE(mono(f, 25, 2), kPlain);   // the current one
}

// The lit item of each widget stands apart from its neighbours and moves
// with the keys, with nothing but reverse, bold and underline.
TEST(TerminalMonochrome, TheLitItemOfEveryWidgetIsSeenAndMoves) {
  {
    SCOPED_TRACE("menu");
    GameFixture f(false);
    paintMainScreen(f.game);
    f.keys({keys::enter, keys::down});
    EXPECT_THROW(runMainMenu(f.game), platform::ScriptExhausted);
    EXPECT_NE(mono(f, 17, 4), mono(f, 16, 4));  // "αΛλαγή ομάδας" lit, "Αλλαγή ονόματος" not
    EXPECT_NE(mono(f, 17, 4), mono(f, 19, 4));
    EXPECT_EQ(mono(f, 16, 4), mono(f, 19, 4));
    EXPECT_NE(mono(f, 17, 3), mono(f, 17, 4));  // its hotkey letter stands out within it
  }
  {
    SCOPED_TRACE("choice bar");
    for (int rights : {0, 1}) {
      GameFixture f(false);
      for (int i = 0; i < rights; ++i) f.keys({keys::right});
      EXPECT_THROW(answeredYes(f.game, 10, 34), platform::ScriptExhausted);
      const int lit = 35 + 5 * rights, other = 40 - 5 * rights;
      EXPECT_NE(mono(f, 10, lit), mono(f, 10, other)) << rights;
      EXPECT_EQ(mono(f, 10, other), kPlain);
    }
  }
  {
    SCOPED_TRACE("scrolling list");
    GameFixture f(false);
    ScrollList list{.entry = [&](int i) { return fixed(f.game.st.clubs[i].name, kNameWidth); },
                    .total = 54,
                    .top = 7,
                    .bottom = 13,
                    .column = 11,
                    .barColumn = 26};
    for (int r = 7; r <= 13; ++r) {
      f.scr.color(kListEntry);
      f.scr.printAt(r, 11, f.game.st.clubs[r - 6].name);
    }
    f.scr.color(kHighlight);
    f.scr.printAt(7, 11, f.game.st.clubs[1].name);
    const MonoLook first = mono(f, 7, 12);
    scrollList(f.game, list, keys::down);
    EXPECT_EQ(mono(f, 7, 12), kPlain);
    EXPECT_EQ(mono(f, 8, 12), first);
    EXPECT_NE(mono(f, 8, 12), kPlain);
    EXPECT_EQ(mono(f, 9, 12), kPlain);
  }
  {
    SCOPED_TRACE("text field");
    GameFixture f(false);
    f.scr.color(kBoxText);
    f.scr.printAt(10, 5, std::string(30, ' '));
    f.keys({'a', 'b', keys::left});
    EXPECT_THROW(editField(f.game, {.row = 10, .column = 10, .width = 12, .kind = FieldKind::text}),
                 platform::ScriptExhausted);
    EXPECT_TRUE(f.con.cursorVisible());
    EXPECT_EQ(f.con.cursorRow(), 10);
    EXPECT_EQ(f.con.cursorCol(), 11);  // on the b, after a, b and Left
    EXPECT_FALSE(f.con.cursorIsBlock());
  }
}

// ---- On a pseudo-terminal ------------------------------------------------

// The attributes and colours each printed character was drawn with, read
// from the SGR sequences as a terminal reads them.
struct Drawn {
  int fg = -1, bg = -1;      // a colour index, or -1 for the default
  int64_t fgRgb = -1, bgRgb = -1;  // direct colour
  bool bold = false, reverse = false, underline = false;
  bool anyColour = false;  // a colour parameter came at all
};
Drawn drawnAt(const std::string& out, size_t upTo) {
  Drawn d;
  for (size_t i = 0; i < upTo && i < out.size(); ++i) {
    if (out[i] != '\033' || i + 1 >= out.size() || out[i + 1] != '[') continue;
    size_t j = i + 2;
    while (j < out.size() && ((out[j] >= '0' && out[j] <= '9') || out[j] == ';' || out[j] == ':')) ++j;
    if (j >= out.size() || out[j] != 'm') continue;
    std::vector<std::string> params;
    std::string p = out.substr(i + 2, j - i - 2);
    for (size_t at = 0, semi;; at = semi + 1) {
      semi = p.find(';', at);
      params.push_back(p.substr(at, semi == std::string::npos ? std::string::npos : semi - at));
      if (semi == std::string::npos) break;
    }
    for (size_t k = 0; k < params.size(); ++k) {
      const std::string& q = params[k];
      if (q.find(':') != std::string::npos) {  // 38:2::r:g:b
        int kind = 0, r = 0, g = 0, b = 0;
        if (std::sscanf(q.c_str(), "%d:2::%d:%d:%d", &kind, &r, &g, &b) == 4) {
          (kind == 38 ? d.fgRgb : d.bgRgb) = r << 16 | g << 8 | b;
          d.anyColour = true;
        }
        continue;
      }
      int n = q.empty() ? 0 : std::atoi(q.c_str());
      if (n == 0) d = Drawn{-1, -1, -1, -1, false, false, false, d.anyColour};
      else if (n == 1) d.bold = true;
      else if (n == 4) d.underline = true;
      else if (n == 7) d.reverse = true;
      else if (n == 22) d.bold = false;
      else if (n == 24) d.underline = false;
      else if (n == 27) d.reverse = false;
      else if (n >= 30 && n <= 37) d.fg = n - 30, d.fgRgb = -1;
      else if (n >= 40 && n <= 47) d.bg = n - 40, d.bgRgb = -1;
      else if (n >= 90 && n <= 97) d.fg = n - 90 + 8, d.fgRgb = -1;
      else if (n >= 100 && n <= 107) d.bg = n - 100 + 8, d.bgRgb = -1;
      else if (n == 39) d.fg = -1, d.fgRgb = -1;
      else if (n == 49) d.bg = -1, d.bgRgb = -1;
      else if ((n == 38 || n == 48) && k + 2 < params.size() && params[k + 1] == "5") {
        (n == 38 ? d.fg : d.bg) = std::atoi(params[k + 2].c_str());
        (n == 38 ? d.fgRgb : d.bgRgb) = -1;
        k += 2;
      } else if ((n == 38 || n == 48) && k + 4 < params.size() && params[k + 1] == "2") {
        (n == 38 ? d.fgRgb : d.bgRgb) = std::atoi(params[k + 2].c_str()) << 16 |
                                        std::atoi(params[k + 3].c_str()) << 8 | std::atoi(params[k + 4].c_str());
        k += 4;
      }
      if (n >= 30 && n != 39 && n != 49) d.anyColour = true;
    }
    i = j;
  }
  return d;
}

// Every pair of colours of the first screens, each drawn as a letter of
// its own (Α, Β, Γ, ...) in a row, ending at 'q'.
std::vector<std::pair<int, int>> firstScreensPairs() {
  std::set<std::pair<int, int>> pairs;
  for (const auto& [name, page] : firstScreens())
    for (const platform::Cell& c : page)
      if (visibleGlyph(c.ch)) pairs.emplace(platform::attrFg(c.attr), platform::attrBg(c.attr));
  return {pairs.begin(), pairs.end()};
}
std::string letter(size_t i) { return platform::cp737ToUtf8(std::string(1, static_cast<char>(0x80 + i))); }

// The colour sequences each kind of terminal is sent for every pair of the
// title, the menus and the club list, and their contrast as drawn against
// the PC's.
TEST(TerminalColoursOnAPty, EachKindOfTerminalGetsThePcsColoursItCanShow) {
  const std::vector<std::pair<int, int>> pairs = firstScreensPairs();
  ASSERT_GE(pairs.size(), 8u);
  ASSERT_LE(pairs.size(), 24u) << "one Greek capital for each";
  auto game = [&pairs](platform::Console& con, platform::Files&) {
    for (size_t i = 0; i < pairs.size(); ++i)
      con.cell(0, 5, static_cast<int>(2 + 3 * i)) = {static_cast<uint8_t>(0x80 + i),
                                                      platform::makeAttr(pairs[i].first, pairs[i].second)};
    con.cell(0, 25, 80) = {0xB2, platform::makeAttr(7, 0)};
    while (con.waitKey() != 'q') {
    }
    throw platform::ProgramEnd{7, ""};
  };
  struct Case {
    const char* term;
    const char* colorTerm;
    const char* noColor;
    ColourMode mode;
  };
  const Case cases[] = {
      {"xterm-256color", nullptr, nullptr, ColourMode::index256},
      {"xterm-direct", nullptr, nullptr, ColourMode::rgb},
      {"xterm-256color", "truecolor", nullptr, ColourMode::rgb},
      {"rxvt-unicode", nullptr, nullptr, ColourMode::palette16},
      {"linux", nullptr, nullptr, ColourMode::palette8},
      {"mlterm", nullptr, nullptr, ColourMode::own8},
      {"vt100", nullptr, nullptr, ColourMode::mono},
      {"vt220", nullptr, nullptr, ColourMode::mono},
      {"xterm-256color", nullptr, "1", ColourMode::mono},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.term) + (c.colorTerm ? " COLORTERM=" : "") + (c.colorTerm ? c.colorTerm : "") +
                 (c.noColor ? " NO_COLOR=1" : ""));
    if (!platform::describeEntry(c.term).found) {
      std::printf("terminal description %s not installed (ncurses-term): case skipped\n", c.term);
      continue;
    }
    PtyRun run([&] {
      if (c.colorTerm) setenv("COLORTERM", c.colorTerm, 1);
      if (c.noColor) setenv("NO_COLOR", c.noColor, 1);
      return platform::runOnTerminal(game);
    }, 25, 80, "C.UTF-8", c.term);
    ASSERT_TRUE(run.waitFor(letter(pairs.size() - 1))) << run.output();
    ASSERT_TRUE(run.waitFor("▓")) << run.output();
    const std::string out = run.output();
    for (size_t i = 0; i < pairs.size(); ++i) {
      const auto [fg, bg] = pairs[i];
      SCOPED_TRACE(std::to_string(fg) + " on " + std::to_string(bg));
      size_t at = out.find(letter(i));
      ASSERT_NE(at, std::string::npos);
      Drawn d = drawnAt(out, at);
      const CellStyle want = platform::cellStyle(platform::makeAttr(fg, bg), c.mode);
      uint32_t shownFg = 0, shownBg = 0;  // the colours the terminal shows
      switch (c.mode) {
        case ColourMode::rgb:
          EXPECT_EQ(d.fgRgb, want.fg);
          EXPECT_EQ(d.bgRgb, want.bg);
          shownFg = static_cast<uint32_t>(d.fgRgb), shownBg = static_cast<uint32_t>(d.bgRgb);
          break;
        case ColourMode::mono:
          EXPECT_FALSE(d.anyColour) << "no colour sent";
          EXPECT_EQ(d.reverse, bg == 7);
          EXPECT_EQ(d.bold, fg >= 9);
          continue;
        default:
          EXPECT_EQ(d.fg, want.fg);
          EXPECT_EQ(d.bg, want.bg);
          EXPECT_EQ(d.bold, want.bold);
      }
      if (c.mode == ColourMode::index256) {
        shownFg = platform::xterm256Rgb(d.fg), shownBg = platform::xterm256Rgb(d.bg);
      } else if (c.mode == ColourMode::palette16 || c.mode == ColourMode::palette8) {
        // The palette was made the PC's: the terminal's colour k shows the
        // PC colour drawn with it, bold the bright half on the Linux console.
        auto pcOf = [&](int k) {
          for (int pc = 0; pc < 16; ++pc)
            if (platform::terminalColour(c.mode, pc) == k) return pc;
          return -1;
        };
        shownFg = platform::pcRgb(pcOf(d.fg) + (c.mode == ColourMode::palette8 && d.bold ? 8 : 0));
        shownBg = platform::pcRgb(pcOf(d.bg));
        EXPECT_EQ(shownFg, platform::pcRgb(fg));
      } else if (c.mode == ColourMode::own8) {
        // Dark grey on black is the boxes' shadow: bold black, as dark as the
        // terminal makes it.
        if (fg != 8) {
          EXPECT_NE(d.fg, d.bg) << "vanished";
        }
        continue;
      }
      EXPECT_GE(contrast(shownFg, shownBg), 0.85 * contrast(platform::pcRgb(fg), platform::pcRgb(bg)));
    }
    // The palette: the PC's 16 set where it is redefined, and only there.
    const bool redefines = c.mode == ColourMode::palette16 || c.mode == ColourMode::palette8;
    if (redefines) {
      EXPECT_NE(out.find(c.mode == ColourMode::palette8 ? "\033]Pe55ffff" : "\033]4;14;rgb:55"), std::string::npos);
    } else {
      EXPECT_EQ(out.find("\033]4;"), std::string::npos);
      EXPECT_EQ(out.find("\033]P"), std::string::npos);
    }
    size_t mark = run.output().size();
    run.type("q");
    int status = run.finish();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 7);
    if (redefines) {
      EXPECT_NE(run.output().find(c.mode == ColourMode::palette8 ? "\033]R" : "\033]104\007", mark), std::string::npos)
          << "the terminal's own palette back";
    }
  }
}

// The main screen and its menus, as the game runs them.
void menuGame(platform::Console& con, platform::Files& files) {
  Game g(con, files);
  paintMainScreen(g);
  runMainMenu(g);
}

// urxvt (TERM=rxvt-unicode) keeps the game's colours after a palette reset:
// the exit item gives it back each colour as it told it at the start.
TEST(TerminalColoursOnAPty, TheExitItemGivesATerminalItsOwnColoursBack) {
  if (!platform::describeEntry("rxvt-unicode").found)
    GTEST_SKIP() << "terminal description rxvt-unicode not installed (ncurses-term)";
  test::PaletteTerminal term;
  PtyRun run([] { return platform::runOnTerminal(menuGame); }, 25, 80, "C.UTF-8", "rxvt-unicode");
  run.answerWith([&term](const std::string& out) { return term(out); });
  ASSERT_TRUE(run.waitFor("Αγώνας")) << run.output();
  EXPECT_EQ(term.questions(), 16);
  EXPECT_NE(term.notAsTold(), "") << "the game's colours while it runs";
  run.type("\r");
  ASSERT_TRUE(run.waitFor("ξοδος")) << "menu 1 open";
  run.type("E");
  const int status = run.finish();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(term.notAsTold(), "");
}

// Without colour (vt100, vt220, NO_COLOR) the lit menu item is drawn in
// reverse video and moves with the arrow: the terminal is sent the change.
TEST(TerminalMonochrome, OnATerminalTheLitMenuItemIsSeenAndMoves) {
  struct Case {
    const char* term;
    const char* noColor;
  };
  for (const Case& c : {Case{"vt100", nullptr}, Case{"vt220", nullptr}, Case{"xterm-256color", "1"}}) {
    SCOPED_TRACE(std::string(c.term) + (c.noColor ? " NO_COLOR=1" : ""));
    PtyRun run([&c] {
      if (c.noColor) setenv("NO_COLOR", c.noColor, 1);
      return platform::runOnTerminal(menuGame);
    }, 25, 80, "C.UTF-8", c.term);
    ASSERT_TRUE(run.waitFor("Αγώνας")) << run.output();
    run.type("\r");
    ASSERT_TRUE(run.waitFor("ξοδος")) << "menu 1 open";
    run.waitTyped();
    run.drain(100);
    const size_t mark = run.output().size();
    run.type("\033[B");
    ASSERT_TRUE(run.waitFor("ομάδας", mark)) << "the new lit item drawn";
    ASSERT_TRUE(run.waitFor("ονόματος", mark)) << "the old one drawn again";
    run.drain(100);
    const std::string& out = run.output();
    EXPECT_TRUE(drawnAt(out, out.find("ομάδας", mark)).reverse);
    EXPECT_FALSE(drawnAt(out, out.find("ονόματος", mark)).reverse);
    for (size_t at = out.find("\033[", 0); at != std::string::npos; at = out.find("\033[", at + 1))
      EXPECT_FALSE(drawnAt(out, at).anyColour) << "a colour was sent at byte " << at;
    run.type("\x03");
    int status = run.finish();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGINT);
  }
}

}  // namespace
}  // namespace zav
