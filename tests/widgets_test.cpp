// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/shell/boxes.h"
#include "game/shell/widgets.h"
#include "tests/support.h"

namespace zav {
namespace {

namespace keys = platform::keys;
using test::GameFixture;

const ChoiceItems kYesNo = {{" NAI "}, {" OXI "}};
constexpr ChoiceLayout kYesNoAt{.flow = ChoiceFlow::alongRow, .row = 10, .column = 34};

// The keys are queued before the call, because selectItem reads them itself until one of them ends
// the choice. Answers count from 1, and Escape gives no value. With End, Home, Tab the highlight
// goes 2, 1, 2, so Enter answers 2. The row is read back after the call: the labels stay on the
// screen whatever the answer.
TEST(SelectItem, RowOfTwoMovesWrapsAndAnswers) {
  struct Case {
    std::vector<platform::Key> keys;
    std::optional<int> answer;
  } cases[] = {
      {{keys::right, keys::enter}, 2},
      {{keys::escape}, std::nullopt},
      {{keys::right, keys::right, keys::enter}, 1},  // Right on the last item wraps to the first
      {{keys::left, keys::enter}, 2},                // Left on the first wraps to the last
      {{keys::end, keys::home, keys::tab, keys::enter}, 2},
      {{'x', keys::f1, keys::enter}, 1},  // other keys are ignored
  };
  for (const auto& c : cases) {
    GameFixture f(false);
    for (auto k : c.keys) f.con.pushKey(k);
    EXPECT_EQ(selectItem(f.game, kYesNo, kYesNoAt, 1), c.answer);
    EXPECT_EQ(f.row(10, 34, 10), " NAI  OXI ");
  }
}

// The colours are read after selectItem has returned, so this also holds it to leaving the
// highlight on the chosen item.
TEST(SelectItem, ColoursFollowTheHighlight) {
  GameFixture f(false);
  f.keys({keys::right, keys::enter});
  selectItem(f.game, kYesNo, kYesNoAt, 1);
  // Item 2 highlighted (black on light grey), item 1 normal (light grey on red: 12 shows as 4).
  EXPECT_EQ(f.con.fgAt(10, 39), 0);
  EXPECT_EQ(f.con.bgAt(10, 39), 7);
  EXPECT_EQ(f.con.fgAt(10, 34), 7);
  EXPECT_EQ(f.con.bgAt(10, 34), 4);
}

TEST(SelectItem, GapsInAColumnLeaveEmptyRows) {
  GameFixture f(false);
  f.keys({keys::down, keys::down, keys::down, keys::enter});
  ChoiceItems items;
  // The second member is the number of empty cells before an item, not after it. From row 3, a to
  // c take rows 3..5, row 6 is empty, d to f take 7..9, row 10 is empty and g lands on row 11.
  // Gaps are not stops for the highlight: three Downs go from item 1 to item 4.
  for (char c = 'a'; c < 'a' + 7; ++c) items.push_back({Text(10, c), c == 'd' || c == 'g' ? 1 : 0});
  EXPECT_EQ(selectItem(f.game, items, {.flow = ChoiceFlow::downColumn, .row = 3, .column = 5}, 1), 4);
  EXPECT_EQ(f.row(5, 5, 10), "cccccccccc");
  EXPECT_EQ(f.row(6, 5, 10), "          ");  // the gap after item 3
  EXPECT_EQ(f.row(7, 5, 10), "dddddddddd");
  EXPECT_EQ(f.row(11, 5, 10), "gggggggggg");
}

TEST(SelectItem, GapsAlongARowLeaveEmptyColumns) {
  GameFixture f(false);
  f.keys({keys::right, keys::enter});
  // "ab" takes columns 10 and 11, the gap 12 to 14, and "cd" starts at 15.
  EXPECT_EQ(selectItem(f.game, {{"ab"}, {"cd", 3}}, {.flow = ChoiceFlow::alongRow, .row = 4, .column = 10}, 1), 2);
  EXPECT_EQ(f.row(4, 10, 7), "ab   cd");
  EXPECT_EQ(f.con.bgAt(4, 15), 7);  // the second item, highlighted, after the three empty columns
  EXPECT_EQ(selectItem(f.game, {}, kYesNoAt, 1), std::nullopt);  // nothing to choose: no key is read
}

// The row of # is printed first to show where the padding ends: the third item's 8 letters and 3
// blanks cover columns 1..11 and must leave the # in column 12 alone.
TEST(SelectItem, AColumnPadsToTheLongest) {
  GameFixture f(false);
  f.scr.color(kPlainText);
  f.scr.printAt(3, 1, "############");
  f.keys({keys::enter});
  selectItem(f.game, {{Text(11, 'a')}, {Text(10, 'b')}, {Text(8, 'c')}},
             {.flow = ChoiceFlow::downColumn, .row = 1, .column = 1}, 1);
  // Items of 11, 10 and 8 characters, each filled to 11 down the column.
  EXPECT_EQ(f.row(2, 1, 12), "bbbbbbbbbb  ");
  EXPECT_EQ(f.row(3, 1, 12), "cccccccc   #");
}

// The 'a' is dropped without using up a cell, 1 and 2 fill the field, and the 3 finds no cell
// left. Leaving the field must also hide the cursor and put it back on row 1.
TEST(EditField, DigitFieldTakesOnlyDigits) {
  GameFixture f(false);
  f.keys({'a', '1', '2', '3', keys::enter});
  EXPECT_EQ(editField(f.game, {.row = 5, .column = 57, .width = 2, .kind = FieldKind::digits}), "12");
  EXPECT_FALSE(f.con.cursorVisible());
  EXPECT_EQ(f.con.cursorRow(), 1);
}

// A field of nothing but blanks counts as empty: Enter after three spaces gives no value, just as
// Escape does, rather than a text of spaces.
TEST(EditField, BlankOrEscapedFieldAnswersNothing) {
  for (auto k : {keys::enter, keys::escape}) {
    GameFixture f(false);
    if (k == keys::enter) f.type("   ");
    f.keys({k});
    EXPECT_EQ(editField(f.game, {.row = 5, .column = 10, .width = 6, .kind = FieldKind::text}), std::nullopt);
  }
}

constexpr FieldLayout kFourCells{.row = 5, .column = 10, .width = 4, .kind = FieldKind::text};

// Each script only queues keys; the loop adds the closing Enter. `result` is the text answered and
// `cells` what the screen shows, where an unused cell is a dot. In "end and left", End goes past
// the fourth cell and Left back onto it, so z lands there; the skipped third cell still shows its
// dot but is answered as a space.
TEST(EditField, EditingKeys) {
  struct Case {
    const char* name;
    std::function<void(GameFixture&)> script;
    const char* result;
    const char* cells;
  } cases[] = {
      {"insert pushes text right", [](GameFixture& f) { f.type("ab"); f.keys({keys::home}); f.type("x"); }, "xab",
       "xab·"},
      {"full field: typed replaces", [](GameFixture& f) { f.type("abcd"); f.keys({keys::home}); f.type("x"); }, "xbcd",
       "xbcd"},
      {"backspace and delete",
       [](GameFixture& f) { f.type("abcd"); f.keys({keys::backspace, keys::home, keys::del}); }, "bc", "bc··"},
      {"overwrite mode",
       [](GameFixture& f) { f.type("abc"); f.keys({keys::insert, keys::home}); f.type("x"); f.keys({keys::insert}); },
       "xbc", "xbc·"},
      {"end and left", [](GameFixture& f) { f.type("ab"); f.keys({keys::end, keys::left}); f.type("z"); }, "ab z",
       "ab·z"},
      {"cursor stops past the last cell", [](GameFixture& f) { f.type("abcdef"); }, "abcd", "abcd"},
  };
  for (const auto& c : cases) {
    GameFixture f(false);
    c.script(f);
    f.keys({keys::enter});
    EXPECT_EQ(utf8(editField(f.game, kFourCells).value_or("(nothing)")), c.result) << c.name;
    EXPECT_EQ(f.row(5, 10, 4), c.cells) << c.name;
  }
}

// The first field is left in overwrite mode, and the second must start in it: x then replaces the
// a, giving "xbc". Had the mode been reset to inserting, the four cells would have had room for
// "xabc".
TEST(EditField, InsertModeIsKeptBetweenFields) {
  GameFixture f(false);
  f.keys({keys::insert, keys::enter});
  editField(f.game, kFourCells);
  EXPECT_TRUE(f.con.cursorIsBlock());  // overwrite mode shows a block
  f.type("abc");
  f.keys({keys::home});
  f.type("x");
  f.keys({keys::enter});
  EXPECT_EQ(editField(f.game, kFourCells), "xbc");
}

// The club list of the renaming screen: 54 names, rows 7..13, bar column 26.
struct ClubList : GameFixture {
  // Clubs are numbered from 1, as are the list's entries, so entry i is club i.
  ClubList() : GameFixture(false) {
    for (int i = 1; i <= kClubs; ++i) game.st.clubs[i].name = fixed("club " + std::to_string(i), kNameWidth);
  }
  void key(platform::Key k) { scrollList(game, list, k); }
  // The entry function captures this object, and the two references below are bound to this list.
  // A copy of the struct would still point at the original, so use it where it was built.
  ScrollList list{.entry = [this](int i) { return fixed(game.st.clubs[i].name, kNameWidth); },
                  .total = kClubs,
                  .top = 7,
                  .bottom = 13,
                  .column = 11,
                  .barColumn = 26};
  const int& current = list.current;
  const int& currentRow = list.currentRow;
  // Finds the bar's thumb by its character. Returns 0, which is no row of the window, when there
  // is none, so a missing thumb fails the comparison.
  int thumbRow() const {
    for (int r = 7; r <= 13; ++r)
      if (con.charAt(r, 26) == 0xB0) return r;
    return 0;
  }
};

// Sixty Downs are more than the 53 needed to reach entry 54. The window has seven rows, so with 54
// on row 13 the top row shows 54 - 6 = 48.
TEST(ScrollList, EndsDoNothing) {
  ClubList l;
  l.key(keys::up);
  EXPECT_EQ(l.current, 1);
  for (int i = 0; i < 60; ++i) l.key(keys::down);
  EXPECT_EQ(l.current, 54);
  EXPECT_EQ(l.currentRow, 13);
  EXPECT_EQ(l.row(13, 11, 15), "club 54        ");
  EXPECT_EQ(l.row(7, 11, 15), "club 48        ");
  EXPECT_EQ(l.thumbRow(), 12);  // never on the arrow row
}

// A page is the window's seven rows: from entry 1 the first Page Down shows 8 on top. Further full
// pages would put 15, 22, 29, 36, 43 and then 50 there, but the top stops at 48 so that the window
// stays full. Going back up, it stops at 1 in the same way.
TEST(ScrollList, PagesStopAtTheEnds) {
  ClubList l;
  l.key(keys::pageDown);
  EXPECT_EQ(l.current, 8);
  EXPECT_EQ(l.currentRow, 7);
  EXPECT_EQ(l.row(7, 11, 15), "club 8         ");
  EXPECT_EQ(l.con.bgAt(7, 11), 7);
  for (int i = 0; i < 9; ++i) l.key(keys::pageDown);
  EXPECT_EQ(l.row(7, 11, 15), "club 48        ");  // exactly the last seven
  EXPECT_EQ(l.row(13, 11, 15), "club 54        ");
  for (int i = 0; i < 9; ++i) l.key(keys::pageUp);
  EXPECT_EQ(l.row(7, 11, 15), "club 1         ");
  EXPECT_EQ(l.current, 1);
  EXPECT_EQ(l.thumbRow(), 8);
}

// Six Downs bring the highlight to row 13; the seventh moves the window by one entry, to 2..8,
// with the highlight still on row 13. Row 12 must be back in the normal colour.
TEST(ScrollList, ScrollingDownRedrawsTheWindow) {
  ClubList l;
  for (int i = 0; i < 7; ++i) l.key(keys::down);
  EXPECT_EQ(l.current, 8);
  EXPECT_EQ(l.currentRow, 13);
  EXPECT_EQ(l.row(7, 11, 15), "club 2         ");
  EXPECT_EQ(l.con.bgAt(13, 11), 7);
  EXPECT_EQ(l.con.bgAt(12, 11), 4);
}

// A scorer list in a ten-row window (rows 7..16), as the top-scorers screen
// passes it: entry i is scorer i with 50 - i goals.
struct ScorerList : GameFixture {
  explicit ScorerList(int total) : GameFixture(false), total(total) {}
  void key(platform::Key k) { scrollList(game, list, k); }
  // Must stay declared before `list`, whose initialiser reads it: members are initialised in the
  // order of declaration.
  int total;
  // The goals are set to the right in five cells: scorer 21 has 50 - 21 = 29, so three blanks come
  // before the number.
  ScrollList list{.entry = [](int i) { return " " + fixed("scorer " + std::to_string(i), kPlayerWidth) +
                                              fixed("", 5 - static_cast<int>(std::to_string(50 - i).size())) +
                                              std::to_string(50 - i) + " "; },
                  .total = total,
                  .top = 7,
                  .bottom = 16,
                  .column = 2,
                  .barColumn = 23};
  const int& current = list.current;
  const int& currentRow = list.currentRow;
  int thumbRow() const {
    for (int r = 7; r <= 16; ++r)
      if (con.charAt(r, 23) == 0xB0) return r;
    return 0;
  }
};

// Exactly half is the case that tells the roundings apart: 4.5 goes to its even neighbour 4, where
// rounding halves up would give 5.
TEST(ScrollList, ScorerEntriesAndAThumbRatioRoundedHalfToEven) {
  ScorerList l(45);  // 45 / 10 = 4.5: four entries a bar row, not five
  for (int i = 0; i < 20; ++i) l.key(keys::down);
  EXPECT_EQ(l.current, 21);
  EXPECT_EQ(l.row(16, 2, 21), " scorer 21        29 ");
  EXPECT_EQ(l.thumbRow(), 12);
}

// With three entries the highlight may not go below row 9 (7 + 2), though the window runs to row
// 16, and the thumb stops at row 15, above the arrow. An empty list keeps its starting position,
// entry 1 on row 7, even though no such entry exists.
TEST(ScrollList, ListsShorterThanTheWindowStayInside) {
  ScorerList l(3);
  for (auto k : {keys::pageDown, keys::down, keys::down, keys::down, keys::pageUp, keys::pageDown})
    l.key(k);
  EXPECT_EQ(l.current, 3);
  EXPECT_EQ(l.currentRow, 9);
  EXPECT_EQ(l.thumbRow(), 15);
  ScorerList none(0);
  none.key(keys::down);
  none.key(keys::pageDown);
  EXPECT_EQ(none.current, 1);
  EXPECT_EQ(none.currentRow, 7);
}

// The corners are given as top, left, bottom, right. Shadows show only in the text colour, 8 where
// one falls and 7 elsewhere, so the checks read the foreground of cells just outside each box. The
// boxes stand apart so that no shadow reaches another box's cells.
TEST(Boxes, FramesTitlesAndShadows) {
  GameFixture f(false);
  drawBox(f.game, 5, 10, 9, 20, doubleFrame(), "");
  EXPECT_EQ(f.row(5, 10, 11), "╔═════════╗");
  EXPECT_EQ(f.row(9, 10, 11), "╚═════════╝");
  EXPECT_EQ(f.con.bgAt(6, 11), 6);                    // a plain double frame is brown
  EXPECT_EQ(f.con.fgAt(6, 21), 8);                    // right shadow
  EXPECT_EQ(f.con.fgAt(10, 12), 8);                   // bottom shadow from left + 2
  EXPECT_EQ(f.con.fgAt(10, 11), 7);                   // ... not before
  // The title follows the frame's characters in the same text, and the last argument asks for a
  // dividing line on row 14. Of the 19 inner cells the title and its blanks take 8; the 11 left
  // over split into 5 before and 6 after.
  drawBox(f.game, 12, 30, 16, 50, doubleFrame() + cp("ΤΙΤΛΟΣ"), "14");
  EXPECT_EQ(f.con.bgAt(13, 31), 4);  // with a title: red
  EXPECT_EQ(f.row(12, 30, 21), "╔═════ ΤΙΤΛΟΣ ══════╗");
  EXPECT_EQ(f.row(14, 30, 21), "╠═══════════════════╣");
  drawBox(f.game, 18, 60, 24, 80, singleFrame(), "");
  EXPECT_EQ(f.row(18, 60, 21), "┌───────────────────┐");
  EXPECT_EQ(f.con.fgAt(25, 62), 7);  // bottom at 24: no shadow on the menu bar
  drawBox(f.game, 2, 60, 4, 79, singleFrame(), "");
  EXPECT_EQ(f.con.fgAt(3, 80), 7);  // right side at 79: no right shadow
  EXPECT_EQ(f.con.fgAt(5, 62), 8);
}

TEST(Boxes, ClearToBackgroundSparesTheMenuBar) {
  GameFixture f(false);
  f.scr.color(kMenuBar);
  f.scr.printAt(25, 1, spaces(80));
  // The repaint reaches two columns past the right edge given, 19 + 2 = 21, so column 22 keeps its
  // blank. Below, it normally takes one more row, where drawBox casts the bottom shadow, but with
  // the bottom at 24 that would be the menu bar, so it stops there.
  clearToBackground(f.game, 15, 1, 24, 19);
  EXPECT_EQ(f.con.charAt(24, 21), 1);
  EXPECT_EQ(f.con.charAt(24, 22), ' ');
  EXPECT_EQ(f.con.charAt(25, 1), ' ');
  // Column 40 lies outside the first call's columns, so row 24 is still blank there and shows
  // where this repaint ends.
  clearToBackground(f.game, 3, 40, 22, 50);
  EXPECT_EQ(f.con.charAt(23, 40), 1);  // bottom 22 repaints through row 23
  EXPECT_EQ(f.con.charAt(24, 40), 0x20);
}

}  // namespace
}  // namespace zav
