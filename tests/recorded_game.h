// SPDX-License-Identifier: GPL-3.0-or-later
// Recorded games: the whole game played from start-up on a headless console,
// from a seed (the virtual clock's time of day at start-up, which seeds the
// one source of chance) and a key script, over the shipped base data in a
// folder held in memory. After every league matchday and every cup round a
// checkpoint is taken: a checksum of the world (tests/world_checksum.h) and
// a checksum of every screen shown since the last checkpoint (page 0 as it
// stood at each wait for a key, a screen that shows again unchanged counted
// once). A recording is the seed, the key script and these checkpoints, in a
// text file under tests/recordings/; replaying it finds the first checkpoint
// and screen that differ.
//
// Nothing here needs GoogleTest: the suite and tools/replay share it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/keys.h"

namespace zav::test {

// A key of a script and where the game must take it: at a wait for a key, at
// a timed read (the live match's minute, the horse race's step, the game-over
// screen), or a timed read that passes without a key.
struct ScriptKey {
  enum Kind { wait, timed, pass };
  Kind kind = wait;
  platform::Key key = 0;
  int line = 0;  // the script's line, for messages
};

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Script text: keys by name (Space Enter Esc Tab ShiftTab BS Up Down Left
// Right PgUp PgDn Home End Ins Del F1..F10), any other single printable
// character as itself, "text" for its characters, <n> for key code n; a
// trailing *n repeats a key or a [group]; ~ before a key gives it at a timed
// read, ~pass lets one timed read pass; # starts a comment.
// Line numbers count from `firstLine`.
std::vector<ScriptKey> parseKeyScript(std::string_view text, int firstLine = 1);
// The script's name for a key.
std::string keyName(platform::Key k);

struct Checkpoint {
  std::string label;        // "league 1.5", "cup 1.5", "end script", "end program 0", "end error: ..."
  uint64_t world = 0;       // checksum of the world
  uint64_t screens = 0;     // checksum of all the screens, in order
  std::vector<uint32_t> screenTags;  // a short checksum of each screen
  bool operator==(const Checkpoint&) const = default;
};

struct Recording {
  std::string header;  // the comment lines before the seed, kept as written
  double seed = 12 * 3600.0;
  std::string base;    // the base data it was recorded on (baseDataLine)
  std::string keys;    // the key script as written
  int keysLine = 1;    // the file's line the keys start on
  std::vector<Checkpoint> checkpoints;
};

struct RecordingError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

Recording parseRecording(std::string_view text);
std::string formatRecording(const Recording& r);

// One screen shown during a checkpoint, with the script line of the last key
// taken before it.
struct ShownScreen {
  platform::Page page;
  int scriptLine = 0;
};

// What a run hands over at each checkpoint: the checkpoint, its screens and
// the world as written out (CP737); returning false ends the run.
using CheckpointSink =
    std::function<bool(const Checkpoint&, const std::vector<ShownScreen>&, const std::string& world)>;

// The checksums of the three base data files in `dataFolder`, as a
// recording's "base" line gives them.
std::string baseDataLine(const std::string& dataFolder);

// Plays the seed and keys of `r` over the base data of `dataFolder`; the
// folder's files as the run left them go into `folderLeft`, when given.
void playGame(const Recording& r, const std::string& dataFolder, const CheckpointSink& sink,
              std::map<std::string, platform::Bytes>* folderLeft = nullptr);
std::vector<Checkpoint> playGame(const Recording& r, const std::string& dataFolder);

// Replays `r` against its checkpoints: empty when all hold, otherwise the
// first divergence (its checkpoint, the screen within it, that screen as
// replayed) and nothing after it.
std::string replayRecording(const Recording& r, const std::string& dataFolder);

// Page 0 as 25 lines of UTF-8.
std::string pageText(const platform::Page& p);

}  // namespace zav::test
