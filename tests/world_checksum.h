// SPDX-License-Identifier: GPL-3.0-or-later
// The game's world as a recorded game checks it: every table and scalar the
// game keeps, written out by meaning in one fixed order, and a checksum over
// that text. The list and the reasons for what it leaves out are in
// world_checksum.cpp; a change to the game's fields keeps recorded games valid
// as long as the new fields are written out the same way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/shell/game_state.h"
#include "game/shell/random.h"

namespace zav::test {

// 64-bit FNV-1a, continued from `h`.
constexpr uint64_t kChecksumStart = 14695981039346656037ull;
uint64_t checksumBytes(std::string_view bytes, uint64_t h = kChecksumStart);

// The world, one named entry a line; texts as the game holds them (CP737),
// numbers in one canonical form. `rng` is read through a copy.
std::string worldText(const GameState& st, const Random& rng);
uint64_t worldChecksum(const GameState& st, const Random& rng);

}  // namespace zav::test
