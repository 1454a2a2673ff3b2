// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/memory_files.h"

#include <algorithm>

namespace platform {
// Keeps the folder as a map from name to bytes, where lookups go through find: the exact spelling
// wins, then the first name in map order that matches in any letter case. Write stores under the
// exact spelling it is given, so two spellings of one name can stand side by side until a rename
// replaces them both.
std::optional<std::string> MemoryFiles::find(const std::string& name) {
  if (content.count(name)) return name;
  for (const auto& [n, data] : content)
    if (sameFileName(n, name)) return n;
  return std::nullopt;
}

std::vector<std::string> MemoryFiles::list() {
  std::vector<std::string> names;
  for (const auto& entry : content) names.push_back(entry.first);
  return names;
}

Bytes& MemoryFiles::existing(const std::string& name) {
  auto real = find(name);
  if (!real) throw FileError(fileError::notFound, name, "file not found: " + name);
  // The reference points into the map and is good only until that entry is erased.
  return content[*real];
}

Bytes MemoryFiles::readAtMost(const std::string& name, size_t maxBytes) {
  const Bytes& file = existing(name);
  return Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(std::min(maxBytes, file.size())));
}

void MemoryFiles::write(const std::string& name, const Bytes& data) {
  ++changes;
  content[name] = data;
}

// Nothing to flush, but a missing name still throws 53.
void MemoryFiles::sync(const std::string& name) { existing(name); }

void MemoryFiles::rename(const std::string& from, const std::string& to) {
  // A copy, because the entry is erased before the data is stored again. The source must go before
  // the target is looked up: otherwise renaming a.dat to A.DAT would find a.dat as the old target
  // and keep its spelling.
  Bytes data = existing(from);
  ++changes;
  content.erase(*find(from));
  // The real name keeps the spelling it had.
  std::string kept = find(to).value_or(to);
  while (auto old = find(to)) content.erase(*old);
  content[kept] = std::move(data);
}

void MemoryFiles::remove(const std::string& name) {
  auto real = find(name);
  if (!real) throw FileError(fileError::notFound, name, "file not found: " + name);
  ++changes;
  content.erase(*real);
}

}  // namespace platform
