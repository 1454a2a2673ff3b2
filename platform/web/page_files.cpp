// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/page_files.h"

#include <emscripten.h>

// The page's side (platform/web/page_glue.js): each answers a code of the
// file seam, 0 when it went well.
EM_ASYNC_JS(int, zav_mount_folder, (const char* folder), { return await Module.zav.mountFolder(UTF8ToString(folder)); });
EM_ASYNC_JS(int, zav_store_folder, (), { return await Module.zav.syncFolder(false); });
EM_ASYNC_JS(int, zav_read_folder, (), { return await Module.zav.syncFolder(true); });
EM_ASYNC_JS(int, zav_take_lock, (double ms), { return await Module.zav.takeLock(ms); });
EM_JS(void, zav_drop_lock, (), { Module.zav.dropLock(); });
EM_ASYNC_JS(double, zav_free_bytes, (), { return await Module.zav.freeBytes(); });

namespace platform {
namespace {

void refused(int code, const std::string& name, const char* what) {
  if (code != 0) throw FileError(code, name, what);
}

}  // namespace

void mountPageFolder(const std::string& folder) {
  refused(zav_mount_folder(folder.c_str()), folder, "the browser keeps no folder for the game");
}

PageFiles::PageFiles(std::string folder) : DiskFiles(std::move(folder)) {}

void PageFiles::write(const std::string& name, const Bytes& data) {
  changed_ = true;
  DiskFiles::write(name, data);
}

void PageFiles::rename(const std::string& from, const std::string& to) {
  changed_ = true;
  DiskFiles::rename(from, to);
}

void PageFiles::remove(const std::string& name) {
  changed_ = true;
  DiskFiles::remove(name);
}

void PageFiles::store() {
  refused(zav_store_folder(), "", "the browser did not store the game's folder");
  changed_ = false;
}

void PageFiles::syncFolder() {
  DiskFiles::syncFolder();
  store();
}

std::optional<uint64_t> PageFiles::freeBytes() {
  const double free = zav_free_bytes();
  if (!(free >= 0)) return std::nullopt;
  return static_cast<uint64_t>(free);
}

void PageFiles::takeLock() {
  if (zav_take_lock(lockWaitSeconds * 1000.0) == 0)
    throw FileError(fileError::busy, kFolderLockFile, "another tab of the game holds the folder");
  // Another tab may have saved since this one last looked.
  if (const int code = zav_read_folder(); code != 0) {
    zav_drop_lock();
    throw FileError(code, "", "the browser did not give the game's folder back");
  }
}

void PageFiles::dropLock() {
  // What changed under the lock is stored before another tab may look; a
  // refusal here leaves the folder as its last sync stored it, which the
  // recovery settles.
  if (changed_) {
    if (zav_store_folder() == 0) changed_ = false;
  }
  zav_drop_lock();
}

}  // namespace platform
