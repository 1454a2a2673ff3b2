// SPDX-License-Identifier: GPL-3.0-or-later
// The file seam: files of one game folder (the current directory), named as
// on DOS and matched without regard to letter case. Every failure is thrown
// as a FileError carrying the game's error code and the name it met: 53 file
// not found, 57 device I/O error, 61 disk full, 70 a write refused (the
// write-protected disk), 71 disk not ready (the five of the disk check), 54 a
// name that holds no file the game can use (a folder, a FIFO, a device, a
// loop of links), 55 the folder held by another game, 75 any other failure
// of the system, a read refused for permission among them; 52 is a name the
// game should never have asked for (its own fault, which ends the run). A
// failure of a system call also carries the system's error number.
//
// The folder may be shared with another copy of the game and may hold what
// a user or a synchronising program put there. So nothing is ever written
// into a file that is already there: a write creates its file afresh (a stale
// one of that name removed first, never through a link) and a save renames
// it over the real name; a read never blocks, refuses anything that is not a
// regular file and reads no more than it is told to.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

using Bytes = std::vector<uint8_t>;

namespace fileError {
constexpr int badName = 52;  // a name the game never makes: its own fault
constexpr int notFound = 53;
constexpr int damaged = 54;  // no regular file at the name (a folder, FIFO, device, loop of links)
constexpr int busy = 55;     // another game holds the folder's lock
constexpr int deviceIo = 57;
constexpr int diskFull = 61;
constexpr int permission = 70;  // a write refused: the write-protected disk
constexpr int notReady = 71;
constexpr int other = 75;  // path/file access error (a read refused among them): one the game has no words of its own for
}  // namespace fileError

// The name the folder's lock goes by in messages, and its lock file. A game
// holds the folder's lock around every save, load and recovery of a slot, so
// two games in one folder take turns; on the disk it is a lock on the folder
// itself, with the file locked too for older games, which lock only it.
constexpr const char* kFolderLockFile = "ZAVLAKOS.LCK";

class FileError : public std::runtime_error {
 public:
  FileError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
  FileError(int code, std::string name, const std::string& what, int systemError = 0)
      : std::runtime_error(what), code_(code), name_(std::move(name)), systemError_(systemError) {}
  int code() const { return code_; }
  // The name in the folder the failure met (empty when it met none).
  const std::string& name() const { return name_; }
  // The system's own error number (errno) behind the failure; 0 when the
  // failure came from no system call.
  int systemError() const { return systemError_; }
  // One of the five failures of the disk check's table.
  bool expected() const {
    return code_ == fileError::notFound || code_ == fileError::deviceIo || code_ == fileError::diskFull ||
           code_ == fileError::permission || code_ == fileError::notReady;
  }
  // The game asked for a name it never makes: a fault of the program, not of
  // the folder.
  bool programmingError() const { return code_ == fileError::badName; }

 private:
  int code_;
  std::string name_;
  int systemError_ = 0;
};

class Files {
 public:
  virtual ~Files() = default;

  // The name the file really has in the folder, matched case-insensitively;
  // nothing when there is no such name.
  virtual std::optional<std::string> find(const std::string& name) = 0;
  bool exists(const std::string& name) { return find(name).has_value(); }
  // Whether the name (in any letter case) holds a regular file itself, as
  // every file the game writes is: false for a link (never followed), a
  // folder, a FIFO, a device, or nothing at all.
  virtual bool isRegularFile(const std::string& name) = 0;
  // Every name in the folder.
  virtual std::vector<std::string> list() = 0;

