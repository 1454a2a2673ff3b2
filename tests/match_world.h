// SPDX-License-Identifier: GPL-3.0-or-later
// Fixtures of the live-match tests: a world of 54 named clubs, a headless
// console that keeps the screen at every wait for a key, scripted draws, and
// golden screen files.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/match/draws.h"
#include "game/match/match_screen.h"
#include "game/shell/game.h"
#include "platform/files.h"
#include "platform/headless_console.h"
#include "tests/support.h"

namespace zav::test {

// Keeps page 0 (as text and cells) and the virtual time at every wait for a key, and
// the screen as the first minute starts passing.
class RecordingConsole : public platform::HeadlessConsole {
 public:
  struct Wait {
    std::string screen;
    double at;
    platform::Page page;  // page 0 with its colours
    uint8_t attrAt(int row, int col) const {
      return page[static_cast<size_t>((row - 1) * platform::kCols + col - 1)].attr;
    }
  };
  std::vector<Wait> waits;
  std::string firstMinute;
  // Answers a wait for a key at once with Space when nothing is scripted.
  bool answerBoxes = false;
  // A timed wait that sleeps to its deadline wakes this much after it, as a
  // browser wakes the timers of a tab in the background.
  double wakesLate = 0;

  platform::Key waitKey() override {
    waits.push_back({screenText(), monotonicSeconds(), page(0)});
    if (answerBoxes && keysLeft() == 0) return platform::keys::space;
    return HeadlessConsole::waitKey();
  }
  std::optional<platform::Key> waitKeyUntil(double deadline) override {
    if (firstMinute.empty()) firstMinute = screenText();
    const bool sleeps = deadline > monotonicSeconds();
    std::optional<platform::Key> key = HeadlessConsole::waitKeyUntil(deadline);
    if (!key && sleeps) advance(wakesLate);
    return key;
  }
  // The wait whose screen shows `text` (UTF-8); fails the test when none does.
  const Wait& waitShowing(const std::string& text) const;
};

// 54 clubs of 13 players (the user's of 15) with attributes that follow from
// the record number; the user plays at home at position 37 (records 721..)
// against position 38 (records 741..), speed 5.
struct MatchWorld {
  MatchWorld();
  TempFolder folder;
  RecordingConsole con;
  platform::DiskFiles files;
  Game game;
  GameState& st = game.st;

  static constexpr int kUserClub = 37;
  static constexpr int kOpponentClub = 38;
  int userFirst() const { return GameState::firstPlayerOfPosition(kUserClub); }
  int opponentFirst() const { return GameState::firstPlayerOfPosition(kOpponentClub); }
  Text userName() const { return st.clubs[kUserClub].name; }
  Text opponentName() const { return st.clubs[kOpponentClub].name; }
  // The 48-character league status text of matchday 3 at home.
  static Text statusText();
  // Kick-off of the user's home match (gate taken, screen drawn).
  LiveMatch kickOff();
  void playWholeMatch();
  std::string row(int r, int col = 1, int width = 80, int page = 0) const { return con.rowText(r, col, width, page); }
};

// Hands out chosen values for INT(RND × n) draws, checking each n.
class ScriptedDraws {
 public:
  struct Step {
    int n, value;
  };
  ScriptedDraws(std::initializer_list<Step> steps) : steps_(steps) {}
  Draw fn();
  bool allTaken() const { return taken_ == steps_.size(); }

 private:
  std::vector<Step> steps_;
  size_t taken_ = 0;
};

// Row 1..25 of a screen text.
std::string lineOf(const std::string& screen, int row);

// Compares `actual` with tests/golden/<name>; ZAV_UPDATE_GOLDEN=1 rewrites
// the file instead.
void expectGolden(const std::string& name, const std::string& actual);

}  // namespace zav::test
