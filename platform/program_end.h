// How a program asks to end: thrown up to main, which restores the terminal,
// prints `message` (if any) on the restored terminal and exits with `status`.
#pragma once

#include <string>

namespace platform {

struct ProgramEnd {
  int status = 0;
  std::string message;  // UTF-8, printed after the terminal is restored
};

}  // namespace platform
