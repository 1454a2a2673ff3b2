// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/finance/stadium.h"

#include <functional>
#include <optional>

#include "game/shell/main_screen.h"
#include "game/shell/menu.h"
#include "game/menu_table.h"
#include "game/start_up.h"
#include "tests/support.h"

namespace zav {
namespace {

namespace keys = platform::keys;

// A game in progress with the new-game ground, on the main screen.
struct Stadium : test::GameFixture {
  // Each test starts from one known state: a game with a save slot, the ground of a new game,
  // 200.000.000 in cash and the main screen already drawn, so a test changes just the values it is
  // about.
  Stadium() : GameFixture(false) {
    // The slot must not be empty: the menu test clears it and then gets the tone instead of the
    // stadium screen.
    st.saveSlot = "0";
    resetStadium(st);
    st.cash = 200000000;
    // Starting the account above zero shows whether a purchase adds to the week's works or
    // overwrites them; spent() takes this amount off again.
    st.accounts[kOutStadium] = kEarlierWorks;
    // The desktop has to be on screen before a pop-up opens, because the wiping tests compare the
    // rows a box covered with row 3, which the boxes leave alone.
    paintMainScreen(game);
  }
  static constexpr double kEarlierWorks = 3000000;  // works already paid this week
  GameState& st = game.st;

