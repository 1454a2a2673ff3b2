// SPDX-License-Identifier: GPL-3.0-or-later
// A crafted league for the statistics screens: 54 named clubs of 13 named
// players on the shipped fixture list, with the matchdays before `matchday`
// played out by a fixed rule (scores, goals, the user's season record), so a
// screen of the first or second half of the season always looks the same.
#pragma once

#include "game/shell/game.h"
#include "tests/match_world.h"

namespace zav::test {

struct StatsWorld {
  // The user plays in the second division, slot 7.
  static constexpr int kUserDivision = 2;
  static constexpr int kUserSlot = 7;

  explicit StatsWorld(int matchday);
  TempFolder folder;
  RecordingConsole con;
  platform::DiskFiles files;
  Game game;
  GameState& st = game.st;

  // The screen as a test leaves it and the cells of page 0.
  std::string screen() const { return con.screenText(); }
  std::string row(int r, int col = 1, int width = 80) const { return con.rowText(r, col, width); }
  // Club name of a division slot, without its trailing blanks (UTF-8).
  std::string clubName(int slot, int division) const;
  // Sets every club's nine counters to 0 and then a division's points.
  void setPoints(int division, const int (&points)[18]);
};

}  // namespace zav::test
