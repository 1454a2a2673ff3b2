// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/files/save_game.h"

#include <cmath>
#include <vector>

#include "game/files/base_data.h"
#include "game/files/error_trap.h"
#include "game/files/history.h"
#include "game/files/real_text.h"
#include "game/finance/stadium.h"
#include "platform/files.h"

namespace zav {
namespace {

using platform::Bytes;

constexpr const char* kSavedNames[kSlotFiles] = {"OMSAV.", "ONSAV.", "metsav.", "metsav2.", "kypsav.", "HISTORY."};
constexpr const char* kLoadNames[kSlotFiles] = {"Omsav.", "Onsav.", "Metsav.", "Metsav2.", "Kypsav.", "History."};

void putText(Bytes& b, const Text& t, int width) {
  Text f = fixed(t, width);
  b.insert(b.end(), f.begin(), f.end());
}

void putInt(Bytes& b, int v) { putInt16(b, b.size(), v); }

Bytes clubsFile(const GameState& st) {
  Bytes b;
  b.reserve(kClubs * kClubSaveRecord);
  for (const Club& c : st.clubs) {
    putText(b, c.name, kNameWidth);
    for (int i = 1; i <= 9; ++i) putInt(b, c.counter(i));
  }
  return b;
}

Bytes playersFile(const GameState& st) {
  Bytes b;
  b.reserve(kPlayerSaveRecords * kPlayerSaveRecord);
  for (int p = 1; p <= kClubPlayers; ++p) {
    const Player& pl = st.players[p];
    putText(b, pl.name, kPlayerWidth);
    putText(b, pl.position, 1);
    for (int i = 1; i <= 8; ++i) putInt(b, pl.attribute(i));
  }
  // The transfer-list records carry on the attribute bytes of the record
  // before them (the last player's), as the file has always held them.
  Bytes attributes(b.end() - 16, b.end());
  for (const TransferEntry& e : st.transferList) {
    putText(b, e.surname, kPlayerWidth);
    putText(b, e.position, 1);
    b.insert(b.end(), attributes.begin(), attributes.end());
  }
  return b;
}

Bytes scalarsFile(const GameState& st) {
  Bytes b;
  for (int v : {st.roundRow, 0, st.division, st.year, st.matchday, st.squadSize, st.instalmentsLeft,
                st.userFirstPlayer, st.managerContractYears, st.matchSpeed})
    putInt(b, v);
  return b;
}

// metsav2 items: numbers in plain decimal (the shortest digits that read
// back to the same value, never an exponent), texts in double quotes.
void addNumber(Text& out, double v) { out += realText(v); }
void addNumber(Text& out, int v) { out += std::to_string(v); }
void addQuoted(Text& out, const Text& t) { out += '"' + t + '"'; }
void endLine(Text& out) { out += "\r\n"; }

Bytes textsFile(const GameState& st) {
  Text out;
  addNumber(out, st.userSlot);
  out += ',';
  addNumber(out, std::trunc(st.cash));
  out += ',';
  addNumber(out, std::trunc(st.loanInstalment));
  out += ',';
  addQuoted(out, fixed(st.teamName, kNameWidth));
  out += ',';
  addNumber(out, st.sharePrice);
  out += ',';
  addNumber(out, st.sharesHeld);
  for (int v : {st.instalmentPaidThisWeek, st.betOdds, st.poolsPlayedThisWeek, st.racePlayedThisWeek,
                st.betPlacedThisWeek, st.cupPlayedThisWeek}) {
    out += ',';
    addNumber(out, v);
  }
  out += ',';
  addQuoted(out, st.cupHolder);
  out += ',';
  addNumber(out, st.boughtThisWeek);
  out += ',';
  addNumber(out, st.ticketPrice);
  endLine(out);
  for (const Text& mark : st.poolsCoupon) {
    addQuoted(out, fixed(mark, 3));
    endLine(out);
  }
  for (double amount : st.accounts) {
    addNumber(out, amount);
    endLine(out);
  }
  for (int entry = 1; entry <= 9; ++entry) {
    addQuoted(out, fixed(stadiumEntryText(st, entry), 11));
    endLine(out);
  }
  for (int m = 1; m <= kMatchdays; ++m)
    for (int c = 1; c <= 5; ++c) {
      addNumber(out, st.seasonRecord(m, c));
      endLine(out);
    }
  return Bytes(out.begin(), out.end());
}

Bytes cupFile(const GameState& st) {
  Bytes b;
  b.reserve(kCupSaveRecords * kCupSaveRecord);
  for (int k = 1; k <= kCupTies; ++k) {
    putInt(b, st.cupTies(k, kTieHome));
    putInt(b, st.cupTies(k, kTieAway));
  }
  for (int k = 1; k <= kCupTies; ++k) {
    putInt(b, st.cupTies(k, kTieAwayGoals));
    putInt(b, st.cupTies(k, kTieBye));
  }
  for (int r = 1; r <= kFixtureRows; ++r) {
    putInt(b, st.fixtures(r, 1));
    putInt(b, st.fixtures(r, 2));
  }
  return b;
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
  const int code = g.st.lastError;
  const std::string codeFile = g.lastErrorFile;
  const int systemError = g.lastSystemError;
  auto failed = [&] {
    g.st.lastError = code;
    g.lastErrorFile = codeFile;
    g.lastSystemError = systemError;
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
  return {clubsFile(st), playersFile(st), scalarsFile(st), textsFile(st), cupFile(st)};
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
