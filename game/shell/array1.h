// SPDX-License-Identifier: GPL-3.0-or-later
// Tables indexed from 1, as the game counts: Array1<T, 20> has entries 1..20
// and refuses 0 and 21 loudly instead of reading a neighbour.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace zav {

// The refusal of an index outside 1..n, kept out of line so that the check
// itself is a comparison the compiler puts inline at every table access.
[[noreturn]] [[gnu::cold]] [[gnu::noinline]] inline void refuseTableIndex(int i, int n) {
  throw std::out_of_range("table index " + std::to_string(i) + " outside 1.." + std::to_string(n));
}

template <typename T, int N>
class Array1 {
 public:
  static constexpr int size() { return N; }

  T& operator[](int i) { return data_[check(i)]; }
  const T& operator[](int i) const { return data_[check(i)]; }

  void fill(const T& v) { data_.fill(v); }
  auto begin() { return data_.begin(); }
  auto end() { return data_.end(); }
  auto begin() const { return data_.begin(); }
  auto end() const { return data_.end(); }
  bool operator==(const Array1&) const = default;

 private:
  static size_t check(int i) {
    if (i < 1 || i > N) [[unlikely]] refuseTableIndex(i, N);
    return static_cast<size_t>(i - 1);
  }
  std::array<T, N> data_{};
};

// Two-dimensional table (rows 1..R, columns 1..C), read as t(r, c).
template <typename T, int R, int C>
class Table1 {
 public:
  T& operator()(int r, int c) { return rows_[r][c]; }
  const T& operator()(int r, int c) const { return rows_[r][c]; }
  Array1<T, C>& row(int r) { return rows_[r]; }
  const Array1<T, C>& row(int r) const { return rows_[r]; }
  void fill(const T& v) {
    for (auto& row : rows_) row.fill(v);
  }
  bool operator==(const Table1&) const = default;

 private:
  Array1<Array1<T, C>, R> rows_{};
};

}  // namespace zav
