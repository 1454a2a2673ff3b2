// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/shell/text.h"

#include <cstdlib>

#include "platform/cp737.h"

namespace zav {

Text cp(std::string_view s) { return platform::utf8ToCp737(s); }
std::string utf8(std::string_view s) { return platform::cp737ToUtf8(s); }

// Counts bytes, which are letters only after cp(); a UTF-8 text could be cut inside a letter.
// `width` must not be negative.
Text fixed(std::string_view s, int width) {
  Text t(s.substr(0, static_cast<size_t>(width)));
  t.resize(static_cast<size_t>(width), ' ');
  return t;
}

Text trim(std::string_view s) {
  size_t b = s.find_first_not_of(' ');
  // An all-space text has no first letter, and substr at npos would throw.
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(' ');
  return Text(s.substr(b, e - b + 1));
}

Text trimRight(std::string_view s) {
  size_t e = s.find_last_not_of(' ');
  if (e == std::string_view::npos) return {};
  return Text(s.substr(0, e + 1));
}

// A negative count gives an empty text; cast to size_t it would ask for a huge one.
Text repeat(char c, int n) { return n > 0 ? Text(static_cast<size_t>(n), c) : Text(); }

Text digits(long long n) { return std::to_string(n < 0 ? -n : n); }

Text numberText(long long n) { return (n < 0 ? "-" : " ") + digits(n); }

Text numberForm(long long n) { return numberText(n) + " "; }

}  // namespace zav
