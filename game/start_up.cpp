// SPDX-License-Identifier: GPL-3.0-or-later
// The game program's start-up: the empty world, the season set-up, the
// built-in tables, the title screen and the main menu over the game's table.
#include "game/start_up.h"

#include "game/files/save_game.h"
#include "game/menu_table.h"
#include "game/season/season_setup.h"
#include "game/shell/main_screen.h"

namespace zav {
namespace {

constexpr const char* kTransferNames[9][2] = {
    {"Ντουμανάκης", "Μ"}, {"Βερβελίδης", "M"}, {"Καρυοφύλλης", "Ε"}, {"Μπαλαούρας", "Α"}, {"Στεφανίδης", "Ε"},
    {"Ζουρνάς", "Α"},     {"Παπαθωμάς", "Μ"},  {"Κ.Ηλιάδης", "Ε"},   {"Ν.Ηλιάδης", "Α"},
};

constexpr const char* kHorseNames[10] = {"Αερινή",    "Ταραχή",   "Ίδη",    "Νοέλα",     "Ραμπόνα",
                                         "Νεφερτάρι", "Χρυσηίδα", "Βαρώνη", "Λούλησταρ", "Κασσιονή"};

}  // namespace

void initialiseGame(Game& g) {
  GameState& st = g.st;
  st = GameState();
  g.scr.color(kPlainText);
  g.scr.cls();
  g.con.setCursor(1, 1);
  g.con.showCursor(false);
  // The season set-up comes first: a damaged fixture list ends the program
  // before the recovery of an interrupted save has written anything.
  prepareSeason(g);
  recoverSaveSlots(g);
  for (int i = 1; i <= 9; ++i) st.transferList[i] = {fixed(cp(kTransferNames[i - 1][0]), 14), cp(kTransferNames[i - 1][1])};
  for (int i = 1; i <= kHorses; ++i) st.horseNames[i] = fixed(cp(kHorseNames[i - 1]), 12);
}

void startUp(platform::Console& con, platform::Files& files) {
  Game g(con, files);
  initialiseGame(g);
  showTitleScreen(g);
  drawMainScreen(g);
}

void drawMainScreen(Game& g) {
  paintMainScreen(g);
  runMainMenu(g);
}

}  // namespace zav
