// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/recorded_game.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "game/files/real_text.h"
#include "game/shell/game.h"
#include "game/shell/main_screen.h"
#include "game/start_up.h"
#include "platform/cp737.h"
#include "platform/headless_console.h"
#include "platform/memory_files.h"
#include "tests/world_checksum.h"

namespace zav::test {

namespace {

namespace keys = platform::keys;
using platform::Key;

// Both baseDataLine and playGame walk this list, so the files whose checksums a recording carries
// are the same ones the game is given. The order matters as well: replayRecording compares the
// joined line as plain text.
constexpr const char* kBaseFiles[] = {"zbldag.gnr", "zbldom.gnr", "zbldon.gnr"};
// More timed reads than this without a key taken: a timed screen that waits
// for a key the script never gives (the game-over screen goes on for ever).
constexpr long kMostTimedReadsWithoutKey = 1000000;
// A tag is four characters, so a full line is 2 + 25 * 4 = 102 characters long. The reader takes
// lines of other lengths too, as long as they hold whole tags.
constexpr size_t kTagsPerLine = 25;
// Checked in sequence() before the copies are made, so nested counts such as
// [[a*1000000]*1000]*1000 end in a ScriptError instead of filling the memory.
constexpr size_t kMostKeys = 10000000;

struct NamedKey {
  const char* name;
  Key key;
};
// Read in both directions: the parser looks a name up (case matters), and keyName gives the first
// name that has the code. A name needs at least two characters, because the parser takes a single
// letter or digit as the key itself.
constexpr NamedKey kNamedKeys[] = {
    {"Space", keys::space}, {"Enter", keys::enter},       {"Esc", keys::escape},   {"Tab", keys::tab},
    {"ShiftTab", keys::shiftTab}, {"BS", keys::backspace}, {"Up", keys::up},       {"Down", keys::down},
    {"Left", keys::left},   {"Right", keys::right},       {"PgUp", keys::pageUp},  {"PgDn", keys::pageDown},
    {"Home", keys::home},   {"End", keys::end},           {"Ins", keys::insert},   {"Del", keys::del},
    {"F1", keys::f1},       {"F2", platform::extendedKey(60)}, {"F3", platform::extendedKey(61)},
    {"F4", platform::extendedKey(62)}, {"F5", platform::extendedKey(63)}, {"F6", platform::extendedKey(64)},
    {"F7", platform::extendedKey(65)}, {"F8", platform::extendedKey(66)}, {"F9", platform::extendedKey(67)},
    {"F10", platform::extendedKey(68)},
};

// Characters that mean something in a script and are given as <n>.
bool special(char c) { return c == '#' || c == '~' || c == '[' || c == ']' || c == '"' || c == '<' || c == '*'; }

// ---------------------------------------------------------------- scripts

class ScriptParser {
 public:
  // The parser keeps a view, so the text must outlive it. `firstLine` lets the errors count lines
  // from the start of the file the keys were cut from.
  ScriptParser(std::string_view text, int firstLine) : s_(text), line_(firstLine) {}

  std::vector<ScriptKey> parse() { return sequence(false); }

 private:
  // Relies on line_ being moved on at each newline passed, which happens in skipBlanks and inside
  // quoted texts.
  [[noreturn]] void fail(const std::string& what) const {
    throw ScriptError("line " + std::to_string(line_) + ": " + what);
  }

  // A comment is skipped up to its newline but not over it, so that the next turn of the loop
  // counts the line.
  void skipBlanks() {
    while (i_ < s_.size()) {
      char c = s_[i_];
      if (c == '\n') {
        ++line_;
        ++i_;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++i_;
      } else if (c == '#') {
        while (i_ < s_.size() && s_[i_] != '\n') ++i_;
      } else {
        return;
      }
    }
  }

