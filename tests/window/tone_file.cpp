// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/tone_file.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace zav::test {

std::vector<Tone> tonesIn(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Two bytes make one sample, so an odd last byte is left out. A file that cannot be opened reads
  // as no bytes and gives no tones.
  std::vector<int16_t> s(bytes.size() / 2);
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) | static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
  constexpr double kRate = 44100;
  std::vector<Tone> tones;
  // A square wave is never 0 while it sounds: a tone is a run of samples
  // that are not.
  for (size_t first = 0; first < s.size();) {
    if (s[first] == 0) {
      ++first;
      continue;
    }
    size_t last = first;
    while (last + 1 < s.size() && s[last + 1] != 0) ++last;
    Tone t;
    // Both ends count: 2423 samples are 54.9 ms, one tick of 1/18.2 s.
    t.seconds = static_cast<double>(last - first + 1) / kRate;
    size_t firstRise = 0, lastRise = 0;
    for (size_t i = first + 1; i <= last; ++i)
      if (s[i] > 0 && s[i - 1] < 0) {
        if (t.edges++ == 0) firstRise = i;
        lastRise = i;
      }
    // Edges enclose one wave fewer than their number: five edges 441 samples apart span 1764
    // samples, and 4 * 44100 / 1764 is 100 Hz. With fewer than two there is no distance to measure
    // and hz stays 0.
    if (t.edges >= 2) t.hz = (t.edges - 1) * kRate / static_cast<double>(lastRise - firstRise);
    tones.push_back(t);
    first = last + 1;
  }
  return tones;
}

}  // namespace zav::test
