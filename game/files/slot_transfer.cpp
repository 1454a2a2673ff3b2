// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/files/slot_transfer.h"

#include <memory>
#include <optional>

#include "game/files/error_trap.h"
#include "game/files/history.h"
#include "game/files/load_game.h"
#include "game/files/save_game.h"

namespace zav {
namespace {

// Which of a slot's six files `name` is, for any slot.
std::optional<int> slotFileOf(const std::string& name) {
  for (int f = 0; f < kSlotFiles; ++f)
    for (char d = '0'; d <= '9'; ++d)
      if (platform::sameFileName(name, savedName(f, d))) return f;
  return std::nullopt;
}

}  // namespace

std::vector<SlotFile> takeSlotFiles(platform::Files& fs, char digit) {
  platform::FolderLock lock(fs);
  settleSlot(fs, digit);
  std::vector<SlotFile> files;
  for (int f = 0; f < kSlotFiles; ++f) {
    const std::string name = loadName(f, digit);
    platform::Bytes data = f == kHistoryFile ? readHistoryFile(fs, name) : fs.readAtMost(name, kMaxTextsFileBytes + 1);
    files.push_back({savedName(f, digit), std::move(data)});
  }
  return files;
}

Text giveSlotFiles(platform::Files& fs, char digit, const std::vector<SlotFile>& files) {
  std::vector<const SlotFile*> found(kSlotFiles, nullptr);
  for (const SlotFile& file : files) {
    const std::optional<int> f = slotFileOf(file.name);
    if (!f) continue;
    // Two of one kind (two slots' OMSAV): which is meant cannot be told.
    if (found[static_cast<size_t>(*f)] != nullptr) return damagedFileMessage(file.name);
    found[static_cast<size_t>(*f)] = &file;
  }
  for (int f = 0; f < kSlotFiles; ++f)
    if (found[static_cast<size_t>(f)] == nullptr) return diskCheckMessage(platform::fileError::notFound, loadName(f, digit));
  SaveImage image;
  for (int f = 0; f < kSavedFiles; ++f) image[static_cast<size_t>(f)] = found[static_cast<size_t>(f)]->data;
  auto scratch = std::make_unique<GameState>();
  if (const int damaged = decodeSave(image, *scratch); damaged >= 0)
    return damagedFileMessage(found[static_cast<size_t>(damaged)]->name);
  if (found[kHistoryFile]->data.size() > kMaxHistoryBytes) return damagedFileMessage(found[kHistoryFile]->name);

  std::vector<SlotFileData> data;
  for (int f = 0; f < kSlotFiles; ++f) data.push_back({f, found[static_cast<size_t>(f)]->data});
  platform::FolderLock lock(fs);
  settleSlot(fs, digit);
  std::string failedFile;
  bool committed = false;
  try {
    commitSlotFiles(fs, digit, data, failedFile, committed);
  } catch (const platform::FileError&) {
    // Before the commit point the slot keeps its old files; after it the
    // new ones. The settling decides by the marker, as the start-up would.
    try {
      if (!committed && fs.exists(commitMarkerName(digit))) fs.remove(commitMarkerName(digit));
      settleSlot(fs, digit);
    } catch (const platform::FileError&) {
    }
    throw;
  }
  return {};
}

}  // namespace zav
