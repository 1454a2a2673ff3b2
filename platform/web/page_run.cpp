// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/page_run.h"

#include <emscripten.h>

#include <ctime>
#include <string_view>

#include "platform/program_end.h"
#include "platform/web/page_console.h"
#include "platform/web/page_files.h"

// The page's side (platform/web/page_glue.js).
EM_JS(int, zav_next_request, (), { return Module.zav.nextRequest(); });
EM_JS(int, zav_request_size, (), { return Module.zav.requestBytes().length; });
EM_JS(void, zav_request_copy, (uint8_t* to), { HEAPU8.set(Module.zav.requestBytes(), to); });
// slice() copies the bytes out of the program's memory, so the page's answer stays whole after the
// caller's buffer is freed.
EM_JS(void, zav_answer, (int ok, const uint8_t* data, int size, const char* message),
      { Module.zav.answer(ok != 0, HEAPU8.slice(data, data + size), UTF8ToString(message)); });
EM_JS(void, zav_ended, (int status, const char* message, const char* error),
      { Module.zav.ended(status, UTF8ToString(message), UTF8ToString(error)); });

namespace platform {
namespace {

// As tools/seed-game-folder seeds a folder on the disk.
void seedFolder(Files& folder) {
  DiskFiles shipped(kShippedFolder);
  for (const std::string& name : shipped.list()) {
    const std::string_view n = name;
    const bool help = sameFileName(name, "zbl1.hlp");
    // The length is tested first because substr() would throw for a name shorter than four
    // characters, whose start would wrap below zero.
    if (!help && (n.size() < 4 || !sameFileName(std::string(n.substr(n.size() - 4)), ".gnr"))) continue;
    const std::optional<std::string> have = folder.find(name);
    if (have && !help) continue;
    const Bytes data = shipped.read(name);
    if (have && folder.read(*have) == data) continue;
    // Written under the name the folder already has, so a help file spelt in another letter case
    // is replaced and gets no twin.
    folder.write(have.value_or(name), data);
  }
}

// Export is request 1, Import 2, with the slot's digit; 3 the screenshot.
void serveRequests(Files& folder, const SlotTransfer& slots, PageConsole& con) {
  // A request is its kind times 16 plus the slot's digit: 19 is kind 1, slot '3'. Requests are
  // served until the page answers 0.
  for (int request; (request = zav_next_request()) != 0;) {
    const char digit = static_cast<char>('0' + request % 16);
    Bytes answer;
    std::string message;
    bool ok = false;
    try {
      // Tested before the slots, so a program that has none can still give a screenshot.
      if (request / 16 == 3) {
        const std::string png = con.screenshotPng();
        answer.assign(png.begin(), png.end());
        ok = !png.empty();
        if (!ok) message = "the screenshot could not be made";
      } else if (!slots.take) {
        message = "this program keeps no slots";
      } else if (request / 16 == 1) {
        answer = packArchive(slots.take(folder, digit), static_cast<int64_t>(std::time(nullptr)));
        ok = true;
      } else {
        Bytes archive(static_cast<size_t>(zav_request_size()));
        zav_request_copy(archive.data());
        // Unpacking throws before the slot is touched; the limit is 16 MiB of file contents.
        message = slots.give(folder, digit, unpackArchive(archive, size_t{16} << 20));
        ok = message.empty();
      }
    } catch (const FileError& e) {
      // A refusal becomes the answer's message with ok still false, and the game goes on; other
      // exceptions leave through the console's wait.
      message = e.what();
    } catch (const ArchiveError& e) {
      message = e.what();
    }
    zav_answer(ok, answer.data(), static_cast<int>(answer.size()), message.c_str());
  }
}

}  // namespace

int runInPage(const GameMain& game, const SlotTransfer& slots) {
  RunEnd end = runToEnd([&] {
    mountPageFolder(kPageFolder);
    PageFiles folder(kPageFolder);
    {
      // Seeded with the lock held, so another tab's save is not stored
      // over; a save of another tab is waited for to its end.
      const double gameWait = folder.lockWaitSeconds;
      // takeLock() reads this value at the moment it is called, so it has to be set before the
      // lock is made.
      folder.lockWaitSeconds = 60;
      FolderLock lock(folder);
      seedFolder(folder);
      // store() throws when the browser refuses, which ends the start here; dropLock() would pass
      // over the same refusal without a word.
      folder.store();
      folder.lockWaitSeconds = gameWait;
    }
    PageConsole con;
    con.serveRequestsWith([&] { serveRequests(folder, slots, con); });
    game(con, folder);
  });
  // Told only once the console and the folder are gone, since both live inside the function given
  // to runToEnd.
  zav_ended(end.status, end.message.c_str(), end.error.c_str());
  return end.status;
}

}  // namespace platform
