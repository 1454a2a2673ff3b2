// SPDX-License-Identifier: GPL-3.0-or-later
// The save files' numbers as text: the library's way and the portable one
// (the browser build's) give the same bytes and read the same values.
#include "game/files/real_text.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "tests/real_text_cases.h"
#include "tests/support.h"

namespace zav {
namespace {

namespace cases = real_text_cases;

// Both ways write the table's bytes and read them back as the value.
void expectWrittenTable() {
  for (const auto& c : cases::written()) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(realText(c.value), c.text);
    EXPECT_EQ(portableRealText(c.value), c.text);
    EXPECT_EQ(readReal(c.text), c.value + 0.0);
    EXPECT_EQ(portableReadReal(c.text), c.value + 0.0);
  }
}

void expectReadTable() {
  for (const auto& c : cases::read()) {
    SCOPED_TRACE("[" + c.item + "]");
    EXPECT_EQ(readReal(c.item), c.value);
    EXPECT_EQ(portableReadReal(c.item), c.value);
  }
}

TEST(RealText, BothWaysWriteTheTablesBytes) { expectWrittenTable(); }

TEST(RealText, BothWaysReadTheTablesItems) { expectReadTable(); }

TEST(RealText, TheHostTakesTheLibrarysWay) {
  // The host's library has the floating-point conversions; the portable way
  // is compared with them here, and is what the browser build runs.
  EXPECT_TRUE(kRealTextFromLibrary);
}

TEST(RealText, SameBytesAndRoundTripsOverASeededRunOfValues) {
  int compared = 0;
  for (double v : cases::sweep(40000)) {
    const Text text = realText(v);
    ASSERT_EQ(portableRealText(v), text) << "bits of " << v;
    if (!std::isfinite(v)) continue;
    ASSERT_EQ(text.find_first_of("eE"), Text::npos) << text;
    ASSERT_EQ(readReal(text), v + 0.0) << text;
    ASSERT_EQ(portableReadReal(text), v + 0.0) << text;
    ++compared;
  }
  EXPECT_GT(compared, 190000);
}

// Around every power of two and of ten the gaps between doubles change: the
// shortest digits are found on the narrower side too.
TEST(RealText, SameBytesNextToEveryPowerOfTwoAndOfTen) {
  std::vector<double> edges;
  for (int e = -1074; e <= 1023; ++e) edges.push_back(std::ldexp(1.0, e));
  for (int e = -323; e <= 308; ++e) edges.push_back(std::pow(10.0, e));
  for (double p : edges)
    for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, HUGE_VAL), -p}) {
      ASSERT_EQ(portableRealText(v), realText(v)) << v;
      ASSERT_EQ(portableReadReal(realText(v)), v) << realText(v);
    }
}

// Greek writes a decimal comma, and some locales a sign of more than one
// byte: neither way may take it.
TEST(RealText, TheLocaleChangesNothing) {
  test::GreekLocale greek;
  if (!greek.use()) GTEST_SKIP() << "el_GR.UTF-8 is neither installed nor buildable with localedef here";
  ASSERT_EQ(std::strtod("0.5", nullptr), 0.0);  // the locale really is in force
  expectWrittenTable();
  expectReadTable();
  for (double v : cases::sweep(2000)) ASSERT_EQ(portableRealText(v), realText(v)) << v;
}

// Every number of the golden metsav2 is written back by either way as the
// very bytes it stands in.
TEST(RealText, TheGoldenSlotsNumbersKeepTheirBytes) {
  std::ifstream in(std::string(ZAV_SOURCE_DIR) + "/tests/golden/metsav2.7", std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), {});
  int numbers = 0;
  size_t start = 0;
  for (size_t end = file.find("\r\n"); end != std::string::npos; start = end + 2, end = file.find("\r\n", start)) {
    const std::string line = file.substr(start, end - start);
    size_t from = 0;
    for (size_t comma = 0; comma != std::string::npos; from = comma + 1) {
      comma = line.find(',', from);
      const std::string item = line.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
      if (item.empty() || item.front() == '"' || item.back() == '"') continue;  // a text, or a piece of one
      auto v = readReal(item);
      ASSERT_TRUE(v) << item;
      EXPECT_EQ(realText(*v), item);
      EXPECT_EQ(portableRealText(*v), item);
      ++numbers;
    }
  }
  EXPECT_EQ(numbers, 13 + 16 + 34 * 5);  // the first line's, the accounts, the season record
}

}  // namespace
}  // namespace zav
