// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/files/base_data.h"

#include <algorithm>
#include <vector>

#include "game/files/error_trap.h"

namespace zav {

void endForDamagedFile(const char* name) { throw ProgramEnd{1, damagedBaseFileMessage(name)}; }

bool fixturesSound(const platform::Bytes& data) {
  if (data.size() != static_cast<size_t>(kFixtureBytes)) return false;
  constexpr int kDivisionMatches = kDivisionSize / 2;
  for (int first = 1; first <= kFixtureRows; first += kDivisionMatches) {  // one division of one round
    Array1<bool, kDivisionSize> seen{};
    for (int r = first; r < first + kDivisionMatches; ++r)
      for (int side = 0; side < 2; ++side) {
        int slot = readInt16(data, static_cast<size_t>(r - 1) * kFixtureRecord + 2 * side);
        if (slot < 1 || slot > kDivisionSize || seen[slot]) return false;
        seen[slot] = true;
      }
  }
  return true;
}

bool sameClubName(std::string_view a, std::string_view b) { return trimRight(a) == trimRight(b); }

bool namesRepeat(const Array1<Text, kClubs>& names) {
  // Each name trimmed once, then sorted: a repeat sits next to its twin.
  std::vector<Text> trimmed;
  for (const Text& name : names) trimmed.push_back(trimRight(name));
  std::sort(trimmed.begin(), trimmed.end());
  return std::adjacent_find(trimmed.begin(), trimmed.end()) != trimmed.end();
}

Array1<Text, kClubs> clubNamesOf(const platform::Bytes& data) {
  Array1<Text, kClubs> names;
  for (int k = 1; k <= kClubs; ++k)
    names[k] = platform::readTextField(data, static_cast<size_t>(k - 1) * kClubRecord, kNameWidth);
  return names;
}

bool holdsLineEnd(std::string_view name) { return name.find_first_of("\r\n") != std::string_view::npos; }

bool clubNamesSound(const platform::Bytes& data) {
  if (data.size() != static_cast<size_t>(kClubBytes)) return false;
  const Array1<Text, kClubs> names = clubNamesOf(data);
  for (const Text& name : names)
    if (holdsLineEnd(name)) return false;
  return !namesRepeat(names);
}

bool basePlayersSound(const platform::Bytes& data) {
  if (data.size() != static_cast<size_t>(kPlayerBytes)) return false;
  for (int r = 1; r <= kBasePlayers; ++r)
    if (holdsLineEnd(platform::readTextField(data, static_cast<size_t>(r - 1) * kPlayerRecord, kPlayerWidth)))
      return false;
  return true;
}

std::string unreadBaseFileMessage(std::string_view fileName, const Text& boxMessage) {
  Text line = boxMessage;
  for (size_t feed; (feed = line.find('\n')) != Text::npos;) line.replace(feed, 1, ": ");
  const std::string told = utf8(line), name(fileName);
  return told + "\n" + name + " could not be read: the game cannot go on without it.";
}

void endWithoutFile(const char* name, const Text& boxMessage) {
  throw ProgramEnd{1, unreadBaseFileMessage(name, boxMessage)};
}

std::string damagedBaseFileMessage(std::string_view fileName) {
  const std::string name(fileName);
  return "Το αρχείο " + name + " είναι κατεστραμμένο: βάλτε πάλι ένα σωστό αντίγραφο.\n" + name +
         " is damaged: put back a sound copy and start again.";
}

namespace {

// At most `maxBytes` of a base file. A name that holds no regular file is
// a damaged base file: no answer in the disk box could mend it.
platform::Bytes readAtMostOfBase(Game& g, const char* name, size_t maxBytes) {
  try {
    return g.fs.readAtMost(name, maxBytes);
  } catch (const platform::FileError& e) {
    if (e.code() == platform::fileError::damaged) endForDamagedFile(name);
    throw;
  }
}

// A base file's bytes, one more than its size at most (a longer file shows
// as the damaged file it is).
platform::Bytes readBase(Game& g, const char* name, int size) {
  return readAtMostOfBase(g, name, static_cast<size_t>(size) + 1);
}

}  // namespace

void readFixtures(Game& g) {
  // The fixture list is needed before anything else can run: the disk box
  // is shown again until the file is there and reads, after "Aκύρωση" or
  // Escape too. Only a second one in a row, the player's own way out, ends
  // the program, with the box's message.
  platform::Bytes data;
  for (int givenUp = 0; !trapped(g, [&] { data = readBase(g, kFixtureFile, kFixtureBytes); });) {
    const Text message = lastFailureMessage(g, kFixtureFile);
    givenUp = askToRetry(g, message) ? 0 : givenUp + 1;
    if (givenUp == 2) endWithoutFile(kFixtureFile, message);
  }
  if (!fixturesSound(data)) endForDamagedFile(kFixtureFile);
  for (int r = 1; r <= kFixtureRows; ++r) {
    size_t at = static_cast<size_t>(r - 1) * kFixtureRecord;
    g.st.fixtures(r, 1) = readInt16(data, at);
    g.st.fixtures(r, 2) = readInt16(data, at + 2);
  }
}

int checkBaseFile(Game& g, const char* name) {
  trapped(g, [&] { readAtMostOfBase(g, name, 0); });  // what is no file ends here; the rest is the box's
  return checkDisk(g, name);
}

std::optional<platform::Bytes> readBaseFile(Game& g, const char* name, int size) {
  platform::Bytes data;
  while (!trapped(g, [&] { data = readBase(g, name, size); }))
    if (!askToRetry(g, lastFailureMessage(g, name))) return std::nullopt;
  return data;
}

std::optional<Array1<Text, kClubs>> readClubNames(Game& g) {
  auto data = readBaseFile(g, kClubFile, kClubBytes);
  if (!data) return std::nullopt;
  if (!clubNamesSound(*data)) endForDamagedFile(kClubFile);
  return clubNamesOf(*data);
}

std::optional<std::vector<BasePlayer>> readBasePlayers(Game& g, int first, int count) {
  auto data = readBaseFile(g, kPlayerFile, kPlayerBytes);
  if (!data) return std::nullopt;
  if (!basePlayersSound(*data)) endForDamagedFile(kPlayerFile);
  std::vector<BasePlayer> out;
  for (int r = first; r < first + count; ++r) {
    size_t at = static_cast<size_t>(r - 1) * kPlayerRecord;
    out.push_back({platform::readTextField(*data, at, kPlayerWidth), platform::readTextField(*data, at + kPlayerWidth, 1)});
  }
  return out;
}

}  // namespace zav
