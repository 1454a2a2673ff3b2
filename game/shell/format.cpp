// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/shell/format.h"

#include <cmath>
#include <cstdio>

namespace zav {

Text formatThousands(double amount) {
  // The digits of the whole drachmas below the amount, written from the
  // double itself: a loaded slot may hold any finite amount, far beyond what
  // a 64-bit integer can take.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(std::floor(amount)));
  const Text digitsText = buffer;
  Text grouped;
  int count = 0;
  for (auto it = digitsText.rbegin(); it != digitsText.rend(); ++it) {
    if (count > 0 && count % 3 == 0) grouped.insert(grouped.begin(), '.');
    grouped.insert(grouped.begin(), *it);
    ++count;
  }
  return (amount < 0 ? "-" : "") + grouped;
}

Text venueWord(Venue venue) {
  static const Text home = cp("Εντός"), away = cp("Εκτός");
  switch (venue) {
    case Venue::home: return home;
    case Venue::away: return away;
    default: return "";
  }
}

}  // namespace zav
