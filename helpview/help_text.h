// SPDX-License-Identifier: GPL-3.0-or-later
// The help text as the viewer holds it: the lines of zbl1.hlp, each exactly
// 80 code page 737 characters, at most 699 of them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/files.h"

namespace helpview {

constexpr int kMaxLines = 699;
constexpr int kLineWidth = 80;
constexpr const char* kHelpFileName = "zbl1.hlp";
// More than 699 lines of any sensible length; a larger file is read only
// this far, so a huge file cannot exhaust the memory.
constexpr size_t kMaxReadBytes = 4u << 20;

struct HelpText {
  std::vector<std::string> lines;  // lines[0] is file line 1; each kLineWidth bytes
};

// Splits the file's bytes into lines: a line ends at CR LF, at a bare LF or
// at a bare CR; the last line needs no line end; a Ctrl+Z ends the text as
// on DOS. Each line keeps its first 80 characters (the rest is skipped) and
// is filled with spaces to 80. Lines beyond the 699th are not read.
HelpText parseHelpText(const platform::Bytes& file);

// Reads zbl1.hlp from the folder (its name matched in any letter case);
// throws the folder's FileError when it cannot be read (53: no such file).
HelpText readHelpFile(platform::Files& folder);

}  // namespace helpview
