// SPDX-License-Identifier: GPL-3.0-or-later
// A console without a terminal, for tests and benchmarks: keys come from a
// script, the clock is virtual and jumps to the next deadline instead of
// sleeping, and page 0 can be read back as UTF-8 text and colours.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console.h"

namespace platform {

// Thrown when the game waits for a key and the script has none left; a test
// uses it to leave a screen or the menu loop that never returns by itself.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("headless console: key script exhausted") {}
};

struct ToneEvent {
  int hz;
  double ticks;
  double at;  // virtual time when it sounded
};

class HeadlessConsole : public Console {
 public:
  // The virtual clock starts at `startTimeOfDay` seconds after midnight.
  explicit HeadlessConsole(double startTimeOfDay = 12 * 3600.0);

  // Script: keys become available in order; a key with a time is not
  // available before the virtual clock reaches it.
  void pushKey(Key k, double notBefore = 0.0);
  // Pushes every character of a UTF-8 text as its CP737 key.
  void pushText(std::string_view utf8);
  size_t keysLeft() const { return script_.size(); }

  std::optional<Key> pollKey() override;
  Key waitKey() override;
  std::optional<Key> waitKeyUntil(double deadline) override;
  void flushKeys() override;
  void tone(int hz, double ticks) override;
  double monotonicSeconds() override { return now_; }
  double timeOfDay() override;
  Date today() override { return date_; }

  void advance(double seconds) { now_ += seconds; }
  void setDate(Date d) { date_ = d; }
  // Whether flushKeys discards scripted keys (off by default, so a script can
  // type ahead of screens that discard waiting keys).
  void setFlushDiscards(bool on) { flushDiscards_ = on; }

  const std::vector<ToneEvent>& tones() const { return tones_; }
  void clearTones() { tones_.clear(); }

  // Page `n` as 25 lines of 80 characters (UTF-8), joined with '\n'.
  std::string screenText(int n = 0) const;
  // One row (1-based) of page 0 as UTF-8, or a part of it.
  std::string rowText(int row, int col = 1, int width = kCols, int n = 0) const;
  int fgAt(int row, int col, int n = 0) const;
  int bgAt(int row, int col, int n = 0) const;
  uint8_t charAt(int row, int col, int n = 0) const;

 private:
  struct Scripted {
    Key key;
    double notBefore;
  };
  std::deque<Scripted> script_;
  std::vector<ToneEvent> tones_;
  double now_ = 0.0;
  double startTimeOfDay_;
  Date date_{1994, 5, 17};
  bool flushDiscards_ = false;
};

}  // namespace platform
