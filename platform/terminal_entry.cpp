// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal_entry.h"

#include <unistd.h>

#include "platform/terminal_keys.h"

// Alone in this file: term.h defines a macro for every capability name.
#include <curses.h>
#include <term.h>

namespace platform {

namespace {

// Runs `read` with the description `name` loaded, the current one kept;
// false when the database lacks it.
template <typename Read>
bool withEntry(const char* name, Read read) {
  TERMINAL* before = cur_term;
  int error = 0;
  if (setupterm(name, STDOUT_FILENO, &error) != OK) {
    set_curterm(before);
    return false;
  }
  read();
  del_curterm(set_curterm(before));
  return true;
}

}  // namespace

EntryColours describeEntry(const char* name) {
  EntryColours e;
  e.found = withEntry(name, [&] {
    e.colors = tigetnum("colors");
    e.direct = tigetflag("RGB") > 0 || e.colors >= (1 << 24);
  });
  return e;
}

std::vector<std::pair<std::string, Key>> keySequencesOf(const char* name) {
  std::vector<std::pair<std::string, Key>> out;
  withEntry(name, [&] {
    for (const auto& [cap, key] : KeySequences::capabilities()) {
      const char* s = tigetstr(cap);
      if (s != nullptr && s != reinterpret_cast<const char*>(-1)) out.emplace_back(s, key);
    }
  });
  return out;
}

}  // namespace platform
