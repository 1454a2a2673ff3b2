// SPDX-License-Identifier: GPL-3.0-or-later
// mkbasedata [DATA_DIR]: builds zbldag.gnr, zbldom.gnr, zbldon.gnr and zbl1.hlp in
// DATA_DIR (default "data", the repository's data folder when run from the
// repository root) from the sources in DATA_DIR/src.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/basedata/sources.h"

namespace {

bool writeFile(const std::filesystem::path& path, const platform::Bytes& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  out.close();
  if (!out) {
    std::cerr << "mkbasedata: cannot write " << path.string() << "\n";
    return false;
  }
  std::cout << path.string() << ": " << data.size() << " bytes\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: mkbasedata [DATA_DIR]\n";
    return 2;
  }
  std::filesystem::path dataDir = argc == 2 ? argv[1] : "data";
  zav::basedata::BaseDataFiles files;
  try {
    files = zav::basedata::buildFromSources(dataDir / "src");
  } catch (const zav::basedata::SourceError& e) {
    std::cerr << "mkbasedata: " << e.what() << "\n";
    return 1;
  }
  bool ok = writeFile(dataDir / "zbldag.gnr", files.fixtures) && writeFile(dataDir / "zbldom.gnr", files.clubs) &&
            writeFile(dataDir / "zbldon.gnr", files.players) && writeFile(dataDir / "zbl1.hlp", files.help);
  return ok ? 0 : 1;
}
