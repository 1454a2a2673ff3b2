// SPDX-License-Identifier: GPL-3.0-or-later
// The recorded games of tests/recordings replay exactly; the replayer finds
// and names a divergence; the world's checksum sees every part of the world
// and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "game/shell/game.h"
#include "tests/recorded_game.h"
#include "tests/support.h"
#include "tests/world_checksum.h"

namespace zav {
namespace {

namespace keys = platform::keys;
namespace fs = std::filesystem;
using platform::Key;
using test::Checkpoint;
using test::Recording;

// The folder is built from the source tree path that the build passes in, not from the working
// directory's own contents. recordingNames() lists this folder and recording() opens files in it,
// so both see the same set.
const std::string kRecordings = std::string(ZAV_SOURCE_DIR) + "/tests/recordings";

// Reads in binary mode so that line ends arrive exactly as stored; ReadsBackAsWritten compares the
// whole text byte for byte. A file that cannot be opened gives an empty string here, not an error,
// so it is left to the parser or the caller's checks to notice.
std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

Recording recording(const std::string& name) { return test::parseRecording(readText(fs::path(kRecordings) / name)); }

// Collects file names, not full paths, because recording() and the tests put the folder in front
// themselves. Subfolders are not searched, and a missing folder makes directory_iterator throw.
std::vector<std::string> recordingNames() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(kRecordings))
    if (e.path().extension() == ".txt") names.push_back(e.path().filename().string());
  // The directory is walked in no particular order; sorting gives the parameterised tests the same
  // order on every machine.
  std::sort(names.begin(), names.end());
  return names;
}

// ------------------------------------------------------------ the recordings

class RecordedGame : public testing::TestWithParam<std::string> {};

// Runs once for each recording. The report is empty when every checkpoint holds, so comparing it
// with "" is the whole test, and on failure the report itself says where the replay parted from
// the recording.
TEST_P(RecordedGame, ReplaysExactly) {
  const Recording r = recording(GetParam());
  // Stops before the replay: a recording that has only a seed and keys has nothing to compare
  // against, and the message names the command that fills in its checkpoints.
  ASSERT_FALSE(r.checkpoints.empty()) << "not recorded yet: tools/replay record " << GetParam();
  const std::string report = test::replayRecording(r, test::baseDataFolder());
  EXPECT_EQ(report, "") << GetParam() << ": " << report;
}

// Parsing and formatting must be exact inverses for the files in the folder. The comment header,
// the key script and the layout of the checkpoints therefore all have to survive; a hand edit in a
// spacing that formatRecording does not write fails here even if it parses.
TEST_P(RecordedGame, ReadsBackAsWritten) {
  const std::string text = readText(fs::path(kRecordings) / GetParam());
  EXPECT_EQ(test::formatRecording(test::parseRecording(text)), text);
}

// The cases build on two sound pieces, so that each fails for the one reason beside it. Screen
// tags take four characters each: AAAABBBBCCCC is three tags where the checkpoint line says 2,
// while AAAAB!BB has the right length and fails only on the "!". A seed counts seconds of the day,
// and 90000 is past the 86400 that a day has.
TEST(RecordingFile, RefusesWhatDoesNotRead) {
  const std::string keys = "seed 43200\nkeys\nSpace\nend keys\n";
  const std::string checkpoint = "league 1.1  world 0123456789abcdef  screens 2 0123456789abcdef\n";
  for (const std::string& text : {
           std::string("seed 43200\n"),                              // no keys
           std::string("seed 43200\nkeys\nSpace\n"),                // keys without their end
           std::string("keys\nSpace\nend keys\n"),                  // no seed
           std::string("seed 90000\nkeys\nend keys\n"),             // not a time of day
           std::string("seed 43200\nSpace\nkeys\nend keys\n"),     // a stray line before the keys
           keys + "league 1.1\n",                                    // no checksums
           keys + checkpoint + "  AAAABBBBCCCC\n",                   // three screens where it names two
           keys + checkpoint + "  AAAAB!BB\n",                       // a stray character
           keys + "league 1.1  world 0123  screens 0 0123456789abcdef\n",  // a short checksum
           keys + "  AAAA\n",                                        // screens before their checkpoint
       })
    EXPECT_THROW(test::parseRecording(text), test::RecordingError) << text;
  // The counterpart to the refusals: the same keys and checkpoint with eight tag characters do
  // parse, into two tags. Without it the cases above could be refused for a mistake in the shared
  // pieces.
  EXPECT_EQ(test::parseRecording(keys + checkpoint + "  AAAABBBB\n").checkpoints.at(0).screenTags.size(), 2u);
}

