// SPDX-License-Identifier: GPL-3.0-or-later
// Recorded games from the command line (tools/replay builds and runs this):
//   replay record FILE...         play each file's seed and keys and write its checkpoints into it
//   replay check FILE...          replay each file; print the first divergence (status 1 if any)
//   replay screens FILE N         every screen of checkpoint N (1 = the first) as replayed, in UTF-8
//   replay world FILE N           the world at checkpoint N as replayed, in UTF-8
//   replay list FILE              the checkpoints as replayed, one a line
//   replay folder FILE DIR        the game folder as the whole run left it (its saves) written into DIR
// --data DIR before the command takes the base data from DIR instead of the
// source tree's data/.
#include <cstdio>
#include <filesystem>
#include <map>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "game/shell/text.h"
#include "tests/recorded_game.h"

namespace {

using zav::test::Checkpoint;
using zav::test::Recording;
using zav::test::ShownScreen;

int usage() {
  std::cerr << "usage: replay [--data DIR] record|check FILE... | screens|world FILE N | list FILE | folder FILE DIR\n";
  return 2;
}

std::string readFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw zav::test::RecordingError("cannot read " + file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

Recording readRecording(const std::string& file) { return zav::test::parseRecording(readFile(file)); }

int record(const std::vector<std::string>& files, const std::string& data) {
  for (const std::string& file : files) {
    // What stands after the keys is written anew, so it is not read.
    std::string text = readFile(file);
    const size_t end = text.find("\nend keys\n");
    if (end != std::string::npos) text.resize(end + 10);
    Recording r = zav::test::parseRecording(text);
    r.base = zav::test::baseDataLine(data);
    r.checkpoints = zav::test::playGame(r, data);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << zav::test::formatRecording(r);
    size_t screens = 0;
    for (const Checkpoint& c : r.checkpoints) screens += c.screenTags.size();
    std::cout << file << ": " << r.checkpoints.size() << " checkpoints, " << screens << " screens, "
              << r.checkpoints.back().label << "\n";
  }
  return 0;
}

int check(const std::vector<std::string>& files, const std::string& data) {
  int status = 0;
  for (const std::string& file : files) {
    const std::string report = zav::test::replayRecording(readRecording(file), data);
    std::cout << file << ": " << (report.empty() ? "holds\n" : report);
    if (!report.empty()) status = 1;
  }
  return status;
}

// Runs `file` up to checkpoint `wanted` (1-based) and hands it over.
int atCheckpoint(const std::string& file, const std::string& data, size_t wanted,
                 void (*show)(const Checkpoint&, const std::vector<ShownScreen>&, const std::string&)) {
  size_t index = 0;
  bool found = false;
  zav::test::playGame(readRecording(file), data,
                      [&](const Checkpoint& c, const std::vector<ShownScreen>& shown, const std::string& world) {
                        if (++index < wanted) return true;
                        show(c, shown, world);
                        found = true;
                        return false;
                      });
  if (!found) std::cerr << file << ": the replay has only " << index << " checkpoints\n";
  return found ? 0 : 1;
}

void showScreens(const Checkpoint& c, const std::vector<ShownScreen>& shown, const std::string&) {
  std::cout << c.label << "\n";
  for (size_t i = 0; i < shown.size(); ++i)
    std::cout << "screen " << i + 1 << " (the last key taken before it: line " << shown[i].scriptLine << ")\n"
              << zav::test::pageText(shown[i].page) << "\n";
}

void showWorld(const Checkpoint& c, const std::vector<ShownScreen>&, const std::string& world) {
  std::cout << c.label << "\n";
  size_t at = 0;
  for (size_t nl; (nl = world.find('\n', at)) != std::string::npos; at = nl + 1)
    std::cout << zav::utf8(world.substr(at, nl - at)) << "\n";
}

int list(const std::string& file, const std::string& data) {
  size_t index = 0;
  zav::test::playGame(readRecording(file), data,
                      [&](const Checkpoint& c, const std::vector<ShownScreen>&, const std::string&) {
                        std::printf("%4zu %-24s %3zu screens\n", ++index, c.label.c_str(), c.screenTags.size());
                        return true;
                      });
  return 0;
}

// Every file of the run's folder at its end, into `dir` (made if missing).
int writeFolder(const std::string& file, const std::string& data, const std::string& dir) {
  std::map<std::string, platform::Bytes> left;
  zav::test::playGame(readRecording(file), data,
                      [](const Checkpoint&, const std::vector<ShownScreen>&, const std::string&) { return true; },
                      &left);
  std::filesystem::create_directories(dir);
  for (const auto& [name, bytes] : left) {
    std::ofstream out(std::filesystem::path(dir) / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw zav::test::RecordingError("cannot write " + dir + "/" + name);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string data = std::string(ZAV_SOURCE_DIR) + "/data";
  if (args.size() >= 2 && args[0] == "--data") {
    data = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() < 2) return usage();
  const std::string command = args[0];
  std::vector<std::string> rest(args.begin() + 1, args.end());
  try {
    if (command == "record") return record(rest, data);
    if (command == "check") return check(rest, data);
    if (command == "list" && rest.size() == 1) return list(rest[0], data);
    if (command == "folder" && rest.size() == 2) return writeFolder(rest[0], data, rest[1]);
    if ((command == "screens" || command == "world") && rest.size() == 2) {
      size_t n = std::stoul(rest[1]);
      if (n == 0) return usage();
      return atCheckpoint(rest[0], data, n, command == "screens" ? showScreens : showWorld);
    }
  } catch (const std::exception& e) {
    std::cerr << "replay: " << e.what() << "\n";
    return 1;
  }
  return usage();
}
