// SPDX-License-Identifier: GPL-3.0-or-later
// The week from the "αΓώνας" item: a league matchday end to end, the refusal
// of an absent starter, the two presses of a cup week, the mid-season turn,
// the manager's survival and the squad checks.
#include "game/season/matchday.h"

#include "game/finance/stadium.h"
#include "game/menu_table.h"
#include "tests/match_world.h"
#include "tests/season_world.h"

namespace zav {
namespace {

namespace keys = platform::keys;
using test::SeasonWorld;

// Plays weeks of a season in a fresh SeasonWorld, by press() or playWeek(), then compares the game
// state with what it was and reads the screens the scripted console kept at its waits. A cup week
// needs two presses, so calendar, flags and matches played are checked after each. The survival
// tests expect the press to end in ProgramEnd instead of returning. The last test calls
// checkSquadAfterMatchday directly and repeats its random draws on a copied generator.
TEST(LeagueStatusText, MatchdayAndVenue) {
  struct Case {
    int matchday;
    Venue venue;
    const char* text;
  } cases[] = {
      {5, Venue::home, " Αγώνας Πρωταθλ. │  Αγωνιστική : 5η    │ Εντός  "},
      {12, Venue::away, " Αγώνας Πρωταθλ. │  Αγωνιστική : 12η   │ Εκτός  "},
      {34, Venue::home, " Αγώνας Πρωταθλ. │  Αγωνιστική : 34η   │ Εντός  "},
  };
  for (const Case& c : cases) {
    Text t = leagueStatusText(c.matchday, c.venue);
    EXPECT_EQ(utf8(t), c.text);
    // Counted in characters, not UTF-8 bytes: the blanks after the number shrink from four to
    // three when it takes two digits, so the line stays 48 wide.
    EXPECT_EQ(t.size(), 48u) << c.matchday;
  }
}

TEST(LeagueMatchday, EveryScreenInOrderAndTheWeekBooked) {
  SeasonWorld w;
  GameState& st = w.st;
  // Set to 1 beforehand, so that the zeros found after the press show the week cleared them.
  st.poolsPlayedThisWeek = st.racePlayedThisWeek = st.betPlacedThisWeek = st.boughtThisWeek = 1;
  st.instalmentPaidThisWeek = 1;
  st.accountPageStale = 1;
  w.press();

  // The live match, the three divisions' results, the statement, in order.
  const auto& con = w.con;
  int match = con.waitShowing("Αγωνιστική : 1η");
  int a = con.waitShowing("ΑΠΟΤΕΛΕΣΜΑΤΑ A' ΕΘΝΙΚΗΣ");
  int b = con.waitShowing("ΑΠΟΤΕΛΕΣΜΑΤΑ B' ΕΘΝΙΚΗΣ");
  int c = con.waitShowing("ΑΠΟΤΕΛΕΣΜΑΤΑ Γ' ΕΘΝΙΚΗΣ");
  int statement = con.waitShowing("Κατάσταση των επενδύσεων σου");
  // Only the match needs a check against -1, the answer for a screen never shown: the strict chain
  // below then keeps every later index above it.
  ASSERT_GE(match, 0);
  EXPECT_LT(match, a);
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  EXPECT_LT(c, statement);
  EXPECT_EQ(con.countShowing("Κατάσταση των επενδύσεων σου"), 1);
  EXPECT_NE(w.con.screenText(1).find("Κατάσταση των επενδύσεων σου"), std::string::npos);  // kept on page 1

  // Every club played once; the user's points and the season record.
  for (int k = 1; k <= kClubs; ++k) EXPECT_EQ(w.played(k), 1) << k;
  EXPECT_EQ(st.userPoints, st.clubs[st.userPosition()].points);
  EXPECT_EQ(st.seasonRecord(1, kRecordHomeGoals), st.liveScore[1]);
  EXPECT_EQ(st.seasonRecord(1, kRecordAwayGoals), st.liveScore[2]);
  EXPECT_EQ(st.seasonRecord(1, kRecordCrowd), st.attendance);
  EXPECT_GT(st.attendance, 0);

  // The flags of the week, the money, the calendar and the main screen.
  EXPECT_EQ(st.poolsPlayedThisWeek + st.racePlayedThisWeek + st.betPlacedThisWeek + st.boughtThisWeek, 0);
  EXPECT_EQ(st.instalmentPaidThisWeek, 0);
  EXPECT_EQ(st.cupPlayedThisWeek, 0);
  EXPECT_EQ(st.accountPageStale, 0);
  for (int i = 1; i <= kStatementItems; ++i) EXPECT_EQ(st.accounts[i], 0) << i;
  // The round trip through long long drops a fraction, so equality means the cash is a whole
  // amount.
  EXPECT_EQ(st.cash, static_cast<double>(static_cast<long long>(st.cash)));
  EXPECT_LT(st.cash, 200000000 + st.ticketPrice * st.attendance);  // the wages were paid
  EXPECT_GE(st.betOdds, 4);
  EXPECT_LE(st.betOdds, 13);
  EXPECT_EQ(st.matchday, 2);
  // A round takes 27 fixture rows, nine matches for each of three divisions, so round 2 starts at
  // row 1 + 27 = 28.
  EXPECT_EQ(st.roundRow, 28);
  EXPECT_NE(w.con.rowText(2).find("ΑΓΩΝΙΣΤΙΚΗ: 2 "), std::string::npos);
  EXPECT_EQ(w.con.rowText(25, 2, 8), " Εξοδος ");
  EXPECT_FALSE(itemRefused(st, MenuItem::accounts));  // the statement can be seen again
}

TEST(LeagueMatchday, UserAwayPlaysTheOtherSideOfHisFixture) {
  // Find a matchday when the user plays away: the live score is (home, away)
  // and his own goals are the second.
  SeasonWorld w;
  GameState& st = w.st;
  // These four weeks come before the first cup round at matchday 5, so each one moves the calendar
  // on by a matchday.
  for (int md = 1; md <= 4; ++md) {
    // The season record keeps the opponent's slot under host or visitor and 0 under the other, so
    // a host that is not 0 means the user travels.
    const bool away = st.seasonRecord(md, kRecordHost) != 0;
    const int opponentSlot = static_cast<int>(away ? st.seasonRecord(md, kRecordHost) : st.seasonRecord(md, kRecordVisitor));
    w.playWeek();
    ASSERT_EQ(st.matchday, md + 1);
    EXPECT_EQ(st.venue, away ? Venue::away : Venue::home) << md;
    EXPECT_EQ(st.opponentName, st.slotNames(opponentSlot, st.division)) << md;
    EXPECT_EQ(st.opponentFirstPlayer, firstPlayerOf(st.slotKeys(opponentSlot, st.division))) << md;
    // The rows before this round: matchday 2 gives 27, and m from 19 to 27 then reads rows 46 to
    // 54, the third division's matches.
    const int round = (md - 1) * kRoundMatches;
    // Without this flag a round that lacked the user's fixture would pass with no score compared.
    bool found = false;
    for (int m = 19; m <= 27; ++m) {
      int h = st.fixtures(round + m, 1), a = st.fixtures(round + m, 2);
      if (h == st.userSlot || a == st.userSlot) {
        found = true;
        EXPECT_EQ(st.roundScores(m, 1), st.liveScore[1]) << md;
        EXPECT_EQ(st.roundScores(m, 2), st.liveScore[2]) << md;
        EXPECT_EQ(a == st.userSlot, away) << md;
      }
    }
    EXPECT_TRUE(found) << md;
  }
}

TEST(AbsentStarter, RefusedThenMendedOnTheSquadScreenThenPlayed) {
  SeasonWorld w;
  GameState& st = w.st;
  w.squad(4).absence = 2;
  const Text absent = w.squad(4).name;
  // Copied after the absence is set, so the comparison below allows no change at all from the
  // refused press.
  const GameState before = st;
  w.con.answer = false;
  w.con.pushKey('x');  // any key closes the message
  w.press();
  // A single wait means only the message stopped for a key; a played match or a results screen
  // would have added more.
  ASSERT_EQ(w.con.waits.size(), 1u);
  EXPECT_NE(w.con.waits[0].find("Δεν μπορείς να κατεβάσεις τιμωριμένο η τραυματία παίκτη"), std::string::npos);
  EXPECT_EQ(st, before);  // nothing of the week was played
  // waits[0] is the screen as it stood at the wait, while rowText reads the screen as it is now.
  EXPECT_EQ(w.con.rowText(7, 10, 60).find("Δεν μπορείς"), std::string::npos);  // the box is gone

  // "Αλλαγή Παίκτη": the fourth starter out, the first substitute in.
  w.con.answer = true;
  // Three downs go from the first starter to the fourth, one enter picks him, the next takes the
  // first substitute, and escape leaves the screen.
  for (platform::Key k : {keys::down, keys::down, keys::down, keys::enter, keys::enter, keys::escape})
    w.con.pushKey(k);
  dispatchMenuItem(w.game, MenuItem::lineUp);
  // The two change places, so the absent player now stands at 12, outside the eleven, where he no
  // longer holds up the week.
  EXPECT_EQ(w.squad(12).name, absent);
  EXPECT_FALSE(absentStarterToReplace(st));
  w.press();
  EXPECT_EQ(st.matchday, 2);
}

// The week is refused when one of positions 1 to 11 is absent and some position from 12 to
// squadSize is fit. With 16 players and 12 to 15 out, number 16 is enough to refuse it; with 13
// players and both substitutes out, the week goes ahead.
TEST(AbsentStarter, RefusedOnlyWhileASubstituteCanMendTheEleven) {
  struct Case {
    const char* why;
    int absentStarter;  // squad position, 0 for none
    int squadSize;
    std::vector<int> absentSubs;
    bool refused;
  } cases[] = {
      {"all fit", 0, 13, {}, false},
      {"a starter out, a fit substitute", 7, 13, {}, true},
      {"the first starter out", 1, 13, {12}, true},
      {"the eleventh out, only the thirteenth fit", 11, 13, {12}, true},
      {"both substitutes out too: the week is played", 3, 13, {12, 13}, false},
      {"no substitute at all: the week is played", 3, 11, {}, false},
      {"a fit reserve further down", 3, 16, {12, 13, 14, 15}, true},
  };
  for (const Case& c : cases) {
    SeasonWorld w;
    GameState& st = w.st;
    // Clears the places past the squad's end, so the row with 11 players really has nobody at 12
    // and 13.
    for (int p = c.squadSize + 1; p <= kBlockSize; ++p) w.squad(p) = Player{};
    // Names the reserves beyond the usual 13; only the row with 16 players enters this loop.
    for (int p = 14; p <= c.squadSize; ++p) w.squad(p).name = fixed(cp("Ρεζέρβα ") + digits(p), kPlayerWidth);
    st.squadSize = c.squadSize;
    if (c.absentStarter) w.squad(c.absentStarter).absence = 3;
    for (int p : c.absentSubs) w.squad(p).absence = 1;
    EXPECT_EQ(absentStarterToReplace(st), c.refused) << c.why;
    // Closes the message in the refused rows, which waits for a key.
    w.con.pushKey('x');
    w.press();
    EXPECT_EQ(st.matchday, c.refused ? 1 : 2) << c.why;
  }
}

TEST(CupWeek, FirstPressTheCupRoundSecondTheLeague) {
  struct Case {
    int matchday;
    int round;
    int ties;
  } cases[] = {{5, 1, 22}, {30, 6, 1}};
  for (const Case& c : cases) {
    SeasonWorld w;
    GameState& st = w.st;
    st.matchday = c.matchday;
    // The 17 rounds of fixtures serve both halves of the season, hence the remainder: matchday 5
    // gives row 109, and matchday 30 gives 1 + 27 * 12 = 325.
    st.roundRow = 1 + kRoundMatches * ((c.matchday - 1) % 17);
    st.poolsPlayedThisWeek = st.betPlacedThisWeek = 1;
    w.press();
    EXPECT_EQ(st.cupPlayedThisWeek, 1) << c.matchday;
    EXPECT_EQ(st.matchday, c.matchday);
    // Ties in each cup round; cupRoundTies counts from 1 and this array from 0.
    const int ties[] = {22, 16, 8, 4, 2, 1, 1};
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(st.cupRoundTies[k], ties[k - 1]);
    int draw = w.con.waitShowing("ΚΛΗΡΩΣΗ ΚΥΠΕΛΛΟΥ");
    ASSERT_GE(draw, 0) << c.matchday;
    // Tie numbers are padded to two columns, so the only tie of round 6 starts with a blank.
    const std::string lastTie = (c.ties < 10 ? " " : "") + std::to_string(c.ties) + "ος αγώνας : ";
    // rfind from position 0 tests only the start of the line. Tie n stands on row 2 + n, so tie 22
    // is on row 24 and the row after it must hold no tie.
    EXPECT_EQ(test::lineOf(w.con.waits[draw], 2 + c.ties).rfind(lastTie, 0), 0u) << c.matchday;
    EXPECT_EQ(test::lineOf(w.con.waits[draw], 3 + c.ties).find("ος αγώνας"), std::string::npos) << c.matchday;
    EXPECT_EQ(w.con.waitShowing("ΑΠΟΤΕΛΕΣΜΑΤΑ A' ΕΘΝΙΚΗΣ"), -1);  // no league this press
    for (int k = 1; k <= kClubs; ++k) EXPECT_EQ(w.played(k), 0);
    EXPECT_EQ(st.poolsPlayedThisWeek + st.betPlacedThisWeek, 2);  // gambling flags last the week
    EXPECT_EQ(w.con.rowText(25, 2, 8), " Εξοδος ");
    // Round 6 has a single tie, so the new holder must be one of its two clubs.
    if (c.matchday == 30) {
      EXPECT_TRUE(st.cupHolder == st.clubs[st.cupTies(1, kTieHome)].name || st.cupHolder == st.clubs[st.cupTies(1, kTieAway)].name)
          << utf8(st.cupHolder);
    }

    // The cup flag is already set, so this press goes to the league and clears the flag with the
    // others.
    w.playWeek();
    EXPECT_EQ(st.matchday, c.matchday + 1);
    EXPECT_EQ(st.cupPlayedThisWeek, 0);
    EXPECT_EQ(st.poolsPlayedThisWeek + st.betPlacedThisWeek, 0);
    for (int k = 1; k <= kClubs; ++k) EXPECT_EQ(w.played(k), 1);
    EXPECT_GE(w.con.waitShowing("ΑΠΟΤΕΛΕΣΜΑΤΑ A' ΕΘΝΙΚΗΣ"), 0);
  }
}

TEST(MidSeason, FixturesTurnedOnceAndTheStadiumChecked) {
  SeasonWorld w;
  GameState& st = w.st;
  st.matchday = 17;
  // The first row of round 17, 1 + 27 * 16. The next step would be 460, but the turn goes back to
  // row 1.
  st.roundRow = 433;
  const GameState before = st;
  // Worked out before the press from the same state, so the test holds whether or not the ground
  // meets the standard.
  const bool fined = !stadiumMeetsStandard(st, st.division);
  w.press();
  EXPECT_EQ(st.matchday, 18);
  EXPECT_EQ(st.roundRow, 1);
  for (int r = 1; r <= kFixtureRows; ++r) {
    EXPECT_EQ(st.fixtures(r, 1), before.fixtures(r, 2)) << r;
    EXPECT_EQ(st.fixtures(r, 2), before.fixtures(r, 1)) << r;
  }
  EXPECT_EQ(w.con.countShowing("Η Ε.Π.Ο σου βάζει πρόστιμο 10 εκ."), fined ? 1 : 0);
  EXPECT_EQ(w.con.rowText(25, 2, 8), " Εξοδος ");

  // Matchday 18 replays round 1 with home and away exchanged, once.
  const bool homeIn1 = st.seasonRecord(1, kRecordVisitor) != 0;
  w.playWeek();
  EXPECT_EQ(st.matchday, 19);
  EXPECT_EQ(st.roundRow, 28);
  EXPECT_EQ(st.venue, homeIn1 ? Venue::away : Venue::home);
  // A second turn would put the columns back as they were in the copy, so this also shows that
  // matchday 18 did not turn them again.
  EXPECT_EQ(st.fixtures(1, 1), before.fixtures(1, 2));
}

TEST(ManagerSurvival, FiredOrBankruptAfterTheMatchday) {
  struct Case {
    const char* why;
    void (*set)(GameState&);
    const char* screen;  // the game-over message
  } cases[] = {
      {"shares below 1500000", [](GameState& st) { st.sharesHeld = 1499999; }, "σε απόλυσε"},
      {"cash below -200000000", [](GameState& st) { st.cash = -200000001 - 100000000; }, "ΑΣ ΠΡΟΣΕΧΕΣ"},
      {"an instalment above 800000000",
       [](GameState& st) {
         // Exactly at the limit, which alone does not end the game; only the penalty for not
         // paying lifts it above.
         st.loanInstalment = 800000000;
         st.instalmentsLeft = 3;  // unpaid: the penalty takes it over the line
       },
       "ΑΣ ΠΡΟΣΕΧΕΣ"},
      {"short of shares and bankrupt: fired first",
       [](GameState& st) {
         // Both conditions hold here, so the message shown tells which one is tested first.
         st.sharesHeld = 0;
         st.cash = -900000000;
       },
       "σε απόλυσε"},
  };
  for (const Case& c : cases) {
    SeasonWorld w;
    c.set(w.st);
    try {
      w.press();
      // Reached only if the press returns; it records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << c.why << ": the game went on";
    } catch (const ProgramEnd& e) {
      EXPECT_EQ(e.status, 0) << c.why;
    }
    EXPECT_NE(w.con.gameOverScreen.find(c.screen), std::string::npos) << c.why << "\n" << w.con.gameOverScreen;
    EXPECT_FALSE(w.folder.has("OMSAV.4")) << c.why;  // nothing saved
    EXPECT_EQ(w.st.matchday, 1) << c.why;           // the calendar never moved on
  }
}

TEST(ManagerSurvival, ASquadOfTenAfterTheContractReviewIsFired) {
  // Three players run out of contract in the week and are released.
  SeasonWorld w;
  // Well above the 1500000 shares below which the manager is fired, so the squad's size must be
  // what ends the game.
  w.st.sharesHeld = 3000000;
  for (int p : {2, 5, 9}) w.squad(p).contract = 1;
  w.con.contractAnswer = 'o';
  EXPECT_THROW(w.press(), ProgramEnd);
  EXPECT_EQ(w.con.countShowing("Τον θέλεις στην ομάδα σου;(ν/ο)"), 3);
  // 13 less the three released. A squad of 11 still plays on, as the substitute cases above show.
  EXPECT_EQ(w.st.squadSize, 10);
  EXPECT_NE(w.con.gameOverScreen.find("σε απόλυσε"), std::string::npos);
}

// Three cards cost one week out and are taken off the count, so 5 leaves 2. Stamina below 30
// injures, but only a player who is not already out, whether from before or from a suspension just
// given.
TEST(SquadChecks, CardsSuspendTirednessInjures) {
  struct Case {
    const char* why;
    int cards, stamina, absence;
    int cardsAfter;
    int absenceAfter;  // -1: the drawn weeks
  } cases[] = {
      {"3 cards and stamina 20: suspended, not injured", 3, 20, 0, 0, 1},
      {"5 cards: 2 left, suspended", 5, 80, 0, 2, 1},
      {"2 cards, fit", 2, 80, 0, 2, 0},
      {"stamina 29: injured for the drawn weeks", 0, 29, 0, 0, -1},
      {"stamina 30 is fit", 0, 30, 0, 0, 0},
      {"already out: the injury is not drawn again", 0, 10, 4, 0, 4},
  };
  SeasonWorld w;
  GameState& st = w.st;
  st.squadSize = 13;
  for (int i = 0; i < 6; ++i) {
    w.squad(i + 1).cards = cases[i].cards;
    w.squad(i + 1).stamina = cases[i].stamina;
    w.squad(i + 1).absence = cases[i].absence;
  }
  for (int p = 7; p <= 13; ++p) w.squad(p).stamina = 90;
  // A copy taken before the check, so it yields the same numbers the check is about to draw.
  Random expected = w.game.rng;
  checkSquadAfterMatchday(w.game);
  for (int i = 0; i < 6; ++i) {
    const Case& c = cases[i];
    // Gives 1 to 9 weeks. The draw is made even for a player who needs none, so skipping it for
    // fit players would shift the weeks of those after them.
    const int weeks = expected.below(9) + 1;  // one draw per player, in squad order
    EXPECT_EQ(w.squad(i + 1).cards, c.cardsAfter) << c.why;
    EXPECT_EQ(w.squad(i + 1).absence, c.absenceAfter < 0 ? weeks : c.absenceAfter) << c.why;
  }
  // Passes over the draws for the seven fit players, so both generators should stand at the same
  // point.
  for (int p = 7; p <= 13; ++p) expected.below(9);
  EXPECT_EQ(w.game.rng.next(), expected.next());  // exactly squadSize draws were made
}

}  // namespace
}  // namespace zav
