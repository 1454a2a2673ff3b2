// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/stats/season_results.h"

#include <algorithm>
#include <cmath>

#include "game/shell/boxes.h"
#include "game/stats/stats_text.h"
#include "platform/keys.h"

namespace zav {
namespace {

namespace keys = platform::keys;

constexpr int kRoundDays = 17;
constexpr int kLineColumn = 3;
constexpr int kAttendanceColumn = 63;

// A stored real as a whole number; a damaged value (not a number, or beyond
// any score or crowd) is held to a range the conversion can take.
long long whole(double v) { return std::isnan(v) ? 0 : static_cast<long long>(std::floor(std::clamp(v, -1e15, 1e15))); }

// What a played match reads like from the club's side, the score always
// home goals first.
Text resultText(bool atHome, double homeGoals, double awayGoals) {
  const int outcome = homeGoals > awayGoals ? 1 : homeGoals == awayGoals ? 0 : -1;
  if (atHome) return cp(outcome > 0 ? "Νίκη εντός με " : outcome == 0 ? "Ισοπαλία εντός με " : "Ήττα εντός από ");
  return cp(outcome > 0 ? "Ήττα εκτός από " : outcome == 0 ? "Ισοπαλία εκτός με " : "Νίκη εκτός με ");
}

void buildLines(GameState& st) {
  for (int l = 1; l <= kMatchdays; ++l) {
    const auto& rec = st.seasonRecord.row(l);
    const bool atHome = rec[kRecordHost] == 0;
    const long long slot = whole(atHome ? rec[kRecordVisitor] : rec[kRecordHost]);
    const Text opponent = slotClubName(st, static_cast<int>(std::clamp(slot, -1LL, 99LL)), st.division);
    if (l < st.matchday)
      st.seasonRecordLines[l] = resultText(atHome, rec[kRecordHomeGoals], rec[kRecordAwayGoals]) +
                                trimRight(opponent) + "   " + numberText(whole(rec[kRecordHomeGoals])) + " - " +
                                numberText(whole(rec[kRecordAwayGoals]));
    else
      st.seasonRecordLines[l] = opponent + cp(atHome ? "  Εντός" : "  Εκτός");
  }
}

// Matchdays first .. first + 16 on rows 5..21, each line wiping what the
// other round's longer line left, the attendance of a played match on the
// right.
void drawRound(Game& g, int first) {
  Screen& s = g.scr;
  s.color(kPlainText);
  for (int l = 0; l < kRoundDays; ++l) {
    const int day = first + l;
    // Kept inside the frame whatever a damaged score would make of its length.
    s.printAt(l + 5, kLineColumn, (g.st.seasonRecordLines[day] + spaces(30)).substr(0, 77));
    s.locate(l + 5, kAttendanceColumn);
    const double crowd = g.st.seasonRecord(day, kRecordCrowd);
    if (crowd != 0)
      s.printNumber(whole(crowd));
    else
      s.print(spaces(14));
  }
}

void drawFirstPage(Game& g) {
  Screen& s = g.scr;
  const Text year = trim(numberText(g.st.year));
  s.color(kTitleBar);
  s.printAt(1, 1, spaces(26) + cp("Αγώνες 1ου Γύρου ") + year + cp("ης Χρονιάς      Εισιτήρια") +
                      spaces(std::max(0, 12 - static_cast<int>(year.size()))));
  s.printAt(25, 1, spaces(33) + Text(1, 25) + cp(" - 2ος γύρος") + spaces(34));
  drawRound(g, 1);
}

void drawSecondPage(Game& g) {
  Screen& s = g.scr;
  s.color(kTitleBar);
  s.printAt(1, 34, "2");
  s.printAt(25, 34, Text(1, 24) + " - 1");
  drawRound(g, kRoundDays + 1);
}

}  // namespace

void showSeasonResults(Game& g) {
  copyPage(g, 0, 2);
  Screen& s = g.scr;
  s.color(kPlainText);
  s.cls();
  const Text bar = repeat(cp("═")[0], 78);
  s.printAt(2, 1, cp("╔") + bar + cp("╗"));
  for (int r = 3; r <= 23; ++r) s.printAt(r, 1, cp("║") + spaces(78) + cp("║"));
  s.printAt(24, 1, cp("╚") + bar + cp("╝"));
  buildLines(g.st);
  for (;;) {
    drawFirstPage(g);
    platform::Key k;
    while ((k = g.con.waitKey()) != keys::escape && k != keys::down) {
    }
    if (k == keys::escape) return copyPage(g, 2, 0);
    drawSecondPage(g);
    while ((k = g.con.waitKey()) != keys::escape && k != keys::up) {
    }
    if (k == keys::escape) return copyPage(g, 2, 0);
  }
}

}  // namespace zav
