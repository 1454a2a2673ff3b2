// SPDX-License-Identifier: GPL-3.0-or-later
// Fixtures of the matchday and season-end scenarios: a new game on the
// shipped base data, on a headless console that keeps the screen at every
// wait for a key and answers the week's questions as a steady player would.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/game.h"
#include "platform/files.h"
#include "platform/headless_console.h"
#include "tests/support.h"

namespace zav::test {

// Scripted keys first; then Space for every screen, "n" and a length of 12
// for an expired contract, Escape for a job offer ("OXI") and for the
// season end's scorers. Keeps page 0 at every wait for a key and at the
// first poll of the game-over animation.
class SteadyPlayerConsole : public platform::HeadlessConsole {
 public:
  std::vector<std::string> waits;
  std::string gameOverScreen;
  bool answer = true;         // false: the script alone, ScriptExhausted when it ends
  char contractAnswer = 'n';  // keep ("n") or release ("o") a player out of contract

  platform::Key waitKey() override;
  std::optional<platform::Key> pollKey() override;
  // Index of the first wait from `from` on whose screen shows `text`, or -1.
  int waitShowing(const std::string& text, int from = 0) const;
  int countShowing(const std::string& text) const;
};

// The keys that mend the line-up on the squad screen ("Αλλαγή Παίκτη"): the
// first absent starter out, the first fit substitute in, then out.
std::vector<platform::Key> lineUpMendingKeys(const GameState& st);

struct SeasonWorld {
  // A new game in slot 4 with the first club of the list (third division).
  SeasonWorld();
  TempFolder folder;
  SteadyPlayerConsole con;
  platform::DiskFiles files;
  Game game;
  GameState& st = game.st;

  // Presses "αΓώνας" through the menu's table.
  void press();
  // Mends the line-up when the week would be refused, then presses.
  void playWeek();
  // Presses until `matchday` is the next to play (cup weeks included),
  // mending the line-up on the squad screen whenever the week is refused.
  void playUntil(int matchday);
  Player& squad(int position) { return st.players[st.userFirstPlayer + position - 1]; }
  int played(int club) const;  // league matches booked for club position
};

}  // namespace zav::test
