// SPDX-License-Identifier: GPL-3.0-or-later
// Shared test fixtures: a game on the headless console over a fresh
// temporary folder, and a file layer that can be told to fail.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <locale>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "game/menu_table.h"
#include "game/shell/game.h"
#include "game/shell/text.h"
#include "platform/cp737.h"
#include "platform/headless_console.h"

namespace zav {

// A menu item in a test's messages: its label as the menu shows it.
inline std::ostream& operator<<(std::ostream& out, MenuItem item) {
  const MenuRow* row = findItem(gameMenu(), item);
  return out << (row ? row->label : "(no such item)");
}

}  // namespace zav

namespace zav::test {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary directory, removed afterwards.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::string& path() const { return path_; }
  void writeFile(const std::string& name, const platform::Bytes& data) const;
  platform::Bytes readFile(const std::string& name) const;
  bool has(const std::string& name) const { return fs::exists(fs::path(path_) / name); }

 private:
  std::string path_;
};

// Whether the folder's lock could be had at once: no game holds it.
bool folderLockFree(const TempFolder& folder);

// DiskFiles with hooks: every call first asks `fault` (operation, name),
// which may throw a FileError; free space can be pinned. The operations:
// find, kind, read, write, sync, syncFolder, replaceable, rename, remove,
// lock.
class HookedFiles : public platform::DiskFiles {
 public:
  using Fault = std::function<void(const std::string& op, const std::string& name)>;
  explicit HookedFiles(std::string folder) : DiskFiles(std::move(folder)) {}

  Fault fault;
  std::optional<std::optional<uint64_t>> pinnedFree;

  std::optional<std::string> find(const std::string& n) override { hook("find", n); return DiskFiles::find(n); }
  bool isRegularFile(const std::string& n) override { hook("kind", n); return DiskFiles::isRegularFile(n); }
  platform::Bytes readAtMost(const std::string& n, size_t max) override {
    hook("read", n);
    return DiskFiles::readAtMost(n, max);
  }
  void write(const std::string& n, const platform::Bytes& d) override { hook("write", n); DiskFiles::write(n, d); }
  void sync(const std::string& n) override { hook("sync", n); DiskFiles::sync(n); }
  void syncFolder() override { hook("syncFolder", ""); DiskFiles::syncFolder(); }
  void checkReplaceable(const std::vector<std::string>& n) override {
    hook("replaceable", n.front());
    DiskFiles::checkReplaceable(n);
  }
  void rename(const std::string& a, const std::string& b) override { hook("rename", a); DiskFiles::rename(a, b); }
  void remove(const std::string& n) override { hook("remove", n); DiskFiles::remove(n); }
  std::optional<uint64_t> freeBytes() override { return pinnedFree ? *pinnedFree : DiskFiles::freeBytes(); }

 protected:
  void takeLock() override {
    hook("lock", platform::kFolderLockFile);
    DiskFiles::takeLock();
  }

 private:
  void hook(const char* op, const std::string& n) {
    if (fault) fault(op, n);
  }
};

// A game on the headless console in a temporary folder holding the shipped
// base data (unless `withBaseData` is false).
struct GameFixture {
  explicit GameFixture(bool withBaseData = true);
  TempFolder folder;
  platform::HeadlessConsole con;
  HookedFiles files;
  Game game;
  Screen& scr = game.scr;

  // Keys as the game reads them; text typed as CP737 characters.
  void keys(std::initializer_list<platform::Key> ks) {
    for (auto k : ks) con.pushKey(k);
  }
  void type(std::string_view utf8) { con.pushText(utf8); }
  std::string row(int r, int col = 1, int width = 80) const { return con.rowText(r, col, width); }
};

// The shipped base data folder of the source tree.
std::string baseDataFolder();

// Small base data files in `folder`: club k is "Σύλλογος k", player record
// r is "Παίκτης r" with the positions Τ, Α, Μ, Ε in turn, and a fixture list
// in which every row is different.
void writeBaseData(const TempFolder& folder);
// Round q, division d, match m is (m, 19 - m) shifted by q: not a real
// schedule, but every row is different.
platform::Bytes syntheticFixtures();

// A game in progress in slot `slot` with a different, non-trivial value in
// every table a save holds: negative and fractional money, an empty
// transfer-list entry, fixtures after the mid-season turn, cup goals, a part
// played season record. `seed` varies every value.
void fillBusyGame(GameState& st, char slot, int seed = 0);

// Runs a shell command and returns what it printed on standard output.
std::string commandOutput(const std::string& command);

// el_GR.UTF-8 (a decimal comma) for one test: the installed locale where
// there is one, else built from the system's locale sources with localedef
// into a temporary folder that LOCPATH names (no root needed). `use` puts it
// in force for C and C++ alike; the end puts back the locale, LOCPATH and
// removes the folder.
class GreekLocale {
 public:
  static constexpr const char* kName = "el_GR.UTF-8";
  GreekLocale();
  ~GreekLocale();
  GreekLocale(const GreekLocale&) = delete;
  GreekLocale& operator=(const GreekLocale&) = delete;

  // Whether the locale can be set up at all.
  bool usable() const;
  // The locale in force for the rest of the test; false where it cannot be.
  bool use();

 private:
  std::string before_;
  std::optional<std::locale> cppBefore_;
  std::optional<std::string> oldLocPath_;
  std::string folder_;
};

}  // namespace zav::test
