// SPDX-License-Identifier: GPL-3.0-or-later
// The tones in a file of SDL's disk audio driver (SDL_AUDIODRIVER=disk,
// SDL_DISKAUDIOFILE), which writes every sample a program plays, silence
// included: how the window's tests hear the speaker.
#pragma once

#include <string>
#include <vector>

namespace zav::test {

struct Tone {
  double seconds = 0;  // from its first sound to its last
  double hz = 0;       // from the distance between rising edges
  int edges = 0;
};

// Each stretch of sound between silences, in order. The samples are the
// speaker's: 16-bit mono at 44.1 kHz, as the window opens its device.
std::vector<Tone> tonesIn(const std::string& file);

}  // namespace zav::test
