#include "tests/support.h"

#include <fstream>
#include <random>

namespace zav::test {

TempFolder::TempFolder() {
  std::random_device rd;
  for (;;) {
    fs::path p = fs::temp_directory_path() / ("zav-test-" + std::to_string(rd()));
    if (fs::create_directory(p)) {
      path_ = p.string();
      break;
    }
  }
}

TempFolder::~TempFolder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void TempFolder::writeFile(const std::string& name, const platform::Bytes& data) const {
  std::ofstream out(fs::path(path_) / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

platform::Bytes TempFolder::readFile(const std::string& name) const {
  std::ifstream in(fs::path(path_) / name, std::ios::binary);
  return platform::Bytes(std::istreambuf_iterator<char>(in), {});
}

std::string baseDataFolder() { return std::string(ZAV_SOURCE_DIR) + "/data"; }

GameFixture::GameFixture(bool withBaseData) : files(folder.path()), game(con, files) {
  if (!withBaseData) return;
  for (const char* name : {"zbldag.gnr", "zbldom.gnr", "zbldon.gnr"}) {
    fs::path src = fs::path(baseDataFolder()) / name;
    if (fs::exists(src)) fs::copy_file(src, fs::path(folder.path()) / name);
  }
}

}  // namespace zav::test