// The list is read from the folder when the tests are registered, so a new .txt file there gets
// both tests with no change to the code.
INSTANTIATE_TEST_SUITE_P(Recordings, RecordedGame, testing::ValuesIn(recordingNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter's name, which is why the extension is dropped; the
                           // recordings' file names must keep to those characters too. Stems
                           // cannot clash, since all the names end in .txt.
                           return fs::path(info.param).stem().string();
                         });

// ------------------------------------------------------------ divergences

// The shortest recording: two matchdays and the game over.
Recording fired() { return recording("fired.txt"); }

std::string replay(const Recording& r) { return test::replayRecording(r, test::baseDataFolder()); }

// Damages one thing at a time in a good recording and looks for the fragments the report must
// contain. The fragments leave the rest of the wording free to change.
TEST(Replay, NamesTheCheckpointAndTheScreenThatDiffer) {
  struct Case {
    const char* name;
    std::function<void(Recording&)> change;
    std::vector<std::string> reported;
  };
  // Flipping the lowest bit with ^= 1 makes a value differ whatever was recorded. Indexes count
  // from 0 and the report from 1, so screenTags[40] of checkpoints[0] is reported as screen 41 of
  // checkpoint 1. The last case changes the keys instead of the checkpoints: 20 is the length of
  // the text it replaces, and if fired.txt no longer holds that text, replace throws out_of_range.
  const Case cases[] = {
      {"one screen's checksum", [](Recording& r) { r.checkpoints[0].screenTags[40] ^= 1; },
       {"first divergence at checkpoint 1 of 2", "screen 41 of this checkpoint differs", "the world agrees"}},
      {"the world's checksum", [](Recording& r) { r.checkpoints[1].world ^= 1; },
       {"checkpoint 2 of 2", "screens agree", "the world differs"}},
      {"a screen more recorded", [](Recording& r) { r.checkpoints[0].screenTags.push_back(7); },
       {"checkpoint 1 of 2", "the screens agree up to"}},
      {"a checkpoint less recorded", [](Recording& r) { r.checkpoints.pop_back(); },
       {"after the recording's last checkpoint", "\"end program 0\""}},
      {"a checkpoint more recorded", [](Recording& r) { r.checkpoints.push_back(r.checkpoints.back()); },
       {"checkpoint 3 of 3", "the replay ended before it"}},
      // The second share sale of 500 is left out: the manager keeps his job.
      {"a key less", [](Recording& r) { r.keys.replace(r.keys.find("Right Enter Up Enter"), 20, "Right Enter Enter"); },
       {"checkpoint 2 of 2: recorded \"end program 0\", replayed \"league 1.2\"", "(the last key taken before it is on line"}},
  };
  // The untouched recording has to replay without a divergence first; otherwise the reports below
  // could come from something other than the change under test.
  ASSERT_EQ(replay(fired()), "");
  for (const Case& c : cases) {
    // A fresh copy for each case, so that one case's change does not carry over into the next.
    Recording r = fired();
    c.change(r);
    const std::string report = replay(r);
    for (const std::string& part : c.reported) EXPECT_NE(report.find(part), std::string::npos) << c.name << ":\n" << report;
  }
}

// The report must carry the differing screen's text as well as its number. The expected line is
// Greek in UTF-8, so this also holds the conversion from the console page's own character codes.
TEST(Replay, ShowsTheScreenAsReplayed) {
  Recording r = fired();
  // The game's first screen, the title, differs in nothing but the checksum
  // recorded for it.
  r.checkpoints[0].screenTags[0] ^= 1;
  const std::string report = replay(r);
  EXPECT_NE(report.find("screen 1 of this checkpoint differs"), std::string::npos) << report;
  EXPECT_NE(report.find("Πάτησε το SPACE για συνέχεια."), std::string::npos) << report;
}

