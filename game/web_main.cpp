// SPDX-License-Identifier: GPL-3.0-or-later
// The game in a browser tab (the web build's main): the same start-up over
// the folder the browser keeps, and the page's Export and Import of a slot
// through the save's own names, checks and commit, refused in its own words.
#include "game/files/error_trap.h"
#include "game/files/slot_transfer.h"
#include "game/start_up.h"
#include "platform/web/page_run.h"

namespace {

// A message of the game's boxes (CP737, perhaps on two lines) on the page's
// one line, in UTF-8.
std::string onOneLine(const zav::Text& message) {
  std::string line;
  for (char c : message) line += c == '\n' ? std::string(" ") : zav::utf8(std::string(1, c));
  return line;
}

std::vector<platform::NamedFile> takeSlot(platform::Files& fs, char digit) {
  std::vector<platform::NamedFile> out;
  try {
    for (zav::SlotFile& f : zav::takeSlotFiles(fs, digit)) out.push_back({std::move(f.name), std::move(f.data)});
  } catch (const platform::FileError& e) {
    throw platform::FileError(e.code(), e.name(), onOneLine(zav::diskCheckMessage(e.code(), e.name())));
  }
  return out;
}

std::string giveSlot(platform::Files& fs, char digit, const std::vector<platform::NamedFile>& files) {
  std::vector<zav::SlotFile> in;
  for (const platform::NamedFile& f : files) in.push_back({f.name, f.data});
  try {
    return onOneLine(zav::giveSlotFiles(fs, digit, in));
  } catch (const platform::FileError& e) {
    return onOneLine(zav::diskCheckMessage(e.code(), e.name()));
  }
}

}  // namespace

int main() {
  return platform::runInPage([](platform::Console& con, platform::Files& files) { zav::startUp(con, files); },
                             {takeSlot, giveSlot});
}
