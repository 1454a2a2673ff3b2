// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/files/save_game.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "game/files/base_data.h"
#include "game/files/error_trap.h"
#include "game/files/history.h"
#include "game/files/real_text.h"
#include "game/files/saved_world.h"
#include "game/finance/stadium.h"
#include "platform/files.h"

namespace zav {
namespace {

using platform::Bytes;

constexpr const char* kSavedNames[kSlotFiles] = {"OMSAV.", "ONSAV.", "metsav.", "metsav2.", "kypsav.", "HISTORY."};
constexpr const char* kLoadNames[kSlotFiles] = {"Omsav.", "Onsav.", "Metsav.", "Metsav2.", "Kypsav.", "History."};

// Each value's bytes at its place in a record file, as the description of
// the world places them; what the world does not hold there, the file's
// own bytes (a 0, the record before's).
Bytes recordFile(int file, const GameState& st) {
  const size_t size = static_cast<size_t>(kRecordBytes[file]);
  Bytes b(saved::savedBytes(file), 0);
  saved::forEachSaved(file, [&](const saved::Field& f, int row, int c) {
    const size_t at = saved::byteOf(f, row, c);
    switch (f.form) {
      case saved::Form::int16: putInt16(b, at, static_cast<int>(saved::numberOf(f, st, row, c))); break;
      case saved::Form::text: {
        const Text t = fixed(saved::textOf(f, st, row, c), f.width);
        std::copy(t.begin(), t.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
        break;
      }
      case saved::Form::zero: putInt16(b, at, 0); break;
      case saved::Form::recordBefore:
        std::copy_n(b.begin() + static_cast<std::ptrdiff_t>(at - size), f.width, b.begin() + static_cast<std::ptrdiff_t>(at));
        break;
      default: throw std::logic_error("a form of metsav2 in a record file");
    }
  });
  return b;
}

// metsav2's item for a value: numbers in plain decimal (the shortest digits
// that read back to the same value, never an exponent), texts in double
// quotes.
Text textItem(const saved::Field& f, const GameState& st, int row, int c) {
  auto quoted = [](const Text& t) { return '"' + t + '"'; };
  switch (f.form) {
    case saved::Form::whole: return std::to_string(static_cast<int>(saved::numberOf(f, st, row, c)));
    case saved::Form::real: return realText(saved::numberOf(f, st, row, c));
    case saved::Form::cutReal:
    case saved::Form::drachmas: return realText(std::trunc(saved::numberOf(f, st, row, c)));
    case saved::Form::quoted: {
      const Text& t = saved::textOf(f, st, row, c);
      return quoted(f.width > 0 ? fixed(t, f.width) : t);
    }
    case saved::Form::groundNumber:
      return quoted(stadiumNumberText(static_cast<long long>(saved::numberOf(f, st, row, c))));
    case saved::Form::divider: return quoted(saved::dividerText());
    default: throw std::logic_error("a form of the record files in metsav2");
  }
}

// metsav2: its lines of items, each item at its line and place.
Bytes textsFile(const GameState& st) {
  std::vector<std::vector<Text>> lines(static_cast<size_t>(saved::savedRecords(kTextsFile)));
  saved::forEachSaved(kTextsFile, [&](const saved::Field& f, int row, int c) {
    std::vector<Text>& items = lines[static_cast<size_t>(f.place.recordOf(row, c) - 1)];
    const size_t item = static_cast<size_t>(f.place.atOf(c) - 1);
    if (items.size() <= item) items.resize(item + 1);
    items[item] = textItem(f, st, row, c);
  });
  Text out;
  for (const std::vector<Text>& items : lines) {
    for (size_t i = 0; i < items.size(); ++i) out += (i > 0 ? "," : "") + items[i];
    out += "\r\n";
  }
  return Bytes(out.begin(), out.end());
}

bool listed(const std::vector<std::string>& names, const std::string& name) {
  for (const auto& n : names)
    if (platform::sameFileName(n, name)) return true;
  return false;
}

// unsettled: the slot is left for the marker to decide (finished or rolled
// back by the next recovery).
enum class WriteResult { done, failed, unsettled };

// Removes what an uncommitted save left: the marker first (once it is gone
// nobody will finish the save), then the temporaries. False when the marker
// could not be removed: every temporary is complete, so the slot is to be
// finished instead.
bool rollBack(Game& g, char digit, const std::vector<SlotFileData>& files) {
  const std::string marker = commitMarkerName(digit);
  bool markerGone = trapped(g, [&] {
    if (g.fs.exists(marker)) g.fs.remove(marker);
  });
  if (!markerGone) return false;
  for (const auto& f : files)
    trapped(g, [&] {
      if (g.fs.exists(temporaryName(f.file, digit))) g.fs.remove(temporaryName(f.file, digit));
    });
  return true;
}

// The slot's history as the save takes it along (the folder's lock held):
// the season `finished` appended at the season end, created empty by the
// menu save (no season finished) when the slot has none yet. A history that
// is there must be a file, whatever the save.
void takeHistory(Game& g, const SeasonHonours* finished, char digit, std::vector<SlotFileData>& files) {
  const std::string history = savedName(kHistoryFile, digit);
  if (!g.fs.exists(history)) {
    Bytes content;
    if (finished) appendHistory(*finished, content);
    files.push_back({kHistoryFile, std::move(content)});
  } else if (finished) {
    Bytes content = readHistoryFile(g.fs, history);
    appendHistory(*finished, content);
    files.push_back({kHistoryFile, std::move(content)});
  } else {
    g.fs.readAtMost(history, 0);
  }
}

// One attempt at writing the slot, the folder's lock held; `failedFile`
// names the file a failure concerns.
WriteResult writeSlotLocked(Game& g, const SeasonHonours* finished, std::string& failedFile) {
  const char digit = g.st.saveSlot[0];
  const std::string marker = commitMarkerName(digit);
  failedFile = marker;
  if (!recoverSlot(g, digit)) return WriteResult::failed;

  SaveImage image = encodeSave(g.st);
  std::vector<SlotFileData> files;
  for (int f = 0; f < kSavedFiles; ++f) files.push_back({f, std::move(image[static_cast<size_t>(f)])});
  failedFile = savedName(kHistoryFile, digit);
  if (!trapped(g, [&] { takeHistory(g, finished, digit, files); })) return WriteResult::failed;

  bool committed = false;
  bool written = trapped(g, [&] { commitSlotFiles(g.fs, digit, files, failedFile, committed); });
  g.con.flushKeys();  // keys pressed while the files were written
  if (written) return WriteResult::done;
  const int code = g.failure.code;
  const std::string codeFile = g.failure.file;
  const int systemError = g.failure.systemError;
  auto failed = [&] {
    g.failure.code = code;
    g.failure.file = codeFile;
    g.failure.systemError = systemError;
    return WriteResult::failed;
  };
  if (!committed && rollBack(g, digit, files)) return failed();
  // The marker decides: a save found committed is finished; one that never
  // reached its commit point is rolled back, and was not made.
  bool finishedSave = false;
  if (recoverSlot(g, digit, &finishedSave)) return finishedSave ? WriteResult::done : failed();
  return WriteResult::unsettled;
}

// One attempt at writing the slot. The whole attempt, from the recovery of
// an earlier save to the last rename, holds the folder's lock: another game's
// save or load of the slot comes wholly before or wholly after it.
WriteResult writeSlot(Game& g, const SeasonHonours* finished, std::string& failedFile) {
  failedFile = platform::kFolderLockFile;
  WriteResult result = WriteResult::failed;
  if (!trappedInFolder(g, [&] { result = writeSlotLocked(g, finished, failedFile); })) return WriteResult::failed;
  return result;
}

// The menu's save (no season finished: it gives up when the player cancels)
// or the season end's (it insists until the slot is written).
void save(Game& g, const SeasonHonours* finished) {
  if (!g.st.gameInProgress()) return;
  const bool insists = finished != nullptr;
  const char digit = g.st.saveSlot[0];
  bool unsettled = false;  // the last attempt is for the marker to decide
  for (;;) {
    std::string failedFile;
    if (unsettled) {
      failedFile = commitMarkerName(digit);
      bool done = false;
      if (recoverSlot(g, digit, &done)) {
        if (done) return;
        unsettled = false;  // rolled back: the save is written again
        continue;
      }
    } else {
      if (checkDisk(g, "") != 0) {
        if (!insists) return;
        continue;
      }
      WriteResult r = writeSlot(g, finished, failedFile);
      if (r == WriteResult::done) return;
      unsettled = r == WriteResult::unsettled;
    }
    bool retry = askToRetry(g, lastFailureMessage(g, failedFile));
    if (!retry && !insists) return;
  }
}

}  // namespace

std::string savedName(int file, char digit) { return kSavedNames[file] + std::string(1, digit); }
std::string loadName(int file, char digit) { return kLoadNames[file] + std::string(1, digit); }
std::string temporaryName(int file, char digit) { return "~" + savedName(file, digit); }
std::string commitMarkerName(char digit) { return std::string("~COMMIT.") + digit; }

SaveImage encodeSave(const GameState& st) {
  SaveImage image;
  for (int f = 0; f < kSavedFiles; ++f)
    image[static_cast<size_t>(f)] = f == kTextsFile ? textsFile(st) : recordFile(f, st);
  return image;
}

void saveGame(Game& g) { save(g, nullptr); }

void saveSeasonEnd(Game& g, const SeasonHonours& finished) { save(g, &finished); }

void commitSlotFiles(platform::Files& fs, char digit, const std::vector<SlotFileData>& files, std::string& failedFile,
                     bool& committed) {
  const std::string marker = commitMarkerName(digit);
  for (const auto& f : files) {
    failedFile = savedName(f.file, digit);
    fs.write(temporaryName(f.file, digit), f.data);
    fs.sync(temporaryName(f.file, digit));
  }
  // Nothing at the real names may stop the renames once committed (a
  // folder there would leave the slot half renamed).
  std::vector<std::string> names;
  for (const auto& f : files) names.push_back(savedName(f.file, digit));
  failedFile = names.front();
  fs.checkReplaceable(names);
  failedFile = marker;
  fs.syncFolder();
  fs.write(marker, {});
  fs.syncFolder();  // the marker's name on the disk is the commit point (it has no data to sync)
  committed = true;  // from here on the new save is the slot's
  for (const auto& f : files) {
    failedFile = savedName(f.file, digit);
    fs.renameWritten(temporaryName(f.file, digit), savedName(f.file, digit), f.data);
  }
  fs.syncFolder();
  failedFile = marker;
  fs.remove(marker);
}

void settleSlot(platform::Files& fs, char digit, bool* finishedSave) {
  if (finishedSave) *finishedSave = false;
  std::vector<std::string> names = fs.list();
  const std::string marker = commitMarkerName(digit);
  bool finish = listed(names, marker);
  // Only what a save of the game left is finished or rolled back, and the
  // game writes its marker and temporaries as regular files. A link, a
  // folder or a FIFO at one of those names was put there by someone else:
  // renamed over the slot it would lose the save, and it is not the game's
  // to remove. The slot is left as it is, the name given.
  std::vector<std::string> leftOvers;
  if (finish) leftOvers.push_back(marker);
  for (int f = 0; f < kSlotFiles; ++f)
    if (listed(names, temporaryName(f, digit))) leftOvers.push_back(temporaryName(f, digit));
  for (const auto& name : leftOvers)
    if (!fs.isRegularFile(name))
      throw platform::FileError(platform::fileError::damaged, name, name + " is not a file the game wrote");
  for (int f = 0; f < kSlotFiles; ++f) {
    std::string temp = temporaryName(f, digit);
    if (!listed(names, temp)) continue;
    if (finish)
      fs.rename(temp, savedName(f, digit));
    else
      fs.remove(temp);
  }
  if (finish) {
    fs.syncFolder();
    fs.remove(marker);
    if (finishedSave) *finishedSave = true;
  }
}

bool recoverSlot(Game& g, char digit, bool* finishedSave) {
  if (finishedSave) *finishedSave = false;
  return trappedInFolder(g, [&] { settleSlot(g.fs, digit, finishedSave); });
}

void recoverSaveSlots(Game& g) {
  // The folder is looked at without the lock, only to find the slots with
  // something left over: each of them is looked at again with the lock held,
  // so another game's save in progress is never taken for an interrupted one.
  std::vector<std::string> names;
  if (!trapped(g, [&] { names = g.fs.list(); })) return;
  for (char digit = '0'; digit <= '9'; ++digit) {
    bool leftOver = listed(names, commitMarkerName(digit));
    for (int f = 0; f < kSlotFiles && !leftOver; ++f) leftOver = listed(names, temporaryName(f, digit));
    // A slot that cannot be settled is named in the disk box; "Aκύρωση"
    // leaves it as it is (its save or load names it again) and the game
    // starts.
    while (leftOver && !recoverSlot(g, digit) && askToRetry(g, lastFailureMessage(g, commitMarkerName(digit)))) {
    }
  }
  // A game killed during its write test leaves the test's empty file: taken
  // away with the lock held, as a save's temporaries are, and only as the
  // regular file the test writes. Anything else there, or a failure, is left
  // to the next write test, which names it when it matters.
  if (listed(names, kWriteTestFile)) {
    try {
      platform::FolderLock lock(g.fs);
      if (g.fs.isRegularFile(kWriteTestFile)) g.fs.remove(kWriteTestFile);
    } catch (const platform::FileError&) {
    }
  }
}

}  // namespace zav
