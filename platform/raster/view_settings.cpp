// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/raster/view_settings.h"

#include <algorithm>
#include <optional>

namespace platform {
namespace {

// Turns settings into `key = value` lines and back, and picks the look for the current screen
// state. Parsing starts from the defaults and overwrites a field only once its value has passed
// its check, so a bad line leaves what an earlier one set. Reading and writing share one table of
// yes/no keys, with the scale handled apart.
std::string_view trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<bool> yesNo(std::string_view v) {
  if (v == "yes") return true;
  if (v == "no") return false;
  return std::nullopt;
}

std::optional<int> scaleValue(std::string_view v) {
  // Two characters at most keep n below 100, so it cannot overflow: "08" gives 8, "016" is
  // refused.
  if (v.empty() || v.size() > 2) return std::nullopt;
  int n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > kMaxViewScale) return std::nullopt;
  return n;
}

// The keys and where each is kept.
struct Switch {
  const char* key;
  bool ViewSettings::*field;
};
constexpr Switch kSwitches[] = {
    {"fill", &ViewSettings::fill},           {"fullscreenfill", &ViewSettings::fullScreenFill},
    {"aspect43", &ViewSettings::aspect43},   {"ninedot", &ViewSettings::nineDot},
    {"fullscreen", &ViewSettings::fullScreen}, {"mute", &ViewSettings::mute},
};

}  // namespace

PictureLook pictureLook(const ViewSettings& settings, bool inFullScreen) {
  return {.fill = settings.fillIn(inFullScreen), .aspect43 = settings.aspect43, .nineDot = settings.nineDot};
}

ViewSettings parseViewSettings(std::string_view text) {
  ViewSettings s;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A last line without a line feed empties the text here, which ends the loop.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Only the first '=' splits: "fill = yes = no" has the value "yes = no" and is ignored.
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = trimmed(line.substr(0, eq)), value = trimmed(line.substr(eq + 1));
    if (key == "scale") {
      if (auto n = scaleValue(value)) s.scale = *n;
      continue;
    }
    for (const Switch& sw : kSwitches)
      if (key == sw.key)
        if (auto b = yesNo(value)) s.*sw.field = *b;
  }
  return s;
}

std::string viewSettingsText(const ViewSettings& settings) {
  // Clamped so that the line reads back: 40 is written as 16, since the parser refuses 40.
  std::string out = "scale = " + std::to_string(std::clamp(settings.scale, 1, kMaxViewScale)) + "\n";
  for (const Switch& sw : kSwitches) out += std::string(sw.key) + " = " + (settings.*sw.field ? "yes" : "no") + "\n";
  return out;
}

}  // namespace platform
