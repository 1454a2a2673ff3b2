// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_end.h"

#include <cstdio>
#include <exception>

namespace platform {

// Turns the way a body ends into a RunEnd, which reportEnd later prints and turns into the exit
// status. The two are separate so that the caller can give the screen back in between.
RunEnd runToEnd(const std::function<void()>& body, const std::function<void()>& atProgramEnd) {
  RunEnd end;
  try {
    body();
    if (atProgramEnd) atProgramEnd();
  } catch (const ProgramEnd& e) {
    end.status = e.status;
    end.message = e.message;
    if (atProgramEnd) atProgramEnd();
  } catch (const std::exception& e) {
    // atProgramEnd is not called for these failures; only a return or a ProgramEnd leads to it.
    end.status = 1;
    end.error = e.what();
  } catch (...) {
    end.status = 1;
    end.error = "unknown failure";
  }
  return end;
}

int reportEnd(const char* program, const RunEnd& end) {
  if (!end.message.empty()) {
    std::fputs(end.message.c_str(), stdout);
    // Adds a line end only where the message has none.
    if (end.message.back() != '\n') std::fputc('\n', stdout);
  }
  if (!end.error.empty()) std::fprintf(stderr, "%s: error: %s\n", program, end.error.c_str());
  std::fflush(stdout);
  std::fflush(stderr);
  return end.status;
}

}  // namespace platform
