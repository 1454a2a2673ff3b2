// SPDX-License-Identifier: GPL-3.0-or-later
// The game folder in a browser tab: the files live in emscripten's file
// system at a folder kept in the browser's IndexedDB (IDBFS), read and
// written as the disk's are. What differs is where they are kept:
// - every sync of the folder waits until the browser has stored the folder's
//   files (one IndexedDB transaction, which is all or nothing), so a tab
//   closed at any moment leaves the folder as it stood at one of the save's
//   syncs, which the start-up's recovery settles as it does on the disk;
// - the folder's lock is the Web Locks API, held by one tab of the page's
//   origin at a time; taking it first reads the folder back from the browser
//   (another tab may have saved), and giving it up stores what changed;
// - the free space is the browser's quota left to the page; a sync refused
//   for the quota is the disk-full failure (61).
#pragma once

#include <string>

#include "platform/files.h"

namespace platform {

class PageFiles : public DiskFiles {
 public:
  explicit PageFiles(std::string folder);

  void write(const std::string& name, const Bytes& data) override;
  void rename(const std::string& from, const std::string& to) override;
  void remove(const std::string& name) override;
  void syncFolder() override;
  std::optional<uint64_t> freeBytes() override;

  // Stores the folder in the browser now; throws the FileError of a refusal.
  void store();

 protected:
  void takeLock() override;
  void dropLock() override;

 private:
  bool changed_ = false;  // files changed since the folder was last stored
};

// Mounts the folder kept in the browser at `folder` and reads it back from
// the browser's storage (nothing there yet: an empty folder).
void mountPageFolder(const std::string& folder);

}  // namespace platform
