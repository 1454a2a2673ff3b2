// How a program asks to end: thrown up to main, which restores the terminal,
// prints `message` (if any) on the restored terminal and exits with `status`.
#pragma once

#include <string>

namespace platform {

struct ProgramEnd {
  int status = 0;
  std::string message;  // UTF-8, printed after the terminal is restored
};

// How a program's runner closes, its screen given back: prints `message`
// (if any) on standard output and `error` (if any) on standard error as
// "program: error: ...", and returns `status` as the exit status.
int reportEnd(const char* program, int status, const std::string& message, const std::string& error);

}  // namespace platform
