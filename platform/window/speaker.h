// SPDX-License-Identifier: GPL-3.0-or-later
// The PC speaker through SDL audio: square waves of a given pitch and
// length. The sound device opens at the first tone and closes again once it
// has been idle a while, so a game that makes no sound keeps no sound thread
// running; where there is no sound device, tones are silent and never an
// error. Muted, it opens no device at all.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// `count` samples of a square wave of `hz` at `rate` samples a second, high
// first; silence for a pitch beyond half the rate (the speaker's tone would
// be beyond hearing) or not above 0.
std::vector<int16_t> squareWave(int hz, int rate, size_t count);

class Speaker {
 public:
  Speaker() = default;
  ~Speaker();
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  // Queues a square wave of `hz` lasting `seconds` behind whatever still
  // plays and returns at once; `now` is the steady clock.
  void play(int hz, double seconds, double now);
  // Silences every tone from now on (what still plays is cut off), or lets
  // them sound again.
  void setMuted(bool muted);
  bool muted() const { return muted_; }
  // When closeIfIdle should be called, while the device is open.
  std::optional<double> closeTime() const;
  // Closes the device when its close time has come and it has nothing left
  // to play.
  void closeIfIdle(double now);
  bool isOpen() const { return device_ != 0; }
  // Closes the device now, cutting off what still plays.
  void close();

 private:
  void open();

  uint32_t device_ = 0;
  bool unavailable_ = false;  // no sound subsystem at all
  bool muted_ = false;
  int rate_ = 0;
  double closeAt_ = 0;
};

}  // namespace platform
