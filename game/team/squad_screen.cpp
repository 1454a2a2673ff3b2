// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/team/squad_screen.h"

#include <algorithm>
#include <utility>

#include "game/shell/boxes.h"
#include "game/shell/widgets.h"
#include "game/team/contracts.h"
#include "game/team/player_sale.h"

namespace zav {
namespace {

constexpr ChoiceColours kListColours{kSquadList, kHighlight};
constexpr int kStarters = 11;

// The stored size is held to 0..kBlockSize, so no loop over positions leaves the user's block of
// records.
int squadCount(const GameState& st) { return std::clamp(st.squadSize, 0, kBlockSize); }
// Positions count from 1: position 1 is record userFirstPlayer itself, position 12 the record
// eleven further on. Callers keep the position within 1..squadCount.
Player& squadPlayer(GameState& st, int position) { return st.players[st.userFirstPlayer + position - 1]; }

// A number right-aligned in `width` columns; one too wide for its field is
// printed whole behind a "%".
Text numberField(long long n, int width) {
  Text t = numberText(n);
  // A number of zero or more gives up the leading column that a negative one needs for its minus.
  // In three columns 1234 then comes out as "%1234", and 7 as two blanks and the digit.
  if (n >= 0) t.erase(0, 1);
  if (static_cast<int>(t.size()) > width) return "%" + t;
  return spaces(width - static_cast<int>(t.size())) + t;
}

// Each answer is exactly 11 characters, blanks included, so that it covers the whole run of X in
// the prompt.
Text modeWord(SquadScreenMode mode) {
  switch (mode) {
    case SquadScreenMode::lineUp: return cp("αλλάξεις.  ");
    case SquadScreenMode::renewContract: return cp("ανανεώσεις.");
    case SquadScreenMode::sellPlayer: return cp("πουλήσεις. ");
  }
  return spaces(11);
}

void drawPromptAndPlayers(Game& g, SquadScreenMode mode) {
  Screen& s = g.scr;
  s.color(kPromptLine);
  // 16 blanks and the 26 characters before the X put the first X in column 43, where the next line
  // prints the mode's word. A change to this text must keep that column and the total of 80.
  s.printAt(25, 1, spaces(16) + cp("Διάλεξε παίκτη που θες να XXXXXXXXXXX Esc-Έξοδος") + spaces(16));
  s.printAt(25, 43, modeWord(mode));
  s.color(kSquadList);
  for (int p = 1; p <= squadCount(g.st); ++p) s.printAt(squadRow(p), 1, squadRowText(squadPlayer(g.st, p)));
}

// Names of squad positions first..last, the bar of row 14 skipped when the
// list runs past the first eleven.
ChoiceItems nameChoice(GameState& st, int first, int last) {
  ChoiceItems items;
  // Position 12 gets a gap of one row only in a list that starts among the starters: from row 3,
  // position 11 falls on row 13 and position 12 on row 15, as in squadRow. The substitutes' own
  // list already starts on row 15 and needs no gap.
  for (int p = first; p <= last; ++p)
    items.push_back({fixed(squadPlayer(st, p).name, kPlayerWidth), p == kStarters + 1 && first <= kStarters ? 1 : 0});
  return items;
}

// Exchanges starter `starter` with a substitute the player picks; false when
// he leaves with Escape.
bool changePlayer(Game& g, int starter) {
  GameState& st = g.st;
  Screen& s = g.scr;
  s.color(kPromptLine);
  s.printAt(25, 1, spaces(12) + cp("Διάλεξε παίκτη που θες να βάλεις στην θέση του.Esc-Έξοδος") + spaces(11));
  // The answer counts from 1 within the substitutes: a pick of 3 is squad position 11 + 3 = 14.
  // squadScreenRefused turns line-up changes away below 12 players, so after that test the list
  // holds at least one name.
  const std::optional<int> sub =
      selectItem(g, nameChoice(st, kStarters + 1, squadCount(st)),
                 {.flow = ChoiceFlow::downColumn, .row = 15, .column = 1, .colours = kListColours}, 1);
  if (!sub) return false;
  // The two players change places with everything they carry.
  std::swap(squadPlayer(st, starter), squadPlayer(st, kStarters + *sub));
  return true;
}

void renewContract(Game& g, Player& p) {
  GameState& st = g.st;
  drawBox(g, 6, 25, 8, 58, singleFrame(), "");
  g.scr.printAt(7, 27, cp("Πόσο συμβόλαιο τον κλείνης:"));
  for (;;) {
    const std::optional<Text> typed = editField(g, {.row = 7, .column = 54, .width = 2, .kind = FieldKind::digits});
    if (!typed) return;
    // A refused number leaves the question open: the field is asked again.
    if (extendContract(st, p, typedNumber(typed))) return;
  }
}

}  // namespace

int squadRow(int position) { return position <= kStarters ? position + 2 : position + 3; }

Text squadRowText(const Player& p) {
  // After the name come 66 columns: 5 up to the position letter, 53 of number fields, 6 single
  // blanks and 2 at the end. A number too wide for its field pushes the rest of the row to the
  // right.
  return fixed(p.name, kPlayerWidth) + spaces(4) + fixed(p.position, 1) + numberField(p.ability, 10) + " " +
         numberField(p.stamina, 9) + " " + numberField(p.goals, 7) + " " + numberField(p.cards, 7) + " " +
         numberField(p.experience, 9) + " " + numberField(p.contract, 11) + " " + spaces(2);
}

void drawSquadBars(Game& g) {
  Screen& s = g.scr;
  s.color(kTitleBar);
  s.printAt(2, 1, spaces(37) + cp("ΒΑΣΙΚΟΙ") + spaces(36));
  s.color(kSectionBar);
  s.printAt(14, 1, spaces(32) + cp("ΑΝΑΠΛΗΡΩΜΑΤΙΚΟΙ") + spaces(33));
}

void drawTableFrame(Game& g) {
  Screen& s = g.scr;
  s.color(kSquadList);
  // Clearing comes before the heading and the bars, which it would otherwise wipe out.
  s.cls();
  s.color(kTableHeader);
  s.printAt(1, 1, cp("ΟΝΟΜΑ           ΘΕΣΗ   ΙΚΑΝΟΤΗΤΑ   ΑΝΤΟΧΗ   ΓΚΟΛ   ΚΑΡΤΕΣ  ΕΜΠΕΙΡΙΑ   ΣΥΜΒΟΛΑΙΟ "));
  drawSquadBars(g);
}

int typedNumber(const std::optional<Text>& typed) {
  if (!typed) return 0;
  int n = 0;
  for (char c : *typed) {
    if (c == ' ') continue;
    // Any other character ends the number but keeps what was read: "1 2" gives 12, and so does
    // "12x".
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
  }
  return n;
}

bool squadScreenRefused(const GameState& st, SquadScreenMode mode) {
  return !st.gameInProgress() || (mode != SquadScreenMode::renewContract && st.squadSize < 12);
}

void showSquadScreen(Game& g, SquadScreenMode mode) {
  GameState& st = g.st;
  drawTableFrame(g);
  // Kept across rounds, so the bar returns to the player chosen last.
  int current = 1;
  for (;;) {
    // Drawn anew each round: changePlayer leaves its own prompt on row 25, and a swap or a renewal
    // changes the rows.
    drawPromptAndPlayers(g, mode);
    // A line-up change starts from one of the eleven; the other modes offer the substitutes too.
    int last = mode == SquadScreenMode::lineUp ? std::min(squadCount(st), kStarters) : squadCount(st);
    if (last < 1) return;
    const std::optional<int> choice =
        selectItem(g, nameChoice(st, 1, last),
                   {.flow = ChoiceFlow::downColumn, .row = 3, .column = 1, .colours = kListColours}, current);
    if (!choice) return;
    const int chosen = current = *choice;
    switch (mode) {
      case SquadScreenMode::lineUp:
        // Escape at the second question closes the whole screen; it does not lead back to the list
        // of starters.
        if (!changePlayer(g, chosen)) return;
        break;
      case SquadScreenMode::renewContract: renewContract(g, squadPlayer(st, chosen)); break;
      case SquadScreenMode::sellPlayer:
        if (offerPlayerForSale(g, chosen)) return;
        break;
    }
  }
}

}  // namespace zav
