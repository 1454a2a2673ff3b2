// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/files/real_text.h"

#include <locale.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#if defined(__cpp_lib_to_chars)
#include <charconv>
#endif

namespace zav {
namespace {

// The item without the spaces around it and one leading '+'.
std::string_view bareItem(std::string_view item) {
  while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
  while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
  if (!item.empty() && item.front() == '+') item.remove_prefix(1);
  return item;
}

// The C library's number conversions under the "C" locale on this thread
// for as long as it lives, whatever locale the game runs under (a Greek one
// writes and reads a decimal comma), and the previous locale put back after.
class CNumbers {
 public:
  CNumbers() : c_(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0))) {
    if (c_ == static_cast<locale_t>(0)) throw std::bad_alloc();
    before_ = uselocale(c_);
  }
  ~CNumbers() {
    uselocale(before_);
    freelocale(c_);
  }
  CNumbers(const CNumbers&) = delete;
  CNumbers& operator=(const CNumbers&) = delete;

  // The double nearest the decimal text, as strtod reads it.
  double read(const std::string& text) const { return std::strtod(text.c_str(), nullptr); }

 private:
  locale_t c_;
  locale_t before_;
};

// A positive decimal d1.d2d3…dn × 10^exponent: its digits without a point.
struct Decimal {
  std::string digits;
  int exponent = 0;

  std::string scientific() const {
    std::string s = digits.substr(0, 1);
    if (digits.size() > 1) s += '.' + digits.substr(1);
    return s + 'e' + std::to_string(exponent);
  }
  // One unit more or less in the last digit, keeping the number of digits:
  // 999 → 1000 becomes 100 one power of ten up; 100 → 099 becomes 999 one down.
  Decimal step(int by) const {
    Decimal d = *this;
    int i = static_cast<int>(d.digits.size()) - 1;
    if (by > 0) {
      while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
      if (i < 0) {
        d.digits.front() = '1';
        ++d.exponent;
      } else {
        ++d.digits[static_cast<size_t>(i)];
      }
    } else {
      while (i >= 0 && d.digits[static_cast<size_t>(i)] == '0') d.digits[static_cast<size_t>(i--)] = '9';
      --d.digits[static_cast<size_t>(i)];
      if (d.digits.front() == '0') {
        d.digits.erase(0, 1);
        d.digits += '9';
        --d.exponent;
      }
    }
    return d;
  }
};

// printf's "%.*e" of a positive finite value, correctly rounded to `count`
// digits, as digits and exponent (only the digits are taken, whatever the
// decimal sign).
Decimal roundedTo(double v, int count) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", count - 1, v);
  Decimal d;
  const char* p = buf;
  for (; *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') d.digits += *p;
  d.exponent = std::atoi(p + 1);
  return d;
}

// The fewest significant digits that read back as v (positive, finite, not a
// whole number), and among those the nearest to v. printf gives the nearest
// decimal of each length; where that one reads back as a neighbour of v the
// next decimal of that length on v's other side may still be v's (the gap
// below a power of two is half the gap above it), and no other can be.
Decimal shortestDigits(const CNumbers& c, double v) {
  for (int count = 1;; ++count) {
    Decimal nearest = roundedTo(v, count);
    const double back = c.read(nearest.scientific());
    if (back == v || count == 17) return nearest;  // 17 digits always read back
    Decimal other = nearest.step(back > v ? -1 : 1);
    if (c.read(other.scientific()) == v) return other;
  }
}

// The digits in plain decimal notation, the trailing zeros of a fraction left out.
std::string plainDecimal(const Decimal& d) {
  std::string digits = d.digits;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int whole = d.exponent + 1;  // digits before the point
  if (whole <= 0) return "0." + std::string(static_cast<size_t>(-whole), '0') + digits;
  if (static_cast<size_t>(whole) >= digits.size()) return digits + std::string(whole - digits.size(), '0');
  return digits.substr(0, static_cast<size_t>(whole)) + '.' + digits.substr(static_cast<size_t>(whole));
}

// [-] digits [. digits] [(e|E) [+|-] digits], with a digit before or after the
// point: what the library's reader takes whole; anything else is no number.
// Also whether a digit of the number before its exponent is not a zero.
bool plainNumber(std::string_view s, bool& nonZero) {
  size_t i = 0;
  nonZero = false;
  bool exponentNonZero = false;
  auto runOfDigits = [&](bool& seen) {
    size_t from = i;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) seen = seen || s[i] != '0';
    return i - from;
  };
  if (i < s.size() && s[i] == '-') ++i;
  size_t mantissa = runOfDigits(nonZero);
  if (i < s.size() && s[i] == '.') {
    ++i;
    mantissa += runOfDigits(nonZero);
  }
  if (mantissa == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (runOfDigits(exponentNonZero) == 0) return false;
  }
  return i == s.size();
}

}  // namespace

Text portableRealText(double v) {
  v += 0.0;  // no "-0"
  if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  CNumbers c;
  const double size = std::fabs(v);
  std::string text;
  if (size == std::trunc(size)) {
    // A whole number: its exact digits are the shortest plain form there is.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", size);
    text = buf;
  } else {
    text = plainDecimal(shortestDigits(c, size));
  }
  return v < 0 ? "-" + text : text;
}

std::optional<double> portableReadReal(std::string_view item) {
  item = bareItem(item);
  bool nonZero = false;
  if (!plainNumber(item, nonZero)) return std::nullopt;
  CNumbers c;
  const double v = c.read(std::string(item));
  // Too large for a double, or so small that it would be read as zero.
  if (!std::isfinite(v) || (v == 0 && nonZero)) return std::nullopt;
  return v;
}

#if defined(__cpp_lib_to_chars)

Text realText(double v) {
  char buf[400];  // the longest: a huge whole number's 309 digits, a tiny number's some 340 places
  auto r = std::to_chars(buf, buf + sizeof buf, v + 0.0, std::chars_format::fixed);  // + 0.0: no "-0"
  return Text(buf, r.ptr);
}

std::optional<double> readReal(std::string_view item) {
  item = bareItem(item);
  double v = 0;
  auto r = std::from_chars(item.data(), item.data() + item.size(), v);
  if (item.empty() || r.ec != std::errc() || r.ptr != item.data() + item.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

#else

Text realText(double v) { return portableRealText(v); }
std::optional<double> readReal(std::string_view item) { return portableReadReal(item); }

#endif

}  // namespace zav
