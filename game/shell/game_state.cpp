// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/shell/game_state.h"

#include <charconv>
#include <stdexcept>

namespace zav {

// Gives the game's world its blank starting state and translates between the numberings its tables
// use. Attributes and counters are reached by number through references, so callers can write
// through them, and a number out of range throws. Club names live both in the club list and in the
// division slots, and the two sync methods copy one over the other. The fixture search relies on
// the slot names being current.
int& Player::attribute(int i) {
  switch (i) {
    case 1: return ability;
    case 2: return stamina;
    case 3: return goals;
    case 4: return cards;
    case 5: return experience;
    case 6: return contract;
    case 7: return absence;
    case 8: return abilityProgress;
  }
  throw std::out_of_range("player attribute " + std::to_string(i));
}

int& Club::counter(int i) {
  switch (i) {
    case 1: return homeWins;
    case 2: return homeDraws;
    case 3: return homeLosses;
    case 4: return awayWins;
    case 5: return awayDraws;
    case 6: return awayLosses;
    case 7: return goalsFor;
    case 8: return goalsAgainst;
    case 9: return points;
  }
  throw std::out_of_range("club counter " + std::to_string(i));
}

// Pads these texts to their fixed widths. Club and player names get their blanks from their own
// member initialisers.
GameState::GameState() {
  for (int d = 1; d <= 3; ++d)
    for (int s = 1; s <= kDivisionSize; ++s) {
      slotNames(s, d) = Text(kNameWidth, ' ');
      slotKeys(s, d) = Text(kKeyWidth, ' ');
    }
  for (auto& k : clubKeys) k = Text(kKeyWidth, ' ');
  for (auto& c : stadiumCells) c = Text(11, ' ');
  for (auto& c : poolsCoupon) c = Text(3, ' ');
  for (auto& c : poolsResults) c = Text(1, ' ');
  for (auto& h : horseNames) h = Text(12, ' ');
  for (auto& n : absenceTexts) n = Text(40, ' ');
}

// Slot 3 of division 2 is club 21. Call this after changing clubs; the reverse copy would
// overwrite the change with the old slot names.
void GameState::syncSlotNamesFromClubs() {
  for (int d = 1; d <= 3; ++d)
    for (int s = 1; s <= kDivisionSize; ++s) slotNames(s, d) = clubs[positionOf(s, d)].name;
}

void GameState::syncClubsFromSlotNames() {
  for (int d = 1; d <= 3; ++d)
    for (int s = 1; s <= kDivisionSize; ++s) clubs[positionOf(s, d)].name = slotNames(s, d);
}

int firstPlayerOf(std::string_view key) {
  // from_chars does not skip blanks, so they are removed first. " 21     " gives 21; an all-blank
  // key gives 0, which is no player record.
  size_t b = key.find_first_not_of(' ');
  if (b == std::string_view::npos) return 0;
  key.remove_prefix(b);
  int v = 0;
  std::from_chars(key.data(), key.data() + key.size(), v);
  return v;
}

// Position 2 gives 21, the first record of the second block of twenty players.
Text clubKeyOf(int position) { return fixed(numberText(20 * position - 19), kKeyWidth); }

std::optional<UserFixture> userFixture(const GameState& st) {
  if (st.division < 1 || st.division > 3) return std::nullopt;
  // Each round holds nine rows per division in turn: with roundRow 28, division 2 has rows 37 to
  // 45.
  const int first = st.roundRow + kDivisionSize / 2 * (st.division - 1);
  if (first < 1 || first + kDivisionSize / 2 - 1 > kFixtureRows) return std::nullopt;
  for (int row = first; row < first + kDivisionSize / 2; ++row) {
    const int h = st.fixtures(row, 1), a = st.fixtures(row, 2);
    // Slots are checked before they index slotNames; a row with a bad slot is passed over.
    if (h < 1 || h > kDivisionSize || a < 1 || a > kDivisionSize) continue;
    // The comparison includes the padding, so teamName must be blank-filled like the slot names.
    if (st.slotNames(h, st.division) == st.teamName) return UserFixture{h, a, true};
    if (st.slotNames(a, st.division) == st.teamName) return UserFixture{h, a, false};
  }
  return std::nullopt;
}

}  // namespace zav
