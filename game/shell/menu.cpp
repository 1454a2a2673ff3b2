#include "game/shell/menu.h"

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

const DispatchEntry* dispatchEntry(MenuTable table, int item) {
  const DispatchEntry* entry = nullptr;
  for (const auto& e : table)
    if (e.item == item) entry = &e;
  return entry;
}

// Runs item `item` as the loop does; tells the loop whether the whole main
// screen was redrawn (bar mode again).
AfterAction runItem(Game& g, MenuTable table, int item) {
  const DispatchEntry* entry = dispatchEntry(table, item);
  // The income and expenses page is the stored statement on page 1: the
  // handling around the item is all there is to it, no screen of its own.
  bool runnable = entry && (entry->action || entry->around == Around::accountPage);
  if (itemRefused(table, g.st, item) || !runnable) {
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

void chooseItem(Game& g, MenuTable table, MenuState& ms, int row) {
  const MenuLayout& m = kMenus[ms.current];
  int item = m.firstItem + (row - m.top) - 1;
  int keptRow = ms.row;
  if (runItem(g, table, item) == AfterAction::mainScreenRedrawn) {
    paintMainScreen(g);
    ms = MenuState{};
    return;
  }
  ms.row = keptRow;
}

}  // namespace

void refuseBeep(Game& g) { g.con.tone(100, 1); }

bool itemRefused(MenuTable table, const GameState& st, int item) {
  const DispatchEntry* entry = dispatchEntry(table, item);
  return !entry || entry->refused(st);
}

void dispatchMenuItem(Game& g, MenuTable table, int item) {
  if (runItem(g, table, item) == AfterAction::mainScreenRedrawn) paintMainScreen(g);
}

void runMainMenu(Game& g, MenuTable table) {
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
          chooseItem(g, table, ms, m.top + k);
          break;
        }
    } else if (key == keys::enter) {
      chooseItem(g, table, ms, ms.row);
    }
  }
}

}  // namespace zav
