// SPDX-License-Identifier: GPL-3.0-or-later
// The game in a browser tab (the web build's main): the same start-up over
// the folder the browser keeps, and the page's Export and Import of a slot
// through the save's own names, checks and commit.
#include "game/files/slot_transfer.h"
#include "game/start_up.h"
#include "platform/web/page_run.h"

namespace {

std::vector<platform::NamedFile> takeSlot(platform::Files& fs, char digit) {
  std::vector<platform::NamedFile> out;
  for (zav::SlotFile& f : zav::takeSlotFiles(fs, digit)) out.push_back({std::move(f.name), std::move(f.data)});
  return out;
}

std::string giveSlot(platform::Files& fs, char digit, const std::vector<platform::NamedFile>& files) {
  std::vector<zav::SlotFile> in;
  for (const platform::NamedFile& f : files) in.push_back({f.name, f.data});
  // The page shows the refusal on one line: the box's two lines joined.
  std::string message;
  for (char c : zav::giveSlotFiles(fs, digit, in)) message += c == '\n' ? std::string(" ") : zav::utf8(std::string(1, c));
  return message;
}

}  // namespace

int main() {
  return platform::runInPage([](platform::Console& con, platform::Files& files) { zav::startUp(con, files); },
                             {takeSlot, giveSlot});
}
