// The three base data files the world starts from: zbldag.gnr (459 fixture
// records of two 16-bit slots), zbldom.gnr (54 club names of 15 bytes) and
// zbldon.gnr (702 player records: 14-byte surname, 1-byte position).
#pragma once

#include "game/shell/game.h"
#include "platform/record_bytes.h"

namespace zav {

constexpr const char* kFixtureFile = "zbldag.gnr";
constexpr const char* kClubFile = "zbldom.gnr";
constexpr const char* kPlayerFile = "zbldon.gnr";
constexpr int kFixtureRecord = 4;
constexpr int kClubRecord = 15;
constexpr int kPlayerRecord = 15;
constexpr int kBasePlayers = 702;

// Little-endian 16-bit integers as every record file stores them.
using platform::putInt16;
using platform::readInt16;

// Reads all 459 fixture rows; insists (disk-check box) until the file is
// there. Records missing from a short file read as zeros.
void readFixtures(Game& g);
// All 54 club names, record k -> names[k]; under the error trap.
Array1<Text, kClubs> readClubNames(Game& g);
// Records first .. first + count - 1 of zbldon.gnr as (name, position).
struct BasePlayer {
  Text name;      // 14 chars
  Text position;  // 1 char
};
std::vector<BasePlayer> readBasePlayers(Game& g, int first, int count);

}  // namespace zav
