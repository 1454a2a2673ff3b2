// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a saved game. All five files of the slot are read and checked
// before anything of the game changes: a slot with a missing, short or
// damaged file is refused and the game in memory stays exactly as it was.
#pragma once

#include "game/files/save_game.h"

namespace zav {

// The disk box's message for a damaged file of the slot: "Το αρχείο <name>",
// "είναι κατεστραμμένο" on its second line (CP737).
Text damagedFileMessage(std::string_view fileName);

// Puts the saved parts of the five files into `st` when every file is sound
// (sizes, the 209 lines of metsav2 and their items, and the values the game
// indexes with). Returns the index of the first damaged file, or -1 when the
// files were taken; `st` is untouched unless all five are sound.
int decodeSave(const SaveImage& files, GameState& st);

// The load without its screens: finishes or rolls back an interrupted save of
// the slot, requires all six files, reads the five and decodes them into `st`.
// Returns the message of the problem met, or the empty text when loaded.
Text loadSlotFiles(Game& g, char digit, GameState& st);

// The menu item: asks for the slot, checks its six files and loads it.
void loadGame(Game& g);

}  // namespace zav
