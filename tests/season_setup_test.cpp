// SPDX-License-Identifier: GPL-3.0-or-later
#include <set>

#include "game/files/base_data.h"
#include "game/season/season_setup.h"
#include "tests/support.h"

namespace zav {
namespace {

namespace keys = platform::keys;
using test::GameFixture;

using test::syntheticFixtures;

TEST(SeasonSetup, CupDrawKeysAndFixtures) {
  for (int seed = 0; seed < 20; ++seed) {
    GameFixture f(false);
    f.folder.writeFile("ZBLDAG.GNR", syntheticFixtures());
    f.con.advance(seed * 7.3);
    f.game.st.clubs[5].points = 9;
    prepareSeason(f.game);
    const GameState& st = f.game.st;
    std::set<int> drawn;
    for (int c = 1; c <= kCupTies; ++c) {
      drawn.insert(st.cupTies(c, kTieHome));
      drawn.insert(st.cupTies(c, kTieAway));
    }
    ASSERT_EQ(drawn.size(), 44u);
    EXPECT_FALSE(drawn.count(54));
    std::set<int> byes;
    for (int r = 1; r <= 10; ++r) byes.insert(st.cupTies(r, kTieBye));
    EXPECT_EQ(byes.size(), 10u);
    EXPECT_TRUE(byes.count(54));
    for (int b : byes) EXPECT_FALSE(drawn.count(b));
    EXPECT_EQ(st.clubs[5].points, 0);
    EXPECT_EQ(st.slotKeys(18, 3), clubKeyOf(54));
    EXPECT_EQ(st.fixtures(1, 1), 1);
    EXPECT_EQ(st.fixtures(1, 2), 18);
  }
}

TEST(SeasonSetup, MissingFixtureFileKeepsAsking) {
  GameFixture f(false);
  // Cancelled, tried again, cancelled again: still asked; then the file
  // appears and "Eντάξει" finds it.
  f.keys({keys::escape, keys::enter, keys::right, keys::enter, keys::enter});
  f.files.fault = [&](const std::string& op, const std::string&) {
    if (op == "find" && f.con.keysLeft() == 0) f.folder.writeFile("zbldag.gnr", syntheticFixtures());
  };
  prepareSeason(f.game);
  EXPECT_EQ(f.game.st.fixtures(459, 1), syntheticFixtures()[1832]);
}

// The player's way out of the fixture list's box: "Aκύρωση" or Escape twice
// in a row ends the program, telling why (the box's message, on one line).
TEST(SeasonSetup, GivingUpOnTheFixtureListTwiceInARowEndsTheProgram) {
  const std::vector<platform::Key> twice[] = {
      {keys::escape, keys::escape},
      {keys::right, keys::enter, keys::right, keys::enter},
      {keys::escape, keys::enter, keys::escape, keys::right, keys::enter},  // the last two in a row
  };
  for (const auto& answers : twice) {
    GameFixture f(false);
    for (platform::Key k : answers) f.con.pushKey(k);
    try {
      prepareSeason(f.game);
      ADD_FAILURE() << "the fixture list was read";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.status, 1);
      EXPECT_EQ(end.message,
                "Το αρχείο zbldag.gnr δεν βρέθηκε\nzbldag.gnr could not be read: the game cannot go on without it.");
    }
    EXPECT_EQ(f.con.keysLeft(), 0u);
  }
}

TEST(SeasonSetup, SeasonRecordMirrorsTheFirstHalf) {
  GameFixture f(false);
  GameState& st = f.game.st;
  for (int r = 1; r <= kFixtureRows; ++r) st.fixtures(r, 1) = st.fixtures(r, 2) = 0;
  // User in slot 1 of the third division: rows 19..27 of each round count.
  st.division = 3;
  st.userSlot = 1;
  st.fixtures(19, 1) = 1;  // round 1: at home to slot 7
  st.fixtures(19, 2) = 7;
  st.fixtures(27 + 27, 1) = 4;  // round 2: away at slot 4 (row 54, the round's last)
  st.fixtures(27 + 27, 2) = 1;
  st.fixtures(28, 1) = 1;  // a first-division row of round 2 must not count
  st.fixtures(28, 2) = 9;
  buildSeasonRecord(st);
  EXPECT_EQ(st.seasonRecord(1, kRecordVisitor), 7);
  EXPECT_EQ(st.seasonRecord(1, kRecordHost), 0);
  EXPECT_EQ(st.seasonRecord(18, kRecordHost), 7);
  EXPECT_EQ(st.seasonRecord(2, kRecordHost), 4);
  EXPECT_EQ(st.seasonRecord(19, kRecordVisitor), 4);
  EXPECT_EQ(st.seasonRecord(3, kRecordHost) + st.seasonRecord(3, kRecordVisitor), 0);  // missing from round 3
}

}  // namespace
}  // namespace zav
