// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/gambling/pools_coupon.h"

#include <cmath>

#include "game/shell/boxes.h"
#include "game/shell/format.h"
#include "game/shell/books.h"
#include "game/shell/widgets.h"

namespace zav {

namespace {

// Draws the coupon and walks its thirteen lines, asking for a mark on each. fillPoolsCoupon first
// blanks st.poolsCoupon, then for every line takes a kind, gets the signs from askSigns unless the
// kind is the triple, stores the mark and shows the price so far. The price depends only on how
// many doubles and triples were counted. The expense and the weekly flag come after the last line,
// so a coupon left midway is blanked and costs nothing.
constexpr int kFirstDivisionLines = 9;  // lines 10..13 are the first four second-division matches
constexpr int kFirstLineRow = 6;        // line k stands on row k + 5
constexpr int kMarkColumn = 40;
// The values follow the order of the kinds menu in fillPoolsCoupon, whose choice number is cast
// straight to a Kind.
enum Kind { single = 1, twofold = 2, triple = 3 };

void drawCoupon(Game& g) {
  const GameState& st = g.st;
  Screen& s = g.scr;
  const Text bar = repeat(cp("═")[0], 78);
  const Text side = cp("║");
  s.printAt(1, 1, cp("╔") + bar + cp("╗"));
  const Text number = numberForm(st.matchday);
  // The padding shrinks as the number grows: 46 characters of text, the number, 33 less its length
  // and the border make 80.
  s.printAt(2, 1, cp("║  ΠΡΟ - ΠΟ   ΔΕΛΤΙΟ ΣΥΣΤΗΜΑΤΟΣ     ΔΕΛΤΙΟ ΝΟ.") + number +
                      spaces(32 - static_cast<int>(number.size() - 1)) + side);
  s.printAt(3, 1, cp("╠═╦═╤═════════════════════════════════╦═╦═╦") + repeat(cp("═")[0], 36) + cp("╣"));
  s.printAt(4, 1, cp("╠═╬═╡ΟΜΑΔΑ 1           ΟΜΑΔΑ 2        ╠═╬═╣") + spaces(36) + side);
  s.printAt(5, 1, cp("╠═╩═╪═════════════════════════════════╬═╩═╣") + spaces(36) + side);
  for (int k = 1; k <= kCouponLines; ++k) {
    const int row = st.roundRow + k - 1;
    const int division = k <= kFirstDivisionLines ? 1 : 2;
    s.printAt(k + 5, 1, side + numberText(k) + cp(k <= kFirstDivisionLines ? " │" : "│") +
                            st.slotNames(st.fixtures(row, 1), division) + "-  " +
                            st.slotNames(st.fixtures(row, 2), division) + side + spaces(3) + side + spaces(36) +
                            side);
  }
  s.printAt(19, 1, cp("╠═══╧═════════════════════════════════╩═══╝") + spaces(36) + side);
  for (int row = 20; row <= 23; ++row) s.printAt(row, 1, side + spaces(78) + side);
  s.printAt(24, 1, cp("╚") + bar + cp("╝"));
  s.color(kPromptLine);
  s.printAt(25, 1, spaces(34) + cp("ESC - Έξοδος") + spaces(34));
  s.color(kBoxText);
  drawBox(g, 4, 46, 7, 76, singleFrame(), "");
}

// The question box under the main question, wiped with the coupon's red.
void clearQuestion(Game& g) {
  g.scr.color(kBoxText);
  // Thirty spaces from column 50 end at 79 and leave the coupon's border in column 80 alone.
  for (int row = 10; row <= 14; ++row) g.scr.printAt(row, 50, spaces(30));
}

// Which single or double for the line: the mark, or the empty text for Esc.
Text askSigns(Game& g, Kind kind) {
  Screen& s = g.scr;
  if (kind == single) {
    drawBox(g, 10, 50, 13, 74, singleFrame(), "");
    s.printAt(11, 52, cp("Ποιά μονή θα παίξεις;"));
    static const char* const marks[] = {"/", "X", "2"};
    const std::optional<int> c =
        selectItem(g, {{" / "}, {" X "}, {" 2 "}}, {.flow = ChoiceFlow::alongRow, .row = 12, .column = 58}, 1);
    return c ? Text(marks[*c - 1]) : Text();
  }
  drawBox(g, 10, 50, 13, 75, singleFrame(), "");
  s.printAt(11, 52, cp("Ποιά διπλή θα παίξεις;"));
  static const char* const marks[] = {"/X", "2X", "/2"};
  const std::optional<int> c =
      selectItem(g, {{" /X "}, {" 2X "}, {" /2 "}}, {.flow = ChoiceFlow::alongRow, .row = 12, .column = 57}, 1);
  return c ? Text(marks[*c - 1]) : Text();
}

void showPrice(Game& g, double price) {
  drawBox(g, 20, 3, 22, 47, singleFrame(), "");
  g.scr.printAt(21, 4, cp("H αξία του δελτίου είναι : "));  // the H is a Latin capital
  g.scr.printAt(21, 31, formatThousands(price) + cp(" δρχ."));
}

}  // namespace

// Two doubles and a triple cost 30 * 4 * 3 = 360; thirteen triples cost 47,829,690.
double poolsCouponPrice(int doubles, int triples) { return 30.0 * std::pow(2.0, doubles) * std::pow(3.0, triples); }

void fillPoolsCoupon(Game& g) {
  GameState& st = g.st;
  Screen& s = g.scr;
  s.color(kBoxText);
  s.cls();
  for (auto& mark : st.poolsCoupon) mark = spaces(3);
  drawCoupon(g);
  static const ChoiceItems kinds = {{cp(" Μονή ")}, {cp(" Διπλή ")}, {cp(" Τριπλή ")}};
  // The kind is kept outside the loop, so the next line's menu is handed the last choice.
  int doubles = 0, triples = 0, kind = single;
  for (int k = 1; k <= kCouponLines; ++k) {
    Text mark;
    // An empty mark means Esc in askSigns, and the main question is then asked again for the same
    // line.
    while (mark.empty()) {
      s.printAt(5, 48, cp("Τί θα βάλεις στον αγώνα ") + numberForm(k));
      const std::optional<int> chosen =
          selectItem(g, kinds, {.flow = ChoiceFlow::alongRow, .row = 6, .column = 51}, kind);
      if (!chosen) {
        for (auto& m : st.poolsCoupon) m = spaces(3);
        return;
      }
      kind = *chosen;
      mark = kind == triple ? Text("/X2") : askSigns(g, static_cast<Kind>(kind));
      if (mark.empty()) clearQuestion(g);
    }
    // Counted only once the mark is settled, so a double that was picked and then left with Esc
    // adds nothing.
    if (kind == twofold) ++doubles;
    if (kind == triple) ++triples;
    s.printAt(k + 5, kMarkColumn, mark);
    st.poolsCoupon[k] = fixed(mark, 3);
    clearQuestion(g);
    showPrice(g, poolsCouponPrice(doubles, triples));
  }
  const double price = poolsCouponPrice(doubles, triples);
  bookExpense(st, kOutPoolsCoupon, price);
  st.poolsPlayedThisWeek = 1;
  s.color(kPromptLine);
  s.printAt(25, 32, cp("Πάτησε ένα πλήκτρο"));
  g.con.waitKey();
}

}  // namespace zav
