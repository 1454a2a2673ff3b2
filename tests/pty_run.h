// SPDX-License-Identifier: GPL-3.0-or-later
// A program on a pseudo-terminal for the terminal tests: started in a forked
// child, its output read back, keys typed to it, its end and the terminal
// modes it leaves checked.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/terminal.h"

namespace zav::test {

class PtyRun {
 public:
  // Runs `game` on the terminal console in a child on a new pseudo-terminal.
  PtyRun(void (*game)(platform::Console&, platform::Files&), int rows = 25, int cols = 80,
         const char* locale = "C.UTF-8", const char* term = "xterm-256color")
      : PtyRun([game] { return platform::runOnTerminal(game); }, rows, cols, locale, term) {}

  // Runs `child` (its result the exit status) in a child on a new
  // pseudo-terminal of `rows` x `cols`, with TERM set to `term` and LC_ALL
  // to `locale` (the child may change both); a child that execs a program
  // never returns.
  PtyRun(const std::function<int()>& child, int rows = 25, int cols = 80, const char* locale = "C.UTF-8",
         const char* term = "xterm-256color") {
    termios modes = defaultModes();
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    modes_ = modes;
    std::fflush(nullptr);
    pid_ = forkpty(&master_, nullptr, &modes, &size);
    if (pid_ < 0) throw std::runtime_error("forkpty failed");
    if (pid_ == 0) {
      setenv("TERM", term, 1);
      setenv("LC_ALL", locale, 1);
      // The colours follow the terminal type alone unless a test says otherwise.
      unsetenv("COLORTERM");
      unsetenv("NO_COLOR");
      rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      _exit(child());
    }
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
  }
  // A program started in `folder` as a player starts it from a UTF-8
  // terminal.
  PtyRun(const std::string& program, const std::string& folder, int rows = 25, int cols = 80)
      : PtyRun(
            [=] {
              if (chdir(folder.c_str()) != 0) return 120;
              execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
              return 121;
            },
            rows, cols) {}
  // As an interactive shell with job control runs `game`: in a process group
  // of its own in the terminal's foreground. When the game stops, the shell
  // takes the terminal back, writes "[stopped]" and waits for a line (the
  // player's "fg"), then gives the terminal back to the game and continues
  // it. Its exit status is the game's.
  static int jobControlShell(const std::function<int()>& game) {
    signal(SIGTTOU, SIG_IGN);
    pid_t job = fork();
    if (job == 0) {
      setpgid(0, 0);
      tcsetpgrp(STDIN_FILENO, getpid());
      signal(SIGTTOU, SIG_DFL);
      _exit(game());
    }
    setpgid(job, job);
    tcsetpgrp(STDIN_FILENO, job);
    for (;;) {
      int status = 0;
      if (waitpid(job, &status, WUNTRACED) != job) return 125;
      if (!WIFSTOPPED(status)) {
        tcsetpgrp(STDIN_FILENO, getpgrp());
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      tcsetpgrp(STDIN_FILENO, getpgrp());
      const char said[] = "\r\n[stopped]\r\n";
      if (write(STDOUT_FILENO, said, sizeof said - 1) < 0) return 126;
      char line[64];
      if (read(STDIN_FILENO, line, sizeof line) <= 0) return 127;
      tcsetpgrp(STDIN_FILENO, job);
      kill(-job, SIGCONT);
    }
  }

  ~PtyRun() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
  }

