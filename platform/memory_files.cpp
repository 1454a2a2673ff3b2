#include "platform/memory_files.h"

namespace platform {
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
  if (!real) throw FileError(fileError::notFound, "file not found: " + name);
  return content[*real];
}

Bytes& MemoryFiles::created(const std::string& name) {
  ++changes;
  auto real = find(name);
  return content[real ? *real : name];
}

Bytes MemoryFiles::read(const std::string& name) { return existing(name); }

void MemoryFiles::write(const std::string& name, const Bytes& data) { created(name) = data; }

void MemoryFiles::writeAt(const std::string& name, uint64_t offset, const Bytes& data) {
  Bytes& file = created(name);
  if (file.size() < offset + data.size()) file.resize(offset + data.size(), 0);
  std::copy(data.begin(), data.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
}

void MemoryFiles::append(const std::string& name, const Bytes& data) {
  Bytes& file = created(name);
  file.insert(file.end(), data.begin(), data.end());
}

void MemoryFiles::sync(const std::string& name) { existing(name); }

void MemoryFiles::rename(const std::string& from, const std::string& to) {
  Bytes data = existing(from);
  ++changes;
  content.erase(*find(from));
  while (auto old = find(to)) content.erase(*old);
  content[to] = std::move(data);
}

void MemoryFiles::remove(const std::string& name) {
  auto real = find(name);
  if (!real) throw FileError(fileError::notFound, "file not found: " + name);
  ++changes;
  content.erase(*real);
}

}  // namespace platform
