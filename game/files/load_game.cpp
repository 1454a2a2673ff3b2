// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/files/load_game.h"

#include <cmath>
#include <optional>
#include <vector>

#include "game/files/base_data.h"
#include "game/files/error_trap.h"
#include "game/files/history.h"
#include "game/files/real_text.h"
#include "game/files/saved_world.h"
#include "game/finance/stadium.h"
#include "game/shell/boxes.h"
#include "game/shell/main_screen.h"
#include "game/shell/widgets.h"

namespace zav {
namespace {

using platform::Bytes;

using platform::readTextField;

// ---- Each value at its place, read and checked as the description of the
// world has it (game/files/saved_world.h): a number out of its range, a
// name with a line end, an item that is no number or no quoted text make
// the file a damaged one.

// A record file: its exact size, then every value.
bool readRecordFile(int file, const Bytes& b, GameState& st) {
  if (b.size() != saved::savedBytes(file)) return false;
  bool sound = true;
  saved::forEachSaved(file, [&](const saved::Field& f, int row, int c) {
    if (!sound) return;
    const size_t at = saved::byteOf(f, row, c);
    if (f.form == saved::Form::int16) {
      const int v = readInt16(b, at);
      sound = f.check.takes(v);
      if (sound) saved::setNumber(f, st, row, c, v);
    } else if (f.form == saved::Form::text) {
      Text t = readTextField(b, at, static_cast<size_t>(f.width));
      if (f.heldTrimmed) t = trim(t);
      sound = !(f.check.noLineEnd && holdsLineEnd(t));
      if (sound) saved::setText(f, st, row, c, std::move(t));
    }  // a 0 or the record before's bytes mean nothing
  });
  return sound;
}

// Reads the items of metsav2; numbers through readReal, which knows no
// locale: ".5" is a half whatever decimal sign the host's locale has.
class ItemReader {
 public:
  explicit ItemReader(std::string_view line) : s_(line) {}

  std::optional<double> number() {
    if (pos_ >= s_.size()) return std::nullopt;
    size_t end = s_.find(',', pos_);
    std::string_view item = s_.substr(pos_, end == std::string_view::npos ? std::string_view::npos : end - pos_);
    pos_ = end == std::string_view::npos ? s_.size() : end + 1;
    last_ = end == std::string_view::npos;
    return readReal(item);
  }
  // A quoted text of `width` characters when it is there; otherwise up to
  // the first quote followed by a comma.
  std::optional<Text> quoted(size_t width) {
    if (pos_ >= s_.size() || s_[pos_] != '"') return std::nullopt;
    size_t close = pos_ + 1 + width;
    if (close >= s_.size() || s_[close] != '"' || (close + 1 < s_.size() && s_[close + 1] != ',')) {
      close = s_.find("\",", pos_ + 1);
      if (close == std::string_view::npos) return std::nullopt;
    }
    Text t(s_.substr(pos_ + 1, close - pos_ - 1));
    pos_ = close + 2;
    last_ = close + 1 >= s_.size();
    return t;
  }
  // A quoted text followed by exactly `tail` numbers, which end the line:
  // the text may hold any character, commas and quotes included.
  std::optional<Text> quotedBeforeLast(int tail) {
    if (pos_ >= s_.size()) return std::nullopt;
    size_t close = s_.size();
    for (int i = 0; i < tail; ++i) {
      close = s_.rfind(',', close - 1);
      if (close == std::string_view::npos || close <= pos_) return std::nullopt;
    }
    if (s_[pos_] != '"' || close - 1 <= pos_ || s_[close - 1] != '"') return std::nullopt;
    Text t(s_.substr(pos_ + 1, close - 2 - pos_));
    pos_ = close + 1;
    return t;
  }
  bool atEnd() const { return last_ && pos_ >= s_.size(); }

