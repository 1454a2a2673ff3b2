// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/shell/menu.h"

#include "game/shell/boxes.h"
#include "game/shell/main_screen.h"
#include "game/shell/tones.h"

namespace zav {
namespace {

namespace keys = platform::keys;

constexpr uint8_t kSeparatorLine = 0xCD;  // "═"
constexpr int kBoxBottom = 24;            // every box stands on the row above the bar

// A label's width on screen: one cell for each of its characters (each
// becomes one CP737 byte), counted without converting it, as the box is
// worked out again for every row it draws.
int labelWidth(const char* label) {
  int width = 0;
  for (const char* p = label; *p; ++p) width += (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
  return width;
}

// Where one menu's box is on the screen, worked out from its rows.
struct MenuBox {
  int top, left, bottom, right;
  Text separators;  // two-digit screen rows of the separator lines

  explicit MenuBox(const Menu& m)
      : top(kBoxBottom - static_cast<int>(m.rows.size()) - 1), left(m.left), bottom(kBoxBottom) {
    int width = 0;
    for (const MenuRow& r : m.rows)
      if (r.label) width = labelWidth(r.label);
    right = left + width + 1;
    for (int k = 1; k <= static_cast<int>(m.rows.size()); ++k)
      if (!m.rows[k - 1].label) {
        const int row = top + k;
        separators += static_cast<char>('0' + row / 10);
        separators += static_cast<char>('0' + row % 10);
      }
  }
  // The row of the menu shown on screen row `row`, nullptr outside the box.
  const MenuRow* rowAt(const Menu& m, int row) const {
    const int k = row - top;
    return k >= 1 && k <= static_cast<int>(m.rows.size()) ? &m.rows[k - 1] : nullptr;
  }
};

struct MenuState {
  int current = 0;  // index in the table
  bool open = false;
  int row = 0;  // current screen row inside the open box
};

enum class AfterAction { stay, mainScreenRedrawn };

void drawTitle(Game& g, const Menu& m, bool highlighted) {
  if (highlighted)
    g.scr.color(kHighlight);
  else
    g.scr.color(kMenuBar);
  g.scr.printAt(25, m.titleColumn, cp(m.title));
}

void drawItemRow(Game& g, const Menu& m, int row, bool highlighted) {
  const MenuBox box(m);
  const Colours item = highlighted ? kHighlight : kMenuItem;
  g.scr.color(item);
  const MenuRow* r = box.rowAt(m, row);
  if (!r || !r->label) return;
  const Text label = cp(r->label);
  g.scr.printAt(row, box.left + 1, label);
  g.scr.color({Pc::white, item.bg});
  g.scr.printAt(row, box.left + 1 + r->hotkeyAt, label.substr(r->hotkeyAt, 1));
}

// The menu's box with its items, the one on screen row `highlighted` lit.
void drawMenuBox(Game& g, const Menu& m, int highlighted) {
  const MenuBox box(m);
  drawBox(g, box.top, box.left, box.bottom, box.right, doubleFrame(), box.separators);
  for (int r = box.top + 1; r <= box.bottom - 1; ++r) drawItemRow(g, m, r, r == highlighted);
}

void openMenu(Game& g, MenuTable table, MenuState& ms) {
  const Menu& m = table[ms.current];
  const MenuBox box(m);
  ms.open = true;
  ms.row = box.top + 1;
  drawTitle(g, m, true);
  drawMenuBox(g, m, ms.row);
}

void switchMenu(Game& g, MenuTable table, MenuState& ms, int step) {
  const MenuBox box(table[ms.current]);
  drawTitle(g, table[ms.current], false);
  clearToBackground(g, box.top, box.left, box.bottom, box.right);
  const int menus = static_cast<int>(table.size());
  ms.current = (ms.current + step + menus) % menus;
  drawTitle(g, table[ms.current], true);
}

void moveInMenu(Game& g, MenuTable table, MenuState& ms, int step) {
  const Menu& m = table[ms.current];
  const MenuBox box(m);
  drawItemRow(g, m, ms.row, false);
  auto advance = [&] {
    ms.row += step;
    if (ms.row < box.top + 1) ms.row = box.bottom - 1;
    if (ms.row > box.bottom - 1) ms.row = box.top + 1;
  };
  advance();
  if (g.scr.charAt(ms.row, box.left + 1) == kSeparatorLine) advance();
  drawItemRow(g, m, ms.row, true);
}

// Runs the item of row `row` as the loop does; tells the loop whether the
// whole main screen was redrawn (bar mode again).
AfterAction runItem(Game& g, const MenuRow* row) {
  const bool runnable = row && row->label && row->action;
  if (!runnable || row->refused(g.st)) {
    refuseBeep(g);  // separators and refusals
    return AfterAction::stay;
  }
  switch (row->around) {
    case Around::page2:
    case Around::page2Before: copyPage(g, 0, 2); break;
    default: break;
  }
  if (row->action) row->action(g);
  switch (row->around) {
    case Around::page2: copyPage(g, 2, 0); break;
    case Around::clearBox: clearToBackground(g, row->box.top, row->box.left, row->box.bottom, row->box.right); break;
    case Around::mainScreen: return AfterAction::mainScreenRedrawn;
    default: break;
  }
  return AfterAction::stay;
}

void chooseItem(Game& g, MenuTable table, MenuState& ms, int row) {
  const Menu& m = table[ms.current];
  const int keptRow = ms.row;
  // The item runs with its menu open; the box can be asked for again.
  struct OpenWhileRunning {
    Game& g;
    OpenWhileRunning(Game& game, const Menu& menu, int row) : g(game) {
      g.openMenu = &menu;
      g.openMenuRow = row;
    }
    ~OpenWhileRunning() { g.openMenu = nullptr; }
  };
  const AfterAction after = [&] {
    const OpenWhileRunning open(g, m, keptRow);
    return runItem(g, MenuBox(m).rowAt(m, row));
  }();
  if (after == AfterAction::mainScreenRedrawn) {
    paintMainScreen(g);
    ms = MenuState{};
    return;
  }
  ms.row = keptRow;
}

}  // namespace

void redrawOpenMenu(Game& g) {
  if (g.openMenu) drawMenuBox(g, *g.openMenu, g.openMenuRow);
}

const MenuRow* findItem(MenuTable table, MenuItem item) {
  for (const Menu& m : table)
    for (const MenuRow& r : m.rows)
      if (r.label && r.name == item) return &r;
  return nullptr;
}

bool itemRefused(MenuTable table, const GameState& st, MenuItem item) {
  const MenuRow* row = findItem(table, item);
  return !row || row->refused(st);
}

void dispatchMenuItem(Game& g, MenuTable table, MenuItem item) {
  if (runItem(g, findItem(table, item)) == AfterAction::mainScreenRedrawn) paintMainScreen(g);
}

void runMainMenu(Game& g, MenuTable table) {
  MenuState ms;
  for (;;) {
    platform::Key key = g.con.waitKey();
    if (!ms.open) {
      if (key == keys::right)
        switchMenu(g, table, ms, +1);
      else if (key == keys::left)
        switchMenu(g, table, ms, -1);
      else if (key == keys::enter || key == keys::up)
        openMenu(g, table, ms);
      continue;
    }
    if (key == keys::up) {
      moveInMenu(g, table, ms, -1);
    } else if (key == keys::down) {
      moveInMenu(g, table, ms, +1);
    } else if (key == keys::left || key == keys::right) {
      switchMenu(g, table, ms, key == keys::right ? +1 : -1);
      openMenu(g, table, ms);
    } else if (key >= 65 && key <= 122) {
      const char upper = (key >= 'a' && key <= 'z') ? static_cast<char>(key - 32) : static_cast<char>(key);
      const Menu& m = table[ms.current];
      const MenuBox box(m);
      for (int k = 1; k <= static_cast<int>(m.rows.size()); ++k)
        if (m.rows[k - 1].label && m.rows[k - 1].hotkey == upper) {
          chooseItem(g, table, ms, box.top + k);
          break;
        }
    } else if (key == keys::enter) {
      chooseItem(g, table, ms, ms.row);
    }
  }
}

}  // namespace zav
