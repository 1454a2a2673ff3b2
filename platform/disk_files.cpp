// SPDX-License-Identifier: GPL-3.0-or-later
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/files.h"

namespace platform {
namespace {

std::string lowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

[[noreturn]] void fail(int err, const std::string& name, const std::string& what) {
  throw FileError(errorCodeForErrno(err), name, what + " " + name + ": " + std::strerror(err), err);
}

// A read the system refused for permission: the file cannot be read, which
// is no write-protected disk (that is what the game's code 70 tells). It is
// an access error of its own, 75, with the system's number for the reason.
[[noreturn]] void failReading(int err, const std::string& name, const std::string& what) {
  if (err == EACCES || err == EPERM)
    throw FileError(fileError::other, name, what + " " + name + ": " + std::strerror(err), err);
  fail(err, name, what);
}

[[noreturn]] void notAFile(const std::string& name) {
  throw FileError(fileError::damaged, name, name + " is not a regular file");
}

// File names come from the game (slot digits, fixed names); a name that could
// leave the folder is the program's own fault and is refused, never opened.
void checkName(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == ".." ||
      name.find('\0') != std::string::npos)
    throw FileError(fileError::badName, name, "bad file name \"" + name + "\"");
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

void writeFully(int fd, const uint8_t* p, size_t n, const std::string& name) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      fail(errno, name, "write");
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
}

// A stale name removed; nothing there is no failure.
void unlinkIfThere(const std::string& path, const std::string& name) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) fail(errno, name, "remove");
}

// Tries at creating a file afresh while something keeps taking its name.
constexpr int kCreateTries = 8;

}  // namespace

bool sameFileName(const std::string& a, const std::string& b) { return lowerAscii(a) == lowerAscii(b); }

int errorCodeForErrno(int err) {
  switch (err) {
    case ENOENT: return fileError::notFound;
    case EIO: return fileError::deviceIo;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return fileError::diskFull;
    case EACCES:
    case EPERM:
    case EROFS: return fileError::permission;
    case ENXIO:
    case ENODEV:
#ifdef ENOMEDIUM
    case ENOMEDIUM:
#endif
      return fileError::notReady;
    case ELOOP:
    case EISDIR:
    case ENOTEMPTY: return fileError::damaged;
    default: return fileError::other;
  }
}

const char* systemErrorReason(int err) {
  switch (err) {
    case ELOOP: return "Κύκλος συνδέσμων στο όνομα";
    case ENAMETOOLONG: return "Πολύ μακρύ όνομα αρχείου";
    case EISDIR: return "Στο όνομα υπάρχει φάκελος";
    case ENOTDIR: return "Μέρος της διαδρομής δεν είναι φάκελος";
    case ENOTEMPTY: return "Ο φάκελος δεν είναι άδειος";
    case EBUSY: return "Το αρχείο είναι σε χρήση";
    case ETXTBSY: return "Το αρχείο εκτελείται";
    case EXDEV: return "Το αρχείο είναι σε άλλο δίσκο";
    case EROFS: return "Ο δίσκος είναι μόνο για ανάγνωση";
    case EACCES:  // only a read is told with its reason (a write refused is code 70)
    case EPERM: return "Απαγορεύεται η ανάγνωση";
    case EMFILE:
    case ENFILE: return "Πάρα πολλά ανοιχτά αρχεία";
    case ENOMEM: return "Δεν φτάνει η μνήμη";
    case EOVERFLOW: return "Το αρχείο είναι πολύ μεγάλο";
    case EMLINK: return "Πάρα πολλοί σύνδεσμοι στο αρχείο";
    case EINVAL: return "Ο δίσκος δεν το επιτρέπει";
    case EAGAIN: return "Το αρχείο δεν είναι διαθέσιμο τώρα";
    case ESTALE:
    case ETIMEDOUT: return "Ο δίσκος του δικτύου δεν απαντά";
    default: return "Σφάλμα του συστήματος";
  }
}

