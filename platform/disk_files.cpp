#include <dirent.h>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/files.h"

namespace platform {
namespace {

std::string lowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

[[noreturn]] void fail(int err, const std::string& what) {
  throw FileError(errorCodeForErrno(err), what + ": " + std::strerror(err));
}

// File names come from the game (slot digits, fixed names); a name that could
// leave the folder is refused rather than opened.
void checkName(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == ".." ||
      name.find('\0') != std::string::npos)
    throw FileError(fileError::notFound, "bad file name");
}

void writeFully(int fd, const uint8_t* p, size_t n, const std::string& what) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      fail(e, what);
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
}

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
    default: return fileError::other;
  }
}

Bytes Files::readFirst(const std::string& name, size_t maxBytes) {
  Bytes all = read(name);
  if (all.size() > maxBytes) all.resize(maxBytes);
  return all;
}

Bytes Files::readRecord(const std::string& name, int recordLength, int record) {
  Bytes all = read(name);
  Bytes out(static_cast<size_t>(recordLength), 0);
  size_t start = static_cast<size_t>(record - 1) * static_cast<size_t>(recordLength);
  for (size_t i = 0; i < out.size() && start + i < all.size(); ++i) out[i] = all[start + i];
  return out;
}

void Files::writeRecord(const std::string& name, int recordLength, int record, const Bytes& data) {
  Bytes rec = data;
  rec.resize(static_cast<size_t>(recordLength), 0);
  writeAt(name, static_cast<uint64_t>(record - 1) * static_cast<uint64_t>(recordLength), rec);
}

DiskFiles::DiskFiles(std::string folder) : folder_(std::move(folder)) {}

std::vector<std::string> DiskFiles::list() {
  std::vector<std::string> names;
  DIR* d = ::opendir(folder_.c_str());
  if (!d) fail(errno, "open folder");
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(n);
  }
  ::closedir(d);
  return names;
}

std::optional<std::string> DiskFiles::find(const std::string& name) {
  checkName(name);
  // The exact name first: the common case needs no folder scan.
  std::string exact = folder_ + "/" + name;
  if (::access(exact.c_str(), F_OK) == 0) return name;
  std::string want = lowerAscii(name);
  for (const auto& n : list())
    if (lowerAscii(n) == want) return n;
  return std::nullopt;
}

std::string DiskFiles::pathFor(const std::string& name) {
  auto real = find(name);
  return folder_ + "/" + (real ? *real : name);
}

Bytes DiskFiles::read(const std::string& name) { return readUpTo(name, SIZE_MAX); }

Bytes DiskFiles::readFirst(const std::string& name, size_t maxBytes) { return readUpTo(name, maxBytes); }

Bytes DiskFiles::readUpTo(const std::string& name, size_t maxBytes) {
  auto real = find(name);
  if (!real) throw FileError(fileError::notFound, "file not found: " + name);
  std::string path = folder_ + "/" + *real;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail(errno, "open " + name);
  Bytes out;
  uint8_t buf[8192];
  while (out.size() < maxBytes) {
    ssize_t r = ::read(fd, buf, std::min(sizeof buf, maxBytes - out.size()));
    if (r < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      fail(e, "read " + name);
    }
    if (r == 0) break;
    out.insert(out.end(), buf, buf + r);
  }
  ::close(fd);
  return out;
}

void DiskFiles::write(const std::string& name, const Bytes& data) {
  std::string path = pathFor(name);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) fail(errno, "create " + name);
  writeFully(fd, data.data(), data.size(), "write " + name);
  if (::close(fd) != 0) fail(errno, "close " + name);
}

void DiskFiles::writeAt(const std::string& name, uint64_t offset, const Bytes& data) {
  std::string path = pathFor(name);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) fail(errno, "open " + name);
  if (::lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0) {
    int e = errno;
    ::close(fd);
    fail(e, "seek " + name);
  }
  writeFully(fd, data.data(), data.size(), "write " + name);
  if (::close(fd) != 0) fail(errno, "close " + name);
}

void DiskFiles::append(const std::string& name, const Bytes& data) {
  std::string path = pathFor(name);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) fail(errno, "open " + name);
  writeFully(fd, data.data(), data.size(), "append " + name);
  if (::close(fd) != 0) fail(errno, "close " + name);
}

void DiskFiles::sync(const std::string& name) {
  std::string path = pathFor(name);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail(errno, "open " + name);
  if (::fsync(fd) != 0) {
    int e = errno;
    ::close(fd);
    fail(e, "sync " + name);
  }
  ::close(fd);
}

void DiskFiles::syncFolder() {
  int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) fail(errno, "open folder");
  if (::fsync(fd) != 0 && errno != EINVAL) {
    int e = errno;
    ::close(fd);
    fail(e, "sync folder");
  }
  ::close(fd);
}

void DiskFiles::rename(const std::string& from, const std::string& to) {
  auto realFrom = find(from);
  if (!realFrom) throw FileError(fileError::notFound, "file not found: " + from);
  checkName(to);
  auto realTo = find(to);
  // Replace an existing file of the same name in another letter case, so the
  // folder never holds two spellings of one save file. Should it hold more
  // than one already, the others go first: a stale spelling left beside the
  // new file could be the one a later lookup finds.
  const std::string toName = realTo ? *realTo : to;
  for (const auto& n : list())
    if (n != toName && n != *realFrom && lowerAscii(n) == lowerAscii(to) &&
        ::unlink((folder_ + "/" + n).c_str()) != 0)
      fail(errno, "remove " + n);
  std::string target = folder_ + "/" + toName;
  if (::rename((folder_ + "/" + *realFrom).c_str(), target.c_str()) != 0) fail(errno, "rename " + from);
}

void DiskFiles::remove(const std::string& name) {
  auto real = find(name);
  if (!real) throw FileError(fileError::notFound, "file not found: " + name);
  if (::unlink((folder_ + "/" + *real).c_str()) != 0) fail(errno, "remove " + name);
}

std::optional<uint64_t> DiskFiles::freeBytes() {
  struct statvfs st {};
  if (::statvfs(folder_.c_str(), &st) != 0) return std::nullopt;
  return static_cast<uint64_t>(st.f_bavail) * static_cast<uint64_t>(st.f_frsize);
}

}  // namespace platform