// Works on copies in a temporary folder, so the shipped data stay as they are. One flipped bit in
// the first byte of one file is enough: the refusal rests on the files' checksums, not on a game
// that happens to play differently.
TEST(Replay, RefusesOtherBaseData) {
  test::TempFolder data;
  for (const char* name : {"zbldag.gnr", "zbldom.gnr", "zbldon.gnr"})
    fs::copy_file(fs::path(test::baseDataFolder()) / name, fs::path(data.path()) / name);
  platform::Bytes clubs = data.readFile("zbldom.gnr");
  clubs[0] ^= 1;
  data.writeFile("zbldom.gnr", clubs);
  EXPECT_NE(test::replayRecording(fired(), data.path()).find("the base data differ from the recording's"),
            std::string::npos);
}

// ------------------------------------------------------------ key scripts

TEST(KeyScript, ReadsKeysByNameCharacterTextAndCount) {
  using K = test::ScriptKey;
  // The expected keys in order, each with the way the game must take it. A pass entry has no key,
  // so its 0 is only a filler.
  struct Case {
    const char* text;
    std::vector<std::pair<K::Kind, platform::Key>> keys;
  };
  // Traced: "Down*3 # a comment Up" gives three Downs, as the Up belongs to the comment. Quoted
  // Greek becomes the CP737 codes, Ζ 0x85 and α 0x98. <35> is the code of "#", which written bare
  // would start a comment. [I Esc]*2 gives four keys and Up*0 none, while ~pass*2 gives two
  // separate passes.
  const Case cases[] = {
      {"Space Enter Esc F1 ShiftTab", {{K::wait, keys::space}, {K::wait, keys::enter}, {K::wait, keys::escape},
                                       {K::wait, keys::f1}, {K::wait, keys::shiftTab}}},
      {"n 3 + /", {{K::wait, 'n'}, {K::wait, '3'}, {K::wait, '+'}, {K::wait, '/'}}},
      {"Down*3 # a comment Up", {{K::wait, keys::down}, {K::wait, keys::down}, {K::wait, keys::down}}},
      {"\"Ζα\" <35>", {{K::wait, 0x85}, {K::wait, 0x98}, {K::wait, 35}}},
      {"[I Esc]*2 Up*0", {{K::wait, 'I'}, {K::wait, keys::escape}, {K::wait, 'I'}, {K::wait, keys::escape}}},
      {"~+ ~pass*2 ~F1 Enter", {{K::timed, '+'}, {K::pass, 0}, {K::pass, 0}, {K::timed, keys::f1}, {K::wait, keys::enter}}},
  };
  for (const Case& c : cases) {
    std::vector<test::ScriptKey> got = test::parseKeyScript(c.text);
    // An ASSERT, because the loop below indexes both lists by the same number; with lists of
    // different lengths it would read past the end of one.
    ASSERT_EQ(got.size(), c.keys.size()) << c.text;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].kind, c.keys[i].first) << c.text << " key " << i;
      if (got[i].kind != K::pass) {
        EXPECT_EQ(got[i].key, c.keys[i].second) << c.text << " key " << i;
      }
    }
  }
  EXPECT_EQ(test::parseKeyScript("Space\n\nEnter", 10)[1].line, 12);
}

TEST(KeyScript, RefusesWhatNamesNoKey) {
  // Covers unknown names, brackets and quotes without their partner, a ~ or * with nothing to act
  // on, codes out of range and a character that CP737 does not have. In "#x\n*" the comment ends
  // with its line, so the lone * is still read and refused.
  for (const char* text : {"Spcae", "[Enter", "Enter]", "~", "\"Ζα", "Down*", "<0>", "<512>", "#x\n*", "\"✓\""})
    EXPECT_THROW(test::parseKeyScript(text), test::ScriptError) << text;
  // keyName and parseKeyScript must agree in the other direction too. "#" is the telling one:
  // named as itself it would read back as a comment, giving no key at all.
  for (Key k : {keys::space, keys::f1, Key{'n'}, Key{'#'}, Key{0x8E}}) {
    std::vector<test::ScriptKey> back = test::parseKeyScript(test::keyName(k));
    ASSERT_EQ(back.size(), 1u) << k;
    EXPECT_EQ(back[0].key, k);
  }
}

