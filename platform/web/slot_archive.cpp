// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/slot_archive.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

constexpr size_t kBlock = 512;
// Twenty blocks, 10240 bytes: the finished archive's length is a multiple of this.
constexpr size_t kRecord = 20 * kBlock;

// A header's numeric field: octal digits, zero-filled, ended by a NUL.
void putOctal(uint8_t* field, size_t width, uint64_t value) {
  field[width - 1] = '\0';
  // Filled from the last digit backwards: 0644 in a field of 8 becomes "0000644" and the NUL. A
  // field of 12 holds 11 digits, so sizes up to one byte under 8 GiB.
  for (size_t i = width - 1; i-- > 0; value /= 8) field[i] = static_cast<uint8_t>('0' + value % 8);
}

// The checksum's own eight bytes count as spaces, so the sum is the same before the field is
// filled in and when it is read back.
unsigned checksumOf(const uint8_t* header) {
  unsigned sum = 0;
  for (size_t i = 0; i < kBlock; ++i) sum += (i >= 148 && i < 156) ? ' ' : header[i];
  return sum;
}

// An octal field as tar writers leave it: spaces or NULs around the digits.
bool readOctal(const uint8_t* field, size_t width, uint64_t& value) {
  value = 0;
  size_t i = 0;
  while (i < width && field[i] == ' ') ++i;
  bool digits = false;
  for (; i < width && field[i] >= '0' && field[i] <= '7'; ++i) {
    // Up to 2^60 another digit still fits: eight times that plus 7 is far below 2^64.
    if (value > (uint64_t{1} << 60)) return false;
    value = value * 8 + static_cast<uint64_t>(field[i] - '0');
    digits = true;
  }
  for (; i < width; ++i)
    if (field[i] != ' ' && field[i] != '\0') return false;
  // A blank field is refused; it does not pass for zero.
  return digits;
}

std::string fieldText(const uint8_t* field, size_t width) {
  // A name that fills its whole field has no NUL, and find() then stops at the field's end.
  const auto* end = std::find(field, field + width, uint8_t{0});
  return std::string(field, end);
}

}  // namespace

Bytes packArchive(const std::vector<NamedFile>& files, int64_t mtime) {
  Bytes out;
  for (const NamedFile& f : files) {
    if (f.name.empty() || f.name.size() > 100) throw ArchiveError("a name tar cannot hold: " + f.name);
    uint8_t h[kBlock] = {};
    std::memcpy(h, f.name.data(), f.name.size());
    putOctal(h + 100, 8, 0644);
    putOctal(h + 108, 8, 0);
    putOctal(h + 116, 8, 0);
    putOctal(h + 124, 12, f.data.size());
    // A time before 1970, or the -1 of a failed clock, is written as 0; cast as it is, it would
    // become a huge number.
    putOctal(h + 136, 12, static_cast<uint64_t>(std::max<int64_t>(mtime, 0)));
    h[156] = '0';
    std::memcpy(h + 257, "ustar", 6);  // with its NUL
    std::memcpy(h + 263, "00", 2);
    // Comes after every other field is set, because the sum covers them all.
    putOctal(h + 148, 7, checksumOf(h));  // six digits, a NUL, then the space already there
    h[155] = ' ';
    out.insert(out.end(), h, h + kBlock);
    out.insert(out.end(), f.data.begin(), f.data.end());
    // Headers start on block boundaries, so rounding the whole length pads this file: 512 + 700
    // bytes, 1212, become 1536.
    out.resize((out.size() + kBlock - 1) / kBlock * kBlock, 0);
  }
  out.resize(out.size() + 2 * kBlock, 0);
  out.resize((out.size() + kRecord - 1) / kRecord * kRecord, 0);
  return out;
}

std::vector<NamedFile> unpackArchive(const Bytes& archive, size_t maxBytes) {
  std::vector<NamedFile> files;
  size_t at = 0, total = 0;
  for (;;) {
    // `at` never passes the archive's end, so this subtraction cannot wrap.
    if (archive.size() - at < kBlock) {
      // A missing end (two zero blocks) is forgiven, as tar forgives it,
      // but not a header cut short.
      if (at == archive.size() && !files.empty()) return files;
      throw ArchiveError("not a tar archive, or one cut short");
    }
    const uint8_t* h = archive.data() + at;
    // The first zero block ends the reading, and whatever follows it is ignored.
    if (std::all_of(h, h + kBlock, [](uint8_t b) { return b == 0; })) {
      if (files.empty()) throw ArchiveError("an empty tar archive");
      return files;
    }
    uint64_t sum = 0, size = 0;
    if (!readOctal(h + 148, 8, sum) || sum != checksumOf(h))
      throw ArchiveError("not a tar archive (a header's checksum is wrong)");
    if (!readOctal(h + 124, 12, size)) throw ArchiveError("not a tar archive (a size is unreadable)");
    std::string name = fieldText(h, 100);
    if (std::memcmp(h + 257, "ustar", 5) == 0) {
      const std::string prefix = fieldText(h + 345, 155);
      if (!prefix.empty()) name = prefix + "/" + name;
    }
    while (name.rfind("./", 0) == 0) name.erase(0, 2);
    const uint8_t type = h[156];
    at += kBlock;
    // Compared with what is left, not by adding `size` to `at`, which a huge size could overflow;
    // past this check the casts to size_t lose nothing.
    if (size > archive.size() - at) throw ArchiveError("the archive is cut short in " + name);
    // The last file's filling may be missing: the end is forgiven.
    const size_t next = std::min(at + (static_cast<size_t>(size) + kBlock - 1) / kBlock * kBlock, archive.size());
    // Skipped before the name is checked, since a folder's name usually ends in the slash refused
    // below.
    if (type == '5') {  // a folder: nothing of the slot's
      at = next;
      continue;
    }
    if (type != '0' && type != '\0') throw ArchiveError(name + " is not a regular file");
    if (name.empty() || name.find('/') != std::string::npos) throw ArchiveError("a name with a folder in it: " + name);
    total += static_cast<size_t>(size);
    if (total > maxBytes) throw ArchiveError("the archive is larger than a slot");
    files.push_back({name, Bytes(archive.begin() + static_cast<std::ptrdiff_t>(at),
                                 archive.begin() + static_cast<std::ptrdiff_t>(at + size))});
    at = next;
  }
}

}  // namespace platform