  // At most the first `maxBytes` bytes of the file, read through a link; a
  // reader asks for its format's size plus one, so a longer file shows as
  // one. 53 when missing, 54 when the name holds no regular file, 75 with
  // the system's number when it may not be read; never blocks. readAtMost(name, 0) is the disk check's test: the file is there
  // and opens for reading.
  virtual Bytes readAtMost(const std::string& name, size_t maxBytes) = 0;
  Bytes readFirst(const std::string& name, size_t maxBytes) { return readAtMost(name, maxBytes); }
  // Whole files of the tools and tests (at most 64 MiB); the game reads
  // every file with a limit of its own.
  Bytes read(const std::string& name) { return readAtMost(name, size_t{64} << 20); }
  // Creates the file afresh and writes `data`: whatever stood at the name is
  // removed first, and the file is created new (never through a link, never
  // into a file already there).
  virtual void write(const std::string& name, const Bytes& data) = 0;
  // Flushes a file the game wrote to the disk (not through a link).
  virtual void sync(const std::string& name) = 0;
  // Flushes the folder itself (names created, renamed or removed).
  virtual void syncFolder() = 0;
  // 54 (naming it) when a rename onto one of `names` could not replace what
  // stands there in any letter case (a folder); a link or any other file is
  // simply replaced.
  virtual void checkReplaceable(const std::vector<std::string>& names) = 0;
  // Renames, replacing every name that matches `to` in any letter case (a
  // link there is replaced, not followed). A file this game wrote is renamed
  // only while `from` still is that file: 54 (naming `from`) when something
  // else took its place.
  virtual void rename(const std::string& from, const std::string& to) = 0;
  // Renames `temp`, which the game wrote with `data` and synced, over
  // `name`. Should something else have taken the temporary's place meanwhile
  // (a program making a link there again and again), `data` is written
  // afresh and renamed again, a few times.
  void renameWritten(const std::string& temp, const std::string& name, const Bytes& data);
  // Removes the name (a link, not what it points to); 53 when missing.
  virtual void remove(const std::string& name) = 0;
  // Free bytes on the folder's disk, when the system can tell.
  virtual std::optional<uint64_t> freeBytes() = 0;

  // The folder's lock, held by this game until released as often as taken.
  // While another game holds it, the folder waits briefly for it, then
  // throws 55.
  void lockFolder() {
    if (lockDepth_ == 0) takeLock();
    ++lockDepth_;
  }
  void unlockFolder() {
    if (lockDepth_ > 0 && --lockDepth_ == 0) dropLock();
  }
  bool folderLocked() const { return lockDepth_ > 0; }

 protected:
  virtual void takeLock() = 0;
  virtual void dropLock() = 0;

 private:
  int lockDepth_ = 0;
};

// Holds the folder's lock for its lifetime.
class FolderLock {
 public:
  explicit FolderLock(Files& files) : files_(files) { files_.lockFolder(); }
  ~FolderLock() { files_.unlockFolder(); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  Files& files_;
};

// The real folder on the host disk.
class DiskFiles : public Files {
 public:
  explicit DiskFiles(std::string folder = ".");
  ~DiskFiles() override;
  const std::string& folder() const { return folder_; }
  // How long a lock held by another game is waited for before 55.
  double lockWaitSeconds = 2.0;

  std::optional<std::string> find(const std::string& name) override;
  bool isRegularFile(const std::string& name) override;
  std::vector<std::string> list() override;
  Bytes readAtMost(const std::string& name, size_t maxBytes) override;
  void write(const std::string& name, const Bytes& data) override;
  void sync(const std::string& name) override;
  void syncFolder() override;
  void checkReplaceable(const std::vector<std::string>& names) override;
  void rename(const std::string& from, const std::string& to) override;
  void remove(const std::string& name) override;
  std::optional<uint64_t> freeBytes() override;

 protected:
  void takeLock() override;
  void dropLock() override;

 private:
  struct Identity {
    uint64_t device, inode;
    bool operator==(const Identity&) const = default;
  };
  std::string pathOf(const std::string& realName) const { return folder_ + "/" + realName; }
  // Every name in the folder that matches `name` in any letter case.
  std::vector<std::string> spellings(const std::string& name);
  // Whether the name still leads to the file this game wrote under it.
  bool stillWritten(const std::string& name, const std::string& realName);
  // The lock file's flock, which older games take as the folder's lock
  // (its descriptor, or -1 when it is not held).
  int lockFileOfOlderGames(std::chrono::steady_clock::time_point deadline, bool folderHeld);
  std::string folder_;
  int folderLockFd_ = -1, lockFileFd_ = -1;
  std::map<std::string, Identity> written_;  // files written and not yet renamed or removed
};

// Whether two file names are the same name on the game's folder: ASCII
// letters match in either case.
bool sameFileName(const std::string& a, const std::string& b);

// Maps a host errno onto the game's codes (anything unexpected -> 75).
int errorCodeForErrno(int err);
// What a host errno means, as a short Greek phrase (UTF-8) the disk box can
// show beside a failure the game has no words of its own for; errors with
// no phrase of their own share a general one.
const char* systemErrorReason(int err);

}  // namespace platform
