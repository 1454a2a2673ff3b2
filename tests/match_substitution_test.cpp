// SPDX-License-Identifier: GPL-3.0-or-later
// The F1 (or F2) substitution dialog: its refusals, the bench place used once, the
// permanent exchange of the squad records and the entries that outlive the
// minute's event box.
#include "game/match/live_match.h"
#include "game/match/touchline.h"
#include "game/shell/widgets.h"
#include "tests/match_world.h"

namespace zav {
namespace {

namespace keys = platform::keys;
using test::MatchWorld;

// Tests substitutions at two levels: the rule functions and substitute() called directly, and the
// dialog driven by queued keys, either by itself or from inside passMinute. The fixture kicks off
// with the user at home, sets minute 30 and highlights the home side; start(true) replaces that
// match with one the user plays away. Keys have to be queued before the call that reads them.
// Results are checked in the squad records, the match roster and the printed rows, which must
// agree. Squad places count from 1 and bench place 1 is squad place 12, so its record is
// userFirst() + 11.
struct Substitutions : ::testing::Test {
  MatchWorld w;
  LiveMatch lm;
  void SetUp() override { start(); }
  void start(bool userAway = false) {
    if (userAway) {
      // The home side's arguments come first, so the opponent leads here. kickOff() would not do,
      // as it passes the user's squad as the home side whatever the venue says.
      w.st.venue = Venue::away;
      lm = startLiveMatch(w.game, w.opponentFirst(), w.userFirst(), w.opponentName(), w.userName(),
                          MatchWorld::statusText());
    } else {
      lm = w.kickOff();
    }
    lm.minute = 30;
    highlightSide(w.game, lm, kHome);
  }
  void keysIn(std::initializer_list<platform::Key> ks) {
    for (auto k : ks) w.con.pushKey(k);
  }
  // Reads the lasting squad record rather than the match roster, so a test sees whether an
  // exchange went beyond this match.
  std::string name(int squadPosition) { return utf8(trimRight(w.st.players[w.userFirst() + squadPosition - 1].name)); }
};

// Each row stops the dialog at a different point. The first three queue no keys, as the refusal
// must come before any list opens; the last three choose both men and are refused only then.
TEST_F(Substitutions, RefusalsLeaveEverythingAsItWas) {
  struct Case {
    const char* why;
    int squadSize, made;
    std::vector<platform::Key> keys;
    int absent12 = 0;
    bool place1Used = false;
  } cases[] = {
      {"two substitutions made", 15, 2, {}},
      {"a squad of 11", 11, 0, {}},
      {"a squad of 12 after one substitution", 12, 1, {}},
      {"Esc on the first list", 15, 0, {keys::escape}},
      {"Esc on the second list", 15, 0, {keys::enter, keys::escape}},
      {"the substitute is absent", 15, 0, {keys::enter, keys::enter}, 1},
      {"the squad of 12 has no thirteenth man", 12, 0, {keys::enter, keys::down, keys::enter}},
      {"bench place 1 already used", 15, 1, {keys::enter, keys::enter}, 0, true},
  };
  for (const Case& c : cases) {
    // A new world for each row hides the fixture's own, so a changed squad size or absence cannot
    // leak into the next row.
    MatchWorld w;
    w.st.squadSize = c.squadSize;
    // Blanks the records past the squad's end. With a squad of 12, places 13 and up become empty,
    // so bench place 2 has nobody to send on.
    for (int k = c.squadSize + 1; k <= kBlockSize; ++k) w.st.players[w.userFirst() + k - 1] = Player{};
    w.st.players[w.userFirst() + 11].absence = c.absent12;
    LiveMatch lm = w.kickOff();
    lm.sides[kHome].substitutions = c.made;
    lm.sides[kHome].benchPlaceUsed[1] = c.place1Used;
    highlightSide(w.game, lm, kHome);
    for (auto k : c.keys) w.con.pushKey(k);
    // The copies are taken after the highlight and just before the dialog, so a difference found
    // below can only come from the dialog.
    const std::string screen = w.con.screenText();
    const auto players = w.st.players;
    const auto roster = lm.matchRoster;

    substitutionDialog(w.game, lm);
    // An empty queue proves that the dialog went as far as the row intends; a refusal that came
    // too early would leave keys behind.
    EXPECT_EQ(w.con.keysLeft(), 0u) << c.why;
    EXPECT_EQ(w.con.screenText(), screen) << c.why;
    EXPECT_TRUE(w.st.players == players) << c.why;
    EXPECT_EQ(lm.sides[kHome].substitutions, c.made) << c.why;
    for (int p = 1; p <= kRosterPlaces; ++p) EXPECT_EQ(lm.matchRoster[p].rosterName, roster[p].rosterName) << c.why;
  }
}

// The rules the dialog asks, without it: when the side may still bring
// anyone on, and who may come on.
TEST(Touchline, WhoMayComeOn) {
  // The two answers are independent: with two made the side is closed, yet bench place 1 by itself
  // may still come on. A caller therefore has to ask both. The squad of 12 with one made shows the
  // same split.
  struct Case {
    const char* why;
    int squadSize, made;
    bool open;
    int benchPlace;
    bool comesOn;
    int absent = 0;
    bool used = false;
  } cases[] = {
      {"a full bench", 15, 0, true, 1, true},
      {"the second of two", 15, 1, true, 2, true},
      {"two made", 15, 2, false, 1, true},
      {"a squad of 11", 11, 0, false, 1, false},
      {"a squad of 12, the first", 12, 0, true, 1, true},
      {"a squad of 12, the second", 12, 1, false, 1, true},
      {"a squad of 12 has no thirteenth man", 12, 0, true, 2, false},
      {"an absent substitute", 15, 0, true, 1, false, 3},
      {"a place used this match", 15, 1, true, 1, false, 0, true},
  };
  for (const Case& c : cases) {
    MatchWorld w;
    w.st.squadSize = c.squadSize;
    for (int k = c.squadSize + 1; k <= kBlockSize; ++k) w.st.players[w.userFirst() + k - 1] = Player{};
    // Bench place 1 gives offset 11, the record of squad place 12; bench place 2 gives offset 12.
    w.st.players[w.userFirst() + 10 + c.benchPlace].absence = c.absent;
    MatchSide side;
    side.substitutions = c.made;
    side.benchPlaceUsed[c.benchPlace] = c.used;
    EXPECT_EQ(substitutionOpen(w.st, side), c.open) << c.why;
    EXPECT_EQ(mayComeOn(w.st, side, c.benchPlace), c.comesOn) << c.why;
  }
}

TEST(Touchline, ASubstitutionExchangesThePlacesAndTheRecordsForGood) {
  MatchWorld w;
  LiveMatch lm = w.kickOff();
  lm.matchRoster[LiveMatch::place(kHome, 4)].rosterBookings = 1;
  // Copied by value, because the call below overwrites both records. Starting place 4 is offset 3
  // and bench place 2, the thirteenth man, is offset 12.
  const Player starter = w.st.players[w.userFirst() + 3], sub = w.st.players[w.userFirst() + 12];
  substitute(w.st, lm, kHome, 4, 2);
  EXPECT_EQ(w.st.players[w.userFirst() + 3], sub);
  EXPECT_EQ(w.st.players[w.userFirst() + 12], starter);
  const RosterPlace& on = lm.matchRoster[LiveMatch::place(kHome, 4)];
  EXPECT_EQ(on.rosterName, fixed(sub.name, kPlayerWidth));
  EXPECT_EQ(on.rosterAbility, sub.ability);
  EXPECT_EQ(on.rosterBookings, 1);  // the booking stays with the place
  EXPECT_EQ(lm.matchRoster[LiveMatch::place(kHome, 13)].rosterName, fixed(starter.name, kPlayerWidth));
  EXPECT_EQ(lm.sides[kHome].substitutions, 1);
  EXPECT_TRUE(lm.sides[kHome].benchPlaceUsed[2]);
  EXPECT_FALSE(mayComeOn(w.st, lm.sides[kHome], 2));
}

TEST_F(Substitutions, DialogLaysOutBothListsAndItsPrompts) {
  // Two downs move from the first man to the third and Enter picks him, which brings up the bench
  // list; Esc then leaves without an exchange.
  keysIn({keys::down, keys::down, keys::enter});
  w.con.pushKey(keys::escape);
  substitutionDialog(w.game, lm);
  ASSERT_EQ(w.con.waits.size(), 4u);  // three keys on the first list, one on the second
  // The console stores the screen before it takes the key, so wait 0 is the first list untouched
  // and wait 3 is the bench list before Esc.
  const std::string& first = w.con.waits[0].screen;
  EXPECT_EQ(test::lineOf(first, 25),
            "                  Διάλεξε παίκτη που θες να αλλάξεις. Esc-Έξοδος                ");
  EXPECT_EQ(test::lineOf(w.con.waits[3].screen, 25),
            "            Διάλεξε παίκτη που θες να βάλεις στην θέση του.Esc-Έξοδος           ");
  for (size_t i : {0u, 3u})  // both prompts black on brown, the whole row
    for (int c = 1; c <= platform::kCols; ++c)
      ASSERT_EQ(w.con.waits[i].attrAt(25, c), platform::makeAttr(0, 6)) << "wait " << i << " column " << c;
  // The box over rows 2..17, columns 6..24 with its divider on row 14; the
  // eleven from row 3, the bench from row 15, column 8.
  EXPECT_NE(test::lineOf(first, 2).find("┌────┌─────────────────┐"), std::string::npos);
  EXPECT_NE(test::lineOf(first, 14).find("├─────────────────┤"), std::string::npos);
  EXPECT_NE(test::lineOf(first, 3).find("│ Σαββίδης        │"), std::string::npos);
  EXPECT_NE(test::lineOf(first, 13).find("│ Ρήγας           │"), std::string::npos);
  // Bench place 2 stands on row 16, one below the first bench row.
  EXPECT_NE(test::lineOf(w.con.waits[3].screen, 16).find("│ Τσιόλης         │"), std::string::npos);
  EXPECT_EQ(w.row(25, 49, 8), "│  Λεπτό");  // closed: the match's status bar is back
}

TEST_F(Substitutions, ExchangeIsPermanentAndEachBenchPlaceComesOnOnce) {
  lm.matchRoster[3].rosterBookings = 1;  // the place, not the man, carries the booking
  const Player starter = w.st.players[w.userFirst() + 2];
  // Starting place 3 is Ντόκος and bench place 1 is Σταμάτης, the names expected in the printed
  // entries below.
  const Player sub = w.st.players[w.userFirst() + 11];
  keysIn({keys::down, keys::down, keys::enter, keys::enter});
  substitutionDialog(w.game, lm);

  EXPECT_EQ(w.st.players[w.userFirst() + 2], sub);
  EXPECT_EQ(w.st.players[w.userFirst() + 11], starter);
  EXPECT_EQ(lm.matchRoster[3].rosterName, sub.name);
  EXPECT_EQ(lm.matchRoster[3].rosterAbility, sub.ability);
  EXPECT_EQ(lm.matchRoster[3].rosterBookings, 1);
  EXPECT_EQ(lm.matchRoster[12].rosterName, starter.name);
  EXPECT_EQ(lm.matchRoster[12].rosterBookings, 0);
  EXPECT_EQ(lm.sides[kHome].substitutions, 1);
  // Both the visible page and the kept match page must carry the entry; if it were only on page 0,
  // restoring the kept screen would wipe it out.
  for (int page : {0, kMatchPage}) {
    EXPECT_EQ(w.row(17, 20, 19, page), "Σταμάτης       30 '") << page;
    EXPECT_EQ(w.row(21, 15, 17, page), "12.Ντόκος        ") << page;
  }
  EXPECT_EQ(w.row(17, 3, 13), "Αλλαγές  : 01");

  // Bench place 1 again: the dialog runs but changes nothing.
  keysIn({keys::enter, keys::enter});
  // The first man and bench place 1 are chosen, but that place was used at minute 30, so Σαββίδης
  // stays and the count remains 1.
  substitutionDialog(w.game, lm);
  EXPECT_EQ(name(1), "Σαββίδης");
  EXPECT_EQ(lm.sides[kHome].substitutions, 1);

  // Bench place 2 is still free.
  lm.minute = 61;
  keysIn({keys::enter, keys::down, keys::enter});
  substitutionDialog(w.game, lm);
  EXPECT_EQ(name(1), "Τσιόλης");
  EXPECT_EQ(name(13), "Σαββίδης");
  // The rows follow the bench place: place 1 prints on 17 and 21, place 2 on 18 and 22.
  EXPECT_EQ(w.row(18, 20, 19), "Τσιόλης        61 '");
  EXPECT_EQ(w.row(22, 15, 17), "13.Σαββίδης      ");
  EXPECT_EQ(w.row(17, 3, 13), "Αλλαγές  : 02");

  // Two made: F1 does nothing, the keys stay unread.
  keysIn({keys::enter});
  substitutionDialog(w.game, lm);
  EXPECT_EQ(w.con.keysLeft(), 1u);
}

TEST_F(Substitutions, AwayUserChangesTheAwayPanel) {
  // SetUp has already kicked off a home match; this kicks off again in the same world with the
  // user as the away side.
  start(true);
  keysIn({keys::enter, keys::down, keys::enter});
  substitutionDialog(w.game, lm);
  // Away places lie 20 above the home ones in the roster, so starter 1 is at 21 and the thirteenth
  // man at 33.
  EXPECT_EQ(utf8(trimRight(lm.matchRoster[21].rosterName)), "Τσιόλης");
  EXPECT_EQ(utf8(trimRight(lm.matchRoster[33].rosterName)), "Σαββίδης");
  EXPECT_EQ(utf8(trimRight(lm.matchRoster[1].rosterName)), "Αλεξίου");  // the home side untouched
  // The away panel's columns are the home ones plus 41, here 20 + 41 = 61. This is the first
  // change made, yet it stands on row 18 because bench place 2 was used.
  EXPECT_EQ(w.row(18, 61, 19), "Τσιόλης        30 '");
  EXPECT_EQ(w.row(22, 56, 17), "13.Σαββίδης      ");
  EXPECT_EQ(w.row(17, 44, 13), "Αλλαγές  : 01");
  EXPECT_EQ(w.row(17, 3, 13), "Αλλαγές  : 00");
  EXPECT_EQ(name(1), "Τσιόλης");
}

TEST_F(Substitutions, EntrySurvivesTheEndOfTheMinuteTheBoxDoesNot) {
  lm.matchRoster[5].rosterAbility = 8;
  // The draw below 100 gives 0 and the goal goes in; the draw below 11 gives 4, which makes place
  // 5, Ζαφειρίου, the scorer.
  test::ScriptedDraws d{{100, 0}, {11, 4}};
  goalChance(w.game, lm, kHome, false, d.fn());
  ASSERT_EQ(w.row(9, 39, 5), "Γκόλ.");
  // At speed 5 a minute lasts 0.5 s, so F1 at 0.2 s arrives while the goal box is still up. The
  // entry must say 30, although the clock reads 31 when passMinute returns.
  w.con.pushKey(keys::f1, 0.2);
  keysIn({keys::enter, keys::enter});
  passMinute(w.game, lm);
  EXPECT_EQ(lm.minute, 31);
  EXPECT_EQ(w.row(9, 37, 9), "  │  │   ");  // the box has gone
  EXPECT_EQ(w.row(5, 20, 19), "Ζαφειρίου      30 '");
  EXPECT_EQ(w.row(17, 20, 19), "Σταμάτης       30 '");
  EXPECT_EQ(w.row(21, 15, 17), "12.Σαββίδης      ");
  EXPECT_EQ(w.row(17, 3, 13), "Αλλαγές  : 01");
  EXPECT_EQ(w.row(25, 61, 3), "31o");
}

// F2 opens the same dialog, for terminals that keep F1 for their own help;
// the minute's bottom line still names only F1.
TEST(SubstitutionKey, F2OpensTheDialogAsF1Does) {
  // Each key gets its own world, so a key that opened nothing would leave the count at 0 instead
  // of profiting from the other's exchange.
  for (platform::Key key : {keys::f1, keys::f2}) {
    SCOPED_TRACE(key);
    MatchWorld w;
    LiveMatch lm = w.kickOff();
    lm.minute = 30;
    highlightSide(w.game, lm, kHome);
    w.con.pushKey(key, 0.2);
    w.con.pushKey(keys::enter);
    w.con.pushKey(keys::enter);
    passMinute(w.game, lm);
    EXPECT_EQ(lm.sides[kHome].substitutions, 1);
    EXPECT_EQ(w.row(17, 3, 13), "Αλλαγές  : 01");
    EXPECT_EQ(w.row(25, 66, 15), "│  F1-Αλλαγές  ");
  }
}

}  // namespace
}  // namespace zav
