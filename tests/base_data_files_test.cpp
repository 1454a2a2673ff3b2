// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "tests/support.h"
#include "tools/basedata/sources.h"

namespace zav::basedata {
namespace {

using platform::Bytes;
namespace fs = std::filesystem;

// Reads in binary so that no byte is translated. A file that cannot be opened gives an empty
// result, which the callers' size checks then report.
Bytes shipped(const std::string& name) {
  std::ifstream in(fs::path(test::baseDataFolder()) / name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Offset of the first differing byte, or -1 when the two are equal.
long firstDifference(const Bytes& a, const Bytes& b) {
  // The comparison stops at the end of the shorter one, so where one is the beginning of the other
  // the answer is the shorter length: 800 for 800 bytes against 810.
  auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  if (ia == a.end() && ib == b.end()) return -1;
  return static_cast<long>(ia - a.begin());
}

// A row is 4 bytes, two little-endian 16-bit slots, with row and column counted from 1: row 2,
// column 2 starts at byte 6. Nothing is checked against the end of the data, so callers check the
// file's size first.
int slotAt(const Bytes& f, int row, int column) {
  size_t at = static_cast<size_t>(row - 1) * 4 + static_cast<size_t>(column - 1) * 2;
  return static_cast<int16_t>(static_cast<uint16_t>(f[at] | (f[at + 1] << 8)));
}

// The width counts bytes of the file, one per character in code page 737. The result is UTF-8,
// where a Greek letter takes two bytes, so it compares directly with the literals in this source.
std::string field(const Bytes& b, size_t at, size_t width) {
  return platform::cp737ToUtf8(std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + width)));
}

TEST(ShippedBaseData, IsExactlyWhatTheSourcesBuild) {
  BaseDataFiles built = buildFromSources(fs::path(test::baseDataFolder()) / "src");
  // Holds a reference to the built bytes, so the result of buildFromSources must outlive the loop.
  struct File {
    const char* name;
    const Bytes& built;
    size_t size;
  };
  // The sizes are records times width: 17 rounds of 27 matches at 4 bytes, 54 names at 15, and 702
  // players at 15.
  for (const File& f : {File{"zbldag.gnr", built.fixtures, 1836}, File{"zbldom.gnr", built.clubs, 810},
                        File{"zbldon.gnr", built.players, 10530}}) {
    SCOPED_TRACE(f.name);
    Bytes onDisk = shipped(f.name);
    EXPECT_EQ(onDisk.size(), f.size);
    EXPECT_EQ(f.built.size(), f.size);
    EXPECT_EQ(firstDifference(onDisk, f.built), -1) << "rerun mkbasedata and commit the files";
  }
}

// Per division: every club once a round, every pair once in the 17 rounds,
// 8 or 9 home matches, and over the whole season (the second half replays
// the rounds with home and away exchanged) never three home or three away
// matches in a row.
TEST(ShippedBaseData, FixturesAreARoundRobinPerDivision) {
  Bytes f = shipped("zbldag.gnr");
  ASSERT_EQ(f.size(), 1836u);
  for (int d = 1; d <= kDivisions; ++d) {
    SCOPED_TRACE("division " + std::to_string(d));
    std::set<std::pair<int, int>> pairs;
    // Indexed by slot, with entry 0 unused. The rounds are read in order, so character q - 1 is
    // the venue in round q.
    std::array<std::string, kSlots + 1> venues;  // 'H' / 'A' per round
    for (int q = 1; q <= kRounds; ++q) {
      std::array<int, kSlots + 1> plays{};
      for (int m = 1; m <= kMatchesPerDivision; ++m) {
        // Rows run by round, then division, then match: round 2, division 3, match 1 is row 27 +
        // 18 + 1 = 46, and the last row is 459.
        int row = 27 * (q - 1) + 9 * (d - 1) + m;
        int home = slotAt(f, row, 1), away = slotAt(f, row, 2);
        // Has to stop the test, since both slots index the arrays just below.
        ASSERT_TRUE(home >= 1 && home <= kSlots && away >= 1 && away <= kSlots && home != away) << "row " << row;
        ++plays[static_cast<size_t>(home)];
        ++plays[static_cast<size_t>(away)];
        // Ordering the two slots makes 3 v 7 and 7 v 3 the same pair, so a repeat with the venue
        // exchanged is noticed too.
        pairs.insert(std::minmax(home, away));
        venues[static_cast<size_t>(home)] += 'H';
        venues[static_cast<size_t>(away)] += 'A';
      }
      for (int s = 1; s <= kSlots; ++s) EXPECT_EQ(plays[static_cast<size_t>(s)], 1) << "round " << q << " slot " << s;
    }
    EXPECT_EQ(pairs.size(), 153u);  // 18 * 17 / 2: with 153 matches, each pair exactly once
    for (int s = 1; s <= kSlots; ++s) {
      const std::string& half = venues[static_cast<size_t>(s)];
      // Checking the joined season also covers the seam: a half that ends in HH and began with A
      // goes on with H, three home matches in a row.
      std::string season = half;
      for (char v : half) season += v == 'H' ? 'A' : 'H';
      auto homes = std::count(half.begin(), half.end(), 'H');
      EXPECT_TRUE(homes == 8 || homes == 9) << "slot " << s << ": " << half;
      EXPECT_EQ(season.find("HHH"), std::string::npos) << "slot " << s << ": " << season;
      EXPECT_EQ(season.find("AAA"), std::string::npos) << "slot " << s << ": " << season;
    }
  }
}

TEST(ShippedBaseData, NamesAreFilledDistinctAndPrintable) {
  // Compares unsigned bytes, so Greek letters, which lie above 127, pass; as signed characters
  // they would be negative and fail.
  auto printable = [](const Bytes& b, size_t at, size_t width) {
    return std::all_of(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + width),
                       [](uint8_t c) { return c >= 32 && c != 127; });
  };
  Bytes clubs = shipped("zbldom.gnr");
  ASSERT_EQ(clubs.size(), 810u);
  std::set<std::string> clubNames;
  for (size_t k = 0; k < kClubNames; ++k) {
    size_t at = k * kClubNameWidth;
    // Names are filled up with spaces at the end, so a space in the first byte means an empty or
    // indented name.
    EXPECT_NE(clubs[at], ' ') << "club " << k + 1;
    EXPECT_TRUE(printable(clubs, at, kClubNameWidth)) << "club " << k + 1;
    clubNames.insert(field(clubs, at, kClubNameWidth));
  }
  EXPECT_EQ(clubNames.size(), 54u);

