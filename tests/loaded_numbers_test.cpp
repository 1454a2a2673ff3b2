// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers a load takes are the ones the game's rules and screens can
// carry: the golden slot with its money, prices, loan, shares, flags, odds,
// ground and crowds at the ends of their ranges loads, every money screen
// draws it inside its fields and the game's own save of it loads back; one
// step past an end is a damaged file, refused by name with the game unchanged.
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/drivers/money_screens.h"
#include "game/files/load_game.h"
#include "game/files/save_game.h"
#include "game/start_up.h"
#include "platform/record_bytes.h"
#include "tests/support.h"

namespace zav {
namespace {

using platform::Bytes;

Bytes goldenFile(const std::string& name) {
  std::ifstream in(std::string(ZAV_SOURCE_DIR) + "/tests/golden/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> linesOf(const Bytes& b) {
  std::vector<std::string> lines;
  std::string all(b.begin(), b.end());
  for (size_t at = 0, end; (end = all.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(all.substr(at, end - at));
  return lines;
}

// One number of the slot: metsav2's line (1-based) and, on the first line,
// its item (1-based; 0 for a line that is one number or one text), or player
// 1's ability in ONSAV (line 0).
struct Item {
  int line;
  int item;
};
constexpr Item kCash{1, 2}, kLoan{1, 3}, kSharePrice{1, 5}, kShares{1, 6}, kInstalmentPaid{1, 7}, kOdds{1, 8},
    kCupPlayed{1, 12}, kBought{1, 14}, kTicketPrice{1, 15}, kGateItem{21, 0}, kWagesItem{30, 0},
    kFloodlights{33, 0}, kPlaces{35, 0}, kSeats{36, 0}, kRoof{37, 0}, kTicketCell{39, 0}, kHomeGoals{42, 0},
    kCrowd{44, 0}, kAbility{0, 0};

struct Edit {
  Item at;
  std::string text;  // as it stands in the file (a cell with its quotes); the ability as a number
};

// The golden slot 7 with the edits made, in a fresh folder over the shipped
// base data, the game started.
struct EditedSlot : test::GameFixture {
  explicit EditedSlot(const std::vector<Edit>& edits) {
    initialiseGame(game);
    std::vector<std::string> lines = linesOf(goldenFile("metsav2.7"));
    Bytes players = goldenFile("ONSAV.7");
    for (const Edit& e : edits) {
      if (e.at.line == 0) {
        platform::putInt16(players, 15, std::stoi(e.text));
        continue;
      }
      std::string& line = lines[static_cast<size_t>(e.at.line - 1)];
      if (e.at.item == 0) {
        line = e.text;
        continue;
      }
      size_t from = 0;
      for (int i = 1; i < e.at.item; ++i) from = line.find(',', from) + 1;
      line.replace(from, line.find(',', from) - from, e.text);
    }
    std::string texts;
    for (const auto& l : lines) texts += l + "\r\n";
    for (const char* name : {"OMSAV.7", "metsav.7", "kypsav.7"}) folder.writeFile(name, goldenFile(name));
    folder.writeFile("ONSAV.7", players);
    folder.writeFile("metsav2.7", Bytes(texts.begin(), texts.end()));
    folder.writeFile("HISTORY.7", {});
  }
};

// Loads the edited slot: taken, drawn on every money screen inside the
// fields, and saved by the game into a slot that loads back the same.
void expectTaken(const std::vector<Edit>& edits, const std::string& what) {
  SCOPED_TRACE(what);
  EditedSlot f(edits);
  ASSERT_EQ(utf8(loadSlotFiles(f.game, '7', f.game.st)), "");
  EXPECT_EQ(fuzz::drawMoneyScreens(f.game.st), "");
  f.game.st.saveSlot = "7";
  saveGame(f.game);
  GameState again = f.game.st;
  again.cash = 1;  // a load must set it again
  ASSERT_EQ(utf8(loadSlotFiles(f.game, '7', again)), "");
  EXPECT_EQ(again, f.game.st);
}

void expectRefused(const Edit& edit, const std::string& what) {
  SCOPED_TRACE(what + ": " + edit.text);
  EditedSlot f({edit});
  const GameState before = f.game.st;
  EXPECT_EQ(loadSlotFiles(f.game, '7', f.game.st), damagedFileMessage(edit.at.line == 0 ? "Onsav.7" : "Metsav2.7"));
  EXPECT_EQ(f.game.st, before);
}

std::string cell(const std::string& number) { return "\"" + (std::string(3, ' ') + number + "    ").substr(0, 11) + "\""; }

// Each number's lowest and highest, other values taken, and values one step
// past an end.
struct Range {
  const char* what;
  Item at;
  std::string lowest, highest;
  std::vector<std::string> alsoTaken, refused;
};

const std::vector<Range>& ranges() {
  static const std::vector<Range> r = {
      {"cash", kCash, "-99999999999", "999999999999", {"999999999999.9"}, {"1000000000000", "-100000000000", "1e308"}},
      {"loan instalment", kLoan, "0", "800000000", {}, {"800000001", "-1"}},
      {"share price", kSharePrice, "-9999999", "99999999", {".5"}, {"100000000", "-10000000"}},
      {"shares held", kShares, "0", "3000000", {}, {"3000001", "-1"}},
      {"instalment paid", kInstalmentPaid, "0", "1", {}, {"2", "-1"}},
      {"odds", kOdds, "4", "13", {}, {"3", "14"}},
      {"cup played", kCupPlayed, "0", "1", {}, {"2"}},
      {"bought", kBought, "0", "1", {}, {"2"}},
      {"ticket price", kTicketPrice, "0", "9999", {}, {"10000", "-1"}},
      {"the gate's item", kGateItem, "-99999999999", "999999999999", {}, {"1000000000000", "-100000000000"}},
      {"the wages' item", kWagesItem, "-99999999999", "999999999999", {}, {"1000000000000"}},
      {"floodlights", kFloodlights, cell("0"), cell("4"), {}, {cell("5"), cell("-1")}},
      {"places", kPlaces, cell("0"), cell("100000"), {}, {cell("100001"), cell("-1"), "\"99999999999\""}},
      {"seats", kSeats, cell("0"), cell("100000"), {}, {cell("100001")}},
      {"roof", kRoof, cell("0"), cell("100000"), {}, {cell("100001")}},
      {"ticket cell", kTicketCell, cell("0"), cell("9999"), {}, {cell("10000")}},
      {"home goals", kHomeGoals, "0", "32767", {}, {"32768", "-1"}},
      {"crowd", kCrowd, "0", "100000", {}, {"100001", "-1"}},
      {"ability", kAbility, "0", "10", {}, {"11", "-1"}},
  };
  return r;
}

TEST(LoadedNumbers, EachAtTheEndsOfItsRangeIsTakenAndDrawnInsideItsFields) {
  for (const Range& r : ranges()) {
    std::vector<std::string> taken = r.alsoTaken;
    taken.push_back(r.lowest);
    taken.push_back(r.highest);
    for (const std::string& text : taken) expectTaken({{r.at, text}}, std::string(r.what) + ": " + text);
  }
}

// Every number at its highest at once, then every one at its lowest: the
// screens that combine them (the value of the whole holding at the highest
// price, the most places the most cash pays for) keep inside their fields.
TEST(LoadedNumbers, AllAtTheirHighestOrLowestAtOnce) {
  std::vector<Edit> highest, lowest;
  for (const Range& r : ranges()) {
    highest.push_back({r.at, r.highest});
    lowest.push_back({r.at, r.lowest});
  }
  expectTaken(highest, "every number at its highest");
  expectTaken(lowest, "every number at its lowest");
}

TEST(LoadedNumbers, OneStepPastAnEndIsADamagedFile) {
  for (const Range& r : ranges())
    for (const std::string& text : r.refused) expectRefused({r.at, text}, r.what);
}

}  // namespace
}  // namespace zav
