// SPDX-License-Identifier: GPL-3.0-or-later
// The money screens drawn for a game, as the fuzzing drivers draw them for
// every slot they load: sound amounts stand in their fields, and an amount
// too long for one is found.
#include "fuzz/drivers/money_screens.h"

#include <fstream>
#include <functional>

#include "game/files/load_game.h"
#include "game/start_up.h"
#include "tests/support.h"

namespace zav {
namespace {

platform::Bytes goldenFile(const std::string& name) {
  std::ifstream in(std::string(ZAV_SOURCE_DIR) + "/tests/golden/" + name, std::ios::binary);
  return platform::Bytes(std::istreambuf_iterator<char>(in), {});
}

// The golden slot loaded over the shipped base data, as the game starts.
GameState goldenGame() {
  test::GameFixture f;
  initialiseGame(f.game);
  for (const char* name : {"OMSAV.7", "ONSAV.7", "metsav.7", "metsav2.7", "kypsav.7"})
    f.folder.writeFile(name, goldenFile(name));
  f.folder.writeFile("HISTORY.7", {});
  EXPECT_EQ(loadSlotFiles(f.game, '7', f.game.st), "");
  return f.game.st;
}

TEST(MoneyScreens, TheGoldenSlotsAmountsStandInTheirFields) { EXPECT_EQ(fuzz::drawMoneyScreens(goldenGame()), ""); }

// Each amount one step too long for the narrowest field that shows it: the
// first screen showing it is named, with the field.
TEST(MoneyScreens, AnAmountTooLongForItsFieldIsFound) {
  struct Case {
    std::function<void(GameState&)> set;
    const char* fault;
  } cases[] = {
      {[](GameState& st) { st.cash = 1e12; }, "the stadium, the cash (row 18, column 16, 15 columns)"},
      {[](GameState& st) { st.cash = -1e11; }, "the stadium, the cash"},
      {[](GameState& st) { st.loanInstalment = 1e13; }, "the loans, the instalment"},
      {[](GameState& st) { st.sharePrice = 1e8; }, "the shares, the share price"},
      {[](GameState& st) { st.groundPlaces = 123456789; }, "the stadium, the places"},
      {[](GameState& st) { st.accounts[kInRace] = 1e14; }, "the weekly statement, an item (row 8"},
      {[](GameState& st) { st.seasonRecord(1, kRecordCrowd) = 1e16; }, "the season's results, a crowd"},
  };
  const GameState golden = goldenGame();
  for (const Case& c : cases) {
    GameState st = golden;
    c.set(st);
    const std::string fault = fuzz::drawMoneyScreens(st);
    EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
  }
}

}  // namespace
}  // namespace zav
