// SPDX-License-Identifier: GPL-3.0-or-later
// Weekly player development and the upkeep of computer-run clubs.
#include "game/match/development.h"
#include "tests/match_world.h"

namespace zav {
namespace {

// Every INT(RND × n) draw answers by n alone: the amounts of one update are
// drawn with distinct n (7 stamina, 3 experience, 4 progress).
Draw byRange(int stamina7, int experience3, int progress4, int other = 0) {
  // Choosing by range instead of by call order keeps these tests independent of the sequence of
  // draws; any range without its own value answers other, 0 by default. The values are captured by
  // copy, so the returned function stays valid after this call ends.
  return [=](int n) { return n == 7 ? stamina7 : n == 3 ? experience3 : n == 4 ? progress4 : other; };
}

// The values one weekly update may change, held together so that a case compares them in a single
// check.
struct Attributes {
  int ability, stamina, experience, contract, absence, progress;
  bool operator==(const Attributes&) const = default;
};
// GoogleTest uses this operator to print both sides when a comparison fails, so the differing
// value is named.
std::ostream& operator<<(std::ostream& o, const Attributes& a) {
  return o << "ability " << a.ability << " stamina " << a.stamina << " experience " << a.experience << " contract "
           << a.contract << " absence " << a.absence << " progress " << a.progress;
}

// The first eleven lose the stamina draw and gain experience and progress; the other nine do the
// reverse. Contract drops by one for both groups with no floor (0 becomes -1), while absence stops
// at 0. A starter whose progress reaches 15 gains a level and restarts at 0 (12 + 3); a reserve
// whose progress falls to 0 loses a level and restarts at 15 (3 - 3). At ability 10 or 0 the
// progress restarts but the ability stays.
TEST(WeeklyPlayerUpdate, StartersTireAndImproveOthersRecoverAndDeclineWithinLimits) {
  struct Case {
    const char* why;
    int offset;  // 0..10 the first eleven, 11..19 the rest
    Attributes before;
    int d7, d3, d4;
    Attributes after;
  } cases[] = {
      {"starter, ordinary week", 0, {6, 80, 40, 34, 0, 5}, 4, 2, 3, {6, 76, 42, 33, 0, 8}},
      {"starter reaches 15: a level up", 10, {6, 80, 40, 34, 2, 12}, 0, 0, 3, {7, 80, 40, 33, 1, 0}},
      {"ability 10 stays 10, progress restarts", 5, {10, 50, 50, 1, 0, 14}, 0, 0, 1, {10, 50, 50, 0, 0, 0}},
      {"progress 14 + 0 at ability 10", 5, {10, 50, 50, 1, 0, 14}, 0, 0, 0, {10, 50, 50, 0, 0, 14}},
      {"stamina stops at 0, experience at 100", 3, {3, 4, 99, 0, 0, 0}, 6, 2, 0, {3, 0, 100, -1, 0, 0}},
      {"bench, ordinary week", 11, {6, 80, 40, 34, 3, 9}, 4, 2, 3, {6, 84, 38, 33, 2, 6}},
      {"reserve falls to 0: a level down", 19, {6, 80, 40, 34, 0, 3}, 0, 0, 3, {5, 80, 40, 33, 0, 15}},
      {"ability 0 stays 0, progress 15", 12, {0, 50, 50, 34, 0, 1}, 0, 0, 1, {0, 50, 50, 33, 0, 15}},
      {"stamina stops at 100, experience at 0", 15, {4, 98, 1, 34, 0, 10}, 6, 2, 0, {4, 100, 0, 33, 0, 10}},
  };
  for (const Case& c : cases) {
    GameState st;
    const int club = 20;
    const int record = GameState::firstPlayerOfPosition(club) + c.offset;
    Player& p = st.players[record];
    p.ability = c.before.ability;
    p.stamina = c.before.stamina;
    p.experience = c.before.experience;
    p.contract = c.before.contract;
    p.absence = c.before.absence;
    p.abilityProgress = c.before.progress;
    // Goals and cards start above zero so that an update that cleared them would be noticed.
    p.goals = 4;
    p.cards = 2;
    // A club's block is 20 records, so adding 20 - offset lands just past it whatever the offset.
    // The copy is taken before the update and shows a loop that runs one record too far.
    const Player neighbour = st.players[record + 20 - c.offset];  // first record of the next club
    weeklyPlayerUpdate(st, club, byRange(c.d7, c.d3, c.d4));
    EXPECT_EQ((Attributes{p.ability, p.stamina, p.experience, p.contract, p.absence, p.abilityProgress}), c.after)
        << c.why;
    EXPECT_EQ(p.goals, 4) << c.why;
    EXPECT_EQ(p.cards, 2) << c.why;
    EXPECT_EQ(st.players[record + 20 - c.offset], neighbour) << c.why;
  }
}

// Twenty records with three draws each give 60. The order matters because a seeded game replays
// the same only if the draws come in the same sequence.
TEST(WeeklyPlayerUpdate, DrawsInRecordOrder) {
  // Starters take (7, 3, 4) each, then the other nine records (7, 3, 4).
  GameState st;
  std::vector<int> asked;
  weeklyPlayerUpdate(st, 1, [&](int n) {
    asked.push_back(n);
    return 0;
  });
  // This has to stop the test on failure: the loop below reads i + 2 and would run past the end if
  // the count were not a multiple of three.
  ASSERT_EQ(asked.size(), 60u);
  for (size_t i = 0; i < asked.size(); i += 3) EXPECT_EQ((std::vector<int>{asked[i], asked[i + 1], asked[i + 2]}), (std::vector<int>{7, 3, 4}));
}

// A computer club's block with players P1..P13, all fit and fresh.
struct UpkeepClub {
  static constexpr int kClub = 5;
  GameState st;
  int f = GameState::firstPlayerOfPosition(kClub);
  UpkeepClub() {
    // Only thirteen of the block's twenty records are filled. Stamina 70 is above the level at
    // which upkeep refreshes a starter, so a test that doesn't set stamina sees no change from
    // that step.
    for (int k = 1; k <= 13; ++k) {
      Player& p = at(k);
      p.name = fixed("P" + std::to_string(k), kPlayerWidth);
      p.stamina = 70;
      p.ability = k % 10;
    }
  }
  // k counts from 1 and names a place, not a person: after an upkeep has moved records, at(3) is
  // whoever now stands third.
  Player& at(int k) { return st.players[f + k - 1]; }
  // An empty thirteenth place adds nothing after the last separator, so the text then ends in a
  // blank.
  std::string order() {
    std::string s;
    for (int k = 1; k <= 13; ++k) s += trimRight(at(k).name) + (k < 13 ? " " : "");
    return s;
  }
};

// The place draw 0..9 is shifted by one, giving offsets 1..10, so offset 0 cannot be hit. All the
// bookings of a week go to that one record. An offset of -1 matches no record, for the case
// without bookings.
TEST(ComputerClubUpkeep, BookingsNeverFallOnTheFirstRecord) {
  struct Case {
    int bookings, place;  // INT(RND × 6) and INT(RND × 10)
    int bookedOffset;
  } cases[] = {{2, 0, 1}, {2, 9, 10}, {0, 0, -1}};
  for (const Case& c : cases) {
    UpkeepClub club;
    club.at(12).cards = 2;  // the bench is never settled
    computerClubUpkeep(club.st, UpkeepClub::kClub, [&](int n) { return n == 6 ? c.bookings : n == 10 ? c.place : 0; });
    for (int k = 1; k <= 11; ++k) {
      int expect = (k - 1 == c.bookedOffset) ? c.bookings : 0;
      EXPECT_EQ(club.at(k).cards, expect) << "record " << k << " bookings " << c.bookings;
    }
    EXPECT_EQ(club.at(12).cards, 2);
  }
}

// Three cards suspend a starter, two do not. With both bench men fit, P13 takes place 3, P3 goes
// to place 12 and P12 moves to 13. That is why a second suspended starter, P5, is then replaced by
// P12: place 12 now holds the absent P3, and 13 is the fit one.
TEST(ComputerClubUpkeep, SuspensionsAndReplacementsFromTheBench) {
  struct Case {
    const char* why;
    int cards3, cards5;      // of starters 3 and 5
    int absent12, absent13;  // bench absences
    const char* order;       // the block afterwards
    int absence3, absence12, absence13;
    int cards1 = 0, absent3 = 0;  // cards of the first record (from matches), an injury of starter 3
  } cases[] = {
      {"no suspension", 2, 0, 0, 0, "P1 P2 P3 P4 P5 P6 P7 P8 P9 P10 P11 P12 P13", 0, 0, 0},
      {"both bench fit: the 13th comes in, the 12th stays on the bench", 5, 0, 0, 0,
       "P1 P2 P13 P4 P5 P6 P7 P8 P9 P10 P11 P3 P12", 0, 1, 0},
      {"only the 13th fit", 3, 0, 2, 0, "P1 P2 P13 P4 P5 P6 P7 P8 P9 P10 P11 P12 P3", 0, 2, 1},
      {"only the 12th fit", 3, 0, 0, 2, "P1 P2 P12 P4 P5 P6 P7 P8 P9 P10 P11 P3 P13", 0, 1, 2},
      {"both bench absent: he plays, his suspension cleared", 4, 0, 1, 3,
       "P1 P2 P3 P4 P5 P6 P7 P8 P9 P10 P11 P12 P13", 0, 1, 3},
      {"two suspended, both bench fit", 3, 3, 0, 0, "P1 P2 P13 P4 P12 P6 P7 P8 P9 P10 P11 P3 P5", 0, 1, 1},
      {"the first record suspended by match cards", 0, 0, 0, 0, "P13 P2 P3 P4 P5 P6 P7 P8 P9 P10 P11 P1 P12", 0, 1, 0,
       3},
      {"an injury of two weeks is no suspension: he plays, cleared", 0, 0, 0, 0,
       "P1 P2 P3 P4 P5 P6 P7 P8 P9 P10 P11 P12 P13", 0, 0, 0, 0, 2},
  };
  for (const Case& c : cases) {
    UpkeepClub club;
    club.at(3).cards = c.cards3;
    club.at(5).cards = c.cards5;
    club.at(1).cards = c.cards1;
    club.at(3).absence = c.absent3;
    club.at(12).absence = c.absent12;
    club.at(13).absence = c.absent13;
    // Zero for every draw adds no bookings, so only the cards set from the table can suspend
    // anybody.
    computerClubUpkeep(club.st, UpkeepClub::kClub, [](int) { return 0; });
    EXPECT_EQ(club.order(), c.order) << c.why;
    // The absences are read by place after the moves, so place 12 or 13 may show the one week of
    // the starter who went out. Bench absences set beforehand are not counted down here.
    EXPECT_EQ(club.at(3).absence, c.absence3) << c.why;
    EXPECT_EQ(club.at(12).absence, c.absence12) << c.why;
    EXPECT_EQ(club.at(13).absence, c.absence13) << c.why;
    // Nobody in the eleven is left absent, whether he came in, was cleared of a suspension or had
    // an injury.
    for (int k = 1; k <= 11; ++k) EXPECT_EQ(club.at(k).absence, 0) << c.why << " record " << k;
  }
}

TEST(ComputerClubUpkeep, AnEmptyBenchPlaceNeverComesIntoTheEleven) {
  // A club of twelve (the manager left it with a short squad): its empty
  // thirteenth record is nobody, however fit its blank record looks.
  struct Case {
    int absent12;
    const char* order;
  } cases[] = {{0, "P1 P2 P12 P4 P5 P6 P7 P8 P9 P10 P11 P3 "}, {2, "P1 P2 P3 P4 P5 P6 P7 P8 P9 P10 P11 P12 "}};
  for (const Case& c : cases) {
    UpkeepClub club;
    // The suspended P3 can only change places with P12. When P12 is absent too, P3 plays on, and
    // in both cases place 13 must stay empty.
    club.at(13) = Player{};
    club.at(3).cards = 3;
    club.at(12).absence = c.absent12;
    computerClubUpkeep(club.st, UpkeepClub::kClub, [](int) { return 0; });
    EXPECT_EQ(club.order(), c.order) << "12th absent " << c.absent12;
    EXPECT_TRUE(club.at(13).empty());
  }
}

TEST(ComputerClubUpkeep, ReplacementMovesTheWholeRecordAndCardsAreSettled) {
  UpkeepClub club;
  club.at(4).cards = 5;
  club.at(4).goals = 7;
  club.at(4).abilityProgress = 9;
  club.at(13).goals = 1;
  club.at(12).absence = 1;  // only the 13th can come in
  // A copy, because at(13) refers to a place that holds another player after the upkeep.
  const Player sub = club.at(13);
  computerClubUpkeep(club.st, UpkeepClub::kClub, [](int) { return 0; });
  // Equality of the whole record shows that goals and the rest travel with the name, not just the
  // name itself.
  EXPECT_EQ(club.at(4), sub);
  const Player& out = club.at(13);
  EXPECT_EQ(trimRight(out.name), "P4");
  // A suspension uses up three cards and keeps the remainder: 5 - 3 = 2.
  EXPECT_EQ(out.cards, 2);
  EXPECT_EQ(out.goals, 7);
  EXPECT_EQ(out.abilityProgress, 9);
  EXPECT_EQ(out.absence, 1);  // serves the week on the bench
}

// At stamina 40 or less a starter is set to 51 plus the draw 0..14, so 51..65; the old value plays
// no part (0 with draw 14 gives 65). At 41 he is left alone.
TEST(ComputerClubUpkeep, TiredStartersGetFreshStamina) {
  struct Case {
    int stamina, draw15, after;
  } cases[] = {{40, 0, 51}, {0, 14, 65}, {41, 14, 41}};
  for (const Case& c : cases) {
    UpkeepClub club;
    club.at(11).stamina = c.stamina;
    club.at(12).stamina = 10;  // the bench is not refreshed
    computerClubUpkeep(club.st, UpkeepClub::kClub, [&](int n) { return n == 15 ? c.draw15 : 0; });
    EXPECT_EQ(club.at(11).stamina, c.after) << c.stamina;
    EXPECT_EQ(club.at(12).stamina, 10);
  }
}

}  // namespace
}  // namespace zav
