// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/match/match_screen.h"

#include <algorithm>


#include "game/match/touchline.h"
#include "game/shell/boxes.h"
#include "game/shell/format.h"
#include "game/shell/widgets.h"

namespace zav {

namespace {

namespace keys = platform::keys;

// Where each side's panel puts its texts.
struct PanelColumns {
  int name;      // club name, row 3
  int left;      // "Κάρτες", booking list, counter labels
  int heading;   // goal and substitution headings, substitution entries
  int goals;     // goal list
  int counters;  // counter values
  int bench;     // "Πάγκος" and the bench names
  int benchNo;   // "12." and "13."
};
// Sides are numbered 1 and 2, so entry 0 is an unused filler.
constexpr PanelColumns kPanel[3] = {{}, {15, 3, 20, 20, 13, 18, 15}, {55, 44, 61, 60, 54, 59, 56}};

void showSpeed(Game& g) {
  g.scr.color(kPlainText);
  g.scr.printAt(24, 57, numberForm(g.st.matchSpeed));
}

// Copies cells of page 0 onto the kept screen so they outlive the minute's box.
void keepOnMatchPage(Game& g, int row, int col, int width) {
  // The second condition stops the copy at the right edge of the screen.
  for (int c = col; c < col + width && c <= platform::kCols; ++c)
    g.con.cell(kMatchPage, row, c) = g.con.cell(0, row, c);
}

void drawNames(Game& g, const LiveMatch& lm, int highlighted) {
  Screen& s = g.scr;
  // 3 - highlighted is the other side: 3 - 1 = 2 and 3 - 2 = 1. The highlighted name goes first,
  // so the plain colour is the one left set.
  for (int side : {highlighted, 3 - highlighted}) {
    if (side == highlighted)
      s.color(kHighlight);
    else
      s.color(kPlainText);
    s.printAt(3, kPanel[side].name, trimRight(side == kHome ? lm.homeName : lm.awayName));
  }
}

// The callers choose the blanks so that the row comes to 80 columns: 18 + 46 + 16 for the first
// question of the dialog and 12 + 57 + 11 for the second.
void statusBar(Game& g, int leadingBlanks, std::string_view message, int trailingBlanks) {
  g.scr.color(kPromptLine);
  g.scr.printAt(25, 1, spaces(leadingBlanks) + Text(message) + spaces(trailingBlanks));
}

// from and to are squad places counted from 1, so place 12 is the record at userFirstPlayer + 11.
ChoiceItems squadNames(const GameState& st, int from, int to) {
  ChoiceItems items;
  for (int k = from; k <= to; ++k) items.push_back({fixed(st.players[st.userFirstPlayer + k - 1].name, kPlayerWidth)});
  return items;
}

}  // namespace

int userSide(const GameState& st) { return st.venue == Venue::home ? kHome : kAway; }

void drawMatchScreen(Game& g, const LiveMatch& lm) {
  // One filled cell, 39 of the second shade and 40 of the third make 80 columns, 40 for each half.
  // passMinute fills them from the left.
  static const Text bar = cp("░") + repeat(cp("▒")[0], 39) + repeat(cp("▓")[0], 40);
  static const Text frameTop = cp("┌──────────── Γηπεδούχος ─────────────┐  ┌─────────── Φιλοξενούμενος ──────────┐");
  static const Text side = cp("│");
  static const Text frameRow = side + spaces(37) + side + "  " + side + spaces(37) + side;
  static const Text headings = cp("Κάρτες") + spaces(11) + cp("Γκόλ         Λεπτό ");
  static const Text players = cp("Παίκτες  : 11") + spaces(4) + cp("Αλλαγές      Λεπτό");
  static const Text counterLabels[3] = {cp("Αλλαγές  : 00"), cp("Κίτρινες : 00"), cp("Αποβολές : 00")};
  static const Text bench = cp("Πάγκος");
  static const Text tickets = cp("Εισιτήρια : ");
  static const Text income = cp("Έσοδα : ");
  static const Text speedKeys = cp("(+) Γρήγορα   (-) Αργά   Ταχύτητα =");
  static const Text statusTail = cp("│  Λεπτό  :      │  F1-Αλλαγές  ");

  Screen& s = g.scr;
  s.color(kPlainText);
  s.cls();
  s.printAt(1, 1, bar);
  s.printAt(2, 1, frameTop);
  for (int r = 3; r <= 24; ++r) s.printAt(r, 1, frameRow);
  drawNames(g, lm, kHome);
  s.color(kPlainText);
  for (int sd : {kHome, kAway}) {
    const PanelColumns& p = kPanel[sd];
    s.printAt(4, p.left, headings);
    s.printAt(16, p.left, players);
    for (int i = 0; i < 3; ++i) s.printAt(17 + i, p.left, counterLabels[i]);
    s.printAt(20, p.bench, bench);
    // Bench places 1 and 2 show as 12 and 13 on rows 21 and 22. The three characters of "12." end
    // just before the bench column, where substitutionDialog later overwrites the name alone.
    for (int b = 1; b <= 2; ++b)
      s.printAt(20 + b, p.benchNo, digits(11 + b) + "." + lm.matchRoster[LiveMatch::place(sd, 11 + b)].rosterName);
  }
  s.printAt(23, 12, tickets + formatThousands(g.st.attendance));
  s.printAt(23, 55, income + formatThousands(lm.gate));
  s.printAt(24, 21, speedKeys);
  s.color(kPromptLine);
  s.printAt(25, 1, fixed(lm.statusText, 48) + statusTail);
}

void highlightSide(Game& g, const LiveMatch& lm, int side) {
  drawNames(g, lm, side);
  // The saved page already holds the new highlight, so it survives when passMinute puts the page
  // back.
  g.con.copyPage(0, kMatchPage);
}

void showGoal(Game& g, LiveMatch& lm, int side, int place) {
  static const Text goal = cp("Γκόλ.");
  MatchSide& ms = lm.sides[side];
  g.scr.color(kPlainText);
  g.scr.printAt(ms.nextGoalRow, kPanel[side].goals, lm.matchRoster[place].rosterName + numberForm(lm.minute) + "'");
  ms.nextGoalRow += 1;
  // The order matters: the list entry is saved first and the box drawn after it, so wiping the box
  // at the end of the minute leaves the entry. Eight goals fill rows 5..12; the caller stops at
  // row 13.
  g.con.copyPage(0, kMatchPage);
  drawBox(g, 8, 37, 10, 45, singleFrame(), "");
  g.scr.printAt(9, 39, goal);
}

// Nothing is added to a list here, so the page saved by highlightSide is still the right one to
// restore.
void showPost(Game& g) {
  static const Text post = cp("δοκάρι.");
  drawBox(g, 8, 36, 10, 46, singleFrame(), "");
  g.scr.printAt(9, 38, post);
}

void showCard(Game& g, LiveMatch& lm, int side, int place, bool red) {
  static const Text yellow = cp("Κίτρινη στον");
  static const Text redCard = cp("Κόκκινη στον");
  MatchSide& ms = lm.sides[side];
  const Text& name = lm.matchRoster[place].rosterName;
  g.scr.color(kPlainText);
  g.scr.printAt(ms.nextBookingRow, kPanel[side].left, name);
  ms.nextBookingRow += 1;
  g.con.copyPage(0, kMatchPage);
  drawBox(g, 8, 30, 10, 60, singleFrame(), "");
  g.scr.printAt(9, 32, red ? redCard : yellow);
  // Both card texts are 12 characters long, so from column 32 they end at 43 and the name can
  // always start at 45.
  g.scr.printAt(9, 45, name);
}

void refreshCounters(Game& g, const LiveMatch& lm) {
  Screen& s = g.scr;
  s.color(kPlainText);
  for (int sd : {kHome, kAway}) {
    const MatchSide& ms = lm.sides[sd];
    int c = kPanel[sd].counters;
    // The blank after the number wipes the old second digit when a side drops from 10 players to
    // 9.
    s.printAt(16, c, " " + digits(11 - ms.sentOff) + " ");
    // The fixed zero needs one-digit counts. They stay so: at most 2 substitutions, 8 bookings and
    // 4 sent off.
    s.printAt(17, c, " 0" + digits(ms.substitutions));
    s.printAt(18, c, " 0" + digits(ms.bookings));
    s.printAt(19, c, " 0" + digits(ms.sentOff));
  }
}

void showHalfTime(Game& g) {
  static const Text halfTime = cp("Ημίχρονο.");
  // The box is drawn on page 0 alone, over any event box, and goes with it when passMinute
  // restores the page.
  drawBox(g, 8, 35, 10, 47, singleFrame(), "");
  g.scr.printAt(9, 37, halfTime);
  g.con.waitKey();
}

void showMatchEnd(Game& g) {
  static const Text end = cp("Τέλος Αγώνα.");
  drawBox(g, 8, 34, 10, 47, singleFrame(), "");
  g.scr.printAt(9, 35, end);
  g.con.waitKey();
}

void passMinute(Game& g, LiveMatch& lm) {
  GameState& st = g.st;
  Screen& s = g.scr;
  // A minute woken late is made up by the minutes after it, which fall due
  // that much earlier: the match keeps its pace however late the system
  // wakes its waits, and draws the minutes due at once.
  const double start = g.con.monotonicSeconds() - lm.wokenLate;
  // Time spent handling keys must not count as a late wake. If a substitution begins 0.2 s into a
  // 1 s minute and takes 5 s, the minute ends 4.2 s past its deadline; less the 5 s that is below
  // zero, so nothing is carried over and the next minutes are not rushed.
  double keysTook = 0;
  showSpeed(g);
  // The deadline follows the speed as it stands, so "+" and "-" shorten or
  // lengthen the minute that is running.
  while (auto key = g.con.waitKeyUntil(start + st.matchSpeed / 10.0)) {
    const double taken = g.con.monotonicSeconds();
    if (*key == '+') {
      quickenMinutes(st);
    } else if (*key == '-') {
      slowMinutes(st);
    } else if (*key == keys::f1 || *key == keys::f2) {
      // F2 as well, for terminals that keep F1 for their own help.
      substitutionDialog(g, lm);
    }
    showSpeed(g);
    keysTook += g.con.monotonicSeconds() - taken;
  }
  // Past the deadline by more than the keys took (a substitution is the
  // player's time, not made up): the wait was woken late.
  lm.wokenLate = std::max(0.0, g.con.monotonicSeconds() - (start + st.matchSpeed / 10.0) - keysTook);

  // Wipes the event box by bringing back the page saved before it. It has to come before the
  // drawing below, which would otherwise be lost.
  g.con.copyPage(kMatchPage, 0);
  lm.minute += 1;
  const int m = lm.minute;
  // The restored page may show the speed from before a "+" or "-", so it is printed again.
  showSpeed(g);
  // The bar holds still over minutes 41..50: the pause around half time.
  static const Text filled = cp("░");
  // Minute 40 fills column 40, minute 51 column 41 and minute 90 column 80.
  if (m <= 40)
    s.printAt(1, m, filled);
  else if (m > 50)
    s.printAt(1, m - 10, filled);
  s.color(kPromptLine);
  s.printAt(25, 61, digits(m) + "o");
  refreshCounters(g, lm);
}

void substitutionDialog(Game& g, LiveMatch& lm) {
  static const Text chooseOut = cp("Διάλεξε παίκτη που θες να αλλάξεις. Esc-Έξοδος");
  static const Text chooseIn = cp("Διάλεξε παίκτη που θες να βάλεις στην θέση του.Esc-Έξοδος");
  GameState& st = g.st;
  Screen& s = g.scr;
  const int side = userSide(st);
  // With no substitution possible the key is ignored and nothing is drawn.
  if (!substitutionOpen(st, lm.sides[side])) return;

  // Keeps the screen as it is, event box included, so that closing the dialog returns to the same
  // minute.
  g.con.copyPage(0, kDialogPage);
  // The eleven starters take rows 3..13 of the box and the two bench names rows 15 and 16.
  drawBox(g, 2, 6, 17, 24, singleFrame(), "14");
  statusBar(g, 18, chooseOut, 16);
  const std::optional<int> out =
      selectItem(g, squadNames(st, 1, 11), {.flow = ChoiceFlow::downColumn, .row = 3, .column = 8}, 1);
  if (!out) {
    g.con.copyPage(kDialogPage, 0);
    return;
  }
  statusBar(g, 12, chooseIn, 11);
  const std::optional<int> in =
      selectItem(g, squadNames(st, 12, 13), {.flow = ChoiceFlow::downColumn, .row = 15, .column = 8}, 1);
  g.con.copyPage(kDialogPage, 0);
  // Esc, or a bench player who may not come on, ends the dialog without using up a substitution.
  if (!in || !mayComeOn(st, lm.sides[side], *in)) return;
  const int k = *out, b = *in;
  // After the swap, place k holds the player who came on and bench place b the one who went off.
  // The printing below relies on this.
  substitute(st, lm, side, k, b);

  s.color(kPlainText);
  const PanelColumns& p = kPanel[side];
  s.printAt(20 + b, p.bench, lm.matchRoster[LiveMatch::place(side, 11 + b)].rosterName);
  const Text entry = lm.matchRoster[LiveMatch::place(side, k)].rosterName + numberForm(lm.minute) + "'";
  s.printAt(16 + b, p.heading, entry);

  // Page 0 may still show the event box, so copying the whole page would make the box permanent.
  // Only the cells of the two new texts are copied; the counters need no copy because passMinute
  // redraws them.
  keepOnMatchPage(g, 20 + b, p.bench, kPlayerWidth);
  keepOnMatchPage(g, 16 + b, p.heading, static_cast<int>(entry.size()));
  refreshCounters(g, lm);
}

}  // namespace zav
