// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/basedata/sources.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/cp737.h"
#include "platform/record_bytes.h"

namespace zav::basedata {
namespace {

// Turns UTF-8 text sources into the byte contents of the game's data files, in code page 737.
// Clubs, players and fixtures share one path: recordLines picks out the lines that count, records
// checks how many there are, and a callback for each file appends one fixed-size record to the
// output. The help text keeps its blank lines, so helpFile walks the source itself. A Line only
// views the caller's text, which must outlive the parse; its number lets fail point at the faulty
// line. No state is kept between calls.
struct Line {
  int number;             // 1-based line number in the source
  std::string_view text;  // without trailing blanks
};

// Counting '\r' as blank lets a source with CR LF line ends parse like one with LF only.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The record lines of a source: comments and blank lines dropped.
std::vector<Line> recordLines(std::string_view source) {
  if (source.substr(0, 3) == "\xEF\xBB\xBF") source.remove_prefix(3);  // a UTF-8 byte-order mark
  std::vector<Line> lines;
  int number = 0;
  // The number advances for dropped lines too, so errors give the line as an editor shows it. With
  // `<=`, a last line without a newline is still read; after a final newline the extra empty line
  // is simply dropped.
  for (size_t pos = 0; pos <= source.size(); ++number) {
    size_t end = std::min(source.find('\n', pos), source.size());
    std::string_view text = source.substr(pos, end - pos);
    pos = end + 1;
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    size_t first = text.find_first_not_of(" \t");
    if (first != std::string_view::npos && text[first] != '#') lines.push_back({number + 1, text});
  }
  return lines;
}

// Never returns, and callers lean on that: encode dereferences the decoded character right after
// the call that handles a failed decode.
[[noreturn]] void fail(const std::string& sourceName, const Line& line, const std::string& what) {
  throw SourceError(sourceName + " line " + std::to_string(line.number) + ": " + what);
}

std::string inQuotes(std::string_view utf8) { return "\"" + std::string(utf8) + "\""; }

// UTF-8 -> CP737 bytes; a character the code page lacks is named in the error.
std::string encode(std::string_view utf8, const std::string& sourceName, const Line& line) {
  try {
    return platform::utf8ToCp737(utf8);
  } catch (const std::invalid_argument&) {
    // The conversion does not say which character failed, so the text is decoded again one
    // character at a time. decodeUtf8 shortens `rest`, and the difference from `at` gives that
    // character's bytes.
    std::string_view rest = utf8;
    while (!rest.empty()) {
      std::string_view at = rest;
      auto cp = platform::decodeUtf8(rest);
      if (!cp) fail(sourceName, line, inQuotes(utf8) + " is not valid UTF-8");
      if (!platform::unicodeToCp737(*cp)) {
        std::string ch(at.substr(0, at.size() - rest.size()));
        fail(sourceName, line, "the character " + inQuotes(ch) + " in " + inQuotes(utf8) + " is not in code page 737");
      }
    }
    // Reached when the walk finds no culprit; the original exception then passes on unchanged.
    throw;
  }
}

// `utf8` as CP737 filled with spaces to `width`; longer text is refused.
void putField(platform::Bytes& out, std::string_view utf8, int width, const std::string& sourceName,
              const Line& line) {
  std::string cp737 = encode(utf8, sourceName, line);
  // The width counts converted bytes, one a character, so a Greek letter that takes two bytes in
  // UTF-8 counts once. This check also keeps the padding length below from going negative.
  if (static_cast<int>(cp737.size()) > width)
    fail(sourceName, line,
         inQuotes(utf8) + " has " + std::to_string(cp737.size()) + " characters, at most " + std::to_string(width) +
             " fit");
  out.insert(out.end(), cp737.begin(), cp737.end());
  out.insert(out.end(), static_cast<size_t>(width) - cp737.size(), ' ');
}

// The file of exactly `needed` records, each line put by `put(out, line, index)`.
template <class PutRecord>
platform::Bytes records(std::string_view source, int needed, const std::string& what, const std::string& sourceName,
                        PutRecord put) {
  auto lines = recordLines(source);
  platform::Bytes out;
  // Records are put before the count is judged, so a malformed line among the first `needed` is
  // reported ahead of a wrong total.
  for (int i = 0; i < static_cast<int>(lines.size()) && i < needed; ++i) put(out, lines[static_cast<size_t>(i)], i);
  if (static_cast<int>(lines.size()) > needed)
    fail(sourceName, lines[static_cast<size_t>(needed)], "more than " + std::to_string(needed) + " " + what);
  if (static_cast<int>(lines.size()) < needed)
    throw SourceError(sourceName + ": " + std::to_string(lines.size()) + " " + what + ", " + std::to_string(needed) +
                      " needed");
  return out;
}

void appendInt16(platform::Bytes& out, int v) { platform::putInt16(out, out.size(), v); }

std::string readSource(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SourceError("cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

platform::Bytes clubFile(std::string_view source, const std::string& sourceName) {
  return records(source, kClubNames, "club names", sourceName, [&](platform::Bytes& out, const Line& line, int) {
    putField(out, line.text, kClubNameWidth, sourceName, line);
  });
}

platform::Bytes playerFile(std::string_view source, const std::string& sourceName) {
  return records(source, kPlayerRecords, "players", sourceName, [&](platform::Bytes& out, const Line& line, int) {
    std::string_view rest = line.text;
    auto letter = platform::decodeUtf8(rest);
    std::string_view position = line.text.substr(0, line.text.size() - rest.size());
    size_t gap = rest.find_first_not_of(" \t");
    // A gap of 0 means the surname touches the letter; npos means nothing follows it. A line that
    // starts with a blank is refused too, since the blank would be taken as the position.
    if (!letter || *letter == ' ' || *letter == '\t' || gap == 0 || gap == std::string_view::npos)
      fail(sourceName, line, inQuotes(line.text) + " is not a position letter, a blank and a surname");
    putField(out, rest.substr(gap), kSurnameWidth, sourceName, line);
    // The record reverses the source's order: "Κ.Ηλιάδης" fills 9 bytes, 5 spaces follow, and the
    // position is byte 15.
    out.push_back(static_cast<uint8_t>(encode(position, sourceName, line)[0]));
  });
}

platform::Bytes fixtureFile(std::string_view source, const std::string& sourceName) {
  return records(source, kFixtureRecords, "matches", sourceName, [&](platform::Bytes& out, const Line& line, int i) {
    const std::string shape = inQuotes(line.text) + " is not four numbers: round division home away";
    int values[4];
    int count = 0;
    std::string_view rest = line.text;
    for (;;) {
      size_t start = rest.find_first_not_of(" \t");
      if (start == std::string_view::npos) break;
      // Must come before the parse below, which would otherwise write a fifth number past the end
      // of `values`.
      if (count == 4) fail(sourceName, line, shape);
      rest.remove_prefix(start);
      size_t len = std::min(rest.find_first_of(" \t"), rest.size());
      auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + len, values[count]);
      // The pointer test refuses a number with a tail, such as "12a", where from_chars stops early
      // without an error.
      if (ec != std::errc() || ptr != rest.data() + len) fail(sourceName, line, shape);
      rest.remove_prefix(len);
      ++count;
    }
    if (count != 4) fail(sourceName, line, shape);
    // Round and division follow from the record's place and are checked but not stored. For i =
    // 40, 40 / 27 + 1 gives round 2, and 40 / 9 % 3 + 1 gives division 2.
    int round = i / (kDivisions * kMatchesPerDivision) + 1;
    int division = i / kMatchesPerDivision % kDivisions + 1;
    if (values[0] != round || values[1] != division)
      fail(sourceName, line,
           "match " + std::to_string(i + 1) + " must belong to round " + std::to_string(round) + ", division " +
               std::to_string(division));
    int home = values[2], away = values[3];
    if (home < 1 || home > kSlots || away < 1 || away > kSlots || home == away)
      fail(sourceName, line, "home and away must be two different slots 1.." + std::to_string(kSlots));
    appendInt16(out, home);
    appendInt16(out, away);
  });
}

platform::Bytes helpFile(std::string_view source, const std::string& sourceName) {
  if (source.substr(0, 3) == "\xEF\xBB\xBF") source.remove_prefix(3);
  // Only one newline goes, so blank lines at the end of the text survive as lines. An empty source
  // still yields one empty line.
  if (!source.empty() && source.back() == '\n') source.remove_suffix(1);  // the last line's end
  platform::Bytes out;
  int number = 0;
  for (size_t pos = 0; pos <= source.size();) {
    size_t end = std::min(source.find('\n', pos), source.size());
    // Lines starting with '#' are ordinary text here, as recordLines is not used.
    Line line{++number, source.substr(pos, end - pos)};
    pos = end + 1;
    while (!line.text.empty() && isBlank(line.text.back())) line.text.remove_suffix(1);
    std::string cp737 = encode(line.text, sourceName, line);
    for (char c : cp737)
      if (static_cast<uint8_t>(c) < 32)
        fail(sourceName, line, inQuotes(line.text) + " holds a control character (a PC glyph such as ☺)");
    if (static_cast<int>(cp737.size()) > kHelpLineWidth)
      fail(sourceName, line,
           "has " + std::to_string(cp737.size()) + " characters, at most " + std::to_string(kHelpLineWidth) + " fit");
    if (number > kHelpMaxLines) fail(sourceName, line, "more than " + std::to_string(kHelpMaxLines) + " lines");
    out.insert(out.end(), cp737.begin(), cp737.end());
    out.push_back('\r');
    out.push_back('\n');
  }
  return out;
}

BaseDataFiles buildFromSources(const std::filesystem::path& sourceDir) {
  // Each source string is a temporary that lives until its parser returns, long enough for the
  // views into it. The first bad source throws, so no partial set is returned.
  BaseDataFiles files;
  files.fixtures = fixtureFile(readSource(sourceDir / "fixtures.txt"));
  files.clubs = clubFile(readSource(sourceDir / "clubs.txt"));
  files.players = playerFile(readSource(sourceDir / "players.txt"));
  files.help = helpFile(readSource(sourceDir / "zbl1.hlp.txt"));
  return files;
}

}  // namespace zav::basedata
