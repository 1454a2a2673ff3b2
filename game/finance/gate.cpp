// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/finance/gate.h"

#include <cmath>

#include "game/finance/stadium.h"
#include "game/shell/books.h"

namespace zav {

namespace {

// Dearer tickets keep the crowd down whatever the ground holds.
double crowdSpread(int ticketPrice, double places) {
  // The tests run from the dearest price down and the first match wins: 3001 spreads over 1500,
  // while exactly 3000 still spreads over all the places.
  if (ticketPrice > 9000) return 500;
  if (ticketPrice > 8000) return 600;
  if (ticketPrice > 7000) return 700;
  if (ticketPrice > 6000) return 800;
  if (ticketPrice > 5000) return 900;
  if (ticketPrice > 3000) return 1500;
  return places;
}

// A club in form draws more people.
int formBonus(int userPoints) {
  if (userPoints > 60) return 1000;
  if (userPoints > 50) return 700;
  if (userPoints > 40) return 400;
  if (userPoints > 30) return 100;
  return 50;
}

}  // namespace

bool playsAway(const GameState& st) { return st.venue == Venue::away; }

double homeAttendance(int ticketPrice, double places, int userPoints, const std::function<double()>& draw) {
  double crowd = std::floor(crowdSpread(ticketPrice, places) * draw());
  // With 10000 places, a price of 2000, 45 points and a fraction of 0.5, the crowd is 5000 + 400 =
  // 5400.
  crowd += formBonus(userPoints);
  if (crowd < 500) crowd = std::floor(20 * draw()) + 510;
  // The cap comes last, so on a ground of 300 places even a crowd raised to 510 or more ends at
  // 300.
  if (places < crowd) crowd = places;
  return crowd;
}

double takeGate(Game& g) {
  GameState& st = g.st;
  if (playsAway(st)) {
    st.attendance = g.rng.below(3000) + 700;
    return 0;
  }
  double places = static_cast<double>(stadiumPlaces(st));
  st.attendance = homeAttendance(st.ticketPrice, places, st.userPoints, [&] { return g.rng.next(); });
  // The takings use the attendance set just above, so the crowd must be settled before the
  // booking.
  return bookIncome(st, kInGate, st.ticketPrice * st.attendance);
}

}  // namespace zav