// A timed key where the game waits for a key breaks the game off, named.
TEST(KeyScript, ATimedKeyWhereTheGameWaitsEndsTheGameByName) {
  Recording r;
  r.keys = "Space\n~F1\n";
  std::vector<Checkpoint> got = test::playGame(r, test::baseDataFolder());
  // The error does not leave playGame as an exception; it becomes the label of a final checkpoint.
  // It is the only one here, because the game breaks off before any matchday or cup round.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].label, "end error: line 2: the game waits for a key where the script has ~F1");
}

// ------------------------------------------------------------ the world

// A game in the middle of its second half with something in every table.
struct BusyWorld {
  // Fills the state the same way each time, so two fresh instances have equal checksums and a
  // difference can only come from the change made afterwards. The general filling comes first,
  // since the lines after it overwrite parts of it and read its division tables.
  BusyWorld() {
    test::fillBusyGame(st, '4', 3);
    // Index 0 is unused so that the numbers match stadiumCells, which is filled from 1 to 9. Cells
    // 4 and 8 are dividers, and cell 5 stays blank because the capacity is held as a number in
    // groundPlaces.
    const char* ground[] = {"", "Αμμοχάλικο ", "", "   1", "───────────", "", "   200", "   100", "───────────", "   1000"};
    for (int i = 1; i <= 9; ++i) st.stadiumCells[i] = fixed(cp(ground[i]), 11);
    st.groundPlaces = 5000;
    st.venue = Venue::away;
    // Name and first player are both taken from slot (9, 2), so they describe the same opponent.
    st.opponentName = st.slotNames(9, 2);
    st.opponentFirstPlayer = firstPlayerOf(st.slotKeys(9, 2));
    st.userPoints = 31;
    // Has to be exactly zero: a later case replaces it with -0.0, which must count as the same
    // amount.
    st.accounts[kInLoan] = 0;
  }
  uint64_t checksum() const { return test::worldChecksum(st, rng); }
  GameState st;
  // A fixed seed, since the checksum covers the state of the generator as well; with differing
  // seeds no two worlds would compare equal.
  Random rng{77};
};

struct StateChange {
  const char* name;
  std::function<void(GameState&)> change;
};

// Each change on its own leaves the busy world's checksum as it was.
void expectSameWorld(const std::vector<StateChange>& changes) {
  const BusyWorld w;
  for (const StateChange& c : changes) {
    // Built anew for each change, so that changes cannot add up or cancel each other out.
    BusyWorld changed;
    c.change(changed.st);
    EXPECT_EQ(changed.checksum(), w.checksum()) << c.name;
  }
}

