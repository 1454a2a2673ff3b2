#include "game/files/base_data.h"

#include "game/files/error_trap.h"

namespace zav {

int readInt16(const platform::Bytes& b, size_t at) {
  if (at + 1 >= b.size()) return 0;
  return static_cast<int16_t>(static_cast<uint16_t>(b[at] | (b[at + 1] << 8)));
}

void putInt16(platform::Bytes& b, size_t at, int v) {
  if (b.size() < at + 2) b.resize(at + 2, 0);
  auto u = static_cast<uint16_t>(static_cast<int16_t>(v));
  b[at] = static_cast<uint8_t>(u & 0xFF);
  b[at + 1] = static_cast<uint8_t>(u >> 8);
}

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

Text field(const platform::Bytes& data, size_t at, size_t width) {
  Text t(width, ' ');
  for (size_t i = 0; i < width && at + i < data.size(); ++i) t[i] = static_cast<char>(data[at + i]);
  return t;
}

}  // namespace

Array1<Text, kClubs> readClubNames(Game& g) {
  platform::Bytes data = readWhole(g, kClubFile);
  Array1<Text, kClubs> names;
  for (int k = 1; k <= kClubs; ++k) names[k] = field(data, static_cast<size_t>(k - 1) * kClubRecord, kNameWidth);
  return names;
}

std::vector<BasePlayer> readBasePlayers(Game& g, int first, int count) {
  platform::Bytes data = readWhole(g, kPlayerFile);
  std::vector<BasePlayer> out;
  for (int r = first; r < first + count; ++r) {
    size_t at = static_cast<size_t>(r - 1) * kPlayerRecord;
    out.push_back({field(data, at, kPlayerWidth), field(data, at + kPlayerWidth, 1)});
  }
  return out;
}

}  // namespace zav
