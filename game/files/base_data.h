// SPDX-License-Identifier: GPL-3.0-or-later
// The three base data files the world starts from: zbldag.gnr (459 fixture
// records of two 16-bit slots), zbldom.gnr (54 club names of 15 bytes) and
// zbldon.gnr (702 player records: 14-byte surname, 1-byte position).
#pragma once

#include <optional>
#include <vector>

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

constexpr int kFixtureBytes = kFixtureRows * kFixtureRecord;  // 1836
constexpr int kClubBytes = kClubs * kClubRecord;              // 810
constexpr int kPlayerBytes = kBasePlayers * kPlayerRecord;    // 10530

// Every base file is checked whole each time it is read, before the game
// uses or writes anything: a damaged one ends the program (ProgramEnd with
// status 1 and a message naming the file, shown once the terminal is back).
// Sound fixtures: exactly 1836 bytes, and in every round each division's
// nine matches hold each of the slots 1..18 exactly once.
bool fixturesSound(const platform::Bytes& data);
// Sound club names: exactly 810 bytes, no name twice and no line end in a
// name.
bool clubNamesSound(const platform::Bytes& data);
// Sound players: exactly 10530 bytes and no line end in a name.
bool basePlayersSound(const platform::Bytes& data);
// Whether a name holds a carriage return or line feed. Names are written
// into the slot's text files (metsav2, the history), one item or line each:
// a line end inside one would split its line and make the save unreadable.
bool holdsLineEnd(std::string_view name);
// True when two of the names are the same club name (blanks on the right
// do not count): the game finds clubs by name.
bool namesRepeat(const Array1<Text, kClubs>& names);
bool sameClubName(std::string_view a, std::string_view b);
// The 54 names of a club file's bytes (of its size), record k -> names[k].
Array1<Text, kClubs> clubNamesOf(const platform::Bytes& data);
// The message the program ends with for a damaged base file (UTF-8).
std::string damagedBaseFileMessage(std::string_view fileName);
// Ends the program with that message.
[[noreturn]] void endForDamagedFile(const char* name);
// The message the program ends with when the player gave up on a base file
// it cannot go on without (UTF-8): the disk box's message on one line, and
// the same in English.
std::string unreadBaseFileMessage(std::string_view fileName, const Text& boxMessage);
[[noreturn]] void endWithoutFile(const char* name, const Text& boxMessage);

// A name among the base files that holds no regular file (a folder, a
// FIFO, a device, a loop of links) is a damaged base file: every reader
// below ends the program for it as for a file of the wrong size.

// Reads all 459 fixture rows; insists (disk-check box) until the file is
// there and reads: "Aκύρωση" or Escape shows the box again, and a second
// one in a row ends the program (ProgramEnd with status 1 and the box's
// message), the one way out the player has.
void readFixtures(Game& g);
// The disk check of a base file (checkDisk with its name): 0 when it is
// there and opens, 1 when the user gave up.
int checkBaseFile(Game& g, const char* name);
// A base file of `size` bytes as read (at most one byte more, so a longer
// one shows), under the error trap: while it cannot be read the disk-check
// box names it with the reason ("Eντάξει" reads again); nothing when the
// user gave up.
std::optional<platform::Bytes> readBaseFile(Game& g, const char* name, int size);
// All 54 club names, record k -> names[k]; nothing when the user gave up.
std::optional<Array1<Text, kClubs>> readClubNames(Game& g);
// Records first .. first + count - 1 of zbldon.gnr as (name, position);
// nothing when the user gave up.
struct BasePlayer {
  Text name;      // 14 chars
  Text position;  // 1 char
};
std::optional<std::vector<BasePlayer>> readBasePlayers(Game& g, int first, int count);

}  // namespace zav
