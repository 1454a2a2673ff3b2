// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzzing drivers' inputs replayed in the test suite: the seed corpora
// (sound files the game must take, save and load back) and every input a
// fuzzer ever found a fault with (fuzz/findings/<target>/), each of which
// must now be handled soundly.
#include <fstream>

#include "fuzz/drivers/drivers.h"
#include "tests/support.h"

namespace zav {
namespace {

std::vector<test::fs::path> inputsOf(const std::string& folder) {
  std::vector<test::fs::path> files;
  if (test::fs::is_directory(folder))
    for (const auto& e : test::fs::directory_iterator(folder)) files.push_back(e.path());
  return files;
}

platform::Bytes contentOf(const test::fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return platform::Bytes(std::istreambuf_iterator<char>(in), {});
}

fuzz::Outcome replay(const fuzz::Target& t, const platform::Bytes& b) { return t.run(b.data(), b.size()); }

TEST(FuzzInputs, EverySeedIsTakenAndSavedBackUnchanged) {
  for (const auto& t : fuzz::targets()) {
    auto seeds = inputsOf(std::string(ZAV_SOURCE_DIR) + "/fuzz/corpus/" + t.name);
    EXPECT_FALSE(seeds.empty()) << t.name;
    for (const auto& seed : seeds) {
      fuzz::Outcome o = replay(t, contentOf(seed));
      EXPECT_EQ(o.fault, "") << seed;
      EXPECT_TRUE(o.taken) << seed;
    }
  }
}

TEST(FuzzInputs, EveryFindingIsHandledSoundly) {
  for (const auto& t : fuzz::targets())
    for (const auto& input : inputsOf(std::string(ZAV_SOURCE_DIR) + "/fuzz/findings/" + t.name))
      EXPECT_EQ(replay(t, contentOf(input)).fault, "") << input;
}

TEST(FuzzInputs, DamagedSeedsAreRefusedSoundly) {
  // One byte cut from each seed's first file: every reader refuses it.
  for (const auto& t : fuzz::targets())
    for (const auto& seed : inputsOf(std::string(ZAV_SOURCE_DIR) + "/fuzz/corpus/" + t.name)) {
      platform::Bytes b = contentOf(seed);
      std::vector<platform::Bytes> files = fuzz::splitFiles(b.data(), b.size());
      const std::string name = t.name;
      if (name == "history" || name == "help") continue;  // any history shows, any help text reads
      if (name == "save_slot") {
        files[0].pop_back();
        b = fuzz::joinFiles(files);
      } else {
        b.pop_back();
      }
      fuzz::Outcome o = replay(t, b);
      EXPECT_EQ(o.fault, "") << seed;
      EXPECT_FALSE(o.taken) << seed;
    }
}

}  // namespace
}  // namespace zav
