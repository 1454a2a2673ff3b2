// SPDX-License-Identifier: GPL-3.0-or-later
// What the benchmarks on the real terminal share: the process's processor
// time, and a main that runs the registered benchmarks on a console of type
// C (a TerminalConsole or a measuring subclass) and prints the figures once
// the terminal is given back; not on a terminal, it says so and skips.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <exception>
#include <iostream>
#include <sstream>

#include <benchmark/benchmark.h>

namespace bench {

inline double processSeconds() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
         static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

// `current` points at the console while the benchmarks run.
template <class C>
int runBenchmarksOnTerminal(const char* name, int argc, char** argv, C*& current) {
  benchmark::Initialize(&argc, argv);
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::printf("%s: not on a terminal, skipped (run it in a terminal or in tmux)\n", name);
    return 0;
  }
  std::setlocale(LC_ALL, "");
  std::ostringstream out, err;
  try {
    C console;
    current = &console;
    benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    reporter.SetOutputStream(&out);
    reporter.SetErrorStream(&err);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    current = nullptr;
  } catch (const std::exception& e) {
    current = nullptr;
    std::cerr << name << ": " << e.what() << '\n';
    return 1;
  }
  std::cout << err.str() << out.str();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