void Files::renameWritten(const std::string& temp, const std::string& name, const Bytes& data) {
  constexpr int kTries = 8;
  for (int tries = 1;; ++tries) {
    try {
      rename(temp, name);
      return;
    } catch (const FileError& e) {
      const bool lost = e.name() == temp && (e.code() == fileError::damaged || e.code() == fileError::notFound);
      if (!lost || tries == kTries) throw;
    }
    write(temp, data);
    sync(temp);
  }
}

DiskFiles::DiskFiles(std::string folder) : folder_(std::move(folder)) {}

DiskFiles::~DiskFiles() { dropLock(); }

std::vector<std::string> DiskFiles::list() {
  std::vector<std::string> names;
  DIR* d = ::opendir(folder_.c_str());
  if (!d) failReading(errno, folder_, "open folder");
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(n);
  }
  ::closedir(d);
  return names;
}

std::vector<std::string> DiskFiles::spellings(const std::string& name) {
  std::vector<std::string> found;
  const std::string want = lowerAscii(name);
  std::vector<std::string> names;
  try {
    names = list();
  } catch (const FileError& e) {
    // The folder could not be looked through: the file sought is the one
    // that cannot be had.
    throw FileError(e.code(), name, e.what(), e.systemError());
  }
  for (const auto& n : names)
    if (lowerAscii(n) == want) found.push_back(n);
  return found;
}

std::optional<std::string> DiskFiles::find(const std::string& name) {
  checkName(name);
  // The exact name first: the common case needs no folder scan. Whatever
  // stands there counts, a dangling link or a loop included.
  struct stat st {};
  if (::lstat(pathOf(name).c_str(), &st) == 0) return name;
  std::vector<std::string> found = spellings(name);
  if (found.empty()) return std::nullopt;
  return found.front();
}

bool DiskFiles::isRegularFile(const std::string& name) {
  auto real = find(name);
  if (!real) return false;
  struct stat st {};
  if (::lstat(pathOf(*real).c_str(), &st) != 0) {
    if (errno == ENOENT) return false;
    failReading(errno, name, "look at");
  }
  return S_ISREG(st.st_mode);
}

Bytes DiskFiles::readAtMost(const std::string& name, size_t maxBytes) {
  auto real = find(name);
  if (!real) throw FileError(fileError::notFound, name, "file not found: " + name);
  const std::string path = pathOf(*real);
  // The type first: a FIFO would block the open, a device could be endless
  // or do something on being opened.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) failReading(errno, name, "open");
  if (!S_ISREG(st.st_mode)) notAFile(name);
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) failReading(errno, name, "open");
  if (::fstat(fd.get(), &st) != 0) failReading(errno, name, "open");
  if (!S_ISREG(st.st_mode)) notAFile(name);  // swapped since the look
  Bytes out;
  out.reserve(std::min<size_t>(maxBytes, static_cast<size_t>(std::max<off_t>(st.st_size, 0))));
  uint8_t buf[8192];
  while (out.size() < maxBytes) {
    ssize_t r = ::read(fd.get(), buf, std::min(sizeof buf, maxBytes - out.size()));
    if (r < 0) {
      if (errno == EINTR) continue;
      failReading(errno, name, "read");
    }
    if (r == 0) break;
    out.insert(out.end(), buf, buf + r);
  }
  return out;
}

void DiskFiles::write(const std::string& name, const Bytes& data) {
  checkName(name);
  const std::string path = pathOf(name);
  for (int tries = 1;; ++tries) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd >= 0) {
      Fd file(fd);
      struct stat st {};
      if (::fstat(file.get(), &st) != 0) fail(errno, name, "create");
      written_[name] = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
      writeFully(file.get(), data.data(), data.size(), name);
      if (::close(file.release()) != 0) fail(errno, name, "close");
      return;
    }
    // Something stands at the name (a stale file, a link, a FIFO): it goes,
    // and the file is made again, unless something keeps taking the name.
    if (errno != EEXIST || tries == kCreateTries) fail(errno, name, "create");
    unlinkIfThere(path, name);
  }
}