  // Reads elements up to the end of the text, or up to the matching ] when inside a group;
  // element() calls back here for each [, so groups nest. "[a b*2]*3" gives a b b from the inner
  // call, and the outer one repeats that three times: nine keys.
  std::vector<ScriptKey> sequence(bool inGroup) {
    std::vector<ScriptKey> out;
    for (;;) {
      skipBlanks();
      if (i_ == s_.size()) {
        if (inGroup) fail("a group [ without its ]");
        return out;
      }
      if (s_[i_] == ']') {
        if (!inGroup) fail("a ] without its [");
        // The ] is consumed here, which leaves the position right at a possible * for the caller's
        // repeatCount().
        ++i_;
        return out;
      }
      std::vector<ScriptKey> item = element();
      const int n = repeatCount();
      // The product cannot overflow a 64-bit size: an element holds at most ten million keys and a
      // count is at most one million.
      if (out.size() + item.size() * static_cast<size_t>(n) > kMostKeys) fail("more than ten million keys");
      for (int r = 0; r < n; ++r) out.insert(out.end(), item.begin(), item.end());
    }
  }

  // The * must touch its element: in "a *3" the blank ends the element, and the * is then refused
  // as a character of its own. No * means once, and *0 is allowed and drops the element.
  int repeatCount() {
    if (i_ >= s_.size() || s_[i_] != '*') return 1;
    ++i_;
    size_t start = i_;
    while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
    int n = 0;
    auto r = std::from_chars(s_.data() + start, s_.data() + i_, n);
    // An empty run of digits and a number too big for an int are refused along with counts above a
    // million.
    if (start == i_ || r.ec != std::errc() || n > 1000000) fail("a count after * that is not a number");
    return n;
  }

  std::vector<ScriptKey> element() {
    // Taken before anything is consumed, so all keys of a quoted text that spans lines carry the
    // line where the text starts.
    const int line = line_;
    if (s_[i_] == '[') {
      ++i_;
      return sequence(true);
    }
    ScriptKey::Kind kind = ScriptKey::wait;
    if (s_[i_] == '~') {
      kind = ScriptKey::timed;
      ++i_;
      // The character after "pass" is looked at so that a longer word, say ~passed, is not cut in
      // two: it goes on as a key name and fails there.
      if (s_.substr(i_, 4) == "pass" && (i_ + 4 == s_.size() || !isNameChar(s_[i_ + 4]))) {
        i_ += 4;
        return {{ScriptKey::pass, 0, line}};
      }
    }
    // Only a ~ can lead here, since sequence() calls with a character that is not blank.
    if (i_ >= s_.size() || s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\t' || s_[i_] == '\r') fail("a ~ with no key");
    if (s_[i_] == '"') {
      size_t end = s_.find('"', i_ + 1);
      if (end == std::string_view::npos) fail("a text without its closing quote");
      std::string cp737;
      try {
        // The script is UTF-8 while the game takes code page 737 bytes, so a Greek letter of two
        // bytes in the script becomes one key.
        cp737 = platform::utf8ToCp737(s_.substr(i_ + 1, end - i_ - 1));
      } catch (const std::invalid_argument&) {
        fail("a text with a character code page 737 lacks");
      }
      for (char c : s_.substr(i_ + 1, end - i_ - 1))
        if (c == '\n') ++line_;
      i_ = end + 1;
      std::vector<ScriptKey> out;
      // Through uint8_t because char may be signed: the Greek letters lie above 127 and would
      // become negative key codes. A ~ before the text makes each of its characters a timed key,
      // and "" gives no keys.
      for (char c : cp737) out.push_back({kind, static_cast<uint8_t>(c), line});
      return out;
    }
    if (s_[i_] == '<') {
      size_t end = s_.find('>', i_);
      int code = 0;
      if (end == std::string_view::npos) fail("a <code> without its >");
      auto r = std::from_chars(s_.data() + i_ + 1, s_.data() + end, code);
      // The digits must reach right up to the >, so <12x> and <> are refused like a number out of
      // range.
      if (r.ptr != s_.data() + end || r.ec != std::errc() || code < 1 || code > 511) fail("a key code outside 1..511");
      i_ = end + 1;
      return {{kind, code, line}};
    }
    size_t start = i_;
    while (i_ < s_.size() && isNameChar(s_[i_])) ++i_;
    // Two or more letters or digits in a row are a name, never separate keys: "12" fails as an
    // unknown key, and the two digits are written as 1 2 or "12".
    if (i_ - start > 1) {
      std::string_view name = s_.substr(start, i_ - start);
      for (const NamedKey& k : kNamedKeys)
        if (name == k.name) return {{kind, k.key, line}};
      fail("no key is called " + std::string(name));
    }
    if (i_ == start) {
      // one character that is not a letter or digit
      if (static_cast<unsigned char>(s_[i_]) < 0x21 || static_cast<unsigned char>(s_[i_]) > 0x7E || special(s_[i_]))
        fail("a character to give as <code>");
      ++i_;
    }
    // `start` still points at the character in both cases, a lone letter or digit and a single
    // sign such as + or /.
    return {{kind, static_cast<uint8_t>(s_[start]), line}};
  }

  static bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  }

