// SPDX-License-Identifier: GPL-3.0-or-later
// How a program asks to end: thrown up to main, which restores the terminal,
// prints `message` (if any) on the restored terminal and exits with `status`.
#pragma once

#include <functional>
#include <string>

namespace platform {

struct ProgramEnd {
  int status = 0;
  std::string message;  // UTF-8, printed after the terminal is restored
};

// How a program's run ended: its exit status, the message for standard
// output, the error line for standard error.
struct RunEnd {
  int status = 0;
  std::string message;
  std::string error;
};

// Runs `body` to its end, however it ends: a ProgramEnd gives its status and
// message (`atProgramEnd`, if any, runs first, as it does when `body`
// returns), any other exception status 1 and its text as the error.
RunEnd runToEnd(const std::function<void()>& body, const std::function<void()>& atProgramEnd = {});

// How a program's runner closes, its screen given back: prints the message
// (if any) on standard output and the error (if any) on standard error as
// "program: error: ...", and returns the status as the exit status.
int reportEnd(const char* program, const RunEnd& end);

}  // namespace platform
