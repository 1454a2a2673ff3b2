#include "game/files/base_data.h"

#include "game/files/error_trap.h"

namespace zav {

void readFixtures(Game& g) {
  // The fixture list is needed before anything else can run: the disk check
  // is repeated until the file is there.
  while (checkDisk(g, kFixtureFile) != 0) {
  }
  platform::Bytes data;
  if (!trapped(g, [&] { data = g.fs.read(kFixtureFile); })) return;
  for (int r = 1; r <= kFixtureRows; ++r) {
    size_t at = static_cast<size_t>(r - 1) * kFixtureRecord;
    g.st.fixtures(r, 1) = readInt16(data, at);
    g.st.fixtures(r, 2) = readInt16(data, at + 2);
  }
}

namespace {

platform::Bytes readWhole(Game& g, const char* name) {
  platform::Bytes data;
  // Opened without a prior check: a failure here is not one the game can
  // recover from, so even an expected code ends the program.
  try {
    data = g.fs.read(name);
  } catch (const platform::FileError& e) {
    fatalFailure(g, e.code());
  }
  return data;
}

}  // namespace

Array1<Text, kClubs> readClubNames(Game& g) {
  platform::Bytes data = readWhole(g, kClubFile);
  Array1<Text, kClubs> names;
  for (int k = 1; k <= kClubs; ++k) names[k] = platform::readTextField(data, static_cast<size_t>(k - 1) * kClubRecord, kNameWidth);
  return names;
}

std::vector<BasePlayer> readBasePlayers(Game& g, int first, int count) {
  platform::Bytes data = readWhole(g, kPlayerFile);
  std::vector<BasePlayer> out;
  for (int r = first; r < first + count; ++r) {
    size_t at = static_cast<size_t>(r - 1) * kPlayerRecord;
    out.push_back({platform::readTextField(data, at, kPlayerWidth), platform::readTextField(data, at + kPlayerWidth, 1)});
  }
  return out;
}

}  // namespace zav