  std::string_view s_;
  size_t i_ = 0;
  int line_ = 1;
};

// ---------------------------------------------------------------- the console

// Keys come from the script only where the script says: a wait for a key
// takes the next plain key; a timed read takes the next timed key, lets a
// "pass" go by, and otherwise passes (the virtual clock goes on to its
// deadline). Keys waiting to be discarded do not exist here: the script holds
// only keys the game takes.
class ScriptConsole : public platform::HeadlessConsole {
 public:
  ScriptConsole(double seed, std::vector<ScriptKey> script) : HeadlessConsole(seed), script_(std::move(script)) {}

  // Called before the script is looked at, so the screen is noted even when the script has run out
  // or the next key is of the wrong kind. It may be empty, and then nothing is called.
  std::function<void(bool keyWait)> beforeWait;
  // The line of the last key or ~pass taken, 0 before the first. During beforeWait the coming key
  // is not yet taken, so this is the key that led to the screen now shown.
  int scriptLine() const { return line_; }

  Key waitKey() override {
    if (beforeWait) beforeWait(true);
    if (next_ == script_.size()) throw platform::ScriptExhausted();
    const ScriptKey& k = script_[next_];
    // A timed key or a ~pass met here means that game and script have parted. Stopping at once
    // names the right line, where going on would feed later keys to the wrong screens.
    if (k.kind != ScriptKey::wait)
      throw ScriptError("line " + std::to_string(k.line) + ": the game waits for a key where the script has " +
                        (k.kind == ScriptKey::pass ? std::string("~pass") : "~" + keyName(k.key)));
    return take();
  }

  std::optional<Key> waitKeyUntil(double deadline) override {
    if (beforeWait) beforeWait(false);
    // A plain key next in the script is left where it is: it belongs to a later waitKey, and this
    // read runs out to its deadline.
    if (next_ < script_.size() && script_[next_].kind == ScriptKey::timed) return take();
    // The ~pass is used up by this one read, which still returns through the base class below. As
    // take() sets the count back to zero, a script with passes in it does not run into the limit.
    if (next_ < script_.size() && script_[next_].kind == ScriptKey::pass) take();
    if (++timedReads_ > kMostTimedReadsWithoutKey)
      throw ScriptError("the game read the clock a million times without a key (line " + std::to_string(line_) + ")");
    return HeadlessConsole::waitKeyUntil(deadline);
  }

  // Neither calls beforeWait nor uses up a ~pass, so a poll leaves no trace in the recording
  // unless it takes a timed key.
  std::optional<Key> pollKey() override {
    if (next_ < script_.size() && script_[next_].kind == ScriptKey::timed) return take();
    return std::nullopt;
  }

  void flushKeys() override {}

 private:
  // The one place where the script moves on. Callers check first that next_ is within the script.
  Key take() {
    timedReads_ = 0;
    line_ = script_[next_].line;
    return script_[next_++].key;
  }

