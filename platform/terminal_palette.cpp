// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal_palette.h"

#include <errno.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

namespace platform {
namespace {

constexpr char kEscape = '\033';
constexpr char kBell = '\007';
// Far more than 16 answers and the attributes' take; a terminal that sends
// more is not read further.
constexpr size_t kMostAnswerBytes = 8192;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The letters after an Escape that begin a control string (OSC, DCS, APC,
// PM, SOS): text up to a string terminator.
bool beginsControlString(char c) { return c == ']' || c == 'P' || c == '_' || c == '^' || c == 'X'; }

// Where a control string whose text begins at `from` ends: where its text
// ends and where what follows it begins. It ends at BEL, at ST (Esc \), at
// CAN or SUB (which cancel it), or at any other Escape, which begins what
// follows (a second Escape straight after it leaves the first one nothing:
// "Esc Esc [" is one sequence, as a terminal reads it). Nothing while it has
// not ended within the bytes.
struct StringEnd {
  size_t textEnd, next;
  bool cancelled = false;
};
std::optional<StringEnd> controlStringEnd(std::string_view b, size_t from) {
  for (size_t i = from; i < b.size(); ++i) {
    const char c = b[i];
    if (c == kBell) return StringEnd{i, i + 1};
    if (c == '\x18' || c == '\x1a') return StringEnd{i, i + 1, true};
    if (c != kEscape) continue;
    if (i + 1 == b.size()) return std::nullopt;  // an ST may be cut here
    if (b[i + 1] == '\\') return StringEnd{i, i + 2};
    return StringEnd{i, b[i + 1] == kEscape ? i + 1 : i};
  }
  return std::nullopt;
}

// "4;n;rgb:R/G/B" with n a colour 0..15 and each channel 1 to 4 hex digits:
// the colour and "rgb:R/G/B" as given.
std::optional<std::pair<int, std::string>> colourAnswer(std::string_view text) {
  if (text.substr(0, 2) != "4;") return std::nullopt;
  text.remove_prefix(2);
  int colour = 0;
  size_t digits = 0;
  while (digits < text.size() && isDigit(text[digits]) && digits < 3) colour = colour * 10 + (text[digits++] - '0');
  if (digits == 0 || colour >= kPaletteColours || digits >= text.size() || text[digits] != ';') return std::nullopt;
  text.remove_prefix(digits + 1);
  const std::string_view spec = text;
  if (text.substr(0, 4) != "rgb:") return std::nullopt;
  text.remove_prefix(4);
  for (int channel = 0; channel < 3; ++channel) {
    size_t n = 0;
    while (n < text.size() && n < 5 && isHexDigit(text[n])) ++n;
    if (n == 0 || n > 4) return std::nullopt;
    text.remove_prefix(n);
    if (channel == 2) break;
    if (text.empty() || text[0] != '/') return std::nullopt;
    text.remove_prefix(1);
  }
  if (!text.empty()) return std::nullopt;
  return std::pair{colour, std::string(spec)};
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

int PaletteAnswers::told() const {
  return static_cast<int>(std::count_if(colours.begin(), colours.end(), [](const std::string& c) { return !c.empty(); }));
}

std::string paletteQuestion() {
  std::string q;
  for (int n = 0; n < kPaletteColours; ++n) q += "\033]4;" + std::to_string(n) + ";?\007";
  return q + "\033[c";
}

PaletteAnswers readPaletteAnswers(std::string_view b) {
  PaletteAnswers a;
  size_t i = 0;
  while (i < b.size()) {
    const bool escape = b[i] == kEscape && i + 1 < b.size();
    if (escape && beginsControlString(b[i + 1])) {
      const std::optional<StringEnd> end = controlStringEnd(b, i + 2);
      if (!end) {  // cut short: read on
        a.rest.append(b.substr(i));
        break;
      }
      if (b[i + 1] == ']' && !end->cancelled)
        if (auto c = colourAnswer(b.substr(i + 2, end->textEnd - (i + 2))))
          if (a.colours[static_cast<size_t>(c->first)].empty()) a.colours[static_cast<size_t>(c->first)] = c->second;
      i = end->next;
      continue;
    }
    if (escape && b[i + 1] == '[' && i + 2 < b.size() && b[i + 2] == '?') {
      // The attributes' answer: "Esc [ ?" numbers "c".
      size_t j = i + 3;
      while (j < b.size() && (isDigit(b[j]) || b[j] == ';')) ++j;
      if (j == b.size()) {
        a.rest.append(b.substr(i));
        break;
      }
      if (b[j] == 'c') {
        a.ended = true;
        i = j + 1;
        continue;
      }
    }
    a.rest += b[i++];
  }
  return a;
}

std::string paletteGiveBack(const PaletteAnswers& answers, const std::string& reset) {
  std::string sets;
  for (int n = 0; n < kPaletteColours; ++n) {
    const std::string& told = answers.colours[static_cast<size_t>(n)];
    if (!told.empty()) sets += "\033]4;" + std::to_string(n) + ";" + told + "\007";
  }
  return answers.told() == kPaletteColours ? sets : reset + sets;
}

PaletteAnswers askPalette(int in, int out, int timeoutMs) {
  struct stat input {}, output {};
  if (fstat(in, &input) != 0 || fstat(out, &output) != 0 || !S_ISCHR(input.st_mode) ||
      input.st_rdev != output.st_rdev)
    return {};
  if (!writeAll(out, paletteQuestion())) return {};
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  std::string got;
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd p{in, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || !(p.revents & POLLIN)) break;  // the time is up, or the input hung up
    char buf[512];
    const ssize_t n = read(in, buf, std::min(sizeof buf, kMostAnswerBytes - got.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got.append(buf, static_cast<size_t>(n));
    const PaletteAnswers now = readPaletteAnswers(got);
    if (now.ended || now.told() == kPaletteColours || got.size() >= kMostAnswerBytes) break;
  }
  return readPaletteAnswers(got);
}

}  // namespace platform
