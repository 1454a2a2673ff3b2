// SPDX-License-Identifier: GPL-3.0-or-later
// The world described once (game/files/saved_world.h): every byte and item of
// the five slot files holds one value of it; every saved value, in the first
// and last row and column of its table, saved at both ends of what a load
// takes changes the golden slot only at its own place and loads back the
// same; one step past an end is refused by its file's name.
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/files/load_game.h"
#include "game/files/saved_world.h"
#include "game/finance/stadium.h"
#include "platform/record_bytes.h"
#include "tests/support.h"

namespace zav {
namespace {

using platform::Bytes;
using saved::Entry;
using saved::Field;
using saved::Form;

const char* const kGoldenNames[kSavedFiles] = {"OMSAV.7", "ONSAV.7", "metsav.7", "metsav2.7", "kypsav.7"};

SaveImage goldenImage() {
  SaveImage image;
  for (int f = 0; f < kSavedFiles; ++f) {
    std::ifstream in(std::string(ZAV_SOURCE_DIR) + "/tests/golden/" + kGoldenNames[f], std::ios::binary);
    image[static_cast<size_t>(f)] = Bytes(std::istreambuf_iterator<char>(in), {});
  }
  return image;
}

// metsav2 as lines of items. The first line's fifteen are split at its
// commas, the cup holder's (item 13, which may hold commas) being what stands
// between the twelfth and the last two.
std::vector<std::vector<std::string>> itemsOf(const Bytes& b) {
  std::vector<std::vector<std::string>> lines;
  const std::string all(b.begin(), b.end());
  for (size_t at = 0, end; (end = all.find("\r\n", at)) != std::string::npos; at = end + 2) {
    const std::string line = all.substr(at, end - at);
    if (!lines.empty()) {
      lines.push_back({line});
      continue;
    }
    std::vector<std::string> parts;
    for (size_t from = 0, comma;; from = comma + 1) {
      comma = line.find(',', from);
      parts.push_back(line.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
      if (comma == std::string::npos) break;
    }
    std::vector<std::string> items(parts.begin(), parts.begin() + std::min<size_t>(12, parts.size()));
    std::string holder;
    for (size_t i = 12; i + 2 < parts.size(); ++i) holder += (i > 12 ? "," : "") + parts[i];
    items.push_back(holder);
    if (parts.size() >= 14) items.insert(items.end(), parts.end() - 2, parts.end());
    lines.push_back(items);
  }
  return lines;
}

// Every place of every saved value: (file, record or line, byte or item).
struct Spot {
  int file, record, at;
  auto operator<=>(const Spot&) const = default;
};
std::vector<Spot> spotsOf(const Field& f, int row, int column) {
  const int record = f.place.recordOf(row, column), at = f.place.atOf(column);
  if (f.place.file == kTextsFile) return {{kTextsFile, record, at}};
  const int bytes = f.form == Form::text || f.form == Form::recordBefore ? f.width : 2;
  std::vector<Spot> spots;
  for (int b = 0; b < bytes; ++b) spots.push_back({f.place.file, record, at + b});
  return spots;
}

TEST(SavedWorld, EveryByteAndItemOfTheFilesHoldsOneValue) {
  std::map<Spot, int> held;
  for (int file = 0; file < kSavedFiles; ++file)
    saved::forEachSaved(file, [&](const Field& f, int row, int c) {
      for (const Spot& s : spotsOf(f, row, c)) ++held[s];
    });
  // The formats' sizes: 54 clubs, 1080 players and 20 entries, ten integers,
  // 22 + 22 + 459 records; 209 lines, the first of 15 items.
  const int records[kSavedFiles] = {kClubs, kClubPlayers + kTransferEntries, 10, 209, 2 * kCupTies + kFixtureRows};
  for (int file = 0; file < kSavedFiles; ++file) {
    SCOPED_TRACE(kGoldenNames[file]);
    EXPECT_EQ(saved::savedRecords(file), records[file]);
    for (int r = 1; r <= records[file]; ++r) {
      const int places = file == kTextsFile ? (r == 1 ? 15 : 1) : kRecordBytes[file];
      for (int at = file == kTextsFile ? 1 : 0; at < places + (file == kTextsFile ? 1 : 0); ++at)
        ASSERT_EQ(held[(Spot{file, r, at})], 1) << "record " << r << " at " << at;
    }
  }
  size_t expected = 0;
  for (int file = 0; file < kSavedFiles; ++file)
    expected += file == kTextsFile ? 15 + 208 : static_cast<size_t>(records[file] * kRecordBytes[file]);
  EXPECT_EQ(held.size(), expected) << "a value outside its file's records";
}

// A value a load takes at each end of its range, and one step past it (none
// where the form itself is the limit).
struct Limit {
  double value;
  bool taken;
};
std::vector<Limit> numberLimits(const Field& f) {
  const saved::Check& c = f.check;
  double low = c.low, high = c.high;
  if (f.form == Form::int16 && !std::isfinite(low)) return {{-32768, true}, {32767, true}};  // the format's own
  if (c.step > 0) high = low + c.step * std::floor((high - low) / c.step);  // the highest whole step
  // Past an end: the next whole drachma where the save cuts to them, the next
  // real where it does not, the next whole number otherwise.
  const bool whole = f.form != Form::real || c.step > 0;
  const double below = whole ? low - 1 : std::nextafter(low, -INFINITY);
  const double above = whole ? high + 1 : std::nextafter(high, INFINITY);
  return {{low, true}, {high, true}, {below, false}, {above, false}};
}

// Texts: full width, blank, and for a name a line end (refused).
std::vector<std::pair<Text, bool>> textLimits(const Field& f) {
  const int width = f.width > 0 ? f.width : kNameWidth;
  Text full = repeat(cp("Ω")[0], width);
  if (f.width == 0) full = cp("Α\",\"Β,Γ\"");  // a free text: commas and quotes
  std::vector<std::pair<Text, bool>> limits = {{full, true}, {f.heldTrimmed ? Text() : spaces(f.width), true}};
  if (f.check.noLineEnd) limits.push_back({fixed(cp("Γραμμή") + "\n" + cp("δύο"), width), false});
  return limits;
}

// The values the files must agree on follow the one changed: the user's club
// stands at his slot of his division with its name and records, and plays in
// its round.
void agree(GameState& st, const Field& changed) {
  st.syncSlotNamesFromClubs();  // the division view follows the clubs, as a load rebuilds it
  // A slot or division out of range is refused before anything agrees.
  if (st.division < 1 || st.division > 3 || st.userSlot < 1 || st.userSlot > kDivisionSize) return;
  if (st.roundRow < 1 || st.roundRow > kFixtureRows - kRoundMatches + 1) return;
  const void* address = changed.ref.at(st, 1, 1);
  if (address == &st.userFirstPlayer) {
    if (st.userFirstPlayer < 1 || st.userFirstPlayer > kClubPlayers) return;
    const int position = (st.userFirstPlayer - 1) / kBlockSize + 1;
    st.division = (position - 1) / kDivisionSize + 1;
    st.userSlot = (position - 1) % kDivisionSize + 1;
  } else {
    st.userFirstPlayer = GameState::firstPlayerOfPosition(st.userPosition());
  }
  if (address == &st.teamName) {
    st.clubs[st.userPosition()].name = st.teamName;
    st.syncSlotNamesFromClubs();
  } else {
    st.teamName = st.slotNames(st.userSlot, st.division);
  }
  const int first = st.roundRow + kDivisionSize / 2 * (st.division - 1);
  bool plays = false;
  for (int r = first; r < first + kDivisionSize / 2; ++r) plays = plays || st.fixtures(r, 1) == st.userSlot || st.fixtures(r, 2) == st.userSlot;
  if (!plays) st.fixtures(first, 1) = st.userSlot;
}

// The places of the saved values that differ between two worlds.
std::set<Spot> changedSpots(const GameState& a, const GameState& b) {
  std::set<Spot> spots;
  for (int file = 0; file < kSavedFiles; ++file)
    saved::forEachSaved(file, [&](const Field& f, int row, int c) {
      if (f.ref.at == nullptr) return;  // what the files hold by their form alone
      const bool same = f.ref.type == saved::Ref::Type::text
                            ? saved::textOf(f, a, row, c) == saved::textOf(f, b, row, c)
                            : saved::numberOf(f, a, row, c) == saved::numberOf(f, b, row, c);
      if (!same)
        for (const Spot& s : spotsOf(f, row, c)) spots.insert(s);
    });
  return spots;
}

// The saved image differs from the golden one only at `spots` (the transfer
// list's copies of the last player's attributes follow them).
void expectOnlyAt(const SaveImage& image, const SaveImage& golden, const std::set<Spot>& spots) {
  for (int file = 0; file < kSavedFiles; ++file) {
    const Bytes& now = image[static_cast<size_t>(file)];
    const Bytes& was = golden[static_cast<size_t>(file)];
    if (file == kTextsFile) {
      const auto a = itemsOf(now), b = itemsOf(was);
      ASSERT_EQ(a.size(), b.size());
      for (size_t l = 0; l < a.size(); ++l) {
        ASSERT_EQ(a[l].size(), b[l].size()) << "metsav2 line " << l + 1;
        for (size_t i = 0; i < a[l].size(); ++i)
          if (!spots.count({kTextsFile, static_cast<int>(l + 1), static_cast<int>(i + 1)})) {
            EXPECT_EQ(a[l][i], b[l][i]) << "metsav2 line " << l + 1 << " item " << i + 1;
          }
      }
      continue;
    }
    ASSERT_EQ(now.size(), was.size()) << kGoldenNames[file];
    const int size = kRecordBytes[file];
    for (size_t at = 0; at < now.size(); ++at) {
      const int record = static_cast<int>(at) / size + 1, byte = static_cast<int>(at) % size;
      const bool copied = file == kPlayersFile && record > kClubPlayers && byte >= 15;
      if (!spots.count({file, record, byte}) && !(copied && spots.count({file, kClubPlayers, byte}))) {
        ASSERT_EQ(now[at], was[at]) << kGoldenNames[file] << " record " << record << " byte " << byte;
      }
    }
  }
}

TEST(SavedWorld, EachValueAtTheEndsOfItsRangeChangesOnlyItsPlaceAndLoadsBack) {
  const SaveImage golden = goldenImage();
  GameState base;
  ASSERT_EQ(decodeSave(golden, base), -1);
  ASSERT_EQ(encodeSave(base), golden) << "the golden world saves as the golden slot";
  size_t values = 0;
  std::set<const Field*> tried;
  for (const Entry& e : saved::worldEntries())
    for (const Field& f : e.fields) {
      if (f.place.file == saved::kNowhere || f.ref.at == nullptr) continue;
      ++values;
      for (int row : std::set<int>{1, e.rows})
        for (int c : std::set<int>{f.column, f.column + f.columns - 1}) {
          SCOPED_TRACE(std::string(e.name) + " " + std::to_string(row) + "," + std::to_string(c));
          auto attempt = [&](auto set, bool taken, const std::string& what) {
            SCOPED_TRACE(what);
            GameState world = base;
            set(world);
            agree(world, f);
            // The first round's ten byes are clubs: an empty one is refused
            // by the cup's agreement rather than by its range.
            if (f.place.file == kCupFile && c == kTieBye && row <= 10 && saved::numberOf(f, world, row, c) == 0)
              taken = false;
            const SaveImage image = encodeSave(world);
            GameState loaded = base;
            const int damaged = decodeSave(image, loaded);
            tried.insert(&f);
            if (!taken) {
              EXPECT_EQ(damaged, f.place.file);
              EXPECT_TRUE(loaded == base) << "a refused slot changes nothing";
              return;
            }
            ASSERT_EQ(damaged, -1);
            EXPECT_TRUE(loaded == world) << "loaded back as saved";
            expectOnlyAt(image, golden, changedSpots(world, base));
          };
          if (f.ref.type == saved::Ref::Type::text) {
            for (const auto& limit : textLimits(f))
              attempt([&](GameState& w) { saved::setText(f, w, row, c, limit.first); }, limit.second,
                      utf8(limit.first));
          } else {
            for (const Limit& l : numberLimits(f))
              attempt([&](GameState& w) { saved::setNumber(f, w, row, c, l.value); }, l.taken, std::to_string(l.value));
          }
        }
    }
  EXPECT_EQ(tried.size(), values) << "every saved value tried";
}

}  // namespace
}  // namespace zav