  std::vector<ScriptKey> script_;
  size_t next_ = 0;
  int line_ = 0;
  long timedReads_ = 0;
};

// ---------------------------------------------------------------- checkpoints

uint64_t pageChecksum(const platform::Page& p) {
  // Character and attribute are both hashed, each sum starting from the one before, so a change of
  // colour alone or two cells swapped give another checksum.
  uint64_t h = kChecksumStart;
  for (const platform::Cell& c : p) {
    h = checksumBytes(std::string_view(reinterpret_cast<const char*>(&c.ch), 1), h);
    h = checksumBytes(std::string_view(reinterpret_cast<const char*>(&c.attr), 1), h);
  }
  return h;
}

// Folds the upper half onto the lower and keeps 24 bits, which is exactly four digits of six bits.
// Two different screens can share a tag, which is why a checkpoint also carries a checksum over
// the full 64-bit values.
uint32_t tagOf(uint64_t screen) { return static_cast<uint32_t>((screen ^ (screen >> 32)) & 0xFFFFFF); }

// Where the game stands in its seasons: a step forward is a checkpoint.
struct Calendar {
  bool inGame = false;
  int year = 0, matchday = 0, cupPlayed = 0;
  bool operator==(const Calendar&) const = default;
};

// The fields go in by position, in the order Calendar declares them.
Calendar calendarOf(const GameState& st) {
  return {st.gameInProgress(), st.year, st.matchday, st.cupPlayedThisWeek};
}

// The step from `a` to `b`: a league matchday, a cup round, or nothing (the
// league matchday of a cup week beginning, a new game, a load).
std::string stepBetween(const Calendar& a, const Calendar& b) {
  // Without a game on both sides there is no step, which also covers the first look, when the
  // recorder's Calendar is still the empty one.
  if (!a.inGame || !b.inGame) return {};
  // The label names the day that was played, so it comes from `a`: going from year 1, matchday 5
  // to matchday 6 with no cup played gives "league 1.5".
  const std::string day = std::to_string(a.year) + "." + std::to_string(a.matchday);
  if (a.year == b.year && a.matchday == b.matchday && a.cupPlayed == 0 && b.cupPlayed == 1) return "cup " + day;
  // Only the very next matchday counts, or matchday 1 of the next year after the last one. A jump,
  // as when another save is loaded, gives no label.
  if (b.cupPlayed == 0 && ((a.year == b.year && b.matchday == a.matchday + 1) ||
                           (b.year == a.year + 1 && a.matchday == kMatchdays && b.matchday == 1)))
    return "league " + day;
  return {};
}

// Watches one game: every screen at a wait for a key, and the checkpoint at
// the first wait on the bare main screen after a step.
class Recorder {
 public:
  // All three are kept by reference, the sink too, so they must outlive the recorder.
  Recorder(Game& g, ScriptConsole& con, const CheckpointSink& sink) : g_(g), con_(con), sink_(sink) {}

  // Thrown by emit() to leave the game from deep inside its loops when the sink wants no more. It
  // has no base class, so a handler for std::exception does not take it.
  struct Stop {};

  void beforeWait(bool keyWait) {
    // Before the checkpoint test, so that the main screen which triggers a checkpoint is itself
    // the last screen counted in it.
    noteScreen();
    const Calendar now = calendarOf(g_.st);
    if (!(now == seen_)) {
      std::string step = stepBetween(seen_, now);
      // Steps pile up while the game has not yet come back to the main screen; two of them give
      // one checkpoint with a label like "cup 1.5+league 1.5".
      if (!step.empty()) pending_ += (pending_.empty() ? "" : "+") + step;
      seen_ = now;
    }
    // A timed read is no place for a checkpoint, even with the main screen showing; pending_ then
    // stays for a later wait.
    if (keyWait && !pending_.empty() && onBareMainScreen()) emit(pending_);
  }

  void finish(const std::string& label) {
    // If the last wait already noted this screen it is not added again, so a final checkpoint may
    // hold no screens at all.
    noteScreen();
    emit(label);
  }

 private:
  void noteScreen() {
    const platform::Page& p = con_.page(0);
    const uint64_t h = pageChecksum(p);
    // last_ outlives a checkpoint on purpose: the screen that closed one is not counted again as
    // the first of the next. Only neighbours are compared, so a screen that comes back after
    // another counts twice.
    if (haveLast_ && h == last_) return;  // shown again unchanged: one screen
    haveLast_ = true;
    last_ = h;
    shown_.push_back({p, con_.scriptLine()});
    hashes_.push_back(h);
  }

