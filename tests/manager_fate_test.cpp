// SPDX-License-Identifier: GPL-3.0-or-later
// The manager's contract at the season end (offers, declining, renewal,
// taking a job with the reserves going onto the transfer list) and the two
// game-over screens with their timed animation.
#include "game/season/manager_fate.h"

#include <set>

#include "game/finance/stadium.h"
#include "tests/match_world.h"
#include "tests/screen_cells.h"

namespace zav {
namespace {

namespace keys = platform::keys;
using test::MatchWorld;
using test::ScriptedDraws;

// The world of the match tests with the season-end view of it: club keys in
// every slot, a manager whose contract runs out now, nine players on the
// transfer list. The user is at position 37 (third division, slot 1) with
// 15 players, so records 734 and 735 are his reserves.
struct Review : MatchWorld {
  Review() {
    for (int d = 1; d <= 3; ++d)
      for (int s = 1; s <= kDivisionSize; ++s) st.slotKeys(s, d) = clubKeyOf(GameState::positionOf(s, d));
    st.managerContractYears = 1;
    for (int r = 1; r <= 9; ++r) st.transferList[r] = {fixed(cp("Ελεύθερος ") + digits(r), kPlayerWidth), cp("Μ")};
  }
  static std::string clubName(int position) { return "Όμιλος " + std::to_string(position); }
  static std::string offer(int slot, int division, int years) {
    return clubName(GameState::positionOf(slot, division)) + " σε ζητάει για " + std::to_string(years) + " χρόνια";
  }
};

const std::string kRenewal = "Η ομάδα σου σου κλείνη άλλο ένα χρόνο συμβόλαιο";

// `width` cells of a row as the screen showed them at a wait for a key.
std::string cells(const test::RecordingConsole::Wait& w, int row, int col, int width) {
  return test::cells(test::lineOf(w.screen, row), col, width);
}
// The inside of a box row from column `left` + 1, `width` cells: one blank, the text, blanks.
std::string boxRow(const std::string& text, int width) { return utf8(fixed(cp(" " + text), width)); }

TEST(ManagerContract, PointsDecideWhichDivisionOffers) {
  struct Case {
    int points, division;
  } cases[] = {{0, 0},  {40, 0}, {41, 3}, {49, 3},  {50, 0},  {51, 2}, {59, 2},
               {60, 0}, {61, 1}, {80, 1}, {101, 1}, {102, 0}, {-3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    EXPECT_EQ(offeringDivision(c.points), c.division);
    // Through the review: one offer allowed, from slot 5 for 2 years,
    // declined with Esc; then the renewal (a club and a length are drawn
    // on that pass too).
    Review w;
    w.st.userPoints = c.points;
    ScriptedDraws offered{{2, 0}, {18, 4}, {2, 1}, {18, 0}, {2, 0}};
    ScriptedDraws none{{2, 0}, {18, 4}, {2, 1}};
    ScriptedDraws& draws = c.division ? offered : none;
    if (c.division) w.con.pushKey(keys::escape);
    w.con.pushKey(keys::space);
    reviewManagerContract(w.game, draws.fn());
    EXPECT_TRUE(draws.allTaken());
    ASSERT_EQ(w.con.waits.size(), c.division ? 2u : 1u);
    if (c.division) {
      EXPECT_EQ(cells(w.con.waits[0], 11, 20, 40), boxRow(Review::offer(5, c.division, 2), 40));
    }
    EXPECT_EQ(cells(w.con.waits.back(), 11, 16, 49), boxRow(kRenewal, 49));
    EXPECT_EQ(w.st.managerContractYears, 1);
    EXPECT_EQ(w.st.teamName, w.userName());
  }
}

TEST(ManagerContract, SeasonsLeftOnTheContract) {
  struct Case {
    int before;     // seasons left when the season ends; 0 or below only from an old slot
    bool reviewed;  // the contract has run out
  } cases[] = {{3, false}, {2, false}, {1, true}, {0, true}, {-4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    Review w;
    w.st.managerContractYears = c.before;
    w.st.userPoints = 30;
    GameState before = w.st;
    ScriptedDraws kept{{2, 1}};
    ScriptedDraws renewed{{2, 1}, {18, 2}, {2, 0}};
    ScriptedDraws& draws = c.reviewed ? renewed : kept;
    w.con.pushKey(keys::space);
    reviewManagerContract(w.game, draws.fn());
    EXPECT_TRUE(draws.allTaken());
    EXPECT_EQ(w.con.waits.size(), c.reviewed ? 1u : 0u);
    EXPECT_EQ(w.st.managerContractYears, c.reviewed ? 1 : c.before - 1);
    before.managerContractYears = w.st.managerContractYears;
    EXPECT_TRUE(w.st == before) << "nothing else changes";
  }
}

TEST(ManagerContract, DecliningEveryOfferEndsInARenewal) {
  struct Case {
    int tries;  // offers allowed
    std::vector<platform::Key> answers;
  } cases[] = {
      {1, {keys::right, keys::enter}},
      {1, {keys::escape}},
      {2, {keys::right, keys::enter, keys::escape}},
      {2, {keys::escape, keys::left, keys::enter}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers.size());
    Review w;
    w.st.userPoints = 55;
    GameState before = w.st;
    // Second division: slot 3 for 1 year, then slot 10 for 2 years; the
    // renewal pass draws a club and a length too.
    ScriptedDraws oneOffer{{2, 0}, {18, 2}, {2, 0}, {18, 9}, {2, 1}};
    ScriptedDraws twoOffers{{2, 1}, {18, 2}, {2, 0}, {18, 9}, {2, 1}, {18, 0}, {2, 0}};
    ScriptedDraws& draws = c.tries == 1 ? oneOffer : twoOffers;
    for (auto k : c.answers) w.con.pushKey(k);
    w.con.pushKey('x');
    reviewManagerContract(w.game, draws.fn());
    EXPECT_TRUE(draws.allTaken());
    // Row 11 of every screen that waited for a key: the offers, then the renewal.
    std::vector<const test::RecordingConsole::Wait*> shown;
    for (const auto& wait : w.con.waits)
      if (shown.empty() || cells(*shown.back(), 11, 16, 49) != cells(wait, 11, 16, 49)) shown.push_back(&wait);
    ASSERT_EQ(shown.size(), static_cast<size_t>(c.tries + 1));
    const auto& one = w.con.waits[0];
    EXPECT_EQ(cells(one, 11, 20, 40), boxRow(Review::offer(3, 2, 1), 40));
    EXPECT_EQ(cells(one, 12, 20, 40), boxRow("        Δέχεσαι;   NAI  OXI ", 40));
    EXPECT_EQ(cells(one, 10, 19, 42), "┌" + utf8(repeat(cp("─")[0], 40)) + "┐");
    EXPECT_EQ(cells(one, 13, 19, 42), "└" + utf8(repeat(cp("─")[0], 40)) + "┘");
    if (c.tries == 2) {
      EXPECT_EQ(cells(*shown[1], 11, 20, 40), boxRow(Review::offer(10, 2, 2), 40));
    }
    EXPECT_EQ(cells(w.con.waits.back(), 11, 16, 49), boxRow(kRenewal, 49));
    EXPECT_EQ(w.con.keysLeft(), 0u) << "the renewal waits for one key";
    EXPECT_EQ(w.st.managerContractYears, 1);
    before.managerContractYears = 1;
    EXPECT_TRUE(w.st == before) << "the manager stays where he is";
  }
}

TEST(ManagerContract, TakingAJob) {
  Review w;
  GameState& st = w.st;
  st.userPoints = 65;
  st.cash = -5000000;
  st.sharePrice = 87;
  st.sharesHeld = 1700000;
  st.loanInstalment = 4000000;
  st.instalmentsLeft = 6;
  st.instalmentPaidThisWeek = 1;
  st.groundPlaces = 25000;
  st.stadiumCells[kCellFloodlights] = stadiumNumberText(4);
  st.ticketPrice = 900;
  for (int r = 721; r <= 735; ++r) st.players[r].contract = 3;
  const GameState before = st;
  // One offer: first division, slot 7 (position 7, records 121..140), 2 years;
  // then the money, share price and shares.
  ScriptedDraws draws{{2, 0}, {18, 6}, {2, 1}, {30000000, 1234567}, {20, 5}, {100000, 4321}};
  w.con.pushKey(keys::enter);
  reviewManagerContract(w.game, draws.fn());
  EXPECT_TRUE(draws.allTaken());

  EXPECT_EQ(utf8(st.teamName), utf8(fixed(cp("Όμιλος 7"), kNameWidth)));
  EXPECT_EQ(st.division, 1);
  EXPECT_EQ(st.userSlot, 7);
  EXPECT_EQ(st.userFirstPlayer, 121);
  EXPECT_EQ(st.squadSize, 13);
  EXPECT_EQ(st.managerContractYears, 2);
  EXPECT_EQ(st.cash, 191234567);
  EXPECT_EQ(st.sharePrice, 115);
  EXPECT_EQ(st.sharesHeld, 1614321);
  EXPECT_EQ(st.loanInstalment, 0);
  EXPECT_EQ(st.instalmentsLeft, 0);
  EXPECT_EQ(st.instalmentPaidThisWeek, 0);
  GameState bare;
  resetStadium(bare);
  EXPECT_TRUE(st.stadiumCells == bare.stadiumCells);
  EXPECT_EQ(st.ticketPrice, 100);
  EXPECT_EQ(utf8(st.stadiumCells[kCellSurface]), "  Χαλίκι   ");
  EXPECT_EQ(stadiumPlaces(st), 1000);
  // The new club's 20 contracts run 34 matchdays; nothing else of its players changes.
  for (int r = 121; r <= 140; ++r) {
    EXPECT_EQ(st.players[r].contract, 34) << r;
    Player p = st.players[r];
    p.contract = before.players[r].contract;
    EXPECT_TRUE(p == before.players[r]) << r;
  }
  // The two reserves went onto the transfer list after its nine players;
  // the old club keeps its thirteen.
  EXPECT_EQ(utf8(st.transferList[10].surname), utf8(fixed(cp("Φωτίου"), kPlayerWidth)));
  EXPECT_EQ(st.transferList[10].position, before.players[734].position);
  EXPECT_EQ(utf8(st.transferList[11].surname), utf8(fixed(cp("Χατζής"), kPlayerWidth)));
  EXPECT_EQ(st.transferList[11].position, before.players[735].position);
  EXPECT_TRUE(trim(st.transferList[12].surname).empty());
  for (int r = 1; r <= 9; ++r) EXPECT_TRUE(st.transferList[r] == before.transferList[r]) << r;
  for (int r = 721; r <= 733; ++r) EXPECT_TRUE(st.players[r] == before.players[r]) << r;
  EXPECT_TRUE(st.players[734].empty());
  EXPECT_TRUE(st.players[735].empty());
  // The clubs and the divisions themselves are as they were.
  EXPECT_TRUE(st.clubs == before.clubs);
  EXPECT_TRUE(st.slotNames == before.slotNames);
}

// Who goes onto a list with few free rows, who stays, and where.
TEST(ManagerContract, ReservesTheTransferListCannotHold) {
  struct Case {
    const char* what;
    int squad;               // the manager's squad before the move
    std::set<int> freeRows;  // of the transfer list, the others taken
    int slot, division;      // the new club (slot 1 of division 3 is his own)
    int onList;              // reserves that find a row
    int newSquad;
  } cases[] = {
      {"seven reserves, two free rows", 20, {19, 20}, 4, 2, 2, 13},
      {"seven reserves, list full", 20, {}, 4, 2, 0, 13},
      {"a free row among taken ones", 20, {5}, 4, 2, 1, 13},
      {"no reserves", 13, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 4, 2, 0, 13},
      {"his own club, one free row", 16, {20}, 1, 3, 1, 15},
      {"his own club, room for all", 16, {18, 19, 20}, 1, 3, 3, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Review w;
    GameState& st = w.st;
    const int first = w.userFirst();
    for (int k = 16; k <= c.squad; ++k) {
      Player& p = st.players[first + k - 1];
      p = st.players[first + k - 3];
      p.name = fixed(cp("Ρεζέρβας ") + digits(k), kPlayerWidth);
      p.ability = k % 10;
      p.abilityProgress = 100 + k;  // stays with the record
    }
    for (int k = c.squad + 1; k <= 20; ++k) st.players[first + k - 1] = Player{};
    st.squadSize = c.squad;
    for (int r = 1; r <= kTransferEntries; ++r)
      st.transferList[r] = c.freeRows.count(r)
                               ? TransferEntry{}
                               : TransferEntry{fixed(cp("Πιασμένη ") + digits(r), kPlayerWidth), cp("Ε")};
    const GameState before = st;
    ScriptedDraws money{{30000000, 0}, {20, 0}, {100000, 0}};
    takeJob(st, c.slot, c.division, 1, money.fn());

    // Every reserve is in exactly one place: a row of the list that was
    // free, or the old block; no taken row was written over.
    std::vector<Text> moved, stayed;
    for (int k = 14; k <= c.squad; ++k)
      (k - 14 < c.onList ? moved : stayed).push_back(before.players[first + k - 1].name);
    int row = 0;
    for (int r = 1; r <= kTransferEntries; ++r) {
      if (!c.freeRows.count(r)) {
        EXPECT_TRUE(st.transferList[r] == before.transferList[r]) << r;
      } else if (row < static_cast<int>(moved.size())) {
        EXPECT_EQ(utf8(st.transferList[r].surname), utf8(moved[static_cast<size_t>(row++)])) << r;
      } else {
        EXPECT_TRUE(trim(st.transferList[r].surname).empty()) << "no blank reserve copied into row " << r;
      }
    }
    EXPECT_EQ(row, c.onList);
    // Those that stayed close up behind the first thirteen, in order, with
    // attributes 1..7; the ability progress stays with each record.
    for (size_t i = 0; i < stayed.size(); ++i) {
      const Player& now = st.players[first + 13 + static_cast<int>(i)];
      EXPECT_EQ(utf8(now.name), utf8(stayed[i])) << i;
      const Player& was = before.players[first + 13 + c.onList + static_cast<int>(i)];
      for (int a = 1; a <= 7; ++a) EXPECT_EQ(now.attribute(a), a == 6 && c.division == 3 ? 34 : was.attribute(a)) << a;
      EXPECT_EQ(now.abilityProgress, before.players[first + 13 + static_cast<int>(i)].abilityProgress);
    }
    for (int k = 14 + static_cast<int>(stayed.size()); k <= 20; ++k)
      EXPECT_TRUE(st.players[first + k - 1].empty()) << k;
    for (int k = 1; k <= 13; ++k) EXPECT_EQ(st.players[first + k - 1].name, before.players[first + k - 1].name) << k;
    EXPECT_EQ(st.squadSize, c.newSquad);
    int named = 0;
    for (int k = 0; k < kBlockSize; ++k) named += !st.players[st.userFirstPlayer + k].empty();
    EXPECT_EQ(named, st.squadSize) << "the squad is every player of the new block";
  }
}

TEST(ManagerContract, FixedSeedOfferTakenOnTheScreen) {
  Review w;
  w.st.userPoints = 70;
  w.game.rng.seed(2024);
  w.con.pushKey(keys::enter);
  w.con.pushKey(keys::space);  // for a renewal, should no offer come
  reviewManagerContract(w.game);
  ASSERT_FALSE(w.con.waits.empty());
  const std::string line = cells(w.con.waits[0], 11, 21, 38);
  ASSERT_EQ(line.find("Όμιλος "), 0u) << line;
  EXPECT_EQ(w.con.keysLeft(), 1u) << "one offer, accepted with Enter";
  int position = std::stoi(line.substr(std::string("Όμιλος ").size()));
  EXPECT_GE(position, 1);
  EXPECT_LE(position, 18) << "70 points: a first-division club";
  EXPECT_NE(line.find(" σε ζητάει για " + std::to_string(w.st.managerContractYears) + " χρόνια"), std::string::npos);
  EXPECT_EQ(w.st.teamName, w.st.clubs[position].name);
  EXPECT_EQ(w.st.userPosition(), position);
  EXPECT_EQ(w.st.userFirstPlayer, GameState::firstPlayerOfPosition(position));
  EXPECT_GE(w.st.cash, 190000000);
  EXPECT_LT(w.st.cash, 220000000);
  EXPECT_GE(w.st.sharesHeld, 1610000);
  EXPECT_LT(w.st.sharesHeld, 1710000);
}

// A console that keeps every beat of the animation: the deadline it was
// given, the virtual time it was called at and the screen.
class BeatConsole : public platform::HeadlessConsole {
 public:
  struct Beat {
    double deadline, at;
    platform::Page page;
    std::string screen;
  };
  std::vector<Beat> beats;
  std::optional<platform::Key> waitKeyUntil(double deadline) override {
    beats.push_back({deadline, monotonicSeconds(), page(0), screenText()});
    return HeadlessConsole::waitKeyUntil(deadline);
  }
};

struct GameOverRun {
  explicit GameOverRun(std::initializer_list<double> keyTimes, bool typedAheadDiscarded = false) {
    con.setFlushDiscards(typedAheadDiscarded);
    for (double t : keyTimes) con.pushKey(keys::space, t);
  }
  // Runs the screen to its end; the ProgramEnd it throws.
  platform::ProgramEnd run(GameOverKind kind) {
    try {
      showGameOver(game, kind);
    } catch (const platform::ProgramEnd& end) {
      return end;
    }
    ADD_FAILURE() << "the game-over screen returned";
    return {};
  }
  test::TempFolder folder;
  BeatConsole con;
  platform::DiskFiles files{folder.path()};
  Game game{con, files};
};

constexpr double kBeat = 0.005;
constexpr int kBeatsPerPass = 35;  // five band steps of seven letter rows

TEST(GameOver, BothScreensAndTheEndOfTheProgram) {
  struct Case {
    GameOverKind kind;
    const char* golden;
    const char* left;
    const char* right;
  } cases[] = {{GameOverKind::fired, "game_over_fired.txt", "A", "I"},
               {GameOverKind::bankrupt, "game_over_bankrupt.txt", "X", "Σ"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    GameOverRun r({0.3});  // in the second pass, so the first one has one wait per beat
    r.game.scr.color({Pc::white, Pc::blue});
    r.game.scr.printAt(5, 5, "left over from the season");
    platform::ProgramEnd end = r.run(c.kind);
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.message, "");
    ASSERT_GE(r.con.beats.size(), static_cast<size_t>(kBeatsPerPass));
    // The screen after the first band step with its first letter row, and at
    // the end of the first pass.
    const auto& first = r.con.beats[0];
    const auto& pass = r.con.beats[kBeatsPerPass - 1];
    test::expectGolden(c.golden, "after the first beat:\n" + first.screen + "\nat the end of a pass:\n" + pass.screen);
    // Letters: down the right edge at the rows where (row + step) mod 5 is 1,
    // up the left edge at 26 - row; blanks elsewhere.
    for (int row = 10; row <= 16; ++row) {
      bool lit = (row + 5) % 5 == 1;
      EXPECT_EQ(test::cells(test::lineOf(pass.screen, row), 80, 1), lit ? c.right : " ") << row;
      EXPECT_EQ(test::cells(test::lineOf(pass.screen, 26 - row), 1, 1), lit ? c.left : " ") << row;
    }
    // Colours: the wall black on brown, the message box and the bands black
    // on green, the bottom bar black on green.
    auto colours = [&](int row, int col) {
      uint8_t a = pass.page[static_cast<size_t>((row - 1) * 80 + col - 1)].attr;
      return std::pair(platform::attrFg(a), platform::attrBg(a));
    };
    for (int row : {1, 9, 11, 15, 17, 24}) EXPECT_EQ(colours(row, 40), std::pair(0, 6)) << row;
    for (int row : {10, 12, 13, 14, 16, 25}) EXPECT_EQ(colours(row, 40), std::pair(0, 2)) << row;
    EXPECT_EQ(colours(13, 2), std::pair(0, 6));
    EXPECT_EQ(colours(13, 79), std::pair(0, 6));
    // The program ends on a clear light-grey-on-black screen, cursor home,
    // and nothing was saved.
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(r.con.rowText(row), std::string(80, ' ')) << row;
    EXPECT_EQ(r.con.fgAt(25, 80), 7);
    EXPECT_EQ(r.con.bgAt(1, 1), 0);
    EXPECT_EQ(r.con.cursorRow(), 1);
    EXPECT_EQ(r.con.cursorCol(), 1);
    EXPECT_TRUE(std::filesystem::is_empty(r.folder.path()));
  }
}

// Every beat is a real wait of 5 ms on the clock (the headless clock jumps
// to it); a key ends the animation after the pass that begins once it came.
TEST(GameOver, AKeyEndsTheAnimationAfterTheNextPass) {
  struct Case {
    const char* what;
    std::vector<double> keyTimes;
    bool typedAheadDiscarded;
    int passes;
  } cases[] = {
      {"a key as the screen appears", {0.0}, false, 1},
      {"a key in the first pass", {0.1}, false, 2},
      {"a key in the third pass", {0.4}, false, 4},
      {"a key typed before the screen is discarded", {0.0, 0.4}, true, 4},
      {"keys in a burst count once", {0.2, 0.2, 0.2001, 0.21}, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameOverRun r({});
    r.con.setFlushDiscards(c.typedAheadDiscarded);
    for (double t : c.keyTimes) r.con.pushKey('q', t);
    r.run(GameOverKind::bankrupt);
    std::vector<double> deadlines;
    for (const auto& b : r.con.beats)
      if (deadlines.empty() || b.deadline != deadlines.back()) deadlines.push_back(b.deadline);
    ASSERT_EQ(deadlines.size(), static_cast<size_t>(c.passes * kBeatsPerPass));
    for (size_t i = 0; i < deadlines.size(); ++i)
      EXPECT_NEAR(deadlines[i], kBeat * static_cast<double>(i + 1), 1e-9) << i;
    EXPECT_NEAR(r.con.monotonicSeconds(), c.passes * kBeatsPerPass * kBeat, 1e-9);
    EXPECT_EQ(r.con.keysLeft(), 0u);
  }
}

}  // namespace
}  // namespace zav
