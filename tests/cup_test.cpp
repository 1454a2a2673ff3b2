// SPDX-License-Identifier: GPL-3.0-or-later
// The cup: a round end to end on the headless console, the rules of its
// steps as tables, the final and a whole cup of six rounds.
#include <algorithm>
#include <set>
#include <vector>

#include "game/match/cup.h"
#include "game/match/squad_check.h"
#include "game/season/season_setup.h"
#include "tests/match_world.h"
#include "tests/screen_cells.h"

namespace zav {
namespace {

using test::cells;
using test::MatchWorld;
using test::ScriptedDraws;

int fg(const test::RecordingConsole::Wait& w, int row, int col) { return w.attrAt(row, col) & 0x0F; }

// The match world with its cup drawn, every wait answered with Space.
struct CupWorld : MatchWorld {
  explicit CupWorld(uint64_t seed = 7) {
    con.answerBoxes = true;
    game.rng.seed(seed);
    st.cupDrawn.fill(0);
    drawCupFirstRound(game);
    game.rng.seed(seed + 1);
  }
  std::string name(int position) const { return utf8(st.clubs[position].name); }
  int userTieOfRound(int ties) const {
    for (int i = 1; i <= ties; ++i)
      if (st.cupTies(i, kTieHome) == kUserClub || st.cupTies(i, kTieAway) == kUserClub) return i;
    return 0;
  }
  void playRound(int k) {
    st.matchday = 5 * k;
    st.cupPlayedThisWeek = 0;  // the league matchday between two cup weeks clears it
    playCupRound(game, digits(k), kRoundTies[k], kRoundTies[k + 1]);
  }
  static constexpr int kRoundTies[8] = {0, 22, 16, 8, 4, 2, 1, 1};
};

TEST(CupRound, FirstRoundEndToEnd) {
  CupWorld w;
  const int userTie = w.userTieOfRound(22);
  ASSERT_GT(userTie, 0) << "the seed must put the user's club in a tie";
  const bool atHome = w.st.cupTies(userTie, kTieHome) == MatchWorld::kUserClub;
  const auto draw = w.st.cupTies;
  w.st.boughtThisWeek = 1;
  const int contractBefore = w.st.players[w.userFirst()].contract;

  w.playRound(1);

  // The draw screen: the 22 ties, and the 10 byes on the right.
  const auto& drawn = w.con.waitShowing("ΚΛΗΡΩΣΗ ΚΥΠΕΛΛΟΥ");
  EXPECT_EQ(test::lineOf(drawn.screen, 1), std::string(32, ' ') + "ΚΛΗΡΩΣΗ ΚΥΠΕΛΛΟΥ" + std::string(32, ' '));
  EXPECT_EQ(test::lineOf(drawn.screen, 2), " ΑΓΩΝΑΣ       ΟΜΑΔΑ 1" + std::string(11, ' ') + "ΟΜΑΔΑ 2" +
                                               std::string(15, ' ') + "ΑΝΕΥ ΑΓΩΝΟΣ" + std::string(15, ' '));
  EXPECT_EQ(test::lineOf(drawn.screen, 25), std::string(30, ' ') + "Πάτησε ένα πλήκτρο." + std::string(31, ' '));
  for (int i = 1; i <= 22; ++i) {
    std::string number = std::to_string(i);
    if (number.size() < 2) number = " " + number;
    EXPECT_EQ(cells(test::lineOf(drawn.screen, i + 2), 1, 47),
              number + "ος αγώνας : " + w.name(draw(i, 1)) + " - " + w.name(draw(i, 2)))
        << "tie " << i;
  }
  for (int m = 1; m <= 10; ++m)
    EXPECT_EQ(cells(test::lineOf(drawn.screen, m + 2), 55, 15), w.name(draw(m, 5))) << "bye " << m;
  EXPECT_EQ(cells(test::lineOf(drawn.screen, 13), 48, 33), std::string(33, ' '));

  // The user's tie live, under the cup's status line.
  const std::string status =
      std::string(" Αγώνας Κυπέλλου. │ 1ος γύρος κυπέλλου │ ") + (atHome ? "Εντός" : "Εκτός") + "  ";
  EXPECT_EQ(test::lineOf(w.con.waitShowing("Τέλος Αγώνα.").screen, 25).substr(0, status.size()), status);
  EXPECT_NE(w.st.liveScore[1], w.st.liveScore[2]);

  // The results screen: every tie decided, the winner lit.
  const auto& results = w.con.waits.back();
  EXPECT_EQ(test::lineOf(results.screen, 1), std::string(19, ' ') + "ΑΠΟΤΕΛΕΣΜΑΤΑ 1ου ΓΥΡΟΥ ΤΟΥ ΚΥΠΕΛΛΟΥ ΕΛΛΑΔΟΣ" +
                                                 std::string(18, ' '));
  EXPECT_EQ(test::lineOf(results.screen, 2), std::string(17, ' ') + "ΟΜΑΔΑ 1" + std::string(11, ' ') + "ΟΜΑΔΑ 2" +
                                                 std::string(14, ' ') + "ΣΚΟΡ" + std::string(20, ' '));
  for (int i = 1; i <= 22; ++i) {
    const std::string line = cells(test::lineOf(results.screen, i + 2), 18, 46);
    const int h = std::stoi(cells(line, 38, 3)), a = std::stoi(cells(line, 44, 3));
    SCOPED_TRACE("tie " + std::to_string(i));
    EXPECT_EQ(cells(line, 1, 37), w.name(draw(i, 1)) + " - " + w.name(draw(i, 2)) + "    ");
    EXPECT_EQ(cells(test::lineOf(results.screen, i + 2), 64, 17), std::string(17, ' ')) << "nothing right of the score";
    EXPECT_NE(h, a);
    if (i == userTie) {
      EXPECT_EQ(h, w.st.liveScore[1]);
      EXPECT_EQ(a, w.st.liveScore[2]);
    } else {
      EXPECT_TRUE(h >= 1 && h <= 5 && a >= 1 && a <= 5) << h << " - " << a;
    }
    const bool homeWon = h > a;
    EXPECT_EQ(fg(results, i + 2, 18), homeWon ? 7 : 6);
    EXPECT_EQ(fg(results, i + 2, 56), homeWon ? 7 : 6);
    EXPECT_EQ(fg(results, i + 2, 36), homeWon ? 6 : 7);
    EXPECT_EQ(fg(results, i + 2, 62), homeWon ? 6 : 7);
    EXPECT_EQ(w.st.cupDrawn[i], homeWon ? draw(i, 1) : draw(i, 2));
  }
  EXPECT_EQ(w.st.cupPlayedThisWeek, 1);
  EXPECT_EQ(w.st.boughtThisWeek, 0);
  EXPECT_EQ(w.st.players[w.userFirst()].contract, contractBefore - 1);
  EXPECT_TRUE(w.st.cupHolder.empty());
}

TEST(CupRound, SecondRoundPairsTheFirstRoundWinnersThenTheByes) {
  GameState st;
  // Tie i: club i at home to club 22 + i; odd ties won at home, even away.
  for (int i = 1; i <= 22; ++i) {
    st.cupTies(i, kTieHome) = i;
    st.cupTies(i, kTieAway) = 22 + i;
    st.cupTies(i, kTieHomeGoals) = i % 2 == 1 ? 3 : 1;
    st.cupTies(i, kTieAwayGoals) = i % 2 == 1 ? 2 : 4;
  }
  for (int m = 1; m <= 10; ++m) st.cupTies(m, kTieBye) = 44 + m;
  bookCupWinners(st, "1", 22);
  pairNextCupRound(st, 32, 16);
  struct Row {
    int tie, home, away;
  };
  const Row rows[] = {
      {1, 1, 17},    // winner of tie 1 v winner of tie 17
      {2, 24, 40},   // away winners of ties 2 and 18
      {6, 28, 44},   // tie 6 v tie 22, the last tie of round 1
      {7, 7, 45},    // tie 7 v the first bye
      {8, 30, 46},   //
      {16, 38, 54},  // tie 16 v the tenth bye
  };
  for (const Row& r : rows) {
    EXPECT_EQ(st.cupTies(r.tie, kTieHome), r.home) << "tie " << r.tie;
    EXPECT_EQ(st.cupTies(r.tie, kTieAway), r.away) << "tie " << r.tie;
  }
  std::set<int> clubs;
  for (int m = 1; m <= 16; ++m) clubs.insert({st.cupTies(m, kTieHome), st.cupTies(m, kTieAway)});
  EXPECT_EQ(clubs.size(), 32u);

  // Later rounds have no byes: winner m meets winner 8 + m.
  st.cupDrawn[17] = -1;
  bookCupWinners(st, "2", 16);
  pairNextCupRound(st, 16, 8);
  EXPECT_EQ(st.cupDrawn[17], -1);
  EXPECT_EQ(st.cupTies(1, kTieHome), 1);   // tie 1 won at home
  EXPECT_EQ(st.cupTies(1, kTieAway), 9);   // tie 9 (club 9 v the third bye) won at home
  EXPECT_EQ(st.cupTies(8, kTieAway), 54);  // tie 16 won away by the tenth bye
}

TEST(CupRound, RandomTiesAreNeverLevelAndEverySideScores) {
  struct Case {
    std::initializer_list<ScriptedDraws::Step> draws;
    int home, away;
  };
  const Case cases[] = {
      {{{5, 2}, {5, 3}}, 3, 4},
      {{{5, 0}, {5, 0}, {5, 4}, {5, 0}}, 5, 1},  // level 1 - 1 drawn again
      {{{5, 4}, {5, 4}, {5, 2}, {5, 2}, {5, 0}, {5, 1}}, 1, 2},
  };
  for (const Case& c : cases) {
    GameState st;
    ScriptedDraws draws(c.draws);
    drawCupScores(st, 1, draws.fn());
    EXPECT_TRUE(draws.allTaken());
    EXPECT_EQ(st.cupTies(1, kTieHomeGoals), c.home);
    EXPECT_EQ(st.cupTies(1, kTieAwayGoals), c.away);
  }
  GameState st;
  Random rng(11);
  for (int round = 0; round < 100; ++round) {
    drawCupScores(st, kCupTies, drawsFrom(rng));
    for (int i = 1; i <= kCupTies; ++i) {
      EXPECT_NE(st.cupTies(i, kTieHomeGoals), st.cupTies(i, kTieAwayGoals));
      EXPECT_TRUE(st.cupTies(i, kTieHomeGoals) >= 1 && st.cupTies(i, kTieHomeGoals) <= 5 && st.cupTies(i, kTieAwayGoals) >= 1 && st.cupTies(i, kTieAwayGoals) <= 5);
    }
  }
}

TEST(CupRound, UserTiePlayedAgainWhileLevel) {
  struct Case {
    int club1, club2;
    Venue venue;
    const char* word;
  };
  const Case cases[] = {{MatchWorld::kUserClub, 5, Venue::home, "Εντός"}, {5, MatchWorld::kUserClub, Venue::away, "Εκτός"}};
  for (const Case& c : cases) {
    CupWorld w;
    SCOPED_TRACE(c.word);
    w.st.cupTies(3, kTieHome) = c.club1;
    w.st.cupTies(3, kTieAway) = c.club2;
    w.st.boughtThisWeek = 1;
    struct Played {
      int homeFirst, awayFirst;
      std::string homeName, awayName, status;
    };
    std::vector<Played> played;
    // Level at 8 - 8 (the decider found a full goal list), then decided.
    auto fake = [&](Game& g, int hf, int af, const Text& hn, const Text& an, const Text& status) {
      EXPECT_EQ(g.st.boughtThisWeek, played.empty() ? 1 : 0);
      played.push_back({hf, af, utf8(hn), utf8(an), utf8(status)});
      g.st.liveScore[1] = played.size() == 1 ? 8 : 1;
      g.st.liveScore[2] = played.size() == 1 ? 8 : 2;
      g.st.boughtThisWeek = 1;  // a purchase during the match is not expected, but clearing follows it
    };
    playUserCupTie(w.game, "4", 3, fake);
    ASSERT_EQ(played.size(), 2u);
    for (const Played& p : played) {
      EXPECT_EQ(p.homeFirst, GameState::firstPlayerOfPosition(c.club1));
      EXPECT_EQ(p.awayFirst, GameState::firstPlayerOfPosition(c.club2));
      EXPECT_EQ(p.homeName, w.name(c.club1));
      EXPECT_EQ(p.awayName, w.name(c.club2));
      EXPECT_EQ(p.status, std::string(" Αγώνας Κυπέλλου. │ 4ος γύρος κυπέλλου │ ") + c.word + "  ");
    }
    EXPECT_EQ(w.st.venue, c.venue);
    EXPECT_EQ(w.st.opponentName, w.st.clubs[5].name);
    EXPECT_EQ(w.st.opponentFirstPlayer, GameState::firstPlayerOfPosition(5));
    EXPECT_EQ(w.st.cupTies(3, kTieHomeGoals), 1);
    EXPECT_EQ(w.st.cupTies(3, kTieAwayGoals), 2);
    EXPECT_EQ(w.st.boughtThisWeek, 0);
  }
}

TEST(CupRound, FinalAtMatchdayThirtyCrownsTheHolder) {
  struct Case {
    int matchday;
    bool crowned;
  };
  for (const Case& c : {Case{30, true}, Case{25, false}}) {
    CupWorld w;
    w.st.cupTies(1, kTieHome) = 3;
    w.st.cupTies(1, kTieAway) = 40;
    w.st.matchday = c.matchday;
    playCupRound(w.game, "6", 1, 1);
    const int winner = w.st.cupTies(1, kTieHomeGoals) > w.st.cupTies(1, kTieAwayGoals) ? 3 : 40;
    EXPECT_EQ(w.st.cupDrawn[1], winner);
    EXPECT_EQ(w.st.cupHolder, c.crowned ? w.st.clubs[winner].name : Text()) << c.matchday;
    // No club is left to meet the holder: the final stays as it was played.
    EXPECT_EQ(w.st.cupTies(1, kTieHome), 3);
    EXPECT_EQ(w.st.cupTies(1, kTieAway), 40);
  }
}

TEST(CupRound, SquadCheckAfterTheRound) {
  struct Case {
    int cards, stamina, absence, weeks;  // weeks: the draw's value + 1
    int cardsAfter, absenceAfter;
  };
  const Case cases[] = {
      {5, 60, 0, 4, 2, 1},   // suspended for one match, two cards left
      {3, 20, 0, 9, 0, 1},   // suspended, not injured on top
      {0, 29, 0, 4, 0, 4},   // tired and fit: injured for the drawn weeks
      {0, 29, 2, 7, 0, 2},   // already out: no new injury
      {2, 30, 0, 9, 2, 0},   // neither
      {4, 10, 3, 1, 1, 1},   // a suspension replaces the weeks left
  };
  CupWorld w;
  const int n = static_cast<int>(std::size(cases));
  w.st.squadSize = n;
  std::vector<ScriptedDraws::Step> steps;
  for (int k = 0; k < n; ++k) {
    Player& p = w.st.players[w.userFirst() + k];
    p.cards = cases[k].cards, p.stamina = cases[k].stamina, p.absence = cases[k].absence;
    steps.push_back({9, cases[k].weeks - 1});
  }
  Player& outside = w.st.players[w.userFirst() + n];  // beyond the squad: never looked at
  outside.cards = 3, outside.stamina = 5, outside.absence = 0;
  auto it = steps.begin();
  checkSquadAfterMatch(w.st, [&](int range) {
    EXPECT_EQ(range, 9);
    return (it++)->value;
  });
  EXPECT_EQ(it, steps.end());
  for (int k = 0; k < n; ++k) {
    const Player& p = w.st.players[w.userFirst() + k];
    EXPECT_EQ(p.cards, cases[k].cardsAfter) << "case " << k;
    EXPECT_EQ(p.absence, cases[k].absenceAfter) << "case " << k;
  }
  EXPECT_EQ(outside.cards, 3);
  EXPECT_EQ(outside.absence, 0);
}

TEST(CupRound, AWholeCupLeavesOneClub) {
  for (uint64_t seed : {3u, 7u, 21u}) {
    CupWorld w(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::set<int> in;
    for (int i = 1; i <= 22; ++i) in.insert({w.st.cupTies(i, kTieHome), w.st.cupTies(i, kTieAway)});
    for (int m = 1; m <= 10; ++m) in.insert(w.st.cupTies(m, kTieBye));
    ASSERT_EQ(in.size(), 54u) << "every club enters the cup";
    for (int k = 1; k <= 6; ++k) {
      const int ties = CupWorld::kRoundTies[k];
      std::set<int> playing, winners;
      for (int i = 1; i <= ties; ++i) playing.insert({w.st.cupTies(i, kTieHome), w.st.cupTies(i, kTieAway)});
      ASSERT_EQ(playing.size(), static_cast<size_t>(2 * ties)) << "round " << k;
      for (int c : playing) EXPECT_TRUE(in.count(c)) << "round " << k << ": club " << c << " was out";
      const size_t waitsBefore = w.con.waits.size();
      w.playRound(k);
      // The draw screen: this round's ties only, and the byes in round 1 only.
      const std::string& drawn = w.con.waits[waitsBefore].screen;
      ASSERT_NE(drawn.find("ΚΛΗΡΩΣΗ ΚΥΠΕΛΛΟΥ"), std::string::npos) << "round " << k;
      EXPECT_NE(cells(test::lineOf(drawn, ties + 2), 15, 15), std::string(15, ' ')) << "round " << k;
      if (ties < kCupTies) {
        EXPECT_EQ(test::lineOf(drawn, ties + 3), std::string(80, ' ')) << "round " << k;
      }
      EXPECT_EQ(cells(test::lineOf(drawn, 3), 55, 15) == std::string(15, ' '), k > 1) << "round " << k;
      // The results screen: the round's digit in its title.
      EXPECT_NE(w.con.waits.back().screen.find("ΑΠΟΤΕΛΕΣΜΑΤΑ " + std::to_string(k) + "ου ΓΥΡΟΥ"), std::string::npos);
      for (int i = 1; i <= ties; ++i) {
        const int b = w.st.cupDrawn[i];
        EXPECT_TRUE(playing.count(b)) << "round " << k;
        winners.insert(b);
      }
      EXPECT_EQ(winners.size(), static_cast<size_t>(ties)) << "round " << k;
      if (k == 1)
        for (int m = 1; m <= 10; ++m) winners.insert(w.st.cupDrawn[22 + m]);
      in = winners;
    }
    ASSERT_EQ(in.size(), 1u);
    EXPECT_EQ(w.st.cupHolder, w.st.clubs[*in.begin()].name);
    EXPECT_FALSE(w.st.cupHolder.empty());
  }
}

TEST(CupRound, RoundsLargerThanTheTablesPlayWhatFits) {
  CupWorld w;
  w.st.matchday = 5;
  EXPECT_NO_THROW(playCupRound(w.game, "1", 40, 40));
  const auto& results = w.con.waits.back();
  EXPECT_NE(cells(test::lineOf(results.screen, 24), 18, 15), std::string(15, ' ')) << "tie 22 shown";
  for (int i = 1; i <= 22; ++i) EXPECT_NE(w.st.cupTies(i, kTieHomeGoals), w.st.cupTies(i, kTieAwayGoals));
}

}  // namespace
}  // namespace zav