  // The main screen as the menu loop draws it after a week, nothing open on it.
  bool onBareMainScreen() {
    // The expected picture is painted by a second game on its own console and files, from a copy
    // of the state, so that looking changes nothing in the game being recorded. A menu or box left
    // open makes the pages differ.
    platform::HeadlessConsole scratchConsole;
    platform::MemoryFiles scratchFiles;
    Game scratch(scratchConsole, scratchFiles);
    scratch.st = g_.st;
    paintMainScreen(scratch);
    return scratchConsole.page(0) == con_.page(0);
  }

  void emit(const std::string& label) {
    Checkpoint c;
    // Copied before pending_ is cleared below: beforeWait passes pending_ itself as the label.
    c.label = label;
    const std::string world = worldText(g_.st, g_.rng);
    c.world = checksumBytes(world);
    uint64_t all = kChecksumStart;
    for (uint64_t h : hashes_) {
      char bytes[8];  // least significant first, whatever the machine
      for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>((h >> (8 * i)) & 0xFF);
      // Chained in the order shown, so the same screens in another order give another checksum.
      all = checksumBytes(std::string_view(bytes, sizeof bytes), all);
      c.screenTags.push_back(tagOf(h));
    }
    c.screens = all;
    // All is reset around the sink call before Stop can be thrown; the sink gets shown_ by
    // reference and must copy what it wants to keep.
    pending_.clear();
    const bool goOn = sink_(c, shown_, world);
    shown_.clear();
    hashes_.clear();
    if (!goOn) throw Stop{};
  }

