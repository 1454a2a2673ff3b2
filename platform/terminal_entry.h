// SPDX-License-Identifier: GPL-3.0-or-later
// What a terminal description (terminfo) says of its colours, read without
// taking the terminal over, to choose which description to open.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/keys.h"

namespace platform {

struct EntryColours {
  bool found = false;  // the database has the description
  int colors = -1;
  bool direct = false;  // colours are RGB values (the RGB capability)
};
EntryColours describeEntry(const char* name);

// The key sequences the description gives (KeySequences::capabilities), each
// with its key; nothing when the database lacks the description.
std::vector<std::pair<std::string, Key>> keySequencesOf(const char* name);

}  // namespace platform
