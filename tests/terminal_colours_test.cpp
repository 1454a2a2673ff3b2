// How the PC's colours reach each kind of terminal: the way chosen from the
// terminal's description and the environment, and the game's own screens
// (the title, the menus, the club list, the widgets) as each way draws them:
// every text as readable as on the PC, nothing vanishing on 8 colours, and
// every lit item set apart from its neighbours without any colour.
#include <cmath>
#include <map>
#include <set>

#include "game/files/new_game.h"
#include "game/shell/main_screen.h"
#include "game/shell/menu.h"
#include "game/shell/widgets.h"
#include "game/menu_table.h"
#include "game/start_up.h"
#include "platform/terminal_console.h"
#include "tests/support.h"

namespace zav {
namespace {

namespace keys = platform::keys;
using platform::CellStyle;
using platform::ColourMode;
using platform::Page;
using test::GameFixture;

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
    EXPECT_THROW(dispatchMenuItem(f.game, 6), platform::ScriptExhausted);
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
  }
}

TEST(TerminalColours, OnEightColoursNoBrightTextVanishesIntoItsOwnBaseColour) {
  for (const auto& [name, page] : firstScreens()) {
    std::set<uint8_t> seen;
    for (const platform::Cell& c : page) {
      if (!visibleGlyph(c.ch) || !seen.insert(c.attr).second) continue;
      const int fg = platform::attrFg(c.attr), bg = platform::attrBg(c.attr);
      if (fg == bg || fg == 8) continue;  // hidden on the PC as well; dark grey is the boxes' shadow
      CellStyle s = platform::cellStyle(c.attr, ColourMode::own8);
      EXPECT_NE(s.fg, s.bg) << name << ": " << fg << " on " << bg;
      EXPECT_EQ(s.bold, fg >= 8) << name << ": " << fg << " on " << bg;
    }
  }
  // The ones the player saw vanish: the title logo (light grey in bold on
  // cyan), the club-list header (brown in bold on red), the lit menu item's
  // hotkey letter (magenta in bold on light grey: cyan, as near to white,
  // is about as light as light grey in xterm's palette).
  const struct {
    int fg, bg, shown;
  } pairs[] = {{11, 3, 7}, {12, 4, 6}, {15, 7, 5}};
  for (auto p : pairs) {
    CellStyle s = platform::cellStyle(platform::makeAttr(p.fg, p.bg), ColourMode::own8);
    EXPECT_EQ(s.fg, platform::cursesColor(p.shown)) << p.fg << " on " << p.bg;
    EXPECT_TRUE(s.bold);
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
      EXPECT_THROW(selectItem(f.game, cp(" NAI  OXI "), "0505", "", "07120007XX", 10, 34, 2, 1),
                   platform::ScriptExhausted);
      const int lit = 35 + 5 * rights, other = 40 - 5 * rights;
      EXPECT_NE(mono(f, 10, lit), mono(f, 10, other)) << rights;
      EXPECT_EQ(mono(f, 10, other), kPlain);
    }
  }
  {
    SCOPED_TRACE("scrolling list");
    GameFixture f(false);
    int current = 1, currentRow = 7;
    for (int r = 7; r <= 13; ++r) {
      f.scr.color(7, 4);
      f.scr.printAt(r, 11, f.game.st.clubs[r - 6].name);
    }
    f.scr.color(0, 7);
    f.scr.printAt(7, 11, f.game.st.clubs[1].name);
    const MonoLook first = mono(f, 7, 12);
    scrollList(f.game, 54, 13, 7, current, currentRow, 11, 2, keys::down, 0, 26);
    EXPECT_EQ(mono(f, 7, 12), kPlain);
    EXPECT_EQ(mono(f, 8, 12), first);
    EXPECT_NE(mono(f, 8, 12), kPlain);
    EXPECT_EQ(mono(f, 9, 12), kPlain);
  }
  {
    SCOPED_TRACE("text field");
    GameFixture f(false);
    f.scr.color(7, 4);
    f.scr.printAt(10, 5, std::string(30, ' '));
    f.keys({'a', 'b', keys::left});
    EXPECT_THROW(editField(f.game, 10, 10, 12, 0), platform::ScriptExhausted);
    EXPECT_TRUE(f.con.cursorVisible());
    EXPECT_EQ(f.con.cursorRow(), 10);
    EXPECT_EQ(f.con.cursorCol(), 11);  // on the b, after a, b and Left
    EXPECT_FALSE(f.con.cursorIsBlock());
  }
}

}  // namespace
}  // namespace zav
