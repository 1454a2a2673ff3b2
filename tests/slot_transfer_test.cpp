// SPDX-License-Identifier: GPL-3.0-or-later
// A slot taken out of a folder and into another, as the page's Export and
// Import move it: the six files under the save's names, checked as a load
// checks them, written through the save's commit, nothing replaced when one
// is missing or damaged.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "game/files/error_trap.h"
#include "game/files/load_game.h"
#include "game/files/save_game.h"
#include "game/files/slot_transfer.h"
#include "platform/memory_files.h"

namespace zav {
namespace {

using platform::Bytes;

Bytes golden(const std::string& name) {
  std::ifstream in(std::string(ZAV_SOURCE_DIR) + "/tests/golden/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Slot 7 of tests/golden with a history of one season's five lines.
std::vector<SlotFile> goldenSlot() {
  std::vector<SlotFile> files;
  for (int f = 0; f < kSavedFiles; ++f) files.push_back({savedName(f, '7'), golden(savedName(f, '7'))});
  files.push_back({savedName(kHistoryFile, '7'), Bytes(5 * 63, 'h')});
  for (const SlotFile& f : files) EXPECT_FALSE(f.data.empty() && f.name != "HISTORY.7") << f.name;
  return files;
}

TEST(SlotTransfer, TakesTheSixFilesAndGivesThemToAnotherSlotByteForByte) {
  platform::MemoryFiles from;
  for (const SlotFile& f : goldenSlot()) from.content[f.name] = f.data;
  // An interrupted save's committed temporaries are finished before the
  // files are taken.
  from.content["~OMSAV.7"] = from.content["OMSAV.7"];
  from.content["OMSAV.7"] = Bytes(10, 'o');
  from.content["~COMMIT.7"] = {};
  const std::vector<SlotFile> taken = takeSlotFiles(from, '7');
  ASSERT_EQ(taken.size(), 6u);
  const std::vector<SlotFile> want = goldenSlot();
  for (size_t i = 0; i < taken.size(); ++i) {
    EXPECT_EQ(taken[i].name, want[i].name);
    EXPECT_EQ(taken[i].data, want[i].data) << want[i].name;
  }

  // Into slot 2 of another folder, named in any letter case.
  platform::MemoryFiles to;
  std::vector<SlotFile> lowered = taken;
  for (SlotFile& f : lowered)
    for (char& c : f.name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  lowered.push_back({"README", Bytes(3, 'r')});  // not a slot's: passed over
  EXPECT_EQ(giveSlotFiles(to, '2', lowered), "");
  for (int f = 0; f < kSlotFiles; ++f) EXPECT_EQ(to.content[savedName(f, '2')], want[static_cast<size_t>(f)].data);
  EXPECT_EQ(to.list().size(), 6u) << "no temporaries, no marker, nothing else";
}

TEST(SlotTransfer, RefusesAMissingDamagedOrDoubledFileByNameAndReplacesNothing) {
  platform::MemoryFiles to;
  // Slot 3 already holds a game: none of it may change.
  for (int f = 0; f < kSlotFiles; ++f) to.content[savedName(f, '3')] = Bytes(4, static_cast<uint8_t>('a' + f));
  const auto before = to.content;

  std::vector<SlotFile> noHistory = goldenSlot();
  noHistory.pop_back();
  std::vector<SlotFile> cutTexts = goldenSlot();
  cutTexts[kTextsFile].data.resize(300);
  std::vector<SlotFile> shortPlayers = goldenSlot();
  shortPlayers[kPlayersFile].data.pop_back();
  std::vector<SlotFile> doubled = goldenSlot();
  doubled.push_back({"omsav.5", doubled[kClubsFile].data});
  std::vector<SlotFile> hugeHistory = goldenSlot();
  hugeHistory[kHistoryFile].data.resize(size_t{40} << 20);
  // Each refused in the load's own words, naming the file as it came.
  const struct {
    std::vector<SlotFile> files;
    Text message;
  } cases[] = {
      {noHistory, diskCheckMessage(platform::fileError::notFound, "History.3")},
      {cutTexts, damagedFileMessage("metsav2.7")},
      {shortPlayers, damagedFileMessage("ONSAV.7")},
      {doubled, damagedFileMessage("omsav.5")},
      {hugeHistory, damagedFileMessage("HISTORY.7")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(giveSlotFiles(to, '3', c.files), c.message);
    EXPECT_EQ(to.content, before) << utf8(c.message);
  }
}

}  // namespace
}  // namespace zav
