// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/shell/format.h"
#include "tests/support.h"

namespace zav {
namespace {

TEST(FormatThousands, GroupsWholeDrachmasDownwards) {
  struct Case {
    double amount;
    const char* text;
  } cases[] = {{999, "999"},        {1000, "1.000"}, {1234567.8, "1.234.567"}, {-2.5, "-3"},
               {200000000, "200.000.000"}, {-1500, "-1.500"}, {0, "0"}, {-0.5, "-1"}, {123, "123"},
               // Past what a 64-bit integer holds (a hand-edited slot loads them).
               {1e19, "10.000.000.000.000.000.000"}, {-1e19, "-10.000.000.000.000.000.000"}};
  for (const auto& c : cases) EXPECT_EQ(formatThousands(c.amount), c.text) << c.amount;
  const Text largest = formatThousands(1e308);
  EXPECT_EQ(largest.substr(0, 4), "100.");
  EXPECT_EQ(largest.size(), 309u + 102u);  // 309 digits in groups of three
}

// A table of (name, points) rows 1..n, sorted by points as the standings are.
std::vector<std::string> standingsAfterSort(const std::vector<std::pair<std::string, int>>& rows) {
  std::vector<std::pair<std::string, int>> table(rows);
  sortTable(1, static_cast<int>(table.size()), [&](int i) { return table[static_cast<size_t>(i - 1)].second; },
            [&](int a, int b) { std::swap(table[static_cast<size_t>(a - 1)], table[static_cast<size_t>(b - 1)]); });
  std::vector<std::string> out;
  for (const auto& [name, points] : table) out.push_back(name + ":" + std::to_string(points));
  return out;
}

TEST(SortTable, TiesLandWhereTheProcedurePutsThem) {
  EXPECT_EQ(standingsAfterSort({{"A", 3}, {"B", 3}, {"C", 6}}), (std::vector<std::string>{"C:6", "B:3", "A:3"}));
  // Worked by hand: (1,5) swaps A and E, the moving side turns to i and stops at
  // row 5; (1,4) swaps E and C, then E and B, and meets at row 2; (3,4) swaps B
  // and D. D and E end in the reverse order, A and B too.
  EXPECT_EQ(standingsAfterSort({{"A", 0}, {"B", 0}, {"C", 2}, {"D", 1}, {"E", 1}}),
            (std::vector<std::string>{"C:2", "E:1", "D:1", "B:0", "A:0"}));
  std::vector<std::pair<std::string, int>> level;
  for (int i = 0; i < 18; ++i) level.push_back({std::string(1, static_cast<char>('a' + i)), 0});
  auto out = standingsAfterSort(level);
  for (int i = 0; i < 18; ++i) EXPECT_EQ(out[static_cast<size_t>(i)], std::string(1, static_cast<char>('a' + i)) + ":0");
  EXPECT_EQ(standingsAfterSort({{"X", 4}}), (std::vector<std::string>{"X:4"}));
}

// Rows 361..720 of parallel tables, as a division's scorer list is sorted:
// only the rows handed in move, each as a whole, and only through the
// exchange.
TEST(SortTable, ASegmentOfParallelTablesSortsDescendingInPlace) {
  Array1<int, 1080> goals{};
  Array1<int, 1080> record{};
  Random rng(7);
  for (int i = 1; i <= 1080; ++i) {
    goals[i] = rng.below(12);
    record[i] = i;
  }
  const auto before = goals;
  sortTable(361, 361 + 359, [&](int i) { return goals[i]; },
            [&](int a, int b) {
              EXPECT_TRUE(a >= 361 && a <= 720 && b >= 361 && b <= 720) << a << " " << b;
              std::swap(goals[a], goals[b]);
              std::swap(record[a], record[b]);
            });
  for (int i = 362; i <= 720; ++i) EXPECT_GE(goals[i - 1], goals[i]);
  for (int i = 1; i <= 360; ++i) EXPECT_EQ(goals[i], before[i]);  // other segments untouched
  for (int i = 361; i <= 720; ++i) EXPECT_EQ(before[record[i]], goals[i]);
}

}  // namespace
}  // namespace zav
