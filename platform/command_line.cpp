// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/command_line.h"

#include <algorithm>

#ifndef ZAV_VERSION
#error "the build names the version (ZAV_VERSION, from the CMake project)"
#endif

namespace platform {
namespace {

// An argument as it can be shown inside one line: control characters
// (a line feed above all) written as \xNN.
std::string shown(const std::string& arg) {
  // The loop reads bytes as unsigned char, so UTF-8 bytes from 0x80 up are not taken for negative
  // values below 0x20 and pass through unchanged.
  std::string out;
  for (unsigned char c : arg) {
    if (c < 0x20 || c == 0x7F) {
      // Five chars hold the backslash, the x, two hex digits and the closing NUL; a line feed
      // comes out as \x0A.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

const char* programVersion() { return ZAV_VERSION; }

CommandLine::CommandLine(std::string program, std::string help) : program_(std::move(program)), help_(std::move(help)) {
  option("--help", "this text", [this](std::FILE* out) {
    std::fputs(helpText().c_str(), out);
    return std::optional<int>(0);
  });
  // option() leaves the short name empty, so it is set on the row just added; another option()
  // call in between would give it to the wrong row.
  rows_.back().shortName = "-h";
  option("--version", "the version", [this](std::FILE* out) {
    std::fprintf(out, "%s %s\n", program_.c_str(), programVersion());
    return std::optional<int>(0);
  });
  rows_.back().shortName = "-V";
}

void CommandLine::option(std::string name, std::string description, Action act) {
  rows_.push_back({std::move(name), std::move(description), std::move(act), ""});
}

std::optional<int> CommandLine::read(int argc, const char* const* argv, std::FILE* out, std::FILE* err) const {
  // Points into rows_, so no row may be added until the actions below have run.
  std::vector<const Row*> chosen;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // The empty check keeps an empty argument from matching a row that has no short name. Of two
    // rows with one name, the earlier wins.
    auto row = std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.name == arg || (!r.shortName.empty() && r.shortName == arg); });
    if (row == rows_.end()) {
      std::fprintf(err, "%s: unknown argument '%s' (%s --help lists the options)\n", program_.c_str(),
                   shown(arg).c_str(), program_.c_str());
      return 2;
    }
    chosen.push_back(&*row);
  }
  for (const Row* row : chosen)
    if (std::optional<int> status = row->act(out)) {
      // Text that never arrived (a full disk, a closed pipe) is no success.
      if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fprintf(err, "%s: the standard output cannot be written\n", program_.c_str());
        return 1;
      }
      return status;
    }
  return std::nullopt;
}

std::string CommandLine::helpText() const {
  size_t width = 0;
  // The longest name sets the column of the descriptions. With only the standard rows width is 9
  // (--version), so --help, 6 long, is followed by 9 + 2 - 6 = 5 spaces.
  for (const Row& r : rows_) width = std::max(width, r.name.size());
  std::string text = help_;
  if (!text.empty() && text.back() != '\n') text += '\n';
  text += "\nOptions:\n";
  for (const Row& r : rows_)
    text += "  " + (r.shortName.empty() ? std::string(4, ' ') : r.shortName + ", ") + r.name +
            std::string(width + 2 - r.name.size(), ' ') + r.description + "\n";
  return text;
}

}  // namespace platform
