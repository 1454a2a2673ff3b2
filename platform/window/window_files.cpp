// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/window_files.h"

#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/files.h"

// Finds the folders for settings and pictures from the environment and from the desktop's own
// answer, and reads and writes the files there through DiskFiles. Loading turns a FileError into
// default settings; the two writers catch it too and tell their caller by what they return. Both
// writers share one helper, which fixes the order of write, sync and rename. The search for the
// pictures folder runs a child process first, then reads a configuration text, and checks that a
// folder exists before it accepts either answer.
extern char** environ;

namespace platform {
namespace {

// The longest settings file read: far more than the six lines it holds.
constexpr size_t kSettingsLimit = 4096;
constexpr size_t kUserDirsLimit = 65536;
constexpr const char* kTemporary = "window.conf.new";

// An unset, empty or relative value counts as absent, so callers can append to the result without
// checking it.
std::optional<std::string> absoluteVariable(const char* name) {
  const char* v = std::getenv(name);
  if (v == nullptr || v[0] != '/') return std::nullopt;
  return std::string(v);
}

// $XDG_CONFIG_HOME, or ~/.config.
std::optional<std::string> configHome() {
  if (auto xdg = absoluteVariable("XDG_CONFIG_HOME")) return xdg;
  if (auto home = absoluteVariable("HOME")) return *home + "/.config";
  return std::nullopt;
}

// stat follows links, so a link to a folder counts as a folder.
bool isFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes `path` a folder where it is none, private to the user as desktop
// settings' folders are.
bool makeFolder(const std::string& path) { return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST; }

// What `xdg-user-dir PICTURES` prints, its line feed taken off; nothing
// where it is not installed or says nothing.
std::optional<std::string> askXdgUserDir() {
  int out[2];
  // Both ends close on exec. The copy made below as the child's standard output does not carry
  // that flag, so it is the one the child keeps.
  if (::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  char program[] = "xdg-user-dir", what[] = "PICTURES";
  char* argv[] = {program, what, nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string text;
  if (spawned == 0) {
    char buf[512];
    // This ends at end of file, which comes only because the parent's own writing end is closed
    // above; with it open, read would wait forever.
    for (;;) {
      const ssize_t n = ::read(out[0], buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      // Output past the limit is still read but dropped, so the child never blocks on a full pipe.
      // The text can reach 4095 + 512 = 4607 bytes.
      if (text.size() < 4096) text.append(buf, static_cast<size_t>(n));
    }
  }
  ::close(out[0]);
  // Without a child there is no valid pid to wait for.
  if (spawned != 0) return std::nullopt;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (text.empty() || text[0] != '/' || text.find('\n') != std::string::npos) return std::nullopt;
  return text;
}

// Writes `bytes` as `name` in `files` through a temporary and a rename.
void writeThrough(Files& files, const std::string& temporary, const std::string& name, const Bytes& bytes) {
  files.write(temporary, bytes);
  // The bytes are synced before the rename gives them their final name, and the folder after it,
  // so that the new name is stored as well.
  files.sync(temporary);
  files.renameWritten(temporary, name, bytes);
  files.syncFolder();
}

}  // namespace

std::optional<std::string> settingsFolder() {
  if (auto home = configHome()) return *home + "/zavlakos";
  return std::nullopt;
}

ViewSettings loadViewSettings() {
  const auto folder = settingsFolder();
  if (!folder) return {};
  try {
    DiskFiles files(*folder);
    const Bytes bytes = files.readAtMost(kSettingsFile, kSettingsLimit);
    return parseViewSettings(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  } catch (const FileError&) {
    return {};
  }
}

bool saveViewSettings(const ViewSettings& settings) {
  // mkdir makes one level only, so the two folders are made in turn, outer first. The parent of
  // the outer one must exist already, or the save fails.
  const auto home = configHome();
  if (!home || !makeFolder(*home) || !makeFolder(*home + "/zavlakos")) return false;
  const std::string text = viewSettingsText(settings);
  try {
    DiskFiles files(*home + "/zavlakos");
    writeThrough(files, kTemporary, kSettingsFile, Bytes(text.begin(), text.end()));
    return true;
  } catch (const FileError&) {
    return false;
  }
}

std::optional<std::string> picturesDirIn(const std::string& userDirs, const std::string& home) {
  std::optional<std::string> found;
  size_t at = 0;
  while (at < userDirs.size()) {
    size_t end = userDirs.find('\n', at);
    // A last line without a line feed ends at the text's end; `at` then passes the size and the
    // loop stops.
    if (end == std::string::npos) end = userDirs.size();
    std::string_view line(userDirs.data() + at, end - at);
    at = end + 1;
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    constexpr std::string_view key = "XDG_PICTURES_DIR=\"";
    if (line.substr(0, key.size()) != key) continue;
    line.remove_prefix(key.size());
    // The value up to its closing quote; \ takes the next character as it is.
    std::string value;
    bool closed = false, plain = true;
    for (size_t i = 0; i < line.size(); ++i) {
      char c = line[i];
      if (c == '\\' && i + 1 < line.size()) c = line[++i];
      else if (c == '"') {
        closed = true;
        break;
      } else if (c == '$' || c == '`') {
        // $HOME counts only at the start and as a whole name. With home /home/me, "$HOME/Art"
        // gives /home/me/Art, while "$HOMES/Art" is rejected.
        if (value.empty() && line.substr(i, 5) == "$HOME" && (i + 5 == line.size() || line[i + 5] == '/' || line[i + 5] == '"')) {
          value = home;
          // The loop's own step adds the fifth character of $HOME.
          i += 4;
          continue;
        }
        plain = false;  // no other expansion is meant
        break;
      }
      // A zero byte would cut the path short once it is passed on as a C string.
      if (c == '\0') plain = false;
      value += c;
    }
    // A bad line is passed over and leaves an earlier good one standing.
    if (!closed || !plain || value.empty() || value[0] != '/') continue;
    found = value;  // the last good line counts, as the shell reads it
  }
  return found;
}

std::string picturesFolder() {
  if (auto asked = askXdgUserDir(); asked && isFolder(*asked)) return *asked;
  const auto configs = configHome();
  const auto home = absoluteVariable("HOME");
  // HOME is needed here even when the file holds an absolute path, since the parser takes it as an
  // argument.
  if (configs && home) {
    try {
      DiskFiles files(*configs);
      const Bytes bytes = files.readAtMost("user-dirs.dirs", kUserDirsLimit);
      if (auto dir = picturesDirIn(std::string(bytes.begin(), bytes.end()), *home); dir && isFolder(*dir)) return *dir;
    } catch (const FileError&) {
    }
  }
  return ".";
}

std::string screenshotName(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  // A four-digit year makes 28 characters and the closing zero.
  char name[64];
  std::strftime(name, sizeof name, "zavlakos-%Y%m%d-%H%M%S.png", &local);
  return name;
}

std::optional<std::string> writePicture(const std::string& folder, const std::string& name, const std::string& bytes,
                                        std::string& why) {
  try {
    DiskFiles files(folder);
    std::string chosen = name;
    const std::string stem = name.substr(0, name.rfind('.')), suffix = name.substr(stem.size());
    // With shot.png and shot-2.png taken, n = 3 gives shot-3.png. If shot-99.png is taken too, n
    // reaches 100 and the throw lands in the catch below, which fills `why`.
    for (int n = 2; files.exists(chosen); ++n) {
      if (n > 99) throw FileError(fileError::other, name, "too many screenshots of that second");
      chosen = stem + "-" + std::to_string(n) + suffix;
    }
    writeThrough(files, "." + chosen + ".new", chosen, Bytes(bytes.begin(), bytes.end()));
    return chosen;
  } catch (const FileError& e) {
    why = e.what();
    return std::nullopt;
  }
}

}  // namespace platform
