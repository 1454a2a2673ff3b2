// SPDX-License-Identifier: GPL-3.0-or-later
// A program's command line: a table of options, each a row with its name,
// its line in --help and what it does. Every program has --help or -h (its
// text and the table's lines on standard output) and --version or -V (the
// name and the version); any other argument is refused in one line on
// standard error with status 2. None of them needs a terminal or the game
// folder.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The version of both programs, as the build sets it.
const char* programVersion();

class CommandLine {
 public:
  // What an option does, given the standard output: an exit status ends
  // the program at once (--help, --version); none lets it start (an option
  // that chooses how it runs).
  using Action = std::function<std::optional<int>(std::FILE* out)>;

  // `program` names the program in its messages; `help` is what --help
  // prints above the options: what the program is, how it starts, its keys.
  CommandLine(std::string program, std::string help);
  // The two standard rows answer through this object.
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  // One more row of the table.
  void option(std::string name, std::string description, Action act);

  // Reads the arguments after the program's name. Each must be an option of
  // the table, or nothing is done but the refusal (status 2). Then they act
  // in order: the first that ends the program gives the status returned;
  // none means the program starts.
  std::optional<int> read(int argc, const char* const* argv, std::FILE* out = stdout,
                          std::FILE* err = stderr) const;

  // --help's text: the help and one line per option.
  std::string helpText() const;

 private:
  struct Row {
    std::string name, description;
    Action act;
    std::string shortName;  // "-h" beside "--help"; empty for most rows
  };
  std::string program_, help_;
  std::vector<Row> rows_;
};

}  // namespace platform
