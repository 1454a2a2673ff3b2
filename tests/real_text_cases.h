// SPDX-License-Identifier: GPL-3.0-or-later
// The save files' numbers as text, shared by the suite's test of the
// conversions and by the check that builds them for the browser: values with
// the bytes a save writes for them, items with what a load reads from them,
// and a seeded run of values of every kind. Plain C++ (no test library), so
// the browser's compiler takes it too.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace zav::real_text_cases {

struct Written {
  double value;
  std::string text;
};

inline std::vector<Written> written() {
  return {
      // Whole numbers: cash, loans, shares held, the crowd, past 32 bits.
      {0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {-1, "-1"},
      {7, "7"},
      {150, "150"},
      {1600000, "1600000"},
      {-1234567, "-1234567"},
      {200000000, "200000000"},
      {2147483647.0, "2147483647"},
      {-2147483648.0, "-2147483648"},
      {9007199254740993.0, "9007199254740992"},  // the nearest double
      {1e22, "10000000000000000000000"},
      {1e23, "99999999999999991611392"},  // every digit of the double itself
      {-1.7976931348623157e308,  // the largest double, every digit
       "-17976931348623157081452742373170435679807056752584499659891747680315726078002853876058955863276687817154"
       "04589535143824642343213268894641827684675467035375169860499105765512820762454900903893289440758685084551"
       "33942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368"},
      // Halves, quarters and prices as the game's rules leave them.
      {0.5, "0.5"},
      {-0.5, "-0.5"},
      {99.5, "99.5"},
      {12000.5, "12000.5"},
      {25000.5, "25000.5"},
      {-250.25, "-250.25"},
      {2500000.5, "2500000.5"},
      {1500 * 1.15, "1724.9999999999998"},
      {0.95 * 12345, "11727.75"},
      {100.0 / 7, "14.285714285714286"},
      {123456.789, "123456.789"},
      // The fewest digits that read back, never an exponent.
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1.0 / 3, "0.3333333333333333"},
      {-2.0 / 3, "-0.6666666666666666"},
      {0.001, "0.001"},
      {1e-7, "0.0000001"},
      {9.5367431640625e-7, "0.00000095367431640625"},
      {4503599627370495.5, "4503599627370495.5"},
      {5e-324, "0." + std::string(323, '0') + "5"},
  };
}

struct Read {
  std::string item;
  std::optional<double> value;  // none: no number
};

inline std::vector<Read> read() {
  return {
      {"0", 0.0},
      {"-1234567", -1234567.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"-.5", -0.5},
      {"+25000.5", 25000.5},
      {" 1.2e4 ", 12000.0},
      {"1E5", 100000.0},
      {"1.5e-0005", 1.5e-5},
      {"+-1", -1.0},  // the '+' goes, the rest is a number
      {"00012", 12.0},
      {"0e99999", 0.0},
      {"4e-324", 5e-324},  // the smallest double there is
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"e5", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"12,5", std::nullopt},
      {"1 000", std::nullopt},
      {"\t5", std::nullopt},
      {"5\r", std::nullopt},
      {"--1", std::nullopt},
      {"++1", std::nullopt},
      {"0x10", std::nullopt},
      {"0x1p3", std::nullopt},
      {"inf", std::nullopt},
      {"-infinity", std::nullopt},
      {"nan", std::nullopt},
      {"1e309", std::nullopt},    // past the largest double
      {"-1e99999", std::nullopt},
      {"1e-400", std::nullopt},  // so small it would be read as zero
      {"2e-324", std::nullopt},
  };
}

// A seeded run of `count` values: any 64 bits taken as a double (every
// exponent, the odd ones NaN and infinities), then whole drachmas, halves,
// hundredths and millions of them as money is.
inline std::vector<double> sweep(int count) {
  std::uint64_t state = 88172645463325252ull;
  auto next = [&] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  std::vector<double> values;
  for (int i = 0; i < count; ++i) {
    std::uint64_t bits = next();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
    double whole = static_cast<double>(static_cast<std::int64_t>(next() % 4000000000ull)) - 2e9;
    for (double w : {whole, whole / 2, whole / 100, whole * 1e6}) values.push_back(w);
  }
  return values;
}

}  // namespace zav::real_text_cases
