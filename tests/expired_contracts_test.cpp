// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/season/expired_contracts.h"
#include "game/team/squad_screen.h"
#include "tests/match_world.h"

namespace zav {
namespace {

namespace keys = platform::keys;
using platform::Key;

// The user's club of 15 players named A..O (ability progress 1..15 by
// record), with a transfer list of three names.
struct Contracts : test::MatchWorld {
  Contracts() {
    st.cash = 50000000;
    for (int p = 1; p <= 15; ++p) {
      at(p).name = fixed(std::string(1, static_cast<char>('A' + p - 1)), 14);
      at(p).ability = p % 11;
      at(p).experience = 10 * p;
      at(p).abilityProgress = p;
    }
    for (int r = 1; r <= 3; ++r) st.transferList[r] = {fixed("List" + digits(r), 14), "A"};
  }
  Player& at(int position) { return st.players[st.userFirstPlayer + position - 1]; }
  // The squad's names in order, one letter each.
  std::string names() {
    std::string s;
    for (int p = 1; p <= st.squadSize; ++p) s += trim(at(p).name);
    return s;
  }
  // Runs the review over `typed` (UTF-8 keys); all of them must be read.
  void review(std::string_view typed) {
    std::string run;  // printable text between the Enter and Escape keys
    for (char c : typed) {
      if (c != '\r' && c != '\x1b') {
        run += c;
        continue;
      }
      con.pushText(run);
      run.clear();
      con.pushKey(c);
    }
    con.pushText(run);
    reviewExpiredContracts(game);
    EXPECT_EQ(con.keysLeft(), 0u);
  }
};

TEST(ExpiredContracts, KeepReleaseAndClosingUp) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> contracts;  // (squad position, contract)
    const char* typed;                           // answers and contract lengths closed by Enter
    const char* squadAfter;
    std::vector<const char*> listed;  // transfer list rows 4.. afterwards
    double paid;
  } cases[] = {
      {"none expired", {}, "", "ABCDEFGHIJKLMNO", {}, 0},
      {"release in the middle", {{5, 0}}, "o", "ABCDFGHIJKLMNO", {"E"}, 0},
      {"passed 0 in a cup week", {{5, -1}}, "o", "ABCDFGHIJKLMNO", {"E"}, 0},
      {"release the last", {{15, 0}}, "o", "ABCDEFGHIJKLMN", {"O"}, 0},
      {"two releases", {{2, 0}, {3, -2}}, "oo", "ADEFGHIJKLMNO", {"B", "C"}, 0},
      {"keep for 12", {{4, 0}}, "n12\r", "ABCDEFGHIJKLMNO", {}, 4800000},
      {"Escape and 0 ask again", {{4, 0}}, "n\x1b\r0\r7\r", "ABCDEFGHIJKLMNO", {}, 2800000},
      {"other keys ignored", {{1, 0}}, "NOxνοo", "BCDEFGHIJKLMNO", {"A"}, 0},
      {"keep one, release one", {{6, 0}, {9, 0}}, "n3\ro", "ABCDEFGHJKLMNO", {"I"}, 1200000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Contracts f;
    for (auto [p, contract] : c.contracts) f.at(p).contract = contract;
    f.review(c.typed);
    EXPECT_EQ(f.names(), c.squadAfter);
    EXPECT_EQ(f.st.squadSize, static_cast<int>(std::string(c.squadAfter).size()));
    for (size_t i = 0; i < 4; ++i) {
      int row = 4 + static_cast<int>(i);
      Text expected = i < c.listed.size() ? fixed(c.listed[i], 14) : Text();
      EXPECT_EQ(f.st.transferList[row].surname, expected) << row;
    }
    EXPECT_EQ(f.st.cash, 50000000 - c.paid);
    for (int item = 1; item <= kStatementItems; ++item) EXPECT_EQ(f.st.accounts[item], 0) << item;  // paid outside the account
    // Every player moved up keeps his attributes 1..7; the records keep
    // their ability progress; the records left past the squad are blank.
    for (int p = 1; p <= f.st.squadSize; ++p) {
      int letter = trim(f.at(p).name)[0] - 'A' + 1;
      EXPECT_EQ(f.at(p).experience, 10 * letter) << p;
      EXPECT_EQ(f.at(p).abilityProgress, p) << p;
      EXPECT_GT(f.at(p).contract, 0) << p;
    }
    for (int p = f.st.squadSize + 1; p <= 20; ++p) EXPECT_TRUE(f.at(p).empty()) << p;
    if (c.contracts.empty()) {
      EXPECT_TRUE(f.con.waits.empty());
    }
  }
}

TEST(ExpiredContracts, EmptiedRecordsAndTheReleasedLast) {
  Contracts f;
  f.at(14).contract = 0;
  f.review("o");
  EXPECT_EQ(f.st.squadSize, 14);
  // Position 14 took O; the record O left is all zeros but its progress.
  Player left;
  left.abilityProgress = 15;
  EXPECT_EQ(f.at(15), left);

  Contracts last;
  last.at(15).contract = 0;
  Player before = last.at(15);
  last.review("o");
  before.name = fixed("", 14);
  before.position = " ";
  EXPECT_EQ(last.at(15), before);  // nobody moved: he keeps his attributes under a blank name
}

TEST(ExpiredContracts, QuestionsInSquadOrder) {
  Contracts f;
  f.at(3).contract = 0;
  f.at(8).contract = 0;
  f.review("n5\ro");
  ASSERT_GE(f.con.waits.size(), 3u);
  const auto& first = f.con.waits.front().screen;
  EXPECT_NE(test::lineOf(first, 11).find("│Το συμβόλαιο του C              έληξε│"), std::string::npos);
  EXPECT_NE(test::lineOf(first, 12).find("│Τον θέλεις στην ομάδα σου;(ν/ο)      │"), std::string::npos);
  const auto& length = f.con.waits[1].screen;
  EXPECT_NE(test::lineOf(length, 12).find("│ Πόσο συμβόλαιο του κλείνης;·· │"), std::string::npos);
  EXPECT_NE(f.con.waits.back().screen.find("Το συμβόλαιο του H              έληξε"), std::string::npos);
  EXPECT_EQ(f.at(3).contract, 5);
}

TEST(ExpiredContracts, FullTransferListKeepsThePlayer) {
  Contracts f;
  for (int r = 1; r <= kTransferEntries; ++r) f.st.transferList[r] = {fixed("Full" + digits(r), 14), "A"};
  auto list = f.st.transferList;
  f.at(5).contract = 0;
  f.review("o");
  EXPECT_EQ(f.names(), "ABCDEFGHIJKLMNO");
  EXPECT_EQ(f.at(5).contract, 0);  // asked about again next week
  EXPECT_EQ(f.st.transferList, list);
  ASSERT_EQ(f.con.tones().size(), 1u);
  EXPECT_EQ(f.con.tones()[0].hz, 100);
}

TEST(ExpiredContracts, SquadCanFallBelowEleven) {
  Contracts f;
  f.st.squadSize = 12;
  for (int p = 13; p <= 20; ++p) f.at(p) = Player{};
  f.at(1).contract = 0;
  f.at(2).contract = 0;
  f.review("oo");
  EXPECT_EQ(f.st.squadSize, 10);
  EXPECT_EQ(f.names(), "CDEFGHIJKL");
}

}  // namespace
}  // namespace zav