  Game& g_;
  ScriptConsole& con_;
  const CheckpointSink& sink_;
  Calendar seen_;
  std::string pending_;
  // Filled together with hashes_, so shown_[i] is the page behind screen tag i of the same
  // checkpoint. screenReport depends on that.
  std::vector<ShownScreen> shown_;
  std::vector<uint64_t> hashes_;
  uint64_t last_ = 0;
  bool haveLast_ = false;
};

// ---------------------------------------------------------------- files

std::string hex64(uint64_t v) {
  // Sixteen digits, zeros in front included, and the closing null. parseHex64 refuses other
  // lengths.
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

std::optional<uint64_t> parseHex64(std::string_view s) {
  uint64_t v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v, 16);
  // from_chars stops quietly at the first character that is no hex digit, so its end is compared
  // too.
  if (s.size() != 16 || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

// The place of a character is its value, so reordering this would make the tags of existing
// recordings read as other numbers.
constexpr char kTagDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string tagText(uint32_t tag) {
  std::string out;
  // Highest six bits first: tag 0 is "AAAA", 1 is "AAAB", 64 is "AABA" and 0xFFFFFF is "____".
  // parseRecording undoes it with tag * 64 + digit.
  for (int shift = 18; shift >= 0; shift -= 6) out += kTagDigits[(tag >> shift) & 63];
  return out;
}

std::optional<uint32_t> tagDigit(char c) {
  for (uint32_t i = 0; i < 64; ++i)
    if (kTagDigits[i] == c) return i;
  return std::nullopt;
}

platform::Bytes readWholeFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw RecordingError("cannot read " + p.string());
  return platform::Bytes(std::istreambuf_iterator<char>(in), {});
}

// Uses the save files' conversion, whose text reads back as the same double, so a replay starts
// from the very seed that was recorded.
std::string formatSeed(double seed) { return realText(seed); }

std::string screenReport(const std::vector<ShownScreen>& shown, size_t index, const std::string& what) {
  std::ostringstream out;
  out << what;
  // An index past the end is allowed and prints the words without a page, as for a checkpoint with
  // no screens.
  if (index < shown.size()) {
    out << " (the last key taken before it is on line " << shown[index].scriptLine << "); as replayed:\n"
        << pageText(shown[index].page) << "\n";
  } else {
    out << "\n";
  }
  return out.str();
}

// Where checkpoint `got` parts from `want`, in words, with the screen.
std::string divergence(const Checkpoint& want, const Checkpoint& got, const std::vector<ShownScreen>& shown,
                       size_t index, size_t total) {
  std::ostringstream out;
  out << "first divergence at checkpoint " << index + 1 << " of " << total << ": recorded \"" << want.label
      << "\", replayed \"" << got.label << "\"\n";
  // Tags are compared only as far as both lists go; a difference in length is reported when that
  // common part agrees.
  const size_t common = std::min(want.screenTags.size(), got.screenTags.size());
  size_t first = 0;
  while (first < common && want.screenTags[first] == got.screenTags[first]) ++first;
  std::ostringstream screen;
  if (first < common) {
    screen << "screen " << first + 1 << " of this checkpoint differs (recorded " << want.screenTags.size()
           << " screens, replayed " << got.screenTags.size() << ")";
    out << screenReport(shown, first, screen.str());
  } else if (want.screenTags.size() != got.screenTags.size()) {
    const size_t at = common;
    screen << "the screens agree up to " << common << "; recorded " << want.screenTags.size() << ", replayed "
           << got.screenTags.size();
    // With 3 recorded and 5 replayed screens this shows the fourth, the first one too many. With 5
    // recorded and 3 replayed there is no fourth, so it shows the last one replayed.
    out << screenReport(shown, at < shown.size() ? at : shown.size() - 1, screen.str());
  } else if (want.screens != got.screens) {
    // Reached when two different screens fold to the same 24-bit tag: which screen it was can't be
    // told from the tags.
    out << "every screen's short checksum agrees but the screens' checksum does not (" << hex64(want.screens)
        << " recorded, " << hex64(got.screens) << " replayed)\n";
  } else {
    out << "the " << got.screenTags.size() << " screens agree\n";
  }
  if (want.world != got.world)
    out << "the world differs: checksum " << hex64(want.world) << " recorded, " << hex64(got.world)
        << " replayed (tools/replay world shows it whole)\n";
  else
    out << "the world agrees\n";
  return out.str();
}

}  // namespace

// ---------------------------------------------------------------- public

std::vector<ScriptKey> parseKeyScript(std::string_view text, int firstLine) {
  return ScriptParser(text, firstLine).parse();
}

std::string keyName(Key k) {
  // Names come before the plain character, and special characters fall through to <n>, so '#'
  // gives "<35>", which the parser reads back as the same key.
  for (const NamedKey& n : kNamedKeys)
    if (n.key == k) return n.name;
  if (k > 0x20 && k < 0x7F && !special(static_cast<char>(k))) return std::string(1, static_cast<char>(k));
  return "<" + std::to_string(k) + ">";
}

std::string pageText(const platform::Page& p) {
  std::string out;
  // Rows are joined with newlines, none after the last, and trailing blanks are kept.
  for (int r = 0; r < platform::kRows; ++r) {
    for (int c = 0; c < platform::kCols; ++c)
      platform::appendUtf8(out, platform::cp737ToUnicode(p[static_cast<size_t>(r * platform::kCols + c)].ch));
    if (r + 1 < platform::kRows) out += '\n';
  }
  return out;
}

std::string baseDataLine(const std::string& dataFolder) {
  std::string line;
  for (const char* name : kBaseFiles) {
    platform::Bytes b = readWholeFile(std::filesystem::path(dataFolder) / name);
    if (!line.empty()) line += ' ';
    line += std::string(name) + " " +
            hex64(checksumBytes(std::string_view(reinterpret_cast<const char*>(b.data()), b.size())));
  }
  return line;
}

void playGame(const Recording& r, const std::string& dataFolder, const CheckpointSink& sink,
              std::map<std::string, platform::Bytes>* folderLeft) {
  // The game's folder is in memory: the base files are read from disk once, and what the game
  // saves stays in `files`.
  platform::MemoryFiles files;
  for (const char* name : kBaseFiles) files.content[name] = readWholeFile(std::filesystem::path(dataFolder) / name);
  // Outside the try, so a script that does not parse throws to the caller. A ScriptError raised
  // later by the console is caught below and becomes an "end error" checkpoint.
  ScriptConsole con(r.seed, parseKeyScript(r.keys, r.keysLine));
  Game g(con, files);
  Recorder recorder(g, con, sink);
  // Set before the start-up, so the first screens are recorded as well.
  con.beforeWait = [&](bool keyWait) { recorder.beforeWait(keyWait); };
  std::string end;
  try {
    // The program's start-up, with the game within reach of the recorder.
    initialiseGame(g);
    showTitleScreen(g);
    drawMainScreen(g);
  } catch (const Recorder::Stop&) {
    // The sink has had enough: no final checkpoint is made and folderLeft stays untouched.
    return;
  } catch (const ProgramEnd& e) {
    end = "end program " + std::to_string(e.status);
  } catch (const platform::ScriptExhausted&) {
    end = "end script";
  } catch (const std::exception& e) {
    end = std::string("end error: ") + e.what();
  }
  // The game is over; finish() notes the last screen itself.
  con.beforeWait = nullptr;
  if (folderLeft) *folderLeft = files.content;
  try {
    // The sink may refuse this last checkpoint too, and its Stop has nothing left to end.
    recorder.finish(end);
  } catch (const Recorder::Stop&) {
  }
}

std::vector<Checkpoint> playGame(const Recording& r, const std::string& dataFolder) {
  std::vector<Checkpoint> out;
  playGame(r, dataFolder, [&](const Checkpoint& c, const std::vector<ShownScreen>&, const std::string&) {
    out.push_back(c);
    return true;
  });
  return out;
}

std::string replayRecording(const Recording& r, const std::string& dataFolder) {
  const std::string base = baseDataLine(dataFolder);
  // Checked before playing, since other base data would show up as a divergence somewhere in the
  // game and hide the real cause.
  if (base != r.base) return "the base data differ from the recording's: recorded \"" + r.base + "\", now \"" + base + "\"\n";
  std::string report;
  size_t index = 0;
  const size_t total = r.checkpoints.size();
  playGame(r, dataFolder, [&](const Checkpoint& got, const std::vector<ShownScreen>& shown, const std::string&) {
    // Also the path for a recording without checkpoints: the first one replayed is already one too
    // many.
    if (index >= total) {
      report = "first divergence after the recording's last checkpoint: the replay goes on to \"" + got.label + "\"\n";
      return false;
    }
    const Checkpoint& want = r.checkpoints[index];
    if (!(want == got)) {
      report = divergence(want, got, shown, index, total);
      return false;
    }
    ++index;
    return true;
  });
  // `index` counts the checkpoints that agreed, so falling short of the total with no report yet
  // means the replay ended early. An empty result means that the whole recording agreed.
  if (report.empty() && index < total)
    report = "first divergence at checkpoint " + std::to_string(index + 1) + " of " + std::to_string(total) +
             ": recorded \"" + r.checkpoints[index].label + "\", the replay ended before it\n";
  return report;
}

Recording parseRecording(std::string_view text) {
  Recording r;
  std::istringstream in{std::string(text)};
  std::string line;
  int n = 0;
  auto fail = [&](const std::string& what) -> void {
    throw RecordingError("line " + std::to_string(n) + ": " + what);
  };
  // The three parts come in this order and `part` only moves forward; where the file stops is
  // judged after the loop.
  enum { header, keys, checkpoints } part = header;
  std::vector<size_t> counts;  // the number of screens each checkpoint names
  bool seenSeed = false;
  while (std::getline(in, line)) {
    ++n;
    if (part == header) {
      if (line.rfind("#", 0) == 0 || line.empty()) {
        // Comments and blank lines are kept up to the seed line, because formatRecording writes
        // the header in front of it.
        if (!seenSeed) r.header += line + "\n";
      } else if (line.rfind("seed ", 0) == 0) {
        const std::string v = line.substr(5);
        // readReal would accept a leading + and blanks around the number, so these are turned away
        // first.
        const std::optional<double> seed =
            v.empty() || v.front() == ' ' || v.back() == ' ' || v.front() == '+' ? std::nullopt : readReal(v);
        // Times of day run from 0 up to but not including 86400 seconds.
        if (!seed || *seed < 0 || *seed >= 86400) fail("a seed that is not a time of day in seconds");
        r.seed = *seed;
        seenSeed = true;
      } else if (line.rfind("base ", 0) == 0) {
        r.base = line.substr(5);
      } else if (line == "keys") {
        if (!seenSeed) fail("keys before the seed");
        part = keys;
        r.keysLine = n + 1;
      } else {
        fail("neither a comment, the seed, the base data nor the keys");
      }
    } else if (part == keys) {
      if (line == "end keys")
        part = checkpoints;
      else
        r.keys += line + "\n";
    } else if (line.empty()) {
      continue;
    } else if (line.rfind("  ", 0) != 0) {
      // "<label>  world <checksum>  screens <count> <checksum>"
      const size_t at = line.rfind("  world ");
      // Searched from the right above, so a label that itself contains "  world " is still split
      // at its checksums.
      if (at == std::string::npos) fail("a checkpoint without its checksums");
      std::istringstream f(line.substr(at));
      std::string w, world, s, count, screens, more;
      f >> w >> world >> s >> count >> screens;
      auto wv = parseHex64(world), sv = parseHex64(screens);
      size_t c = 0;
      auto cr = std::from_chars(count.data(), count.data() + count.size(), c);
      // A missing field leaves its string empty and fails one of these tests; the last one refuses
      // anything after the screens' checksum.
      if (!wv || !sv || s != "screens" || cr.ec != std::errc() || cr.ptr != count.data() + count.size() || (f >> more))
        fail("a checkpoint's checksums that do not read");
      r.checkpoints.push_back({line.substr(0, at), *wv, *sv, {}});
      counts.push_back(c);
    } else if (r.checkpoints.empty()) {
      fail("screen checksums before their checkpoint");
    } else {
      std::string_view t = std::string_view(line).substr(2);
      // Tags are not separated, so only a multiple of four characters can be cut into them.
      if (t.size() % 4 != 0) fail("screen checksums of the wrong length");
      for (size_t i = 0; i < t.size(); i += 4) {
        uint32_t tag = 0;
        for (size_t j = 0; j < 4; ++j) {
          auto d = tagDigit(t[i + j]);
          if (!d) fail("a screen checksum with a stray character");
          tag = tag * 64 + *d;
        }
        r.checkpoints.back().screenTags.push_back(tag & 0xFFFFFF);
      }
    }
  }
  if (part == header) throw RecordingError("no keys");
  if (part == keys) throw RecordingError("the keys have no \"end keys\"");
  // Done at the end because a checkpoint's tags may run over several lines. counts and
  // r.checkpoints grow together, so the same index fits both.
  for (size_t i = 0; i < counts.size(); ++i)
    if (counts[i] != r.checkpoints[i].screenTags.size())
      throw RecordingError("checkpoint \"" + r.checkpoints[i].label + "\" names " + std::to_string(counts[i]) +
                           " screens and has " + std::to_string(r.checkpoints[i].screenTags.size()));
  return r;
}

std::string formatRecording(const Recording& r) {
  std::string out = r.header;
  out += "seed " + formatSeed(r.seed) + "\n";
  out += "base " + r.base + "\n";
  out += "keys\n" + r.keys;
  // Without this newline "end keys" would be joined to the last line of keys and parseRecording
  // would not find it.
  if (!r.keys.empty() && r.keys.back() != '\n') out += '\n';
  out += "end keys\n";
  for (const Checkpoint& c : r.checkpoints) {
    // Two blanks before "world" and at the start of a tag line are what parseRecording tells the
    // two kinds of line by.
    out += c.label + "  world " + hex64(c.world) + "  screens " + std::to_string(c.screenTags.size()) + " " +
           hex64(c.screens) + "\n";
    // 60 screens give lines of 25, 25 and 10 tags; a checkpoint without screens writes no tag
    // line.
    for (size_t i = 0; i < c.screenTags.size(); i += kTagsPerLine) {
      out += "  ";
      for (size_t j = i; j < std::min(c.screenTags.size(), i + kTagsPerLine); ++j) out += tagText(c.screenTags[j]);
      out += "\n";
    }
  }
  return out;
}

}  // namespace zav::test
