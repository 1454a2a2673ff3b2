// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker through SDL's disk audio driver, which writes every sample it
// plays to a file: the refusal tone measured from the samples as 100 Hz for
// one tick of the PC clock, and a second pitch; no sound device is silence.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/host_clock.h"
#include "platform/window/speaker.h"
#include "tests/support.h"
#include "tests/window/tone_file.h"

namespace {

using platform::Speaker;

// Plays one tone through the disk driver into a file and measures it.
zav::test::Tone playToFile(int hz, double ticks) {
  zav::test::TempFolder folder;
  const std::string file = folder.path() + "/speaker.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    Speaker speaker;
    speaker.play(hz, ticks / 18.2, platform::steadySeconds());
    EXPECT_TRUE(speaker.isOpen());
    // It closes itself once it has played everything and its idle time has
    // passed; here that time is brought forward.
    for (int i = 0; i < 500 && speaker.isOpen(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      speaker.closeIfIdle(platform::steadySeconds() + 60);
    }
    EXPECT_FALSE(speaker.isOpen());
  }
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  std::vector<zav::test::Tone> tones = zav::test::tonesIn(file);
  EXPECT_EQ(tones.size(), 1u);
  if (tones.empty()) return {};
  std::printf("tone(%d, %g) measured: %.2f Hz for %.2f ms\n", hz, ticks, tones[0].hz, tones[0].seconds * 1000);
  return tones[0];
}

TEST(WindowSound, TheRefusalToneIs100HzForOneTick) {
  zav::test::Tone m = playToFile(100, 1);
  EXPECT_NEAR(m.hz, 100.0, 2.0);
  EXPECT_NEAR(m.seconds, 1 / 18.2, 0.005);
  EXPECT_GE(m.edges, 5);  // a tick holds five and a half waves
}

TEST(WindowSound, ASecondPitchAndLength) {
  zav::test::Tone m = playToFile(880, 3);
  EXPECT_NEAR(m.hz, 880.0, 880.0 * 0.02);
  EXPECT_NEAR(m.seconds, 3 / 18.2, 0.005);
}

TEST(WindowSound, NoSoundDeviceIsSilenceNotAnError) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Speaker speaker;
  speaker.play(100, 1 / 18.2, platform::steadySeconds());
  EXPECT_FALSE(speaker.isOpen());
  EXPECT_FALSE(speaker.closeTime());
  unsetenv("SDL_AUDIODRIVER");
}

TEST(WindowSound, SquareWavesAreHighThenLowAndSilentBeyondHearing) {
  std::vector<int16_t> w = platform::squareWave(11025, 44100, 8);  // four samples a wave
  ASSERT_EQ(w.size(), 8u);
  EXPECT_GT(w[0], 0);
  EXPECT_GT(w[1], 0);
  EXPECT_LT(w[2], 0);
  EXPECT_LT(w[3], 0);
  EXPECT_EQ(w[4], w[0]);
  EXPECT_EQ(w[2], -w[0]);
  for (int hz : {22050, 30000, 0, -5})
    for (int16_t v : platform::squareWave(hz, 44100, 100)) ASSERT_EQ(v, 0) << hz;
}

}  // namespace
