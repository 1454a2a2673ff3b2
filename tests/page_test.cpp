// SPDX-License-Identifier: GPL-3.0-or-later
// The page's plain parts on the host: its key table (the same DOS codes as
// the terminal's, characters through the same translation, the browser's
// own combinations left to it) and the ustar archives a slot leaves in.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp737.h"
#include "platform/terminal_keys.h"
#include "platform/web/page_keys.h"
#include "platform/web/slot_archive.h"

namespace platform {
namespace {

TEST(PageKeys, TheKeysThatTypeNothingAreTheTerminalsCodes) {
  const std::pair<const char*, const char*> sameKeys[] = {
      {"ArrowUp", "kcuu1"}, {"ArrowDown", "kcud1"}, {"ArrowLeft", "kcub1"}, {"ArrowRight", "kcuf1"},
      {"Home", "khome"},    {"End", "kend"},        {"PageUp", "kpp"},      {"PageDown", "knp"},
      {"Insert", "kich1"},  {"Delete", "kdch1"},    {"F1", "kf1"},          {"F2", "kf2"},
      {"F3", "kf3"},        {"F10", "kf10"},        {"F11", "kf11"},        {"F12", "kf12"},
  };
  auto terminalKey = [](const std::string& capability) {
    for (const auto& [name, key] : KeySequences::capabilities())
      if (capability == name) return key;
    ADD_FAILURE() << capability;
    return Key{0};
  };
  for (const auto& [dom, capability] : sameKeys) {
    const PageKeyPress p = pageKeyPress(dom, "", {});
    EXPECT_EQ(p.key, terminalKey(capability)) << dom;
    EXPECT_TRUE(p.keptFromBrowser) << dom;
  }
  EXPECT_EQ(pageKeyPress("Tab", "Tab", {.shift = true}).key, terminalKey("kcbt"));
  const std::pair<const char*, Key> plain[] = {
      {"Tab", keys::tab}, {"Enter", keys::enter}, {"Escape", keys::escape}, {"Backspace", keys::backspace}};
  for (const auto& [dom, key] : plain) {
    EXPECT_EQ(pageKeyPress(dom, "", {}).key, key) << dom;
    EXPECT_TRUE(pageKeyPress(dom, "", {}).keptFromBrowser) << dom;
  }
}

TEST(PageKeys, CharactersTypeTheGamesCodesAndTheBrowsersCombinationsStayItsOwn) {
  auto code = [](const char* utf8) { return Key{static_cast<uint8_t>(utf8ToCp737(utf8)[0])}; };
  struct Case {
    const char* key;
    PageModifiers mods;
    std::optional<Key> want;
    bool kept;
    bool interrupt = false;
  } cases[] = {
      {"a", {}, 'a', true},
      {"N", {.shift = true}, 'N', true},
      {" ", {}, keys::space, true},
      {"+", {}, '+', true},
      {"ά", {}, code("ά"), true},
      {"Σ", {.shift = true}, code("Σ"), true},
      {"\u1F71", {}, code("ά"), true},     // alpha with oxia: the monotonic letter
      {"€", {}, std::nullopt, false},      // not in the code page
      {"Shift", {.shift = true}, std::nullopt, false},
      {"Dead", {}, std::nullopt, false},   // the accent's own press: its letter follows
      {"Unidentified", {}, std::nullopt, false},
      {"c", {.ctrl = true}, std::nullopt, true, true},
      {"C", {.ctrl = true}, std::nullopt, true, true},  // Caps Lock on
      {"h", {.ctrl = true}, keys::backspace, true},
      {"r", {.ctrl = true}, std::nullopt, false},  // the browser's reload
      {"t", {.ctrl = true}, std::nullopt, false},
      {"ArrowLeft", {.alt = true}, std::nullopt, false},  // the browser's way back
      {"x", {.alt = true}, std::nullopt, false},
      {"v", {.meta = true}, std::nullopt, false},
      {"€", {.ctrl = true, .alt = true, .altGraph = true}, std::nullopt, false},
      {"@", {.ctrl = true, .alt = true, .altGraph = true}, '@', true},  // AltGr types as the layout says
  };
  for (const Case& c : cases) {
    const PageKeyPress p = pageKeyPress(c.key, "", c.mods);
    EXPECT_EQ(p.key, c.want) << c.key;
    EXPECT_EQ(p.keptFromBrowser, c.kept) << c.key;
    EXPECT_EQ(p.interrupt, c.interrupt) << c.key;
    EXPECT_EQ(p.command, PageCommand::none) << c.key;
  }
}

// The page's own keys by the physical key, whatever the layout types there
// (a Greek layout's Alt+F is "φ"); they never reach the game and are kept
// from the browser (Alt+F opens no menu of its own).
TEST(PageKeys, ThePagesOwnKeysGoByThePhysicalKey) {
  struct Case {
    const char* key;
    const char* code;
    PageModifiers mods;
    PageCommand want;
    bool interrupt = false;
    std::optional<Key> gameKey = std::nullopt;
  } cases[] = {
      {"f", "KeyF", {.alt = true}, PageCommand::fill},
      {"φ", "KeyF", {.alt = true}, PageCommand::fill},
      {"F", "KeyF", {.shift = true, .alt = true}, PageCommand::fill},
      {"α", "KeyA", {.alt = true}, PageCommand::aspect},
      {"9", "Digit9", {.alt = true}, PageCommand::nineDot},
      {"μ", "KeyM", {.alt = true}, PageCommand::mute},
      {"s", "KeyS", {.alt = true}, PageCommand::screenshot},
      {"Enter", "Enter", {.alt = true}, PageCommand::fullScreen},
      {"Enter", "NumpadEnter", {.alt = true}, PageCommand::fullScreen},
      {"C", "KeyC", {.shift = true, .ctrl = true}, PageCommand::copyText},
      {"Ψ", "KeyC", {.shift = true, .ctrl = true}, PageCommand::copyText},
      // Ctrl on a Greek layout: the physical key's letter.
      {"ψ", "KeyC", {.ctrl = true}, PageCommand::none, true},
      {"η", "KeyH", {.ctrl = true}, PageCommand::none, false, keys::backspace},
  };
  for (const Case& c : cases) {
    const PageKeyPress p = pageKeyPress(c.key, c.code, c.mods);
    EXPECT_EQ(p.command, c.want) << c.code;
    EXPECT_EQ(p.interrupt, c.interrupt) << c.code;
    EXPECT_EQ(p.key, c.gameKey) << c.code;
    EXPECT_TRUE(p.keptFromBrowser) << c.code;
  }
  // Not the page's: the same keys without Alt are the game's letters, with
  // Ctrl or AltGr the browser's or the layout's.
  const struct {
    const char* key;
    const char* code;
    PageModifiers mods;
  } others[] = {
      {"f", "KeyF", {}},
      {"9", "Digit9", {}},
      {"f", "KeyF", {.ctrl = true, .alt = true}},
      {"]", "Digit9", {.ctrl = true, .alt = true, .altGraph = true}},
      {"s", "KeyS", {.meta = true}},
      {"x", "KeyX", {.alt = true}},
  };
  for (const auto& o : others) EXPECT_EQ(pageKeyPress(o.key, o.code, o.mods).command, PageCommand::none) << o.key;
}

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(SlotArchive, PacksUstarThatUnpacksToTheSameFiles) {
  const std::vector<NamedFile> files = {
      {"OMSAV.3", bytesOf(std::string(1782, 'x'))}, {"HISTORY.3", {}}, {"metsav.3", bytesOf("0123456789")}};
  const Bytes tar = packArchive(files, 1700000000);
  EXPECT_EQ(tar.size() % 10240, 0u);
  EXPECT_EQ(std::string(tar.begin() + 257, tar.begin() + 263), std::string("ustar\0", 6));
  EXPECT_EQ(std::string(tar.begin() + 124, tar.begin() + 135), "00000003366");  // 1782 in octal
  const std::vector<NamedFile> back = unpackArchive(tar, 1 << 20);
  ASSERT_EQ(back.size(), files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(back[i].name, files[i].name);
    EXPECT_EQ(back[i].data, files[i].data);
  }
  EXPECT_THROW(packArchive({{std::string(101, 'n'), {}}}, 0), ArchiveError);
}

TEST(SlotArchive, RefusesWhatIsNoSlotsArchive) {
  const Bytes good = packArchive({{"OMSAV.3", bytesOf("abc")}, {"ONSAV.3", bytesOf("defg")}}, 0);
  auto with = [&](size_t at, uint8_t value) {
    Bytes b = good;
    b[at] = value;
    return b;
  };
  // The header's checksum made right again after a change to the header.
  auto reheaded = [&](size_t at, uint8_t value) {
    Bytes b = with(at, value);
    unsigned sum = 0;
    for (size_t i = 0; i < 512; ++i) sum += (i >= 148 && i < 156) ? ' ' : b[i];
    char field[8];
    for (int i = 5; i >= 0; --i, sum /= 8) field[i] = static_cast<char>('0' + sum % 8);
    field[6] = '\0';
    field[7] = ' ';
    std::copy(field, field + 8, b.begin() + 148);
    return b;
  };
  const struct {
    const char* why;
    Bytes archive;
  } refused[] = {
      {"empty", {}},
      {"not tar", bytesOf(std::string(2000, 'z'))},
      {"all zero", Bytes(10240, 0)},
      {"a checksum wrong", with(0, 'X')},
      {"a link", reheaded(156, '2')},
      {"a name with a folder", reheaded(3, '/')},
      {"cut short in a file", Bytes(good.begin(), good.begin() + 512 + 2)},
      {"cut short in a header", Bytes(good.begin(), good.begin() + 1024 + 100)},
  };
  for (const auto& r : refused) EXPECT_THROW(unpackArchive(r.archive, 1 << 20), ArchiveError) << r.why;
  EXPECT_THROW(unpackArchive(good, 6), ArchiveError) << "larger than allowed";
  EXPECT_EQ(unpackArchive(good, 7).size(), 2u);
  // Forgiven as tar forgives it: no end blocks; a folder entry passed over.
  EXPECT_EQ(unpackArchive(Bytes(good.begin(), good.begin() + 2048), 100).size(), 2u);
  Bytes folder = reheaded(156, '5');
  EXPECT_EQ(unpackArchive(folder, 100).size(), 1u);
}

}  // namespace
}  // namespace platform