TEST(WorldChecksum, SeesEveryPartOfTheWorld) {
  // The change also receives the generator, which StateChange does not offer, because one draw of
  // chance has to show in the checksum although no field of the state moves.
  struct Case {
    const char* name;
    std::function<void(GameState&, Random&)> change;
  };
  // Each change must really alter what BusyWorld holds; assigning the value already there would
  // fail the case. Some changes are small on purpose: a quarter added to the cash shows that
  // fractions count, and swapping the two sides of a fixture shows that order counts. A field
  // added to the saved world needs a case here.
  const Case cases[] = {
      {"club name", [](GameState& st, Random&) { st.clubs[30].name[3] ^= 1; }},
      {"club counter", [](GameState& st, Random&) { st.clubs[54].goalsAgainst += 1; }},
      {"division view", [](GameState& st, Random&) { std::swap(st.slotNames(2, 3), st.slotNames(3, 3)); }},
      {"slot key", [](GameState& st, Random&) { st.slotKeys(1, 1) = clubKeyOf(2); }},
      {"club key", [](GameState& st, Random&) { st.clubKeys[12] = clubKeyOf(13); }},
      {"player name", [](GameState& st, Random&) { st.players[1080].name = fixed(cp("Άλλος"), kPlayerWidth); }},
      {"player position", [](GameState& st, Random&) { st.players[7].position = cp("Τ"); }},
      {"ability progress", [](GameState& st, Random&) { st.players[500].abilityProgress += 1; }},
      {"an empty record's stamina", [](GameState& st, Random&) { st.players[20].stamina += 1; }},
      {"transfer list", [](GameState& st, Random&) { st.transferList[6] = {cp("Νέος"), cp("Α")}; }},
      {"fixture", [](GameState& st, Random&) { std::swap(st.fixtures(459, 1), st.fixtures(459, 2)); }},
      {"season record", [](GameState& st, Random&) { st.seasonRecord(20, kRecordCrowd) += 0.5; }},
      {"cup tie", [](GameState& st, Random&) { st.cupTies(22, kTieBye) = 3; }},
      {"cup holder", [](GameState& st, Random&) { st.cupHolder = st.clubs[2].name; }},
      {"cash", [](GameState& st, Random&) { st.cash += 0.25; }},
      {"account item", [](GameState& st, Random&) { st.accounts[kOutWages] += 1; }},
      {"loan", [](GameState& st, Random&) { st.instalmentsLeft -= 1; }},
      {"instalment paid", [](GameState& st, Random&) { st.instalmentPaidThisWeek = 0; }},
      {"shares", [](GameState& st, Random&) { st.sharesHeld -= 500; }},
      {"share price", [](GameState& st, Random&) { st.sharePrice += 1; }},
      {"ticket price", [](GameState& st, Random&) { st.ticketPrice = 3000; }},
      {"surface", [](GameState& st, Random&) { st.stadiumCells[1] = cp("Φυσικός Τα."); }},
      {"scoreboard", [](GameState& st, Random&) { st.stadiumCells[2] = cp("Μηχανικό   "); }},
      {"floodlights", [](GameState& st, Random&) { st.stadiumCells[3] = cp("   2"); }},
      {"capacity", [](GameState& st, Random&) { st.groundPlaces = 5100; }},
      {"seats", [](GameState& st, Random&) { st.stadiumCells[6] = cp("   300"); }},
      {"roof", [](GameState& st, Random&) { st.stadiumCells[7] = cp("   50"); }},
      {"ticket line", [](GameState& st, Random&) { st.stadiumCells[9] = cp("   900"); }},
      {"coupon", [](GameState& st, Random&) { st.poolsCoupon[13] = "/X "; }},
      {"bet odds", [](GameState& st, Random&) { st.betOdds += 1; }},
      {"horse", [](GameState& st, Random&) { st.horseNames[10] = fixed(cp("Άλλη"), 12); }},
      {"slot", [](GameState& st, Random&) { st.saveSlot = "5"; }},
      {"team", [](GameState& st, Random&) { st.teamName = st.slotNames(5, 2); }},
      {"calendar", [](GameState& st, Random&) { st.matchday += 1; }},
      {"year", [](GameState& st, Random&) { st.year += 1; }},
      {"round row", [](GameState& st, Random&) { st.roundRow += 27; }},
      {"user slot", [](GameState& st, Random&) { st.userSlot = 5; }},
      {"user's first player", [](GameState& st, Random&) { st.userFirstPlayer += 20; }},
      {"squad size", [](GameState& st, Random&) { st.squadSize -= 1; }},
      {"manager's contract", [](GameState& st, Random&) { st.managerContractYears = 1; }},
      {"match speed", [](GameState& st, Random&) { st.matchSpeed = 3; }},
      {"user's points", [](GameState& st, Random&) { st.userPoints += 3; }},
      {"week flag", [](GameState& st, Random&) { st.boughtThisWeek = 1; }},
      {"cup flag", [](GameState& st, Random&) { st.cupPlayedThisWeek = 0; }},
      {"pools flag", [](GameState& st, Random&) { st.poolsPlayedThisWeek = 0; }},
      {"race flag", [](GameState& st, Random&) { st.racePlayedThisWeek = 1; }},
      {"bet flag", [](GameState& st, Random&) { st.betPlacedThisWeek = 0; }},
      {"statement refused", [](GameState& st, Random&) { st.accountPageStale = 1; }},
      {"venue", [](GameState& st, Random&) { st.venue = Venue::home; }},
      {"opponent", [](GameState& st, Random&) { st.opponentFirstPlayer = 1; }},
      {"opponent's name", [](GameState& st, Random&) { st.opponentName = st.slotNames(1, 2); }},
      {"one draw of chance", [](GameState&, Random& rng) { rng.next(); }},
  };
  const BusyWorld w;
  for (const Case& c : cases) {
    BusyWorld changed;
    c.change(changed.st, changed.rng);
    EXPECT_NE(changed.checksum(), w.checksum()) << c.name;
  }
}