  // Reads output until `needle` appears after byte `from`; false after 5 s (only a fault takes that long). A
  // pause in the output does not end the wait: a launcher's shell or a busy machine may take a while to draw.
  bool waitFor(const std::string& needle, size_t from = 0, double seconds = 5) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (out_.find(needle, from) == std::string::npos) {
      if (std::chrono::steady_clock::now() > end) return false;
      readSome(50);
    }
    return true;
  }
  void type(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Waits until the game's side has taken every byte typed so far.
  void waitTyped() {
    for (int i = 0; i < 200; ++i) {
      int waiting = 0;
      ioctl(slave_, FIONREAD, &waiting);
      if (waiting == 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  void resize(int rows, int cols) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    ioctl(master_, TIOCSWINSZ, &size);
  }
  // The child's wait status, reading its last output; -1 if it runs on.
  int finish() {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
      readSome(20);
      if (wait4(pid_, &status, WNOHANG, &usage_) == pid_) {
        reaped_ = true;
        while (readSome(20)) {
        }
        return status;
      }
    }
    return -1;
  }
  // Ends the child at once with SIGKILL and reaps it.
  void killNow() {
    kill(pid_, SIGKILL);
    int status = 0;
    wait4(pid_, &status, 0, &usage_);
    reaped_ = true;
  }
  // Reads the output that is waiting, for up to `ms` milliseconds (0: only
  // what is there now).
  void drain(int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (readSome(0) || std::chrono::steady_clock::now() < end) {
    }
  }
  // Closes the terminal's far side, as a terminal window closing does.
  void hangUp() {
    close(master_);
    master_ = -1;
  }
  // The terminal's modes as the game's side has them now.
  termios modesNow() const {
    termios now{};
    tcgetattr(slave_, &now);
    return now;
  }
  bool modesRestored() const {
    termios now{};
    if (tcgetattr(master_, &now) != 0) return false;
    return now.c_lflag == modes_.c_lflag && now.c_iflag == modes_.c_iflag && now.c_oflag == modes_.c_oflag &&
           now.c_cc[VMIN] == modes_.c_cc[VMIN];
  }
  // Output read over the next `seconds`, as the reads came: each with the
  // wall-clock second (since the epoch, with fractions) it arrived at.
  struct Chunk {
    double at;
    std::string bytes;
  };
  std::vector<Chunk> chunksFor(double seconds) {
    std::vector<Chunk> chunks;
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      size_t before = out_.size();
      if (!readSome(10)) continue;
      double at = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
      chunks.push_back({at, out_.substr(before)});
    }
    return chunks;
  }
  // Processor time (user + system) the child used, once finish() reaped it.
  double childCpuSeconds() const {
    return static_cast<double>(usage_.ru_utime.tv_sec + usage_.ru_stime.tv_sec) +
           static_cast<double>(usage_.ru_utime.tv_usec + usage_.ru_stime.tv_usec) / 1e6;
  }
  const std::string& output() const { return out_; }
  pid_t pid() const { return pid_; }
  // What the terminal types back for the output read so far, as a terminal
  // answers the program's questions; asked after every read.
  void answerWith(std::function<std::string(const std::string& output)> answer) { answer_ = std::move(answer); }

 private:
  // A cooked terminal as the kernel sets up a new one.
  static termios defaultModes() {
    int m = -1, s = -1;
    termios t{};
    if (openpty(&m, &s, nullptr, nullptr, nullptr) == 0) {
      tcgetattr(s, &t);
      close(m);
      close(s);
    }
    t.c_lflag |= ICANON | ECHO | ISIG;
    return t;
  }
  bool readSome(int ms) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return false;
    char buf[4096];
    ssize_t n = read(master_, buf, sizeof buf);
    if (n <= 0) return false;
    out_.append(buf, static_cast<size_t>(n));
    if (answer_) {
      const std::string reply = answer_(out_);
      for (size_t at = 0; at < reply.size();) {
        const ssize_t put = write(master_, reply.data() + at, reply.size() - at);
        if (put <= 0) break;
        at += static_cast<size_t>(put);
      }
    }
    return true;
  }

  pid_t pid_ = -1;
  int master_ = -1, slave_ = -1;
  bool reaped_ = false;
  termios modes_{};
  rusage usage_{};
  std::string out_;
  std::function<std::string(const std::string&)> answer_;
};

