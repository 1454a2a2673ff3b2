// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpview/help_text.h"

namespace helpview {

HelpText parseHelpText(const platform::Bytes& file) {
  HelpText text;
  std::string line;
  bool open = false;  // a line has begun and not yet ended
  auto finish = [&] {
    // The line never grows past kLineWidth, so this only pads and cuts nothing.
    line.resize(kLineWidth, ' ');
    text.lines.push_back(line);
    line.clear();
    open = false;
  };
  for (size_t i = 0; i < file.size() && static_cast<int>(text.lines.size()) < kMaxLines; ++i) {
    uint8_t b = file[i];
    if (b == 0x1A) break;  // DOS end-of-file mark
    if (b == '\r' || b == '\n') {
      // CR LF counts as one line end; without this step the LF would add an empty line.
      if (b == '\r' && i + 1 < file.size() && file[i + 1] == '\n') ++i;
      finish();
      continue;
    }
    // Set for characters beyond column 80 as well, although they are not stored.
    open = true;
    if (line.size() < static_cast<size_t>(kLineWidth)) line.push_back(static_cast<char>(b));
  }
  // Only a line already begun is added: "a" with a line end gives one line, not a second blank
  // one.
  if (open && static_cast<int>(text.lines.size()) < kMaxLines) finish();
  return text;
}

HelpText readHelpFile(platform::Files& folder) {
  return parseHelpText(folder.readFirst(kHelpFileName, kMaxReadBytes));
}

}  // namespace helpview
