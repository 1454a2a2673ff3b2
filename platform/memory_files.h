// SPDX-License-Identifier: GPL-3.0-or-later
// A game folder held in memory: the same names, letter-case matching and
// error codes as the disk, without the disk. The fuzzing drivers hand the
// game their bytes through it, and tests replay what the fuzzers found.
#pragma once

#include <map>

#include "platform/files.h"

namespace platform {

class MemoryFiles : public Files {
 public:
  // The folder's files by their real names.
  std::map<std::string, Bytes> content;
  // Calls that created, changed, renamed or removed a file.
  int changes = 0;

  std::optional<std::string> find(const std::string& name) override;
  // Every file in memory is a regular one.
  bool isRegularFile(const std::string& name) override { return find(name).has_value(); }
  std::vector<std::string> list() override;
  Bytes readAtMost(const std::string& name, size_t maxBytes) override;
  void write(const std::string& name, const Bytes& data) override;
  void sync(const std::string& name) override;
  void syncFolder() override {}
  void checkReplaceable(const std::vector<std::string>&) override {}
  void rename(const std::string& from, const std::string& to) override;
  void remove(const std::string& name) override;
  std::optional<uint64_t> freeBytes() override { return uint64_t{1} << 30; }

 protected:
  // No other game shares a folder in memory.
  void takeLock() override {}
  void dropLock() override {}

 private:
  Bytes& existing(const std::string& name);
};

}  // namespace platform