// The opposite of the test above: these fields may change freely without making a recording
// diverge. The line is drawn inside tables too: player record 1080 counts above, record 1300 does
// not, and of the stadium cells only the dividers 4 and 8 are left out here.
TEST(WorldChecksum, LeavesOutWhatOnlyScreensAndWorkTablesHold) {
  expectSameWorld({
      {"scores of the round", [](GameState& st) { st.roundScores(3, 1) = 4; }},
      {"live score", [](GameState& st) { st.liveScore[2] = 5; }},
      {"season results lines", [](GameState& st) { st.seasonRecordLines[4] = "x"; }},
      {"cup draw marks", [](GameState& st) { st.cupDrawn[9] = 9; }},
      {"ties per round", [](GameState& st) { st.cupRoundTies[1] = 22; }},
      {"crowd", [](GameState& st) { st.attendance = 4321; }},
      {"result signs", [](GameState& st) { st.poolsResults[1] = "2"; }},
      {"absence lines", [](GameState& st) { st.absenceTexts[2] = "x"; }},
      {"sort stack", [](GameState& st) { st.sortStack(1, 1) = 3; }},
      {"last error", [](GameState& st) { st.lastError = 53; }},
      {"stadium dividers", [](GameState& st) { st.stadiumCells[4] = spaces(11); st.stadiumCells[8] = "x"; }},
      {"records beyond the clubs", [](GameState& st) { st.players[1300].name = fixed("x", kPlayerWidth); }},
  });
}

// What a field means, not how it is held: a later design that keeps a name
// unpadded or an empty transfer entry without a position letter writes the
// same world (the capacity, held as a number, has one form only).
TEST(WorldChecksum, WritesMeaningsNotTheirDisplayForm) {
  const BusyWorld w;
  // The two checks make sure entry 20 is empty and holds a blank letter. Otherwise the case that
  // sets the letter to "" would either change nothing or alter a real entry, and would not test
  // the form of an empty one.
  ASSERT_EQ(w.st.transferList[20].surname, "");
  ASSERT_EQ(w.st.transferList[20].position, " ");
  // Every change here alters the stored form and must still give the same checksum. Negative zero
  // is among them because it equals 0 in a comparison but differs in its bits and can print with a
  // sign, so a checksum of either would tell the two apart.
  expectSameWorld({
      {"names without their blanks", [](GameState& st) {
         // Trims one name of each kind: the user's team, a club, a player and the cup holder.
         st.teamName = trimRight(st.teamName);
         st.clubs[3].name = trimRight(st.clubs[3].name);
         st.players[2].name = trimRight(st.players[2].name);
         st.cupHolder = trimRight(st.cupHolder);
       }},
      {"a transfer entry padded as the built-in list holds it",
       [](GameState& st) { st.transferList[1].surname = fixed(st.transferList[1].surname, kPlayerWidth); }},
      {"an empty transfer entry without its blank letter", [](GameState& st) { st.transferList[20].position = ""; }},
      {"an empty scoreboard of any width", [](GameState& st) { st.stadiumCells[2] = ""; }},
      {"no money as negative zero", [](GameState& st) { st.accounts[kInLoan] = -0.0; }},
  });
}

}  // namespace
}  // namespace zav
