// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry, built once per driver (ZAV_FUZZ_TARGET names it): every
// input goes through the driver, and a fault aborts with its description.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/drivers/drivers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto run = [] {
    for (const auto& t : zav::fuzz::targets())
      if (std::string(t.name) == ZAV_FUZZ_TARGET) return t.run;
    std::abort();
  }();
  std::string fault = run(data, size).fault;
  if (!fault.empty()) {
    std::fprintf(stderr, "fault: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
