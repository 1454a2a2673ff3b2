// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/speaker.h"

#include <SDL.h>

#include <cmath>

namespace platform {
namespace {

// A device stays open this long after its last tone ends.
constexpr double kIdleSeconds = 2.0;
constexpr int16_t kAmplitude = 6000;  // of 32767: clearly heard, never harsh

}  // namespace

// Each sample's phase comes from its own index, so rounding does not build up over a long tone. At
// 11025 Hz and a rate of 44100 a cycle is 0.25 per sample: two samples high, two low.
std::vector<int16_t> squareWave(int hz, int rate, size_t count) {
  std::vector<int16_t> samples(count, 0);
  // Exactly half the rate is silent too: 22050 Hz at 44100.
  if (hz <= 0 || rate <= 0 || static_cast<long>(hz) * 2 >= rate) return samples;
  const double cycles = static_cast<double>(hz) / rate;
  for (size_t i = 0; i < count; ++i)
    samples[i] = std::fmod(static_cast<double>(i) * cycles, 1.0) < 0.5 ? kAmplitude : static_cast<int16_t>(-kAmplitude);
  return samples;
}

Speaker::~Speaker() { close(); }

void Speaker::open() {
  if (device_ != 0 || unavailable_) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    // Nothing clears this, so later tones return at the check above.
    unavailable_ = true;
    return;
  }
  SDL_AudioSpec want{}, got{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);  // busy now, perhaps: the next tone tries again
    return;
  }
  // SDL may grant another frequency, and tone lengths and queue times are counted in the granted
  // one.
  rate_ = got.freq;
  SDL_PauseAudioDevice(device_, 0);
}

// Gives back the one audio subsystem reference a successful open() holds; a second call does
// nothing.
void Speaker::close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Speaker::setMuted(bool muted) {
  muted_ = muted;
  if (muted_) close();  // what still plays is cut off
}

void Speaker::play(int hz, double seconds, double now) {
  // Written as a negation so that NaN is refused too.
  if (muted_ || hz <= 0 || !(seconds > 0)) return;
  open();
  if (device_ == 0) return;
  std::vector<int16_t> samples = squareWave(hz, rate_, static_cast<size_t>(std::lround(seconds * rate_)));
  // SDL copies the samples, so the vector may go on return.
  SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
  // Counted from `now`, not from the queue's end; closeIfIdle makes up the difference.
  closeAt_ = now + seconds + kIdleSeconds;
}

std::optional<double> Speaker::closeTime() const {
  if (device_ == 0) return std::nullopt;
  return closeAt_;
}

void Speaker::closeIfIdle(double now) {
  if (device_ == 0 || now < closeAt_) return;
  // With 88200 bytes left at 44100 Hz, one second still plays, so the next look is 1.05 seconds
  // on.
  const Uint32 queued = SDL_GetQueuedAudioSize(device_);
  if (queued == 0)
    close();
  else  // look again once it has played that
    closeAt_ = now + static_cast<double>(queued) / (sizeof(int16_t) * rate_) + 0.05;
}

}  // namespace platform