// The far side of the pseudo-terminal as a terminal that keeps a palette the
// way urxvt 9.30 does: asked for a colour (OSC 4 with "?") it tells it,
// ending with BEL; asked for its attributes (Esc [ c) it answers; it takes
// every colour the program sets with OSC 4 and ignores the palette's reset
// (OSC 104). Its colours, as it tells them, are a theme unlike the PC's, in
// one to four hex digits a channel. Hand it to answerWith.
class PaletteTerminal {
 public:
  enum Answers { everything, attributesOnly, nothing };
  explicit PaletteTerminal(Answers answers = everything) : answers_(answers) {
    for (size_t k = 0; k < 16; ++k) shown_[k] = kTold[k];
  }
  static constexpr std::array<const char*, 16> kTold = {
      "rgb:1c1c/1c1c/1c1c", "rgb:cdcd/0000/0000", "rgb:00/cd/00",       "rgb:cdc/cdc/000",
      "rgb:0/0/e",          "rgb:CDCD/0000/CDCD", "rgb:0000/cdcd/cdcd", "rgb:e5e5/e5e5/e5e5",
      "rgb:4d4d/4d4d/4d4d", "rgb:ff/0/0",         "rgb:0000/ffff/0000", "rgb:ffff/ffff/0000",
      "rgb:0000/0000/ffff", "rgb:ffff/0000/ffff", "rgb:0000/ffff/ffff", "rgb:fafa/fafa/fafa"};

  std::string operator()(const std::string& out) {
    std::string reply;
    for (;;) {
      const size_t e = out.find('\033', scanned_);
      if (e == std::string::npos || e + 2 > out.size()) {
        scanned_ = e == std::string::npos ? out.size() : e;
        return reply;
      }
      if (out[e + 1] == ']') {
        const size_t bell = out.find('\007', e), st = out.find("\033\\", e + 2);
        const size_t end = std::min(bell, st);
        if (end == std::string::npos) {
          scanned_ = e;
          return reply;
        }
        scanned_ = end + (end == bell ? 1 : 2);
        const std::string text = out.substr(e + 2, end - e - 2);
        int k = -1, used = 0;
        if (std::sscanf(text.c_str(), "4;%d;%n", &k, &used) == 1 && used > 0 && k >= 0 && k < 16) {
          const std::string spec = text.substr(static_cast<size_t>(used));
          if (spec == "?") {
            ++questions_;
            if (answers_ == everything) reply += "\033]4;" + std::to_string(k) + ";" + kTold[static_cast<size_t>(k)] + "\007";
          } else {
            shown_[static_cast<size_t>(k)] = spec;
          }
        }
        continue;
      }
      if (out.compare(e, 3, "\033[c") == 0 && answers_ != nothing) reply += "\033[?1;2c";
      scanned_ = e + 1;
    }
  }

  // Colour k as the terminal shows it now, each channel scaled to 16 bits
  // (r << 32 | g << 16 | b); -1 where it is not "rgb:" and 1 to 4 hex
  // digits a channel.
  int64_t shown(int k) const { return value(shown_[static_cast<size_t>(k)]); }
  static int64_t value(const std::string& spec) {
    if (spec.compare(0, 4, "rgb:") != 0) return -1;
    int64_t v = 0;
    size_t at = 4;
    for (int channel = 0; channel < 3; ++channel) {
      size_t digits = 0;
      int64_t c = 0;
      while (at < spec.size() && std::isxdigit(static_cast<unsigned char>(spec[at]))) {
        c = c * 16 + std::stoi(spec.substr(at++, 1), nullptr, 16);
        ++digits;
      }
      if (digits < 1 || digits > 4) return -1;
      v = v << 16 | c * 0xFFFF / ((int64_t{1} << (4 * digits)) - 1);
      if (channel < 2 && (at >= spec.size() || spec[at++] != '/')) return -1;
    }
    return at == spec.size() ? v : -1;
  }
  int questions() const { return questions_; }
  // Whether it shows every colour as it told it (the colours it does not).
  std::string notAsTold() const {
    std::string wrong;
    for (int k = 0; k < 16; ++k)
      if (shown(k) != value(kTold[static_cast<size_t>(k)])) wrong += " " + std::to_string(k) + " (" + shown_[static_cast<size_t>(k)] + ")";
    return wrong;
  }

 private:
  std::array<std::string, 16> shown_;
  Answers answers_;
  size_t scanned_ = 0;
  int questions_ = 0;
};

}  // namespace zav::test
