// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped base data files and the help text, built from readable UTF-8
// sources (zbl1.hlp.txt -> zbl1.hlp, see helpFile):
//   clubs.txt    -> zbldom.gnr  54 club names, 15 CP737 bytes each
//   players.txt  -> zbldon.gnr  702 players, 14-byte surname + 1 position byte
//   fixtures.txt -> zbldag.gnr  459 matches, home and away slot as int16 LE
// In every source a line whose first non-blank character is '#' is a
// comment, blank lines are skipped and trailing blanks are ignored; every
// other line is one record, in record order.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace zav::basedata {

constexpr int kClubNames = 54;
constexpr int kClubNameWidth = 15;
constexpr int kPlayersPerClub = 13;
constexpr int kPlayerRecords = kClubNames * kPlayersPerClub;  // 702
constexpr int kSurnameWidth = 14;
constexpr int kRounds = 17;
constexpr int kDivisions = 3;
constexpr int kSlots = 18;
constexpr int kMatchesPerDivision = kSlots / 2;                        // 9 a round
constexpr int kFixtureRecords = kRounds * kDivisions * kMatchesPerDivision;  // 459

// A source the generator cannot turn into its file; the message names the
// source and, where there is one, the line ("clubs.txt line 7: ...").
class SourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One club name a line, 1..18 first division, 19..36 second, 37..54 third.
platform::Bytes clubFile(std::string_view source, const std::string& sourceName = "clubs.txt");

// One player a line: the position letter, blanks, the surname (which may
// hold an initial such as "Κ.Ηλιάδης"). Thirteen a club in club order.
platform::Bytes playerFile(std::string_view source, const std::string& sourceName = "players.txt");

// One match a line: "round division home away", rounds 1..17, divisions
// 1..3, slots 1..18, in record order (round by round, and within a round
// the first division's nine matches, then the second's, then the third's).
platform::Bytes fixtureFile(std::string_view source, const std::string& sourceName = "fixtures.txt");

// The help text: every source line is one line of the help file, blank
// lines included; trailing blanks are dropped. Each line holds at most 80
// characters of code page 737 and no control characters; the file has every
// line ended by CR LF, and at most 699 lines (all the viewer reads).
constexpr int kHelpLineWidth = 80;
constexpr int kHelpMaxLines = 699;
platform::Bytes helpFile(std::string_view source, const std::string& sourceName = "zbl1.hlp.txt");

struct BaseDataFiles {
  platform::Bytes fixtures;  // zbldag.gnr
  platform::Bytes clubs;     // zbldom.gnr
  platform::Bytes players;   // zbldon.gnr
  platform::Bytes help;      // zbl1.hlp
};

// Reads clubs.txt, players.txt, fixtures.txt and zbl1.hlp.txt from
// `sourceDir` and builds the four files.
BaseDataFiles buildFromSources(const std::filesystem::path& sourceDir);

}  // namespace zav::basedata