  // Chooses item `item` of the stadium menu (from item 1) and scripts `then`.
  void action(int item, std::initializer_list<platform::Key> then) {
    // The count starts from item 1, so item 4 takes three Downs. This holds for the first action
    // of a run; a second one starts from the item last chosen and must script its own moves.
    for (int i = 1; i < item; ++i) keys({keys::down});
    keys({keys::enter});
    keys(then);
  }
  // In a pop-up list: `moves` presses of `key` then Enter; Esc when negative.
  void pick(int moves, platform::Key key) {
    // With -1 the Esc is the one key scripted, as the loop runs zero times and Enter is skipped.
    // With 2 the script is two moves and Enter, which takes the third entry.
    if (moves < 0) keys({keys::escape});
    for (int i = 0; i < moves; ++i) keys({key});
    if (moves >= 0) keys({keys::enter});
  }
  // Runs the screen over the scripted keys; the last must leave it.
  void run() {
    // The closing Esc goes in after the keys of the test, so actions must be scripted before run()
    // is called. If a pop-up were still open it would take this Esc, and the screen would then run
    // out of keys and throw.
    keys({keys::escape});
    showStadium(game);
    // Keys left over would mean that the screen was left before the script had been played to its
    // end.
    EXPECT_EQ(con.keysLeft(), 0u);
  }
  // Runs until the script runs out in the middle of an action.
  void runUntilStuck() { EXPECT_THROW(showStadium(game), platform::ScriptExhausted); }
  // Exactly one tone counts, so a refusal that sounded twice would fail as well.
  bool beeped() const { return con.tones().size() == 1 && con.tones()[0].hz == 100; }
  // Reading through stadiumEntryText gives the text for places too, although their count is kept
  // as a number in groundPlaces and not as a cell text.
  Text cell(int entry) const { return stadiumEntryText(st, entry); }
  // An entry as a loaded slot sets it: the capacity as its number.
  void setCell(int entry, const Text& text) {
    // Writing the text into the cell would leave the real capacity unchanged. "   100000  " is
    // therefore turned into 100000 first, while the other entries keep their 11-character text.
    if (entry == kCellPlaces)
      st.groundPlaces = stadiumNumber(text);
    else
      st.stadiumCells[entry] = text;
  }
  double spent() const { return st.accounts[kOutStadium] - kEarlierWorks; }  // works add up over the week
};

// Esc is the single key here, and the screen stays readable after it because showStadium leaves
// its boxes drawn; clearing them is the work of the menu dispatch.
TEST(StadiumScreen, LayoutOfTheGroundAndTheMoney) {
  Stadium f;
  f.run();
  EXPECT_EQ(f.row(4, 3, 26), "┌───────────┬────────────┐");
  // Each row is a border, 11 columns of label, a border, 12 of value and a border. The value
  // column opens with a blank at column 16, so the 11-character cell text begins at column 17,
  // where the later tests read it.
  EXPECT_EQ(f.row(5, 3, 26), "│Αγ.Χώρος   │   Χαλίκι   │");
  EXPECT_EQ(f.row(6, 3, 26), "│Tαμπλό     │            │");
  EXPECT_EQ(f.row(7, 3, 26), "│Προβολείς  │    0       │");
  EXPECT_EQ(f.row(8, 3, 26), "├───────────┼────────────┤");
  EXPECT_EQ(f.row(9, 3, 26), "│Θέσεις     │    1000    │");
  EXPECT_EQ(f.row(10, 3, 26), "│Καθίσματα  │    0       │");
  EXPECT_EQ(f.row(11, 3, 26), "│Σκεπή      │    0       │");
  EXPECT_EQ(f.row(12, 3, 26), "├───────────┼────────────┤");
  EXPECT_EQ(f.row(13, 3, 26), "│Εισιτήριο  │    1000    │");
  EXPECT_EQ(f.row(14, 3, 26), "└───────────┴────────────┘");
  EXPECT_EQ(f.con.charAt(6, 4), 'T');  // Latin capital T
  // The amount begins at column 16 and has a field of 15 columns, the part that the tests of
  // purchases read back.
  EXPECT_EQ(f.row(18, 4, 28), "│ Χρήματα : 200.000.000    │");
  EXPECT_EQ(f.con.fgAt(5, 17), 7);
  EXPECT_EQ(f.con.bgAt(5, 17), 4);
  EXPECT_EQ(f.con.bgAt(5, 4), 7);  // the list stays as last drawn, item 1 current
  EXPECT_EQ(f.con.bgAt(6, 4), 4);
  EXPECT_EQ(f.con.fgAt(15, 5), 8);  // the box's shadow
}

// List entries 0, 1 and 2 cost 10, 25 and 40 million. A better surface is paid in full with no
// credit for the old one: going from Αμμοχάλικο to Φυσικός Τα. costs 40 million, not 30. An equal
// or lower choice changes neither the ground nor the money.
TEST(StadiumScreen, Surface) {
  struct Case {
    const char* from;
    int downs;  // 0: first item; -1: Esc in the list
    const char* to;
    double cost;
  } cases[] = {{"  Χαλίκι   ", 0, "Αμμοχάλικο ", 10000000}, {"  Χαλίκι   ", 1, "Τεχνιτός Τ.", 25000000},
               {"  Χαλίκι   ", 2, "Φυσικός Τα.", 40000000}, {"Αμμοχάλικο ", 0, "Αμμοχάλικο ", 0},
               {"Αμμοχάλικο ", 2, "Φυσικός Τα.", 40000000}, {"Τεχνιτός Τ.", 0, "Τεχνιτός Τ.", 0},
               {"Τεχνιτός Τ.", 1, "Τεχνιτός Τ.", 0},        {"Τεχνιτός Τ.", 2, "Φυσικός Τα.", 40000000},
               {"  Χαλίκι   ", -1, "  Χαλίκι   ", 0}};
  for (const Case& c : cases) {
    Stadium f;
    f.st.stadiumCells[kCellSurface] = cp(c.from);
    f.action(1, {});
    f.pick(c.downs, keys::down);
    f.run();
    EXPECT_EQ(f.cell(kCellSurface), cp(c.to)) << c.from << c.downs;
    EXPECT_EQ(f.st.cash, 200000000 - c.cost) << c.from << c.downs;
    EXPECT_EQ(f.spent(), c.cost) << c.from << c.downs;
    // The state alone would not show a missed repaint, so the new text is also read from the
    // screen.
    EXPECT_EQ(f.row(5, 17, 11), c.to);
  }
}

TEST(StadiumScreen, SurfacePopUpAndItsRepaint) {
  Stadium f;
  f.action(1, {});
  // With no key left for the open list the run ends in an exception, and the console still holds
  // the pop-up for the checks below.
  f.runUntilStuck();
  EXPECT_EQ(f.row(6, 56, 11), "ΕΙΔΗ ΤΑΠΗΤΑ");
  EXPECT_EQ(f.row(7, 50, 23), "├─────────────────────┤");
  EXPECT_EQ(f.row(8, 51, 21), " Aμμοχάλικο  : 10εκ. ");
  EXPECT_EQ(f.row(10, 51, 21), " Φυσικός Τα. : 40εκ. ");
  EXPECT_EQ(f.con.bgAt(8, 51), 7);  // item 1 highlighted

  Stadium g;
  g.action(1, {keys::enter});
  g.run();
  // The range takes in the title, the frame and the shadow of the list. Row 3 lies above the
  // pop-up, so it still has the untouched desktop pattern to compare with.
  for (int r = 5; r <= 12; ++r) EXPECT_EQ(g.row(r, 50, 25), g.row(3, 50, 25)) << r;  // desktop again
  // 200.000.000 less 10.000.000 for the first surface, padded with blanks to the 15 columns of the
  // field.
  EXPECT_EQ(g.row(18, 16, 15), "190.000.000    ");
}

// Eleven blanks stand for a ground with no scoreboard. The two boards cost 5 and 20 million, and
// replacing the mechanical one still costs the full 20; choosing the board already there costs
// nothing.
TEST(StadiumScreen, Scoreboard) {
  struct Case {
    const char* from;
    int downs;
    const char* to;
    double cost;
  } cases[] = {{"           ", 0, "Μηχανικό   ", 5000000}, {"           ", 1, "Ηλεκτρονικό", 20000000},
               {"Μηχανικό   ", 0, "Μηχανικό   ", 0},       {"Μηχανικό   ", 1, "Ηλεκτρονικό", 20000000},
               {"           ", -1, "           ", 0}};
  for (const Case& c : cases) {
    Stadium f;
    f.st.stadiumCells[kCellScoreboard] = cp(c.from);
    f.action(2, {});
    f.pick(c.downs, keys::down);
    f.run();
    EXPECT_EQ(f.cell(kCellScoreboard), cp(c.to)) << c.from << c.downs;
    EXPECT_EQ(f.spent(), c.cost) << c.from << c.downs;
    EXPECT_EQ(f.st.cash, 200000000 - c.cost);
    EXPECT_EQ(f.row(6, 17, 11), c.to);
  }
}

// The choice is a number to add, one more than the Right presses, and the price is 2 million for
// each light of the new total. From 2, one Right adds 2 and costs 4 x 2 = 8 million; two Rights
// would make 5, past the limit of four, so nothing is bought.
TEST(StadiumScreen, Floodlights) {
  struct Case {
    int from, rights;  // rights: Right presses before Enter; -1: Esc
    int to;
    double cost;
  } cases[] = {{2, 1, 4, 8000000}, {2, 2, 2, 0}, {0, 0, 1, 2000000}, {3, 0, 4, 8000000}, {0, 3, 4, 8000000},
               {1, -1, 1, 0}};
  for (const Case& c : cases) {
    Stadium f;
    f.st.stadiumCells[kCellFloodlights] = stadiumNumberText(c.from);
    f.action(3, {});
    f.pick(c.rights, keys::right);
    f.run();
    EXPECT_EQ(f.cell(kCellFloodlights), stadiumNumberText(c.to)) << c.from << " +" << c.rights + 1;
    EXPECT_EQ(f.spent(), c.cost) << c.from << " +" << c.rights + 1;
    EXPECT_EQ(f.st.cash, 200000000 - c.cost);
    // A choice that would pass four is dropped in silence. The tone belongs to the case where the
    // ground already has four and the question is not asked at all.
    EXPECT_TRUE(f.con.tones().empty());
  }
  Stadium ask;
  ask.action(3, {});
  ask.runUntilStuck();
  EXPECT_EQ(ask.row(6, 37, 24), "Πόσους προβολείς θέλεις;");
  EXPECT_EQ(ask.row(7, 43, 12), " 1  2  3  4 ");
}

// The tone comes before a pop-up when nothing can be bought: the best surface or board, four
// lights, 100000 places, no positive cash for places, or seats and roof that already reach the
// 1000 places. A roof of 1200 over 1000 places counts as full too.
TEST(StadiumScreen, RefusedWithTheToneAndNoPopUp) {
  struct Case {
    int item, entry;
    const char* value;
    double cash;
  } cases[] = {{1, kCellSurface, "Φυσικός Τα.", 200000000}, {2, kCellScoreboard, "Ηλεκτρονικό", 200000000},
               {3, kCellFloodlights, "   4       ", 200000000}, {4, kCellPlaces, "   100000  ", 200000000},
               {4, kCellPlaces, "   1000    ", 0},           {4, kCellPlaces, "   1000    ", -5},
               {5, kCellSeats, "   1000    ", 200000000},      {6, kCellCovered, "   1200    ", 200000000}};
  for (const Case& c : cases) {
    Stadium f;
    f.setCell(c.entry, cp(c.value));
    f.st.cash = c.cash;
    f.action(c.item, {});
    f.run();  // the Esc that follows leaves the screen: no pop-up took it
    EXPECT_TRUE(f.beeped()) << c.item << c.value;
    // A refusal must not tidy the value either: the roof of 1200 stays 1200 and is not cut down to
    // the places.
    EXPECT_EQ(f.cell(c.entry), cp(c.value));
    EXPECT_EQ(f.st.cash, c.cash);
    EXPECT_EQ(f.spent(), 0);
  }
}

TEST(StadiumScreen, PlacesLimitedByCashAndTheHundredThousand) {
  Stadium poor;
  poor.st.cash = 59999;  // room for 9 places
  // Up asks for 100 more, but the money covers 9, so the amount stops at 9 and Enter buys those.
  poor.action(4, {keys::up, keys::enter});
  poor.run();
  EXPECT_EQ(poor.cell(kCellPlaces), stadiumNumberText(1009));
  EXPECT_EQ(poor.st.cash, 59999 - 9 * 6000);
  EXPECT_EQ(poor.spent(), 54000);
  EXPECT_EQ(poor.row(9, 17, 11), "   1009    ");
  EXPECT_EQ(poor.row(18, 16, 15), "5.999          ");  // the longer old amount is wiped

  // 166666 places by the money, or exactly 100000: 99000 by the limit either way.
  for (double cash : {1000000000.0, 600000000.0}) {
    Stadium rich;
    rich.st.cash = cash;
    rich.action(4, {});
    // Page Up adds 10000. Nine presses give 90000 and the tenth stops at 99000, the room left
    // between the 1000 places of the ground and 100000.
    for (int i = 0; i < 10; ++i) rich.keys({keys::pageUp});
    rich.keys({keys::enter});
    rich.run();
    EXPECT_EQ(rich.cell(kCellPlaces), stadiumNumberText(100000)) << cash;
    EXPECT_EQ(rich.spent(), 99000.0 * 6000);
    // 99000 places cost 594.000.000, so the smaller purse is left with 6.000.000.
    EXPECT_EQ(rich.st.cash, cash - 99000.0 * 6000);
  }
}

// However much money there is, the most that may be added is what the ground
// may still take: the cash's worth in places is never made a count first,
// where a sum past any integer would not fit.
TEST(StadiumScreen, PlacesForAnyCash) {
  // At 6000 a place, 1e12 still gives a count that fits a 64-bit integer. 5.6e22 gives about
  // 9.33e18, just past its largest value of about 9.22e18, and 1e308 is far beyond it.
  for (double cash : {1e12, 5.6e22, 1e308}) {
    Stadium f;
    f.st.cash = cash;
    f.action(4, {keys::down});  // Down at 0 wraps to the most
    f.runUntilStuck();
    // 1000 places are there already, so 99000 remain, shown with their price of 99000 x 6000.
    EXPECT_EQ(f.row(6, 46, 7), "99.000 ") << cash;
    EXPECT_EQ(f.row(6, 66, 12), "594.000.000 ") << cash;
  }
}

// Up adds 100, Home 1000 and Page Up 10000; End takes off 1000 and Page Down 10000. Up and Down
// wrap between zero and the most, while the larger steps stop at the end they reach. Other keys,
// such as a letter or Left, leave the amount alone.
TEST(StadiumScreen, AmountKeysWrapAndStopAtTheLimits) {
  // Each case: keys after opening "Θέσεις" with 99000 possible, then the
  // amount and price shown.
  struct Case {
    std::initializer_list<platform::Key> ks;
    const char* amount;
    const char* price;
  } cases[] = {
      {{keys::up}, "100    ", "600.000     "},
      {{keys::home, keys::up}, "1.100  ", "6.600.000   "},
      {{keys::down}, "99.000 ", "594.000.000 "},          // Down at 0 wraps to the most
      {{keys::down, keys::up}, "0      ", "0           "},  // Up at the most wraps to 0
      {{keys::down, keys::pageDown}, "89.000 ", "534.000.000 "},
      {{keys::up, keys::end}, "0      ", "0           "},   // not below 0
      {{keys::pageUp, keys::end}, "9.000  ", "54.000.000  "},
      {{keys::pageUp, keys::pageUp, keys::pageUp, keys::pageUp, keys::pageUp, keys::pageUp, keys::pageUp,
        keys::pageUp, keys::pageUp, keys::pageUp},
       "99.000 ", "594.000.000 "},  // Page Up near the most stops exactly there
      {{keys::up, 'x', keys::left}, "100    ", "600.000     "},
  };
  for (const Case& c : cases) {
    Stadium f;
    // This would pay for 166666 places, so the limit of 99000 comes from the ground and not from
    // the purse.
    f.st.cash = 1000000000;
    // No Enter is scripted, so the field is still open when the keys run out and its last amount
    // can be read.
    f.action(4, c.ks);
    f.runUntilStuck();
    EXPECT_EQ(f.row(6, 46, 7), c.amount) << c.amount;
    EXPECT_EQ(f.row(6, 66, 12), c.price) << c.amount;
    // The label fills columns 34 to 45 and the amount follows at 46; the price label fills 59 to
    // 65 and the price follows at 66.
    EXPECT_EQ(f.row(6, 34, 12), "Θέσεις    : ");
    EXPECT_EQ(f.row(6, 59, 7), "Τιμή : ");
  }
}

// Seats and roof are limited by the places they do not yet cover, not by the money: 1000 places
// less 200 leaves 800.
TEST(StadiumScreen, SeatsAndRoofUpToThePlacesWithoutCash) {
  for (int entry : {kCellSeats, kCellCovered}) {
    Stadium f;
    // The same cash would get the tone for places; here the purchase goes through and leaves a
    // debt of 4.800.000.
    f.st.cash = 0;
    f.st.stadiumCells[entry] = stadiumNumberText(200);
    f.action(entry == kCellSeats ? 5 : 6, {keys::down, keys::enter});  // wraps to the most, 800
    f.run();
    EXPECT_EQ(f.cell(entry), stadiumNumberText(1000));
    EXPECT_EQ(f.st.cash, -800.0 * 6000);
    EXPECT_EQ(f.spent(), 800.0 * 6000);
  }
  Stadium label;
  label.action(5, {});
  label.runUntilStuck();
  EXPECT_EQ(label.row(6, 34, 13), "Καθίσματα : 0");
}

// Two ways to leave the amount field without buying: Esc drops the 200 already dialled, and Enter
// on the opening amount of 0 is accepted as a purchase of nothing.
TEST(StadiumScreen, EscOrNothingBuysNothing) {
  Stadium esc;
  esc.action(4, {keys::up, keys::up, keys::escape});
  esc.run();
  EXPECT_EQ(esc.cell(kCellPlaces), stadiumNumberText(1000));
  EXPECT_EQ(esc.st.cash, 200000000);
  // The amount box is wide, so the comparison runs from column 32 to the right edge at column 80,
  // shadow included.
  for (int r = 5; r <= 8; ++r) EXPECT_EQ(esc.row(r, 32, 49), esc.row(3, 32, 49)) << r;  // desktop again

  Stadium zero;
  zero.action(4, {keys::enter});
  zero.run();
  EXPECT_EQ(zero.cell(kCellPlaces), stadiumNumberText(1000));
  EXPECT_EQ(zero.spent(), 0);
}

// A typed price changes both the number used by the game and the text on the board. Esc and an
// empty entry keep both as a new game sets them, 100 in ticketPrice and 1000 on the board, whereas
// a typed 0 is a real price.
TEST(StadiumScreen, TicketPrice) {
  struct Case {
    const char* typed;  // nullptr: Esc
    int price;
    const char* line;
  } cases[] = {{"0", 0, "   0       "}, {"9999", 9999, "   9999    "}, {"250", 250, "   250     "},
               {nullptr, 100, "   1000    "}, {"", 100, "   1000    "}};
  for (const Case& c : cases) {
    Stadium f;
    f.action(7, {});
    // A null pointer scripts Esc and an empty string scripts Enter on an empty field, so the test
    // tells the two apart.
    if (c.typed)
      f.type(c.typed), f.keys({keys::enter});
    else
      f.keys({keys::escape});
    f.run();
    EXPECT_EQ(f.st.ticketPrice, c.price) << (c.typed ? c.typed : "Esc");
    EXPECT_EQ(f.cell(kCellTicket), c.line);
    EXPECT_EQ(f.row(13, 17, 11), c.line);
    EXPECT_EQ(f.st.cash, 200000000);
  }
  Stadium ask;
  ask.action(7, {});
  ask.runUntilStuck();
  EXPECT_EQ(ask.row(6, 42, 21), "Τιμή νέου εισιτηρίου:");
  // The empty field shows four dots right after the question, room for a price up to 9999.
  EXPECT_EQ(ask.row(6, 63, 4), "····");
}

TEST(StadiumScreen, PopUpsAreWipedAwayWhenLeft) {
  struct Case {
    int item, top, left, bottom, right;
  } cases[] = {{2, 6, 50, 11, 72}, {3, 5, 35, 8, 64}, {7, 5, 40, 7, 68}};
  for (const Case& c : cases) {
    Stadium f;
    f.action(c.item, {keys::escape});
    f.run();
    // For the scoreboard list this is 72 - 50 + 3 = 25: 23 columns of box and two of shadow at its
    // right. The shadow also takes one row below, hence bottom + 1 in the loop.
    int width = c.right - c.left + 3;  // the box and its shadow
    for (int r = c.top; r <= c.bottom + 1; ++r)
      EXPECT_EQ(f.row(r, c.left, width), f.row(3, c.left, width)) << c.item << " row " << r;
  }
}

// One Up must lead from the ticket, item 7, to the roof, item 6. If the list went back to item 1
// after a pop-up, the same keys would act on another item and the roof would not change.
TEST(StadiumScreen, LastChosenItemIsCurrentAgain) {
  Stadium f;
  f.action(7, {keys::escape});  // ticket field left with Esc
  f.keys({keys::up, keys::enter, keys::down, keys::enter});  // item 6, roof: wraps to 1000
  f.run();
  EXPECT_EQ(f.cell(kCellCovered), stadiumNumberText(1000));
}

TEST(StadiumMenu, RunsTheScreenAndClearsItsArea) {
  Stadium none;
  none.st.saveSlot.clear();
  // No key is scripted, so opening the screen here would throw; the tone has to be the whole
  // answer.
  dispatchMenuItem(none.game, MenuItem::stadium);
  EXPECT_TRUE(none.beeped());

  Stadium f;
  f.keys({keys::escape});
  dispatchMenuItem(f.game, MenuItem::stadium);
  EXPECT_EQ(f.con.keysLeft(), 0u);
  // Unlike showStadium alone, the dispatch gives the desktop back over both the ground's table and
  // the money box.
  for (int r = 4; r <= 20; ++r) EXPECT_EQ(f.row(r, 3, 31), f.row(3, 3, 31)) << r;
}

// Each division has one row that just meets its standard, and the other rows for divisions 2 and 1
// miss it in a single point. Division 3 wants Αμμοχάλικο, 1 light and 5000 places. A surplus
// elsewhere does not help: 100000 places on Χαλίκι still fail.
TEST(StadiumStandard, EachDivision) {
  struct Ground {
    const char* surface;
    const char* board;
    int lights, places;
  };
  struct Case {
    int division;
    Ground ground;
    bool meets;
  } cases[] = {
      {3, {"  Χαλίκι   ", "           ", 0, 1000}, false},  // the new-game ground
      {3, {"Αμμοχάλικο ", "           ", 1, 5000}, true},
      {3, {"  Χαλίκι   ", "Ηλεκτρονικό", 4, 100000}, false},
      {3, {"Αμμοχάλικο ", "           ", 0, 5000}, false},
      {3, {"Αμμοχάλικο ", "           ", 1, 4999}, false},
      {2, {"Τεχνιτός Τ.", "Μηχανικό   ", 2, 13000}, true},
      {2, {"Αμμοχάλικο ", "Μηχανικό   ", 2, 13000}, false},
      {2, {"Τεχνιτός Τ.", "Μηχανικό   ", 1, 13000}, false},
      {2, {"Τεχνιτός Τ.", "Μηχανικό   ", 2, 12999}, false},
      {2, {"Τεχνιτός Τ.", "           ", 4, 13000}, false},
      {1, {"Φυσικός Τα.", "Ηλεκτρονικό", 4, 35000}, true},
      {1, {"Τεχνιτός Τ.", "Ηλεκτρονικό", 4, 35000}, false},
      {1, {"Φυσικός Τα.", "Ηλεκτρονικό", 3, 35000}, false},
      {1, {"Φυσικός Τα.", "Ηλεκτρονικό", 4, 34999}, false},
      {1, {"Φυσικός Τα.", "Μηχανικό   ", 4, 35000}, false},
  };
  for (const Case& c : cases) {
    GameState st;
    // Seats and roof stay at zero in all cases, and some still pass, so the standard does not ask
    // for them.
    resetStadium(st);
    st.stadiumCells[kCellSurface] = cp(c.ground.surface);
    st.stadiumCells[kCellScoreboard] = cp(c.ground.board);
    st.stadiumCells[kCellFloodlights] = stadiumNumberText(c.ground.lights);
    st.groundPlaces = c.ground.places;
    EXPECT_EQ(stadiumMeetsStandard(st, c.division), c.meets)
        << c.division << " " << c.ground.surface << c.ground.lights << " " << c.ground.places;
  }
}

// The purchases without the screen: each fitting bought only when better
// than the ground's, at its price onto the week's works; the floodlights'
// new total; the most places, seats and roof that may be added.
TEST(StadiumPurchases, FittingsAndTheirPrices) {
  struct Case {
    const char* what;
    const char* surface;
    const char* board;
    int lights;
    // Wrapping the purchase in a function lets one loop serve all three kinds. The numbers passed
    // for surfaces and boards count from 1, unlike the list positions in the screen tests; for
    // floodlights the number is how many to add.
    std::function<bool(GameState&)> buy;
    bool bought;
    double price;
    const char* surfaceAfter;
    const char* boardAfter;
    int lightsAfter;
  } cases[] = {
      {"sand and gravel", "  Χαλίκι   ", "           ", 0, [](GameState& st) { return buySurface(st, 1); }, true,
       10000000, "Αμμοχάλικο ", "           ", 0},
      {"no step down", "Τεχνιτός Τ.", "           ", 0, [](GameState& st) { return buySurface(st, 1); }, false, 0,
       "Τεχνιτός Τ.", "           ", 0},
      {"the surface it has", "Τεχνιτός Τ.", "           ", 0, [](GameState& st) { return buySurface(st, 2); }, false,
       0, "Τεχνιτός Τ.", "           ", 0},
      {"natural grass", "Τεχνιτός Τ.", "           ", 0, [](GameState& st) { return buySurface(st, 3); }, true,
       40000000, "Φυσικός Τα.", "           ", 0},
      {"a mechanical board", "  Χαλίκι   ", "           ", 0, [](GameState& st) { return buyScoreboard(st, 1); },
       true, 5000000, "  Χαλίκι   ", "Μηχανικό   ", 0},
      {"the board it has", "  Χαλίκι   ", "Μηχανικό   ", 0, [](GameState& st) { return buyScoreboard(st, 1); },
       false, 0, "  Χαλίκι   ", "Μηχανικό   ", 0},
      {"an electronic board", "  Χαλίκι   ", "Μηχανικό   ", 0, [](GameState& st) { return buyScoreboard(st, 2); },
       true, 20000000, "  Χαλίκι   ", "Ηλεκτρονικό", 0},
      {"floodlights, every one of the new total paid", "  Χαλίκι   ", "           ", 2,
       [](GameState& st) { return addFloodlights(st, 2); }, true, 8000000, "  Χαλίκι   ", "           ", 4},
      {"floodlights past four", "  Χαλίκι   ", "           ", 2, [](GameState& st) { return addFloodlights(st, 3); },
       false, 0, "  Χαλίκι   ", "           ", 2},
  };
  for (const Case& c : cases) {
    GameState st;
    resetStadium(st);
    st.cash = 1000;  // no purchase of a fitting asks the cash
    st.accounts[kOutStadium] = 3000000;
    st.stadiumCells[kCellSurface] = cp(c.surface);
    st.stadiumCells[kCellScoreboard] = cp(c.board);
    st.stadiumCells[kCellFloodlights] = stadiumNumberText(c.lights);
    EXPECT_EQ(c.buy(st), c.bought) << c.what;
    // Cash may go far below zero: 1000 less 10.000.000 leaves -9.999.000. A refused purchase has
    // price 0, so the 1000 must come back untouched.
    EXPECT_EQ(st.cash, 1000 - c.price) << c.what;
    EXPECT_EQ(st.accounts[kOutStadium], 3000000 + c.price) << c.what;
    EXPECT_EQ(st.stadiumCells[kCellSurface], cp(c.surfaceAfter)) << c.what;
    EXPECT_EQ(st.stadiumCells[kCellScoreboard], cp(c.boardAfter)) << c.what;
    EXPECT_EQ(stadiumNumber(st.stadiumCells[kCellFloodlights]), c.lightsAfter) << c.what;
  }
  GameState best;
  resetStadium(best);
  // Joined with "and", this needs all three to be improvable; the check below joins them with "or"
  // under EXPECT_FALSE, so one that still is would fail it.
  EXPECT_TRUE(surfaceImprovable(best) && scoreboardImprovable(best) && floodlightsImprovable(best));
  best.stadiumCells[kCellSurface] = cp("Φυσικός Τα.");
  best.stadiumCells[kCellScoreboard] = cp("Ηλεκτρονικό");
  best.stadiumCells[kCellFloodlights] = stadiumNumberText(4);
  EXPECT_FALSE(surfaceImprovable(best) || scoreboardImprovable(best) || floodlightsImprovable(best));
}

// When nothing can be added the result is an empty optional, not 0. Places take the smaller of
// what the cash pays for and what is missing to 100000; seats and roof take the places less what
// they already cover, even at a cash of -5e7.
TEST(StadiumPurchases, PlacesSeatsAndRoof) {
  struct Case {
    const char* what;
    int entry;
    long long places, current;
    double cash;
    std::optional<long long> most;
  } cases[] = {
      {"places for the cash", kCellPlaces, 1000, 1000, 59999, 9},
      {"places up to 100000", kCellPlaces, 1000, 1000, 1e12, 99000},
      {"places with no money", kCellPlaces, 1000, 1000, 0, std::nullopt},
      {"a full ground", kCellPlaces, 100000, 100000, 1e12, std::nullopt},
      {"seats without cash", kCellSeats, 1000, 0, -5e7, 1000},
      {"a roof over part", kCellCovered, 1000, 400, 0, 600},
      {"seats everywhere", kCellSeats, 1000, 1000, 1e9, std::nullopt},
  };
  for (const Case& c : cases) {
    GameState st;
    resetStadium(st);
    st.groundPlaces = c.places;
    // For places the count is already set through groundPlaces, so a cell text is written just for
    // seats and roof.
    if (c.entry != kCellPlaces) st.stadiumCells[c.entry] = stadiumNumberText(c.current);
    st.cash = c.cash;
    EXPECT_EQ(mostToAdd(st, c.entry), c.most) << c.what;
  }
  GameState st;
  resetStadium(st);
  st.cash = 1e9;
  addToGround(st, kCellPlaces, 4000);
  addToGround(st, kCellSeats, 300);
  EXPECT_EQ(stadiumPlaces(st), 5000);
  EXPECT_EQ(stadiumNumber(st.stadiumCells[kCellSeats]), 300);
  // Places and seats share one price, so 4000 + 300 units cost 25.800.000, and both purchases add
  // up in the same account.
  EXPECT_EQ(st.cash, 1e9 - 4300 * kPlacePrice);
  EXPECT_EQ(st.accounts[kOutStadium], 4300 * kPlacePrice);
  setTicketPrice(st, 250);
  EXPECT_EQ(st.ticketPrice, 250);
  EXPECT_EQ(stadiumEntryText(st, kCellTicket), "   250     ");
}

TEST(StadiumCells, NumberTextAndNewGameGround) {
  // Three blanks come first, then the digits, then blanks up to 11 characters; six digits leave
  // two at the end.
  EXPECT_EQ(stadiumNumberText(5000), "   5000    ");
  EXPECT_EQ(stadiumNumberText(100000), "   100000  ");
  EXPECT_EQ(stadiumNumber("   5000    "), 5000);
  EXPECT_EQ(stadiumNumber("  -12"), -12);
  EXPECT_EQ(stadiumNumber("1 2"), 12);  // blanks inside a typed number are skipped
  // A text without digits reads as zero rather than failing.
  EXPECT_EQ(stadiumNumber("           "), 0);
  GameState st;
  resetStadium(st);
  EXPECT_EQ(st.ticketPrice, 100);
  EXPECT_EQ(stadiumPlaces(st), 1000);
  EXPECT_EQ(stadiumEntryText(st, kCellPlaces), "   1000    ");
  // This cell is a ruling line of the table and not a value, so the cells cannot all be read as
  // numbers.
  EXPECT_EQ(st.stadiumCells[4], cp("───────────"));
  for (const Text& c : st.stadiumCells) EXPECT_EQ(c.size(), 11u);
}

}  // namespace
}  // namespace zav
