// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/drivers/drivers.h"

#include <cstring>
#include <map>

#include "fuzz/drivers/money_screens.h"
#include "game/files/base_data.h"
#include "game/files/error_trap.h"
#include "game/files/history.h"
#include "game/files/load_game.h"
#include "game/files/save_game.h"
#include "game/season/new_game.h"
#include "game/start_up.h"
#include "helpview/help_text.h"
#include "helpview/viewer.h"
#include "platform/headless_console.h"
#include "platform/keys.h"
#include "platform/memory_files.h"

namespace zav::fuzz {
namespace {

using platform::Bytes;
using Folder = std::map<std::string, Bytes>;
namespace keys = platform::keys;

// Feeds raw bytes to the game's loaders and screens through an in-memory folder and a scripted
// keyboard, and turns what happens into an Outcome. Each game driver builds its own Run from a
// copied folder, queues the keys, calls the game, then checks state and folder. The shipped files
// and the two reference states are made on first use and shared as constants, so one input cannot
// affect the next. Slot drivers end in saveAndLoadBack, which writes to the folder, so checks that
// nothing was written must come before it.
constexpr char kSlot = '1';

// The shipped base files, read once.
const Folder& shippedBaseData() {
  static const Folder files = [] {
    platform::DiskFiles data(std::string(ZAV_SOURCE_DIR) + "/data");
    Folder f;
    for (const char* name : {kFixtureFile, kClubFile, kPlayerFile}) f[name] = data.read(name);
    return f;
  }();
  return files;
}

// A game on the headless console over an in-memory folder.
struct Run {
  explicit Run(Folder files) {
    // Scripts are queued before the screen that reads them runs, so a keyboard flush by the game
    // must not throw them away.
    fs.content = std::move(files);
    con.setFlushDiscards(false);
  }
  // The console and folder stand before the game because members are built in declaration order
  // and the game is built from both.
  platform::HeadlessConsole con;
  platform::MemoryFiles fs;
  Game g{con, fs};
};

// The game as the start-up leaves it over the shipped base data.
const GameState& startedState() {
  // The state is copied out because the Run, with its console and folder, dies when the lambda
  // returns.
  static const GameState st = [] {
    Run r(shippedBaseData());
    initialiseGame(r.g);
    return r.g.st;
  }();
  return st;
}

// A new game in slot 1 over the shipped base data.
const GameState& newGameState() {
  static const GameState st = [] {
    Run r(shippedBaseData());
    initialiseGame(r.g);
    // Keys must be queued before startNewGame, since nothing can add them while it runs. baseFile
    // queues the same three, so a change in the new game's questions touches both places.
    r.con.pushKey(kSlot);
    r.con.pushKey(keys::enter);
    r.con.pushKey(keys::enter);
    startNewGame(r.g);
    return r.g.st;
  }();
  return st;
}

// The folder comes by value, so the shared shipped files stay as they were. An empty history still
// creates a file, of zero bytes.
Folder withSlot(Folder folder, const SaveImage& image, const Bytes& history) {
  for (int f = 0; f < kSavedFiles; ++f) folder[savedName(f, kSlot)] = image[static_cast<size_t>(f)];
  folder[savedName(kHistoryFile, kSlot)] = history;
  return folder;
}

// The season `st` has just finished, as the history keeps it: no club's
// names or numbers, only its year and cup holder.
SeasonHonours finishedSeason(const GameState& st) {
  SeasonHonours season;
  // The state already stands in the following year: with `year` 1990 the finished season is 1989.
  season.season = st.year - 1;
  season.cupHolder = st.cupHolder;
  return season;
}

// Saves `st` into slot 1 of the run's folder (a season-end save when
// `seasonEnd`), then loads the slot into a fresh start-up state: the saved
// parts must come back exactly.
std::string saveAndLoadBack(Run& r, const GameState& st, bool seasonEnd) {
  // baseFile passes the run's own state as `st`. There this assigns the state to itself, and the
  // comparison at the end sees whatever the save left in it.
  r.g.st = st;
  r.g.st.saveSlot = std::string(1, kSlot);
  try {
    if (seasonEnd)
      saveSeasonEnd(r.g, finishedSeason(st));
    else
      saveGame(r.g);
  } catch (const platform::ScriptExhausted&) {
    return "the save asked the player something on a sound folder";
  }
  for (const auto& name : r.fs.list())
    if (name[0] == '~' || name == kWriteTestFile) return "the save left " + name + " behind";
  GameState again = startedState();
  Text problem = loadSlotFiles(r.g, kSlot, again);
  if (!problem.empty()) return "the game's own save was refused: " + utf8(problem);
  // Encoded images are compared, not whole states, because `again` starts from the start-up state
  // and may differ in parts that are not saved.
  if (encodeSave(again) != encodeSave(st)) return "the save did not load back to the same game";
  return {};
}

// Looks for the Greek opening of damagedBaseFileMessage, up to its colon. The two wordings must
// change together, or a proper refusal would count as a fault.
bool namesFile(const std::string& message, const char* fileName) {
  return message.find("Το αρχείο " + std::string(fileName) + " είναι κατεστραμμένο") != std::string::npos;
}

}  // namespace

std::vector<Bytes> splitFiles(const uint8_t* data, size_t size) {
  std::vector<Bytes> files(1);
  const size_t sep = std::strlen(kFileSeparator);
  for (size_t i = 0; i < size;) {
    // The length test comes before memcmp so that it never reads past the input. Once the last
    // file is open, further separators are kept as its data.
    if (data[i] == kFileSeparator[0] && files.size() < kSavedFiles && size - i >= sep &&
        std::memcmp(data + i, kFileSeparator, sep) == 0) {
      files.emplace_back();
      i += sep;
    } else {
      files.back().push_back(data[i++]);
    }
  }
  // Pads with empty files, so callers can index every saved file: "ab#ZAV-NEXT-FILE#c" gives "ab",
  // "c" and then empty ones, and empty input gives only empty ones.
  files.resize(kSavedFiles);
  return files;
}

Bytes joinFiles(const std::vector<Bytes>& files) {
  Bytes out;
  for (size_t f = 0; f < files.size(); ++f) {
    out.insert(out.end(), files[f].begin(), files[f].end());
    // No separator follows the last file. An earlier file that itself contains the separator would
    // be split there when read back.
    if (f + 1 < files.size()) out.insert(out.end(), kFileSeparator, kFileSeparator + std::strlen(kFileSeparator));
  }
  return out;
}

Outcome loadSlot(const uint8_t* data, size_t size) {
  std::vector<Bytes> parts = splitFiles(data, size);
  SaveImage image;
  for (int f = 0; f < kSavedFiles; ++f) image[static_cast<size_t>(f)] = parts[static_cast<size_t>(f)];
  Run r(withSlot(shippedBaseData(), image, {}));
  r.g.st = startedState();
  GameState loaded = startedState();
  Text problem;
  try {
    problem = loadSlotFiles(r.g, kSlot, loaded);
  } catch (const ProgramEnd& end) {
    return {"the load ended the program: " + end.message};
  }
  if (r.fs.changes != 0) return {"the load changed the folder"};
  if (!problem.empty()) {
    // The loader is handed a state equal to startedState(), so any difference after a refusal
    // means it wrote before it had finished checking.
    if (!(loaded == startedState())) return {"a refused slot changed the game"};
    bool named = false;
    // The whole message must equal the damaged-file message of one of the slot's files; any other
    // text counts as a fault.
    for (int f = 0; f < kSavedFiles; ++f) named = named || problem == damagedFileMessage(loadName(f, kSlot));
    if (!named) return {"a refused slot was not named: " + utf8(problem)};
    return {{}, false};
  }
  // Every screen of money drawn for what was taken: each amount in its field,
  // the rules behind them (under the sanitizers) able to take it.
  std::string fault = drawMoneyScreens(loaded);
  if (!fault.empty()) return {fault};
  fault = saveAndLoadBack(r, loaded, false);
  if (!fault.empty()) return {fault};
  GameState again = startedState();
  loadSlotFiles(r.g, kSlot, again);
  // Both states were loaded over the same start-up state, so here the whole of them can be
  // compared, unsaved parts included.
  if (!(again == loaded)) return {"the saved game loaded back different"};
  return {{}, true};
}

Outcome baseFile(const char* fileName, const uint8_t* data, size_t size) {
  Folder files = shippedBaseData();
  files[fileName] = Bytes(data, data + size);
  Run r(files);
  try {
    initialiseGame(r.g);
    r.con.pushKey(kSlot);
    r.con.pushKey(keys::enter);
    r.con.pushKey(keys::enter);
    startNewGame(r.g);
  } catch (const ProgramEnd& end) {
    // A refusal needs a nonzero exit status as well as the name of the replaced file; blaming
    // another base file is a fault.
    if (end.status == 0 || !namesFile(end.message, fileName)) return {"ended without naming the file: " + end.message};
    if (r.fs.changes != 0) return {"a damaged base file changed the folder"};
    return {{}, false};
  } catch (const platform::ScriptExhausted&) {
    return {"the new game waited for more keys"};
  }
  if (!r.g.st.gameInProgress()) return {"the new game did not start"};
  std::string fault = drawMoneyScreens(r.g.st);
  if (!fault.empty()) return {fault};
  return {saveAndLoadBack(r, r.g.st, false), true};
}

Outcome history(const uint8_t* data, size_t size) {
  const Bytes content(data, data + size);
  Run r(withSlot(shippedBaseData(), encodeSave(newGameState()), content));
  r.g.st = newGameState();
  // The keys are fixed whatever the history's length, so Escape must still be waiting when the
  // paging is over.
  for (int i = 0; i < 3; ++i) r.con.pushKey(keys::space);
  r.con.pushKey(keys::escape);
  try {
    showHistory(r.g);
  } catch (const platform::ScriptExhausted&) {
    return {"the history did not leave on Escape"};
  } catch (const ProgramEnd& end) {
    return {"the history ended the program: " + end.message};
  }
  if (r.fs.content.at(savedName(kHistoryFile, kSlot)) != content) return {"showing the history changed it"};
  std::string fault = saveAndLoadBack(r, newGameState(), true);
  if (!fault.empty()) return {fault};
  Bytes expected = content;
  // The expected file is the input's bytes, damaged or not, plus one record built from the same
  // state the save used.
  appendHistory(finishedSeason(newGameState()), expected);
  if (r.fs.read(savedName(kHistoryFile, kSlot)) != expected) return {"the season end did not append one record"};
  return {{}, true};
}

Outcome helpFile(const uint8_t* data, size_t size) {
  platform::MemoryFiles folder;
  folder.content["ZBL1.HLP"] = Bytes(data, data + size);
  helpview::HelpText text = helpview::readHelpFile(folder);
  if (text.lines.size() > static_cast<size_t>(helpview::kMaxLines)) return {"more lines than the viewer holds"};
  for (const auto& line : text.lines)
    if (line.size() != static_cast<size_t>(helpview::kLineWidth)) return {"a line not of 80 characters"};
  platform::HeadlessConsole con;
  // Moves both ways, from the ends too, so that short and empty texts meet the paging limits;
  // Escape comes last to leave.
  for (platform::Key k : {keys::pageDown, keys::end, keys::up, keys::pageUp, keys::home, keys::down, keys::escape})
    con.pushKey(k);
  try {
    helpview::browse(con, text);
  } catch (const platform::ScriptExhausted&) {
    return {"the viewer did not leave on Escape"};
  }
  Bytes written;
  for (const auto& line : text.lines) {
    written.insert(written.end(), line.begin(), line.end());
    // Each line goes back at its full padded width with CR and LF, so parsing must neither trim
    // nor wrap it.
    written.push_back('\r');
    written.push_back('\n');
  }
  if (helpview::parseHelpText(written).lines != text.lines) return {"its lines written back read back different"};
  return {{}, true};
}

const std::vector<Target>& targets() {
  // `run` is a plain function pointer, so the lambdas capture nothing and name their base file
  // themselves. The fuzzing program picks its entry by exact name and aborts when none matches.
  static const std::vector<Target> all = {
      {"save_slot", loadSlot},
      {"fixtures", [](const uint8_t* d, size_t n) -> Outcome { return baseFile(kFixtureFile, d, n); }},
      {"clubs", [](const uint8_t* d, size_t n) -> Outcome { return baseFile(kClubFile, d, n); }},
      {"players", [](const uint8_t* d, size_t n) -> Outcome { return baseFile(kPlayerFile, d, n); }},
      {"history", history},
      {"help", helpFile},
  };
  return all;
}

}  // namespace zav::fuzz
