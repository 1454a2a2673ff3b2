// SPDX-License-Identifier: GPL-3.0-or-later
// Drivers that hand outside bytes to the game's own readers, as the game
// reads them: a headless console and a game folder in memory. Sound
// behaviour is a damaged file refused by name with nothing changed, or a
// sound one taken, its money drawn on every screen that shows money (each
// amount inside its field, money_screens.h), saved and loaded back to the
// same state; anything else is a fault. The fuzzing programs abort
// on a fault; the test suite replays their corpora and findings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"

namespace zav::fuzz {

// The five files of slot 1 in one input, in save order, each followed by
// the separator (a last file needs none).
constexpr const char kFileSeparator[] = "#ZAV-NEXT-FILE#";
std::vector<platform::Bytes> splitFiles(const uint8_t* data, size_t size);
platform::Bytes joinFiles(const std::vector<platform::Bytes>& files);

// What the game made of one input: `fault` is empty when it behaved soundly;
// `taken` tells a file taken (and saved back) from one refused.
struct Outcome {
  std::string fault;
  bool taken = false;
};

Outcome loadSlot(const uint8_t* data, size_t size);
// One base file replaced by the input; the others as shipped. The start-up
// and a new game read them, then the game is saved and loaded back.
Outcome baseFile(const char* fileName, const uint8_t* data, size_t size);
// The input as slot 1's season history: shown page by page, then saved with
// the game at a season end and loaded back.
Outcome history(const uint8_t* data, size_t size);

// The input as the help viewer's zbl1.hlp: read as the viewer reads it and
// paged through to its end; its lines, written back as a file, read back
// the same.
Outcome helpFile(const uint8_t* data, size_t size);

struct Target {
  const char* name;  // the corpus folder fuzz/corpus/<name>
  Outcome (*run)(const uint8_t*, size_t);
};
const std::vector<Target>& targets();

}  // namespace zav::fuzz