void DiskFiles::sync(const std::string& name) {
  auto real = find(name);
  if (!real) throw FileError(fileError::notFound, name, "file not found: " + name);
  Fd fd(::open(pathOf(*real).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) fail(errno, name, "open");
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) fail(errno, name, "open");
  if (!S_ISREG(st.st_mode)) notAFile(name);
  auto own = written_.find(name);
  if (own != written_.end() && !(own->second == Identity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)}))
    throw FileError(fileError::damaged, name, name + " is not the file the game wrote");
  if (::fsync(fd.get()) != 0) fail(errno, name, "sync");
}

bool DiskFiles::stillWritten(const std::string& name, const std::string& realName) {
  auto own = written_.find(name);
  if (own == written_.end()) return true;  // not written by this game: renamed as it is
  struct stat st {};
  return ::lstat(pathOf(realName).c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         own->second == Identity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

void DiskFiles::syncFolder() {
  Fd fd(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) fail(errno, folder_, "open folder");
  if (::fsync(fd.get()) != 0 && errno != EINVAL) fail(errno, folder_, "sync folder");
}

void DiskFiles::checkReplaceable(const std::vector<std::string>& names) {
  for (const auto& name : names) checkName(name);
  for (const auto& n : list()) {
    bool wanted = false;
    for (const auto& name : names) wanted = wanted || sameFileName(n, name);
    struct stat st {};
    if (wanted && ::lstat(pathOf(n).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
      throw FileError(fileError::damaged, n, n + " is a folder");
  }
}

void DiskFiles::rename(const std::string& from, const std::string& to) {
  auto realFrom = find(from);
  if (!realFrom) throw FileError(fileError::notFound, from, "file not found: " + from);
  checkName(to);
  auto realTo = find(to);
  // Replace an existing file of the same name in another letter case, so the
  // folder never holds two spellings of one save file. Should it hold more
  // than one already, the others go first: a stale spelling left beside the
  // new file could be the one a later lookup finds.
  const std::string toName = realTo ? *realTo : to;
  // A file the game wrote goes over the real name only as itself: looked at
  // before the rename, and the name looked at after it, should something
  // have slipped in between.
  const auto taken = [&] { return FileError(fileError::damaged, from, from + " is not the file the game wrote"); };
  if (!stillWritten(from, *realFrom)) throw taken();
  for (const auto& n : spellings(to))
    if (n != toName && n != *realFrom) unlinkIfThere(pathOf(n), n);
  if (::rename(pathOf(*realFrom).c_str(), pathOf(toName).c_str()) != 0) {
    int e = errno;
    // What stands at the new name is what keeps it from being replaced.
    bool atTarget = e == EISDIR || e == ENOTEMPTY || e == EEXIST || e == EBUSY;
    fail(e, atTarget ? toName : from, "rename " + from + " to");
  }
  if (written_.count(from)) {
    written_[toName] = written_[from];
    written_.erase(from);
    const bool arrived = stillWritten(toName, toName);
    written_.erase(toName);
    if (!arrived) throw taken();
  }
}

void DiskFiles::remove(const std::string& name) {
  auto real = find(name);
  if (!real) throw FileError(fileError::notFound, name, "file not found: " + name);
  if (::unlink(pathOf(*real).c_str()) != 0) fail(errno, *real, "remove");
  written_.erase(name);
}

std::optional<uint64_t> DiskFiles::freeBytes() {
  struct statvfs st {};
  if (::statvfs(folder_.c_str(), &st) != 0) return std::nullopt;
  return static_cast<uint64_t>(st.f_bavail) * static_cast<uint64_t>(st.f_frsize);
}

namespace {

// What flock answers where the file system keeps no such lock (for this kind
// of file: a network file system may lock no folders, or lock only files
// open for writing).
bool noLocksHere(int err) {
  return err == ENOLCK || err == EOPNOTSUPP || err == ENOSYS || err == EINVAL || err == EBADF;
}

// An exclusive flock on `fd`, waited for until `deadline`: true once held,
// false where the file system has no such lock, 55 while another game keeps
// it past the deadline. The wait sleeps between tries.
bool flockBefore(int fd, std::chrono::steady_clock::time_point deadline) {
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    const int e = errno;
    if (e == EINTR) continue;
    if (noLocksHere(e)) return false;
    if (e != EWOULDBLOCK) fail(e, kFolderLockFile, "lock");
    if (std::chrono::steady_clock::now() >= deadline)
      throw FileError(fileError::busy, kFolderLockFile, "the folder's lock is held by another game");
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(16));
  }
}

}  // namespace

// The lock is an flock on the folder itself, opened as a directory: no one
// can remove it while the game runs in it (a clean-up or a synchronising
// program may remove any file), and the kernel drops it when the process
// ends however it ends, so a killed game never leaves it taken. Older games
// of this project lock only the file ZAVLAKOS.LCK, so it is locked too, after
// the folder: a game of either kind keeps the other out as well as two older
// games keep each other out. Where the folder cannot be locked (a file system
// that locks no folders), the file is the lock, as it was.
void DiskFiles::takeLock() {
  using Clock = std::chrono::steady_clock;
  const std::chrono::duration<double> wait(lockWaitSeconds);
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(wait);
  Fd folder(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC));
  const bool folderHeld = folder.get() >= 0 && flockBefore(folder.get(), deadline);
  lockFileFd_ = lockFileOfOlderGames(deadline, folderHeld);
  if (folderHeld) folderLockFd_ = folder.release();
}

// The lock file is only ever created empty, never written, and games never
// remove it. A folder in which it can be neither created nor opened
// (read-only, or another user's lock file) and a file system without locks
// are used without it, as they would be by a game on its own. With the
// folder held it only keeps out older games: whatever else stands at its
// name (a folder, a FIFO, a link), which keeps every older game from saving,
// is left there and passed by; without the folder's lock it is the only
// lock, and such a name is refused (54). A name that loses its file again
// and again keeps out no one, and is given up after a few tries.
int DiskFiles::lockFileOfOlderGames(std::chrono::steady_clock::time_point deadline, bool folderHeld) {
  const std::string name = kFolderLockFile;
  const std::string path = pathOf(name);
  for (int tries = 1; tries <= kCreateTries; ++tries) {
    struct stat there {};
    if (::lstat(path.c_str(), &there) == 0 && !S_ISREG(there.st_mode)) {
      if (!folderHeld) notAFile(name);
      return -1;
    }
    // Read and write where it may (a network file system locks only a file
    // open for writing), else read only; nothing is ever written.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == ETXTBSY))
      fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
      const int e = errno;
      if (e == EACCES || e == EROFS || e == ENOENT) return -1;  // no lock file to be had, by any game
      if (!folderHeld) fail(e, name, "open");
      return -1;
    }
    Fd file(fd);
    struct stat held {};
    if (::fstat(file.get(), &held) != 0 || !S_ISREG(held.st_mode)) {
      if (!folderHeld) notAFile(name);
      return -1;
    }
    if (!flockBefore(file.get(), deadline)) return -1;  // a file system without locks
    // A lock on a file that lost its name would keep out nobody: the name
    // must still lead to the file locked.
    struct stat named {};
    if (::lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
      return file.release();
  }
  return -1;
}

void DiskFiles::dropLock() {
  // Closing drops the flock: the file's first, then the folder's.
  for (int* fd : {&lockFileFd_, &folderLockFd_}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

}  // namespace platform
