// SPDX-License-Identifier: GPL-3.0-or-later
// A check run as a user whom the files' permissions bind. The suite usually
// runs as root, whom they do not bind: there the check runs in a child
// process as `nobody`, over folders handed to that user. Run by anyone else,
// the check runs in a child as that user, who owns the folders already.
// Where no such user can be had, whyNot() says so in one line, for the
// test's skip.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace zav::test {

class BoundByPermissions {
 public:
  BoundByPermissions() {
    if (geteuid() != 0) {
      uid_ = geteuid();
      gid_ = getegid();
      return;
    }
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) {
      whyNot_ = "no user \"nobody\" to run as: root reads every file whatever its permissions";
      return;
    }
    uid_ = nobody->pw_uid;
    gid_ = nobody->pw_gid;
    switching_ = true;
  }
  const std::string& whyNot() const { return whyNot_; }
  uid_t uid() const { return uid_; }

  // Hands `folder` and everything in it to the user.
  void own(const std::string& folder) const {
    if (!switching_) return;
    namespace fs = std::filesystem;
    chownOne(folder);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) chownOne(entry.path().string());
  }

  // In a child process: becomes the user. False, with errno, when that
  // cannot be done (a container that forbids it).
  bool become() const {
    if (!switching_) return true;
    return setgroups(0, nullptr) == 0 && setgid(gid_) == 0 && setuid(uid_) == 0 && geteuid() == uid_;
  }

  // Runs `check` in a child process as the user and returns what it
  // returned (or what went wrong with it); nothing (whyNot() telling why)
  // when the child could not become the user. The child never returns into
  // the test.
  std::optional<std::string> run(const std::function<std::string()>& check) {
    if (!whyNot_.empty()) return std::nullopt;
    int fds[2];
    if (pipe(fds) != 0) return fail("no pipe");
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return fail("no child process");
    if (child == 0) {
      close(fds[0]);
      std::string said;
      if (!become())
        said = std::string(1, kCannot) + "cannot become uid " + std::to_string(uid_) + ": " + std::strerror(errno);
      else
        try {
          said = check();
        } catch (const std::exception& e) {
          said = std::string("the check threw: ") + e.what();
        }
      for (size_t at = 0; at < said.size();) {
        const ssize_t n = write(fds[1], said.data() + at, said.size() - at);
        if (n <= 0) break;
        at += static_cast<size_t>(n);
      }
      _exit(0);
    }
    close(fds[1]);
    std::string said;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      return "the check's process ended abnormally (wait status " + std::to_string(status) + ")";
    if (!said.empty() && said[0] == kCannot) return fail(said.substr(1));
    return said;
  }

 private:
  static constexpr char kCannot = '\x01';
  void chownOne(const std::string& path) const {
    if (lchown(path.c_str(), uid_, gid_) != 0) whyNot_ = "cannot hand " + path + " to uid " + std::to_string(uid_);
  }
  std::nullopt_t fail(const std::string& why) {
    whyNot_ = why;
    return std::nullopt;
  }

  uid_t uid_ = 0;
  gid_t gid_ = 0;
  bool switching_ = false;
  mutable std::string whyNot_;
};

}  // namespace zav::test
