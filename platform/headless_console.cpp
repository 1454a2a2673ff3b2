// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/headless_console.h"

#include <cmath>

#include "platform/cp737.h"
#include "platform/screen_text.h"

namespace platform {

// Plays a queue of scripted keys against a virtual clock, now_, which starts at 0 and counts
// seconds. Time passes only when a wait jumps to a key's time or a deadline, when a tone plays, or
// through advance(). The start time of day shifts only what timeOfDay() returns; key times and
// deadlines are compared with now_ itself.
HeadlessConsole::HeadlessConsole(double startTimeOfDay) : startTimeOfDay_(startTimeOfDay) {}

void HeadlessConsole::pushKey(Key k, double notBefore) { script_.push_back({k, notBefore}); }

void HeadlessConsole::pushText(std::string_view utf8) {
  // The cast keeps codes above 127 positive where char is signed; a negative number would be no
  // valid key.
  for (char c : utf8ToCp737(utf8)) pushKey(static_cast<uint8_t>(c));
}

std::optional<Key> HeadlessConsole::pollKey() {
  // Only the front key is looked at, so a key that is not due yet holds back those behind it, even
  // ones with earlier times.
  if (script_.empty() || script_.front().notBefore > now_) return std::nullopt;
  Key k = script_.front().key;
  script_.pop_front();
  return k;
}

Key HeadlessConsole::waitKey() {
  if (script_.empty()) throw ScriptExhausted();
  if (script_.front().notBefore > now_) now_ = script_.front().notBefore;
  Key k = script_.front().key;
  script_.pop_front();
  return k;
}

std::optional<Key> HeadlessConsole::waitKeyUntil(double deadline) {
  // A key due exactly at the deadline still counts as in time.
  if (!script_.empty() && script_.front().notBefore <= deadline) {
    if (script_.front().notBefore > now_) now_ = script_.front().notBefore;
    Key k = script_.front().key;
    script_.pop_front();
    return k;
  }
  // A deadline already past leaves the clock alone; it never runs backwards here.
  if (deadline > now_) now_ = deadline;
  return std::nullopt;
}

void HeadlessConsole::flushKeys() {
  if (!flushDiscards_) return;
  while (!script_.empty() && script_.front().notBefore <= now_) script_.pop_front();
}

void HeadlessConsole::tone(int hz, double ticks) {
  tones_.push_back({hz, ticks, now_});
  // The PC timer ticks about 18.2 times a second, so a tone of 9.1 ticks moves the clock by 0.5 s.
  // The event above holds the time the tone began.
  now_ += ticks / 18.2;
}

// Wraps at midnight: a start of 86390 with 20 seconds gone gives 10.
double HeadlessConsole::timeOfDay() { return std::fmod(startTimeOfDay_ + now_, 86400.0); }

std::string HeadlessConsole::rowText(int row, int col, int width, int n) const {
  std::string out;
  const Page& p = page(n);
  for (int c = col; c < col + width && c <= kCols; ++c)
    appendUtf8(out, cp737ToUnicode(p[static_cast<size_t>((row - 1) * kCols + c - 1)].ch));
  return out;
}

std::string HeadlessConsole::screenText(int n) const { return platform::screenText(page(n)); }

int HeadlessConsole::fgAt(int row, int col, int n) const {
  return attrFg(page(n)[static_cast<size_t>((row - 1) * kCols + col - 1)].attr);
}
int HeadlessConsole::bgAt(int row, int col, int n) const {
  return attrBg(page(n)[static_cast<size_t>((row - 1) * kCols + col - 1)].attr);
}
uint8_t HeadlessConsole::charAt(int row, int col, int n) const {
  return page(n)[static_cast<size_t>((row - 1) * kCols + col - 1)].ch;
}

}  // namespace platform
