// SPDX-License-Identifier: GPL-3.0-or-later
// The command line every program reads: --help (-h) and --version (-V)
// answered on standard output, any other argument refused in one line, every argument
// checked before any acts, and a further option one more row.
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace platform {
namespace {

std::string contents(std::FILE* f) {
  std::fflush(f);
  std::rewind(f);
  std::string text;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  return text;
}

struct Outcome {
  std::optional<int> status;
  std::string out, err;
  bool window = false;
};

// The command line of a program "prog" with one option that lets it run.
Outcome readArguments(const std::vector<std::string>& args) {
  CommandLine line("prog", "prog: a program.\n");
  Outcome o;
  line.option("--window", "in a window", [&o](std::FILE*) {
    o.window = true;
    return std::optional<int>();
  });
  std::vector<const char*> argv = {"prog"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  o.status = line.read(static_cast<int>(argv.size()), argv.data(), out, err);
  o.out = contents(out);
  o.err = contents(err);
  std::fclose(out);
  std::fclose(err);
  return o;
}

const std::string kHelp =
    "prog: a program.\n"
    "\n"
    "Options:\n"
    "  -h, --help     this text\n"
    "  -V, --version  the version\n"
    "      --window   in a window\n";
const std::string kVersion = std::string("prog ") + ZAV_VERSION + "\n";

TEST(CommandLine, AnswersHelpAndVersionRefusesTheRestAndLetsTheProgramRun) {
  const std::string refused = "prog: unknown argument '--bogus' (prog --help lists the options)\n";
  struct Case {
    std::vector<std::string> args;
    std::optional<int> status;
    std::string out, err;
    bool window;
  } cases[] = {
      {{}, std::nullopt, "", "", false},
      {{"--help"}, 0, kHelp, "", false},
      {{"--version"}, 0, kVersion, "", false},
      {{"--window"}, std::nullopt, "", "", true},
      {{"--window", "--version"}, 0, kVersion, "", true},
      {{"--version", "--help"}, 0, kVersion, "", false},  // the first that ends the program
      {{"--bogus"}, 2, "", refused, false},
      {{"--help", "--bogus"}, 2, "", refused, false},    // nothing acts before every argument is known
      {{"--window", "--bogus"}, 2, "", refused, false},
      {{"-h"}, 0, kHelp, "", false},
      {{"-V"}, 0, kVersion, "", false},
      {{"--window", "-V", "-h"}, 0, kVersion, "", true},
      {{"-v"}, 2, "", "prog: unknown argument '-v' (prog --help lists the options)\n", false},
      {{"-hV"}, 2, "", "prog: unknown argument '-hV' (prog --help lists the options)\n", false},
      {{"-"}, 2, "", "prog: unknown argument '-' (prog --help lists the options)\n", false},
      {{"--HELP"}, 2, "", "prog: unknown argument '--HELP' (prog --help lists the options)\n", false},
      {{""}, 2, "", "prog: unknown argument '' (prog --help lists the options)\n", false},
      // Still one line, whatever the argument holds.
      {{"a\nb\r\x1b[2J"}, 2, "", "prog: unknown argument 'a\\x0Ab\\x0D\\x1B[2J' (prog --help lists the options)\n",
       false},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += "[" + a + "]";
    SCOPED_TRACE(shown);
    Outcome o = readArguments(c.args);
    EXPECT_EQ(o.status, c.status);
    EXPECT_EQ(o.out, c.out);
    EXPECT_EQ(o.err, c.err);
    EXPECT_EQ(o.window, c.window);
  }
}

TEST(CommandLine, OutputThatCannotBeWrittenIsAFailure) {
  std::FILE* full = std::fopen("/dev/full", "w");
  if (!full) GTEST_SKIP() << "no /dev/full";
  CommandLine line("prog", "prog: a program.\n");
  const char* argv[] = {"prog", "--version"};
  std::FILE* err = std::tmpfile();
  EXPECT_EQ(line.read(2, argv, full, err), 1);
  EXPECT_EQ(contents(err), "prog: the standard output cannot be written\n");
  std::fclose(err);
  std::fclose(full);
}

}  // namespace
}  // namespace platform
