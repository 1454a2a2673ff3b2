// SPDX-License-Identifier: GPL-3.0-or-later
// The window's own files: its settings kept in the settings folder and read
// back from anything found there, never written through a link; the
// pictures folder as the desktop names it; screenshots under new names.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/window/window_files.h"
#include "tests/support.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string fileText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The variables the window's files are found by, for one test, put back
// after it.
class Environment {
 public:
  Environment(std::initializer_list<std::pair<const char*, std::string>> set) {
    for (const auto& [name, value] : set) {
      const char* old = std::getenv(name);
      saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
      if (value.empty()) unsetenv(name);
      else setenv(name, value.c_str(), 1);
    }
  }
  ~Environment() {
    for (const auto& [name, value] : saved_)
      if (value) setenv(name, value->c_str(), 1);
      else unsetenv(name);
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(WindowFiles, SettingsAreKeptInTheirFolderAndNeverWrittenThroughALink) {
  zav::test::TempFolder root;
  const fs::path config = fs::path(root.path()) / "config", home = fs::path(root.path()) / "home";
  fs::create_directories(home);
  {
    Environment env{{"XDG_CONFIG_HOME", config.string()}, {"HOME", home.string()}};
    EXPECT_EQ(settingsFolder(), (config / "zavlakos").string());
    EXPECT_TRUE(loadViewSettings() == ViewSettings{}) << "no file: the defaults";
    const ViewSettings mine{2, false, true, true, false, true};
    ASSERT_TRUE(saveViewSettings(mine));
    EXPECT_EQ((fs::status(config / "zavlakos").permissions() & fs::perms::all), fs::perms::owner_all);
    EXPECT_TRUE(loadViewSettings() == mine);
    EXPECT_FALSE(fs::exists(config / "zavlakos/window.conf.new")) << "the temporary left behind";

    // A link at the name: replaced by the file, what it leads to untouched.
    const fs::path elsewhere = fs::path(root.path()) / "elsewhere";
    std::ofstream(elsewhere) << "scale = 4\n";
    fs::remove(config / "zavlakos/window.conf");
    fs::create_symlink(elsewhere, config / "zavlakos/window.conf");
    EXPECT_EQ(loadViewSettings().scale, 4) << "a link is read through";
    ASSERT_TRUE(saveViewSettings(mine));
    EXPECT_FALSE(fs::is_symlink(config / "zavlakos/window.conf"));
    EXPECT_EQ(fileText(elsewhere), "scale = 4\n");
    // A FIFO there is never waited on: the defaults.
    fs::remove(config / "zavlakos/window.conf");
    ASSERT_EQ(mkfifo((config / "zavlakos/window.conf").c_str(), 0600), 0);
    EXPECT_TRUE(loadViewSettings() == ViewSettings{});
  }
  {
    // Without XDG_CONFIG_HOME (or with a relative one), ~/.config.
    Environment env{{"XDG_CONFIG_HOME", "relative/config"}, {"HOME", home.string()}};
    EXPECT_EQ(settingsFolder(), (home / ".config/zavlakos").string());
    ASSERT_TRUE(saveViewSettings({}));
    EXPECT_TRUE(fs::is_regular_file(home / ".config/zavlakos/window.conf"));
  }
  {
    Environment env{{"XDG_CONFIG_HOME", ""}, {"HOME", ""}};
    EXPECT_EQ(settingsFolder(), std::nullopt);
    EXPECT_FALSE(saveViewSettings({}));
    EXPECT_TRUE(loadViewSettings() == ViewSettings{});
  }
}

TEST(WindowFiles, ThePicturesFolderAsUserDirsNamesIt) {
  struct Case {
    std::string text;
    std::optional<std::string> want;
  };
  const Case cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/p/Pictures"},
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"/srv/Εικόνες\"\n", "/srv/Εικόνες"},
      {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/p"},
      {"XDG_PICTURES_DIR=\"$HOME/My \\\"Shots\\\"\"\n", "/home/p/My \"Shots\""},
      {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", "/home/p/b"},
      // nothing else is expanded, a relative path or an open quote is no folder
      {"XDG_PICTURES_DIR=\"$(rm -rf ~)\"\n", std::nullopt},
      {"XDG_PICTURES_DIR=\"`id`\"\n", std::nullopt},
      {"XDG_PICTURES_DIR=\"$HOMEx/a\"\n", std::nullopt},
      {"XDG_PICTURES_DIR=\"/a/$USER\"\n", std::nullopt},
      {"XDG_PICTURES_DIR=\"Pictures\"\n", std::nullopt},
      {"XDG_PICTURES_DIR=\"/a\n", std::nullopt},
      {"XDG_PICTURES_DIR=/a\n", std::nullopt},
      {"XDG_PICTURES_DIRS=\"/a\"\n", std::nullopt},
      {"", std::nullopt},
      {"XDG_PICTURES_DIR=\"/a\"\nXDG_PICTURES_DIR=\"junk\"\n", "/a"},
  };
  for (const Case& c : cases) EXPECT_EQ(picturesDirIn(c.text, "/home/p"), c.want) << c.text;

  // The file itself, where xdg-user-dir is not found; the game folder where
  // the folder it names is not there.
  zav::test::TempFolder root;
  const fs::path config = fs::path(root.path()) / "config", home = fs::path(root.path()) / "home";
  fs::create_directories(config);
  fs::create_directories(home / "Bilder");
  std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  {
    Environment env{{"XDG_CONFIG_HOME", config.string()}, {"HOME", home.string()}, {"PATH", "/nonexistent"}};
    EXPECT_EQ(picturesFolder(), (home / "Bilder").string());
    fs::remove(home / "Bilder");
    EXPECT_EQ(picturesFolder(), ".");
  }
}

TEST(WindowFiles, AScreenshotGetsANameOfItsOwnAndATakenNameIsNeverWrittenThrough) {
  std::tm when{};
  when.tm_year = 2027 - 1900;
  when.tm_mon = 0;
  when.tm_mday = 5;
  when.tm_hour = 7;
  when.tm_min = 8;
  when.tm_sec = 9;
  when.tm_isdst = -1;
  EXPECT_EQ(screenshotName(std::mktime(&when)), "zavlakos-20270105-070809.png");

  zav::test::TempFolder folder;
  const fs::path at = folder.path();
  std::string why;
  EXPECT_EQ(writePicture(at, "zavlakos-1.png", "first", why), "zavlakos-1.png");
  // A link at the next name: left as it is, the picture under a name of its own.
  std::ofstream(at / "target") << "kept";
  fs::create_symlink(at / "target", at / "zavlakos-1-2.png");
  EXPECT_EQ(writePicture(at, "zavlakos-1.png", "second", why), "zavlakos-1-3.png");
  EXPECT_EQ(fileText(at / "zavlakos-1.png"), "first");
  EXPECT_EQ(fileText(at / "zavlakos-1-3.png"), "second");
  EXPECT_EQ(fileText(at / "target"), "kept");
  EXPECT_EQ(std::distance(fs::directory_iterator(at), fs::directory_iterator{}), 4) << "a temporary left behind";
  // A folder that cannot be written: the reason, and nothing written.
  EXPECT_EQ(writePicture((at / "missing").string(), "zavlakos-1.png", "x", why), std::nullopt);
  EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace platform
