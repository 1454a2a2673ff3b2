// SPDX-License-Identifier: GPL-3.0-or-later
// The season history of a slot (HISTORY.d): one record of five quoted
// 61-character lines per finished season, and the screen that pages through
// the records.
#pragma once

#include <vector>

#include "game/shell/game.h"

namespace zav {

constexpr int kHistoryLineWidth = 61;
constexpr int kHistoryLineBytes = kHistoryLineWidth + 4;  // the quotes and CR LF
constexpr int kHistoryRecordBytes = 5 * kHistoryLineBytes;
// One record per finished season and the year a 16-bit number: the largest
// history the game can write. A longer file is damaged and is read no
// further.
constexpr size_t kMaxHistoryBytes = size_t{32767} * kHistoryRecordBytes;

// The slot's history file `name` (read through a link): 54 when it holds no
// regular file or more than any history can hold.
platform::Bytes readHistoryFile(platform::Files& fs, const std::string& name);

// The lines of a CR LF text file (metsav2, the history), each without its
// line end; a last line without one counts too.
std::vector<Text> textFileLines(const platform::Bytes& data);

// What the history keeps of a finished season: each division's champion
// with his points and its top scorer with his goals, and the cup's holder.
// The season end takes them from the final tables and lists.
struct SeasonHonours {
  int season = 0;  // the year just finished
  struct Division {
    Text champion;  // as the club is named, 15 characters
    int points = 0;
    Text topScorer;  // 14 characters
    int goals = 0;
  };
  Array1<Division, 3> divisions;
  Text cupHolder;
};

// The five texts of the season's record: heading, the three divisions'
// champions with points and top scorers, the cup holder.
Array1<Text, 5> historyTexts(const SeasonHonours& season);

// Appends the season's record to `history`, the content of the slot's
// history file; the season-end save writes it together with the other slot
// files.
void appendHistory(const SeasonHonours& season, platform::Bytes& history);

// The menu item: the records one season at a time, over and over, until
// Escape.
void showHistory(Game& g);

}  // namespace zav
