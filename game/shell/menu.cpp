#include "game/shell/menu.h"

#include "game/finance/stadium.h"
#include "game/files/history.h"
#include "game/files/load_game.h"
#include "game/files/new_game.h"
#include "game/files/rename.h"
#include "game/files/save_game.h"
#include "game/shell/boxes.h"
#include "game/shell/main_screen.h"

namespace zav {
namespace {

namespace keys = platform::keys;

struct MenuLayout {
  int titleColumn, top, left, bottom, right, firstItem;
  const char* separators;
  const char* title;
};

constexpr MenuLayout kMenus[7] = {
    {},
    {2, 15, 1, 24, 19, 1, "1822", " Εξοδος "},
    {14, 20, 12, 24, 23, 9, "", " Τζόγος "},
    {26, 16, 25, 24, 38, 12, "1921", " Στατιστικά "},
    {42, 18, 41, 24, 55, 19, "", " Επενδύσεις "},
    {58, 18, 54, 24, 68, 24, "2222", " Ομάδα "},
    {69, 19, 67, 24, 78, 29, "2222", " Αγώνας "},
};

struct MenuItem {
  const char* text;  // nullptr: separator or unused
  char hotkey;
  int hotkeyColumn;
};

constexpr MenuItem kItems[7][9] = {
    {},
    {{},
     {"Αλλαγή ονόματος  ", 'A', 2},
     {"αΛλαγή ομάδας    ", 'L', 3},
     {nullptr, 0, 2},
     {"Σώσιμο παιχνιδιού", 'S', 2},
     {"Φόρτωμα παιχνιδι.", 'F', 2},
     {"Νέο   παιχνίδι   ", 'N', 2},
     {nullptr, 0, 2},
     {"Εξοδος           ", 'E', 2}},
    {{}, {"Προ-Πο    ", 'P', 13}, {"Ιππόδρομος", 'I', 13}, {"πΟντάρισμα", 'O', 14}},
    {{},
     {"Βαθμολογία  ", 'B', 26},
     {"Hiscorers   ", 'H', 26},
     {nullptr, 0, 26},
     {"Iστορία     ", 'I', 26},
     {nullptr, 0, 26},
     {"Αποτελέσματα", 'A', 26},
     {"Καλύτεροι   ", 'K', 26}},
    {{},
     {"Μετοχές      ", 'M', 42},
     {"Γήπεδο       ", 'G', 42},
     {"Δάνειο       ", 'D', 42},
     {"Αγορά Παίκτη ", 'A', 42},
     {"Εσοδα / Έξοδα", 'E', 42}},
    {{},
     {"Αλλαγή Παίκτη", 'A', 55},
     {"απΟύσιες     ", 'O', 57},
     {"Συμβόλαια    ", 'S', 55},
     {nullptr, 0, 55},
     {"Πώληση Παίκτη", 'P', 55}},
    {{}, {"Αγωνιστική", 'A', 68}, {"αΝτίπαλος ", 'N', 69}, {nullptr, 0, 68}, {"αΓώνας    ", 'G', 69}},
};

constexpr uint8_t kSeparatorLine = 0xCD;  // "═"

struct MenuState {
  int current = 1;
  bool open = false;
  int row = 0;  // current screen row inside the open box
};

enum class AfterAction { stay, mainScreenRedrawn };

void drawTitle(Game& g, int menu, bool highlighted) {
  if (highlighted)
    g.scr.color(0, 7);
  else
    g.scr.color(7, 4);
  g.scr.printAt(25, kMenus[menu].titleColumn, cp(kMenus[menu].title));
}

void drawItemRow(Game& g, int menu, int row, bool highlighted) {
  const MenuLayout& m = kMenus[menu];
  int k = row - m.top;
  int bg = highlighted ? 7 : 6;
  g.scr.color(0, bg);
  if (k >= 1 && k <= 8 && kItems[menu][k].text) g.scr.printAt(row, m.left + 1, cp(kItems[menu][k].text));
  int hc = (k >= 1 && k <= 8) ? kItems[menu][k].hotkeyColumn : 0;
  if (hc > 0) {
    uint8_t c = g.scr.charAt(row, hc);
    if (c != kSeparatorLine) {
      g.scr.color(15, bg);
      g.scr.printAt(row, hc, Text(1, static_cast<char>(c)));
    }
  }
}

void openMenu(Game& g, MenuState& ms) {
  const MenuLayout& m = kMenus[ms.current];
  ms.open = true;
  ms.row = m.top + 1;
  drawBox(g, m.top, m.left, m.bottom, m.right, doubleFrame(), m.separators);
  drawTitle(g, ms.current, true);
  for (int r = m.top + 1; r <= m.bottom - 1; ++r) drawItemRow(g, ms.current, r, r == m.top + 1);
}

void switchMenu(Game& g, MenuState& ms, int step) {
  const MenuLayout& m = kMenus[ms.current];
  drawTitle(g, ms.current, false);
  clearToBackground(g, m.top, m.left, m.bottom, m.right);
  ms.current = (ms.current + step + 5) % 6 + 1;
  drawTitle(g, ms.current, true);
}

void moveInMenu(Game& g, MenuState& ms, int step) {
  const MenuLayout& m = kMenus[ms.current];
  drawItemRow(g, ms.current, ms.row, false);
  auto advance = [&] {
    ms.row += step;
    if (ms.row < m.top + 1) ms.row = m.bottom - 1;
    if (ms.row > m.bottom - 1) ms.row = m.top + 1;
  };
  advance();
  if (g.scr.charAt(ms.row, m.left + 1) == kSeparatorLine) advance();
  drawItemRow(g, ms.current, ms.row, true);
}

// What the loop does around an action with the screen.
enum class Around {
  none,         // the action looks after the screen itself
  page2,        // main screen saved to page 2 before and restored after
  page2Before,  // saved before; the action restores it
  clearBox,     // afterwards the action's box area gets the desktop pattern
  accountPage,  // page 2 before; page 1 shown until Space; page 2 after
  mainScreen,   // afterwards the whole main screen is drawn again
};

using Action = void (*)(Game&);
using Refusal = bool (*)(const GameState&);

struct DispatchEntry {
  int item;
  Refusal refused;
  Action action;  // nullptr: not in this build, answered with the refusal tone
  Around around;
  int top = 0, left = 0, bottom = 0, right = 0;  // the box area for clearBox
};

bool never(const GameState&) { return false; }
bool inGame(const GameState& st) { return st.gameInProgress(); }
bool noGame(const GameState& st) { return !st.gameInProgress(); }

void exitItem(Game& g) { exitGame(g); }

const DispatchEntry kDispatch[] = {
    {1, inGame, [](Game& g) { renameInBaseData(g, kRenamePlayers); }, Around::none},
    {2, inGame, [](Game& g) { renameInBaseData(g, kRenameClubs); }, Around::none},
    {4, noGame, [](Game& g) { saveGame(g, 0); }, Around::none},
    {5, never, loadGame, Around::none},
    {6, never, startNewGame, Around::page2Before},
    {8, never, exitItem, Around::none},
    {9, [](const GameState& st) { return noGame(st) || st.poolsPlayedThisWeek == 1; }, nullptr, Around::page2},
    {10, [](const GameState& st) { return noGame(st) || st.racePlayedThisWeek == 1; }, nullptr, Around::page2},
    {11, [](const GameState& st) { return noGame(st) || st.betPlacedThisWeek == 1; }, nullptr, Around::none},
    {12, [](const GameState& st) { return st.matchday < 2; }, nullptr, Around::none},
    {13, [](const GameState& st) { return st.matchday < 2; }, nullptr, Around::none},
    {15, [](const GameState& st) { return noGame(st) || st.year < 2; }, showHistory, Around::none},
    {17, noGame, nullptr, Around::none},
    {18, noGame, nullptr, Around::none},
    {19, noGame, nullptr, Around::clearBox, 3, 10, 12, 43},
    {20, noGame, showStadium, Around::clearBox, 4, 3, 19, 31},
    {21, noGame, nullptr, Around::clearBox, 5, 2, 15, 30},
    {22, [](const GameState& st) { return noGame(st) || st.squadSize == 20 || st.boughtThisWeek == 1; }, nullptr,
     Around::page2},
    {23, [](const GameState& st) { return noGame(st) || st.matchday == 1 || st.accountPageStale == 1; }, nullptr,
     Around::accountPage},
    {24, [](const GameState& st) { return noGame(st) || st.squadSize < 12; }, nullptr, Around::page2},
    {25, noGame, nullptr, Around::none},
    {26, noGame, nullptr, Around::page2},
    {28, [](const GameState& st) { return noGame(st) || st.squadSize < 12; }, nullptr, Around::page2},
    {29, noGame, nullptr, Around::none},
    {30, noGame, nullptr, Around::none},
    {32, noGame, nullptr, Around::mainScreen},
};

const DispatchEntry* dispatchEntry(int item) {
  const DispatchEntry* entry = nullptr;
  for (const auto& e : kDispatch)
    if (e.item == item) entry = &e;
  return entry;
}

// Runs item `item` as the loop does; tells the loop whether the whole main
// screen was redrawn (bar mode again).
AfterAction runItem(Game& g, int item) {
  const DispatchEntry* entry = dispatchEntry(item);
  // The income and expenses page is the stored statement on page 1: the
  // handling around the item is all there is to it, no screen of its own.
  bool runnable = entry && (entry->action || entry->around == Around::accountPage);
  if (itemRefused(g.st, item) || !runnable) {
    refuseBeep(g);  // separators, refusals, and screens this build lacks
    return AfterAction::stay;
  }
  switch (entry->around) {
    case Around::page2:
    case Around::page2Before:
    case Around::accountPage: copyPage(g, 0, 2); break;
    default: break;
  }
  if (entry->action) entry->action(g);
  switch (entry->around) {
    case Around::page2: copyPage(g, 2, 0); break;
    case Around::accountPage:
      copyPage(g, 1, 0);
      while (g.con.waitKey() != keys::space) {
      }
      copyPage(g, 2, 0);
      break;
    case Around::clearBox: clearToBackground(g, entry->top, entry->left, entry->bottom, entry->right); break;
    case Around::mainScreen: return AfterAction::mainScreenRedrawn;
    default: break;
  }
  return AfterAction::stay;
}

void chooseItem(Game& g, MenuState& ms, int row) {
  const MenuLayout& m = kMenus[ms.current];
  int item = m.firstItem + (row - m.top) - 1;
  int keptRow = ms.row;
  if (runItem(g, item) == AfterAction::mainScreenRedrawn) {
    paintMainScreen(g);
    ms = MenuState{};
    return;
  }
  ms.row = keptRow;
}

}  // namespace

void refuseBeep(Game& g) { g.con.tone(100, 1); }

bool itemRefused(const GameState& st, int item) {
  const DispatchEntry* entry = dispatchEntry(item);
  return !entry || entry->refused(st);
}

void dispatchMenuItem(Game& g, int item) {
  if (runItem(g, item) == AfterAction::mainScreenRedrawn) paintMainScreen(g);
}

void runMainMenu(Game& g) {
  MenuState ms;
  for (;;) {
    platform::Key key = g.con.waitKey();
    if (!ms.open) {
      if (key == keys::right)
        switchMenu(g, ms, +1);
      else if (key == keys::left)
        switchMenu(g, ms, -1);
      else if (key == keys::enter || key == keys::up)
        openMenu(g, ms);
      continue;
    }
    const MenuLayout& m = kMenus[ms.current];
    if (key == keys::up) {
      moveInMenu(g, ms, -1);
    } else if (key == keys::down) {
      moveInMenu(g, ms, +1);
    } else if (key == keys::left || key == keys::right) {
      switchMenu(g, ms, key == keys::right ? +1 : -1);
      openMenu(g, ms);
    } else if (key >= 65 && key <= 122) {
      char upper = (key >= 'a' && key <= 'z') ? static_cast<char>(key - 32) : static_cast<char>(key);
      for (int k = 1; k <= 8; ++k)
        if (kItems[ms.current][k].text && kItems[ms.current][k].hotkey == upper) {
          chooseItem(g, ms, m.top + k);
          break;
        }
    } else if (key == keys::enter) {
      chooseItem(g, ms, ms.row);
    }
  }
}

}  // namespace zav
