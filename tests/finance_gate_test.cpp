// SPDX-License-Identifier: GPL-3.0-or-later
#include <vector>

#include "game/finance/gate.h"
#include "game/finance/stadium.h"
#include "tests/support.h"

namespace zav {
namespace {

// Hands out scripted fractions and counts how many were taken.
struct Draws {
  std::vector<double> values;
  size_t taken = 0;
  std::function<double()> fn() {
    return [this] { return values.at(taken++); };
  }
};

TEST(GateMoney, PriceBandsSetTheSpread) {
  // r = 0.9 and 0 points (+50): the crowd is floor(0.9 × spread) + 50; the
  // ground of 10000 places never caps it.
  struct Case {
    int price;
    double crowd;
  } cases[] = {{9999, 500}, {9001, 500}, {9000, 590}, {8001, 590}, {8000, 680}, {7001, 680}, {7000, 770},
               {6001, 770}, {6000, 860}, {5001, 860}, {5000, 1400}, {3001, 1400}, {3000, 9050}, {0, 9050}};
  for (const Case& c : cases) {
    Draws d{{0.9}};
    EXPECT_EQ(homeAttendance(c.price, 10000, 0, d.fn()), c.crowd) << c.price;
    EXPECT_EQ(d.taken, 1u) << c.price;
  }
}

TEST(GateMoney, FormBonusByPoints) {
  struct Case {
    int points;
    double bonus;
  } cases[] = {{61, 1000}, {60, 700}, {51, 700}, {50, 400}, {41, 400}, {40, 100}, {31, 100}, {30, 50}, {0, 50}};
  for (const Case& c : cases) {
    Draws d{{0.5}};
    EXPECT_EQ(homeAttendance(3000, 10000, c.points, d.fn()), 5000 + c.bonus) << c.points;
  }
  // The bonus comes before the minimum and the cap: 70 points on a spread of
  // 500 give 1000..1499.
  Draws low{{0.0}}, high{{0.9999}};
  EXPECT_EQ(homeAttendance(9500, 100000, 70, low.fn()), 1000);
  EXPECT_EQ(homeAttendance(9500, 100000, 70, high.fn()), 1499);
}

TEST(GateMoney, SmallCrowdRaisedTo510To529ThenCappedToPlaces) {
  Draws lowest{{0.0, 0.0}}, highest{{0.0, 0.9999}};
  EXPECT_EQ(homeAttendance(9500, 100000, 0, lowest.fn()), 510);
  EXPECT_EQ(lowest.taken, 2u);
  EXPECT_EQ(homeAttendance(9500, 100000, 0, highest.fn()), 529);
  // 499 + 50 is not below 500: no second draw.
  Draws edge{{0.9999}};
  EXPECT_EQ(homeAttendance(9500, 100000, 0, edge.fn()), 549);
  EXPECT_EQ(edge.taken, 1u);
  // A ground of 300 places: raised to 510..529 first, then capped.
  Draws small{{0.0, 0.5}};
  EXPECT_EQ(homeAttendance(100, 300, 0, small.fn()), 300);
  EXPECT_EQ(small.taken, 2u);
  // Cheap tickets fill a small ground to the last place.
  Draws full{{0.9999}};
  EXPECT_EQ(homeAttendance(100, 1000, 70, full.fn()), 1000);
}

struct GateFixture : test::GameFixture {
  GateFixture() : GameFixture(false) {
    resetStadium(game.st);
    game.st.cash = 1000000;
    game.st.accounts[kInGate] = 777;
    game.st.ticketPrice = 2000;
  }
};

TEST(GateMoney, HomeMatchBooksTicketsIntoCashAndItem7) {
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    GateFixture f;
    GameState& st = f.game.st;
    f.game.rng.seed(seed);
    st.venue = Venue::home;
    double gate = takeGate(f.game);
    EXPECT_GE(st.attendance, 500);   // 0 points: anything below 500 is raised to 510..529
    EXPECT_LE(st.attendance, 1000);  // never more than the places
    EXPECT_EQ(gate, 2000 * st.attendance);
    EXPECT_EQ(st.accounts[kInGate], gate);  // replaces the week's earlier gate
    EXPECT_EQ(st.cash, 1000000 + gate);
  }
}

TEST(GateMoney, AwayMatchDrawsACrowdAndBooksNothing) {
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    GateFixture f;
    GameState& st = f.game.st;
    f.game.rng.seed(seed);
    st.venue = Venue::away;
    EXPECT_EQ(takeGate(f.game), 0);
    EXPECT_GE(st.attendance, 700);
    EXPECT_LE(st.attendance, 3699);
    EXPECT_EQ(st.attendance, static_cast<int>(st.attendance));
    EXPECT_EQ(st.accounts[kInGate], 777);
    EXPECT_EQ(st.cash, 1000000);
  }
}

}  // namespace
}  // namespace zav
