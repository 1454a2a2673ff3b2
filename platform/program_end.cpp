#include "platform/program_end.h"

#include <cstdio>

namespace platform {

int reportEnd(const char* program, int status, const std::string& message, const std::string& error) {
  if (!message.empty()) {
    std::fputs(message.c_str(), stdout);
    if (message.back() != '\n') std::fputc('\n', stdout);
  }
  if (!error.empty()) std::fprintf(stderr, "%s: error: %s\n", program, error.c_str());
  std::fflush(stdout);
  std::fflush(stderr);
  return status;
}

}  // namespace platform
