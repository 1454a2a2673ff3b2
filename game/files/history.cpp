// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/files/history.h"

#include <algorithm>
#include <vector>

#include "game/files/error_trap.h"
#include "game/shell/boxes.h"

namespace zav {
namespace {

// One division's line: season, letter, champion, points, top scorer, goals.
Text divisionLine(int year, const char* letter, const SeasonHonours::Division& d) {
  // The widths must add up to kHistoryLineWidth: 4 + 7 + 2 + 4 + 15 + 2 + 7 + 14 + 2 + 4 = 61.
  Text season = numberText(year);
  season = spaces(std::max(0, 4 - static_cast<int>(season.size()))) + season;
  return fixed(season + spaces(7) + cp(letter) + spaces(4) + fixed(d.champion, kNameWidth) + spaces(2) +
                   fixed(numberText(d.points), 7) + fixed(d.topScorer, kPlayerWidth) + spaces(2) +
                   fixed(numberText(d.goals), 4),
               kHistoryLineWidth);
}

// Takes at most one quote from each end, so quotes inside a name survive; a text of a single quote
// becomes empty.
Text withoutQuotes(Text t) {
  if (!t.empty() && t.front() == '"') t.erase(0, 1);
  if (!t.empty() && t.back() == '"') t.pop_back();
  return t;
}

}  // namespace

platform::Bytes readHistoryFile(platform::Files& fs, const std::string& name) {
  // The extra byte tells a file of exactly the limit, which is accepted, from a longer one.
  platform::Bytes data = fs.readAtMost(name, kMaxHistoryBytes + 1);
  if (data.size() > kMaxHistoryBytes)
    throw platform::FileError(platform::fileError::damaged, name, name + " is longer than any history");
  return data;
}

std::vector<Text> textFileLines(const platform::Bytes& data) {
  std::vector<Text> lines;
  size_t end = data.size();
  while (end > 0 && data[end - 1] == 0x1A) --end;  // a DOS end-of-file mark
  Text line;
  for (size_t i = 0; i < end; ++i) {
    if (data[i] == '\n') {
      // Only a carriage return right before the line feed is dropped; one elsewhere stays in the
      // text. Blank lines are kept.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::move(line));
      line.clear();
    } else {
      line += static_cast<char>(data[i]);
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

Array1<Text, 5> historyTexts(const SeasonHonours& season) {
  Array1<Text, 5> t;
  // Not passed through fixed(), so this literal itself has to be 61 characters long.
  t[1] = cp("ΧΡΟΝΙΑ ΚΑΤΗΓΟΡΙΑ ΠΡΩΤΑΘΛΗΤΗΣ     ΒΑΘΜΟΙ  HISCORER        ΓΚΟΛ");
  static const char* const kLetters[] = {"Α'", "Β'", "Γ'"};
  for (int d = 1; d <= 3; ++d) t[d + 1] = divisionLine(season.season, kLetters[d - 1], season.divisions[d]);
  t[5] = fixed(spaces(14) + cp("ΚΥΠΕΛΟΥΧΟΣ : ") + season.cupHolder, kHistoryLineWidth);
  return t;
}

void appendHistory(const SeasonHonours& season, platform::Bytes& history) {
  // Each text adds 61 + 4 = 65 bytes, 325 a season; showHistory counts lines by that size.
  for (const Text& text : historyTexts(season)) {
    history.push_back('"');
    history.insert(history.end(), text.begin(), text.end());
    history.push_back('"');
    history.push_back('\r');
    history.push_back('\n');
  }
}

void showHistory(Game& g) {
  // Kept on page 2 because checkDisk and askToRetry save the screen to page 3.
  copyPage(g, 0, 2);
  const std::string name = "history." + g.st.saveSlot;
  if (checkDisk(g, name) != 0) return;
  drawBox(g, 10, 7, 16, 70, singleFrame(), "");
  auto leave = [&] { copyPage(g, 2, 0); };
  // Each pass reads the file anew, so a key after the last record starts again from the first.
  for (;;) {
    platform::Bytes data;
    while (!trapped(g, [&] { data = readHistoryFile(g.fs, name); }))
      if (!askToRetry(g, lastFailureMessage(g, name))) return leave();
    std::vector<Text> lines = textFileLines(data);
    // Rounded to the nearest line, so a missing last line end or a trailing end-of-file mark does
    // no harm: 323 or 326 bytes both give 5.
    int n = static_cast<int>((data.size() + kHistoryLineBytes / 2) / kHistoryLineBytes);
    // An empty file has no season to show: the empty box waits for Escape
    // like a record would.
    int lastStart = std::max(n, 1);
    for (int l = 1; l <= lastStart; l += 5) {
      if (checkDisk(g, name) != 0) return leave();
      g.scr.color(kBoxText);
      for (int i = 1; i <= 5; ++i) {
        size_t at = static_cast<size_t>(l + i - 2);
        // Rows past the end print as blanks, which wipes the previous record's text: with n = 7
        // and l = 6, rows 3 to 5 are empty.
        Text text = at < lines.size() && l + i - 1 <= n ? withoutQuotes(lines[at]) : Text();
        g.scr.printAt(10 + i, 8, fixed(text, kHistoryLineWidth));
      }
      if (g.con.waitKey() == platform::keys::escape) return leave();
    }
  }
}

}  // namespace zav
