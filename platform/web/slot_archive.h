// SPDX-License-Identifier: GPL-3.0-or-later
// A slot leaving the browser and coming back: its files as one POSIX ustar
// archive, the form `tar -xf` unpacks on any desktop.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/files.h"

namespace platform {

struct NamedFile {
  std::string name;
  Bytes data;
};

// The archive of `files` in order: each a regular file of mode 0644 under its
// own name (at most 100 bytes of it), modified at `mtime` (seconds since
// 1970), ended by two zero blocks and filled to tar's record of 10240 bytes.
Bytes packArchive(const std::vector<NamedFile>& files, int64_t mtime);

// Why an archive cannot be read, in a short English phrase (an entry that is
// not a regular file names the entry).
struct ArchiveError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The regular files of a ustar (or older tar) archive, in order, their names
// without a leading "./"; folders ("d" entries) are passed over. Anything
// else (a link, a device, a name with a folder in it, a damaged header, a
// file cut short, more than `maxBytes` in all) is refused.
std::vector<NamedFile> unpackArchive(const Bytes& archive, size_t maxBytes);

}  // namespace platform