 private:
  std::string_view s_;
  size_t pos_ = 0;
  bool last_ = false;
};

// A whole number item; a fraction is rounded to the nearest as the game
// always read numbers into its integers.
std::optional<int> wholeNumber(std::optional<double> v) {
  if (!v || *v < -2147483648.0 || *v > 2147483647.0) return std::nullopt;
  return static_cast<int>(std::nearbyint(*v));
}

// A line holding one quoted text, kept at its field width.
std::optional<Text> quotedLine(const Text& line, int width) {
  if (line.size() < 2 || line.front() != '"' || line.back() != '"') return std::nullopt;
  return fixed(std::string_view(line).substr(1, line.size() - 2), width);
}

// metsav2's values at their lines and items, in the order of each line.
struct TextItem {
  const saved::Field* field;
  int row, column;
};
const std::vector<std::vector<TextItem>>& textLines() {
  static const std::vector<std::vector<TextItem>> lines = [] {
    std::vector<std::vector<TextItem>> l(static_cast<size_t>(saved::savedRecords(kTextsFile)));
    saved::forEachSaved(kTextsFile, [&](const saved::Field& f, int row, int c) {
      auto& items = l[static_cast<size_t>(f.place.recordOf(row, c) - 1)];
      const size_t item = static_cast<size_t>(f.place.atOf(c) - 1);
      if (items.size() <= item) items.resize(item + 1);
      items[item] = {&f, row, c};
    });
    return l;
  }();
  return lines;
}

// One item's value, checked and put into the world. `whole` is a line that
// holds this one item; `reader` reads an item of a longer line, `tail` the
// items after it.
bool readTextItem(const TextItem& it, std::optional<std::string_view> whole, ItemReader& reader, int tail,
                  GameState& st) {
  const saved::Field& f = *it.field;
  auto number = [&]() -> std::optional<double> { return whole ? readReal(*whole) : reader.number(); };
  auto text = [&](int width) -> std::optional<Text> {
    if (whole) return quotedLine(Text(*whole), width);
    if (width > 0) return reader.quoted(static_cast<size_t>(width));
    return reader.quotedBeforeLast(tail);
  };
  auto put = [&](double v) {
    if (!f.check.takes(v)) return false;
    saved::setNumber(f, st, it.row, it.column, v);
    return true;
  };
  switch (f.form) {
    case saved::Form::whole: {
      const std::optional<int> v = wholeNumber(number());
      return v && put(*v);
    }
    case saved::Form::real:
    case saved::Form::cutReal: {
      const std::optional<double> v = number();
      return v && put(*v);
    }
    case saved::Form::drachmas: {
      // Whole drachmas, as every matchday leaves them.
      const std::optional<double> v = number();
      return v && put(std::trunc(*v));
    }
    case saved::Form::quoted: {
      std::optional<Text> t = text(f.width);
      if (!t) return false;
      saved::setText(f, st, it.row, it.column, f.width > 0 ? fixed(*t, f.width) : std::move(*t));
      return true;
    }
    case saved::Form::groundNumber: {
      const std::optional<Text> t = text(kCellWidth);
      return t && put(static_cast<double>(stadiumNumber(*t)));
    }
    case saved::Form::divider: return text(kCellWidth).has_value();  // the ground's own line
    default: return false;
  }
}

// metsav2: its lines, each item of each line.
bool readTextsFile(const Bytes& b, GameState& st) {
  const std::vector<Text> lines = textFileLines(b);
  const auto& items = textLines();
  if (lines.size() != items.size()) return false;
  for (size_t l = 0; l < lines.size(); ++l) {
    ItemReader reader(lines[l]);
    const bool alone = items[l].size() == 1;
    for (size_t i = 0; i < items[l].size(); ++i) {
      const int tail = static_cast<int>(items[l].size() - i - 1);
      if (!readTextItem(items[l][i], alone ? std::optional<std::string_view>(lines[l]) : std::nullopt, reader, tail, st))
        return false;
    }
    if (!alone && !reader.atEnd()) return false;
  }
  return true;
}

// ---- What the files say must agree across the world.

// Clubs are found by name everywhere: two of one name would be one club.
bool clubsAgree(GameState& st) {
  Array1<Text, kClubs> names;
  for (int k = 1; k <= kClubs; ++k) names[k] = st.clubs[k].name;
  if (namesRepeat(names)) return false;
  st.syncSlotNamesFromClubs();  // the division view of the clubs read
  return true;
}

// The user's club is the one at userSlot of the division: it carries
// teamName (the matchday finds the user's match by that name) and owns the
// block from userFirstPlayer.
bool managerAgrees(const GameState& st) {
  return st.slotNames(st.userSlot, st.division) == st.teamName &&
         st.userFirstPlayer == GameState::firstPlayerOfPosition(GameState::positionOf(st.userSlot, st.division));
}

// The first round's ten byes are clubs; the user's slot plays in its
// division's nine matches of the current round (the matchday looks for it
// there).
bool cupAndFixturesAgree(const GameState& st) {
  constexpr int kByes = 10;  // 54 clubs, 22 ties
  for (int k = 1; k <= kByes; ++k)
    if (st.cupTies(k, kTieBye) < 1) return false;
  const int first = st.roundRow + kDivisionSize / 2 * (st.division - 1);
  for (int r = first; r < first + kDivisionSize / 2; ++r)
    if (st.fixtures(r, 1) == st.userSlot || st.fixtures(r, 2) == st.userSlot) return true;
  return false;
}

bool readFile(int file, const Bytes& b, GameState& st) {
  switch (file) {
    case kClubsFile: return readRecordFile(file, b, st) && clubsAgree(st);
    case kTextsFile: return readTextsFile(b, st) && managerAgrees(st);
    case kCupFile: return readRecordFile(file, b, st) && cupAndFixturesAgree(st);
    default: return readRecordFile(file, b, st);
  }
}

}  // namespace

Text damagedFileMessage(std::string_view fileName) {
  return diskCheckMessage(platform::fileError::damaged, fileName);
}

int decodeSave(const SaveImage& files, GameState& st) {
  GameState loaded = st;
  for (int f = 0; f < kSavedFiles; ++f)
    if (!readFile(f, files[static_cast<size_t>(f)], loaded)) return f;
  st = std::move(loaded);
  return -1;
}

namespace {

// The most of each file the load reads: its format's size and one byte more,
// so a longer file shows as the damaged file it is.
size_t readLimit(int file) { return (file == kTextsFile ? kMaxTextsFileBytes : saved::savedBytes(file)) + 1; }

}  // namespace

Text loadSlotFiles(Game& g, char digit, GameState& st) {
  SaveImage files;
  // One hold of the folder's lock from the recovery to the last read: a save
  // of another game comes wholly before or wholly after the load.
  std::string failed = platform::kFolderLockFile;
  bool read = trappedInFolder(g, [&] {
    failed = commitMarkerName(digit);
    settleSlot(g.fs, digit);
    for (int f = 0; f < kSlotFiles; ++f) {
      failed = loadName(f, digit);
      if (f == kHistoryFile)
        g.fs.readAtMost(failed, 0);  // not read, but a slot without its history is not a whole slot
      else
        files[static_cast<size_t>(f)] = g.fs.readAtMost(failed, readLimit(f));
    }
  });
  if (!read) return lastFailureMessage(g, failed);
  g.con.flushKeys();  // keys pressed while the files were read
  int damaged = decodeSave(files, st);
  if (damaged >= 0) return damagedFileMessage(loadName(damaged, digit));
  return {};
}

void loadGame(Game& g) {
  drawBox(g, 4, 20, 6, 59, singleFrame(), "");
  g.scr.printAt(5, 22, cp("ΔΩΣΕ ΤΗΝ ΘΕΣΗ ΠΟΥ ΘΑ ΦΟΡΤΩΣΩ (0-9):"));
  const std::optional<Text> slot = editField(g, {.row = 5, .column = 57, .width = 1, .kind = FieldKind::digits});
  if (slot) {
    const char digit = (*slot)[0];
    for (;;) {
      // An interrupted save of the slot is settled before its files are
      // looked at.
      if (!recoverSlot(g, digit)) {
        if (askToRetry(g, lastFailureMessage(g, commitMarkerName(digit)))) continue;
        break;
      }
      bool present = true;
      for (int f = 0; f < kSlotFiles && present; ++f) present = checkDisk(g, loadName(f, digit)) == 0;
      if (!present) break;
      Text problem = loadSlotFiles(g, digit, g.st);
      if (problem.empty()) {
        g.st.saveSlot = *slot;
        g.st.accountPageStale = 1;
        drawStatusValues(g);
        break;
      }
      if (!askToRetry(g, problem)) break;
    }
  }
  clearToBackground(g, 4, 20, 6, 59);
}

}  // namespace zav