  Bytes players = shipped("zbldon.gnr");
  ASSERT_EQ(players.size(), 10530u);
  // Converted first because each letter must be one byte to match the single position byte of a
  // record.
  const std::string letters = platform::utf8ToCp737("ΤΑΜΕ");
  for (size_t k = 0; k < kClubNames; ++k) {
    SCOPED_TRACE("club " + std::to_string(k + 1));
    std::set<std::string> surnames;
    int keepersInEleven = 0;
    for (size_t j = 0; j < kPlayersPerClub; ++j) {
      // Players lie club after club, 13 to a club: the first player of club 2 starts at 13 * 15 =
      // 195, with the position letter in the last byte of the record, at + 14.
      size_t at = (k * kPlayersPerClub + j) * 15;
      std::string name = field(players, at, kSurnameWidth);
      EXPECT_NE(players[at], ' ') << "player " << j + 1;
      EXPECT_TRUE(printable(players, at, 15)) << name;
      EXPECT_NE(letters.find(static_cast<char>(players[at + 14])), std::string::npos) << name;
      // The set is new for each club, so two clubs may share a surname.
      EXPECT_TRUE(surnames.insert(name).second) << "twice in one squad: " << name;
      if (j < 11 && players[at + 14] == static_cast<uint8_t>(letters[0])) ++keepersInEleven;
    }
    EXPECT_EQ(players[k * kPlayersPerClub * 15 + 14], static_cast<uint8_t>(letters[0])) << "player 1 keeps goal";
    // With player 1 known to be a keeper, a count of 1 rules out a second among the first eleven.
    EXPECT_EQ(keepersInEleven, 1);
  }
}

std::string linesOf(int count, const std::function<std::string(int)>& line) {
  std::string s;
  for (int i = 1; i <= count; ++i) s += line(i);
  return s;
}

// Small sources with a comment, a blank line and Windows line ends: the
// records land at their offsets, space-filled, integers little-endian.
TEST(BaseDataGenerator, WritesFixedRecords) {
  // The first name is exactly 15 characters long, so it fits only if the carriage return is
  // dropped before the length is checked. With the 53 generated names it makes the 54 needed.
  std::string clubs = "# comment\r\n\r\nΚεραυνός Άσπρης\r\n" +
                      linesOf(53, [](int i) { return "Ομάδα " + std::to_string(i + 1) + "  \n"; });
  Bytes c = clubFile(clubs);
  ASSERT_EQ(c.size(), 810u);
  EXPECT_EQ(field(c, 0, 15), "Κεραυνός Άσπρης");
  EXPECT_EQ(field(c, 53 * 15, 15), "Ομάδα 54       ");

  // The source puts the position letter first and the record puts it last. 701 equal players are
  // accepted: distinct surnames are a rule for the shipped data, not for the generator.
  std::string players = linesOf(701, [](int) { return "Α Ζερβός\n"; }) + "Ε   Κ.Ηλιάδης\n";
  Bytes p = playerFile(players);
  ASSERT_EQ(p.size(), 10530u);
  EXPECT_EQ(field(p, 0, 15), "Ζερβός        Α");
  EXPECT_EQ(field(p, 701 * 15, 15), "Κ.Ηλιάδης     Ε");

  // Takes row r apart again: 459 gives round 17, division 3, match 9, hence slots 9 and 10 in the
  // last four bytes. Every round repeats the same pairs, which the generator accepts.
  std::string fixtures = linesOf(459, [](int r) {
    int q = (r - 1) / 27 + 1, d = (r - 1) / 9 % 3 + 1, m = (r - 1) % 9 + 1;
    return std::to_string(q) + " " + std::to_string(d) + " " + std::to_string(m) + "\t" + std::to_string(19 - m) + "\n";
  });
  Bytes f = fixtureFile(fixtures);
  ASSERT_EQ(f.size(), 1836u);
  EXPECT_EQ((Bytes{f.begin(), f.begin() + 4}), (Bytes{1, 0, 18, 0}));
  EXPECT_EQ((Bytes{f.end() - 4, f.end()}), (Bytes{9, 0, 10, 0}));
}

TEST(BaseDataGenerator, RefusesABadLineNamingIt) {
  using Build = Bytes (*)(std::string_view, const std::string&);
  struct Case {
    // A call through this pointer must pass both arguments, while the test above calls the same
    // functions with the text alone.
    Build build;
    std::string source;
    std::string expected;  // both fragments must appear in the message
    std::string detail;
  };
  // Line numbers count comments and blank lines as well, so a message points at the line an editor
  // shows. The lengths sit at the edge where possible: "Αστραπή Λιβαδιού" has 16 characters for 15
  // places, "Κωνσταντόπουλος" 15 for 14.
  const Case cases[] = {
      {clubFile, "Αστέρας Κάμπου\nΑστραπή Λιβαδιού\n", "clubs.txt line 2:", "at most 15"},
      {clubFile, "# first division\nΆρης Αγίου Γεώργιου\n", "clubs.txt line 2:", "at most 15"},
      {clubFile, "Αστέρας Κάμπου\n\nΡίο Ρΐου\n", "clubs.txt line 3:", "\"ΐ\""},
      {playerFile, "Τ Κωνσταντόπουλος\n", "players.txt line 1:", "at most 14"},
      {playerFile, "Τ Ζερβός\nΕ Μπαλτάΰ\n", "players.txt line 2:", "\"ΰ\""},
      {playerFile, "ΤΖερβός\n", "players.txt line 1:", "position letter"},
      {playerFile, "Τ\n", "players.txt line 1:", "position letter"},
      {fixtureFile, "1 1 1 19\n", "fixtures.txt line 1:", "slots"},
      {fixtureFile, "1 1 4 4\n", "fixtures.txt line 1:", "slots"},
      {fixtureFile, "1 1 1 2\n1 1 3 x\n", "fixtures.txt line 2:", "four numbers"},
      {fixtureFile, "1 1 1 2 3\n", "fixtures.txt line 1:", "four numbers"},
      {fixtureFile, "# round 1\n1 2 1 2\n", "fixtures.txt line 2:", "round 1, division 1"},
      {clubFile, linesOf(53, [](int) { return "Ομάδα\n"; }), "clubs.txt: 53 club names, 54 needed", ""},
      {clubFile, linesOf(55, [](int) { return "Ομάδα\n"; }), "clubs.txt line 55:", "more than 54"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source.substr(0, 60));
    try {
      c.build(c.source, c.expected.substr(0, c.expected.find_first_of(" :")));  // the source named in the message
      // Reached only when the build throws nothing; an exception of another type passes the
      // handler and fails the test as well.
      ADD_FAILURE() << "accepted";
    } catch (const SourceError& e) {
      std::string message = e.what();
      EXPECT_NE(message.find(c.expected), std::string::npos) << message;
      EXPECT_NE(message.find(c.detail), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace zav::basedata
