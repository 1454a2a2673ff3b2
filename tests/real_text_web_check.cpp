// SPDX-License-Identifier: GPL-3.0-or-later
// The save files' number conversions as a program of their own, built for the
// browser (emscripten, under Node) and for the host by
// tests/real_text_web_test.sh: each checks the shared tables and prints a
// digest of the bytes it wrote and the values it read over the seeded run,
// and the two digests must be equal.
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "game/files/real_text.h"
#include "tests/real_text_cases.h"

#if defined(__EMSCRIPTEN__)
static_assert(!zav::kRealTextFromLibrary, "the browser's library has no floating-point to_chars: the portable way is taken");
#endif

int main() {
  namespace cases = zav::real_text_cases;
  int faults = 0;
  auto fault = [&](const std::string& what) {
    if (++faults <= 20) std::printf("fault: %s\n", what.c_str());
  };
  for (const auto& c : cases::written()) {
    if (zav::realText(c.value) != c.text) fault("writes " + zav::realText(c.value) + " for " + c.text);
    if (zav::readReal(c.text) != c.value + 0.0) fault("does not read back " + c.text);
  }
  for (const auto& c : cases::read())
    if (zav::readReal(c.item) != c.value) fault("reads [" + c.item + "] otherwise");
  std::uint64_t digest = 14695981039346656037ull;
  auto take = [&](const void* p, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      digest ^= static_cast<const unsigned char*>(p)[i];
      digest *= 1099511628211ull;
    }
  };
  for (double v : cases::sweep(40000)) {
    const zav::Text text = zav::realText(v);
    take(text.data(), text.size() + 1);
    auto back = zav::readReal(text);
    if (std::isfinite(v) && back != v + 0.0) fault("does not read back " + text);
    if (back) take(&*back, sizeof *back);
  }
  std::printf("%s way, digest %016" PRIx64 ", %d faults\n", zav::kRealTextFromLibrary ? "library" : "portable", digest,
              faults);
  return faults == 0 ? 0 : 1;
}
