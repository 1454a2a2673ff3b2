// The file seam: files of one game folder (the current directory), named as
// on DOS and matched without regard to letter case. Every failure is thrown
// as a FileError carrying the game's error code: 53 file not found, 57 device
// I/O error, 61 disk full, 70 permission denied, 71 disk not ready; any other
// code is a failure the game does not expect (its error trap ends the run).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

using Bytes = std::vector<uint8_t>;

namespace fileError {
constexpr int notFound = 53;
constexpr int deviceIo = 57;
constexpr int diskFull = 61;
constexpr int permission = 70;
constexpr int notReady = 71;
constexpr int other = 75;  // path/file access error: not one the game expects
}  // namespace fileError

class FileError : public std::runtime_error {
 public:
  FileError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
  int code() const { return code_; }
  // One of the five failures the game handles (the rest are fatal).
  bool expected() const {
    return code_ == fileError::notFound || code_ == fileError::deviceIo || code_ == fileError::diskFull ||
           code_ == fileError::permission || code_ == fileError::notReady;
  }

 private:
  int code_;
};

class Files {
 public:
  virtual ~Files() = default;

  // The name the file really has in the folder, matched case-insensitively;
  // nothing when there is no such file.
  virtual std::optional<std::string> find(const std::string& name) = 0;
  bool exists(const std::string& name) { return find(name).has_value(); }
  // Every name in the folder.
  virtual std::vector<std::string> list() = 0;

  // Whole file; 53 when missing.
  virtual Bytes read(const std::string& name) = 0;
  // At most the first `maxBytes` bytes (a text read only as far as it is
  // used, however large the file); 53 when missing.
  virtual Bytes readFirst(const std::string& name, size_t maxBytes);
  // Creates or truncates, then writes everything.
  virtual void write(const std::string& name, const Bytes& data) = 0;
  // Writes `data` at byte `offset`, creating the file if needed and keeping
  // every other byte (record files written by record number).
  virtual void writeAt(const std::string& name, uint64_t offset, const Bytes& data) = 0;
  // Appends, creating the file if needed.
  virtual void append(const std::string& name, const Bytes& data) = 0;
  // Flushes the file's data to the disk.
  virtual void sync(const std::string& name) = 0;
  // Flushes the folder itself (names created, renamed or removed).
  virtual void syncFolder() = 0;
  // Renames, replacing every file that matches `to` in any letter case.
  virtual void rename(const std::string& from, const std::string& to) = 0;
  // Removes; 53 when missing.
  virtual void remove(const std::string& name) = 0;
  // Free bytes on the folder's disk, when the system can tell.
  virtual std::optional<uint64_t> freeBytes() = 0;

  // Record-file helpers over the calls above (records numbered from 1).
  Bytes readRecord(const std::string& name, int recordLength, int record);
  void writeRecord(const std::string& name, int recordLength, int record, const Bytes& data);
};

// The real folder on the host disk.
class DiskFiles : public Files {
 public:
  explicit DiskFiles(std::string folder = ".");
  const std::string& folder() const { return folder_; }

  std::optional<std::string> find(const std::string& name) override;
  std::vector<std::string> list() override;
  Bytes read(const std::string& name) override;
  Bytes readFirst(const std::string& name, size_t maxBytes) override;
  void write(const std::string& name, const Bytes& data) override;
  void writeAt(const std::string& name, uint64_t offset, const Bytes& data) override;
  void append(const std::string& name, const Bytes& data) override;
  void sync(const std::string& name) override;
  void syncFolder() override;
  void rename(const std::string& from, const std::string& to) override;
  void remove(const std::string& name) override;
  std::optional<uint64_t> freeBytes() override;

 private:
  std::string pathFor(const std::string& name);  // existing case, or as given
  Bytes readUpTo(const std::string& name, size_t maxBytes);
  std::string folder_;
};

// Whether two file names are the same name on the game's folder: ASCII
// letters match in either case.
bool sameFileName(const std::string& a, const std::string& b);

// Maps a host errno onto the game's codes (anything unexpected -> 75).
int errorCodeForErrno(int err);

}  // namespace platform
