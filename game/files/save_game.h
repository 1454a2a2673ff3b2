// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a game into its slot. Slot d is six files in the game folder:
// OMSAV.d (clubs), ONSAV.d (players and transfer list), metsav.d (ten
// integers), metsav2.d (texts and reals, a CR LF text file), kypsav.d (cup and
// fixtures) and HISTORY.d (the season history).
//
// A save never leaves a slot half old and half new: every file is first
// written under a temporary name ("~OMSAV.d", ...) and synced, then an empty
// commit marker "~COMMIT.d" is created and synced; only then are the
// temporaries renamed over the real names and the marker removed. A slot found
// with its marker is finished (the renames are done again); one found with
// temporaries but no marker had its save interrupted before the commit and
// keeps its old files (the temporaries are removed).
//
// Two games may share the folder: every save, load and recovery holds the
// folder's lock (platform::kFolderLockFile) from the recovery of an earlier
// save to its last rename or read, so the slot is always one game's whole
// save and one game's recovery never takes the other's save in progress for
// an interrupted one. A later save wins.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/files/history.h"
#include "game/shell/game.h"

namespace zav {

// The files of a slot, in the order they are saved and checked.
constexpr int kClubsFile = 0;
constexpr int kPlayersFile = 1;
constexpr int kScalarsFile = 2;
constexpr int kTextsFile = 3;
constexpr int kCupFile = 4;
constexpr int kHistoryFile = 5;
constexpr int kSavedFiles = 5;  // the five the save writes from the game; the history is the sixth
constexpr int kSlotFiles = 6;

constexpr int kClubSaveRecord = 33;
constexpr int kPlayerSaveRecord = 31;
constexpr int kPlayerSaveRecords = 1100;  // 1080 players, then the 20 transfer-list entries
constexpr int kScalarRecords = 10;
constexpr int kCupSaveRecord = 4;
constexpr int kCupSaveRecords = 503;  // 22 ties (clubs), 22 ties (goals, byes), 459 fixtures
constexpr int kTextLines = 209;
// metsav2 holds 209 lines of short texts and numbers; the longest numbers
// the save can write (every one a double's 343 plain decimal characters)
// make some 66 KB. A longer file is damaged and is read no further.
constexpr size_t kMaxTextsFileBytes = 128 * 1024;

// The name the save writes ("OMSAV.3") and the one the load asks for
// ("Omsav.3"); the folder matches them without regard to letter case.
std::string savedName(int file, char digit);
std::string loadName(int file, char digit);
std::string temporaryName(int file, char digit);
std::string commitMarkerName(char digit);

// The five files of a save as they are written, byte for byte.
using SaveImage = std::array<platform::Bytes, kSavedFiles>;
SaveImage encodeSave(const GameState& st);

// Saves the game into `saveSlot`. The menu item's save gives up when the
// disk check or a failed write is cancelled; the season end's insists until
// the save is done and appends the finished season to the history. A write
// that fails leaves the slot as it was and shows the disk-check box with the
// reason.
void saveGame(Game& g);
void saveSeasonEnd(Game& g, const SeasonHonours& finished);

// One file of a slot as a save writes it: which of the six, and its bytes.
struct SlotFileData {
  int file;
  platform::Bytes data;
};
// Writes `files` into slot `digit` through its one commit point: each under
// its temporary name and synced, the folder synced, the marker created and
// the folder synced (the commit), the renames, the folder synced, the marker
// removed. The folder's lock is held by the caller and the slot settled.
// `failedFile` names the file each step concerns and `committed` turns true
// at the commit point; a failure is thrown as the folder's FileError.
void commitSlotFiles(platform::Files& fs, char digit, const std::vector<SlotFileData>& files, std::string& failedFile,
                     bool& committed);

// Finishes or rolls back an interrupted save of slot `digit` in `fs`, the
// folder's lock held by the caller; throws the folder's FileError when it
// cannot. A marker or temporary that is no regular file (a link, a folder)
// is no save's: the slot is left untouched, 54 naming it. `finishedSave` tells whether a committed save was finished.
void settleSlot(platform::Files& fs, char digit, bool* finishedSave = nullptr);
// The same under the error trap, taking the folder's lock. True when the
// slot is left with no marker (lastError holds the code otherwise);
// `finishedSave` then tells whether a committed save was finished (rather
// than temporaries rolled back or nothing found).
bool recoverSlot(Game& g, char digit, bool* finishedSave = nullptr);
// The same for every slot with something left over; run at start-up.
void recoverSaveSlots(Game& g);

}  // namespace zav
