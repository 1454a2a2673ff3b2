// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer program on a pseudo-terminal: a missing help file named on
// the untouched screen with a failing status; the text shown and paged; the
// clock turning once a second while nothing is pressed, without spending
// the processor; Escape giving the terminal back.
#include <cmath>
#include <string>
#include <vector>

#include "platform/cp737.h"
#include "tests/pty_run.h"
#include "tests/support.h"

namespace zav::test {
namespace {

int runHelpviewIn(const std::string& folder) {
  if (chdir(folder.c_str()) != 0) return 99;
  execl(ZAV_HELPVIEW, "helpview", static_cast<char*>(nullptr));
  return 98;
}

TEST(HelpviewOnPty, AMissingHelpFileIsNamedOnTheUntouchedScreen) {
  TempFolder folder;
  PtyRun run([&] { return runHelpviewIn(folder.path()); });
  int status = run.finish();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_NE(WEXITSTATUS(status), 0);
  const std::string& out = run.output();
  EXPECT_NE(out.find("zbl1.hlp"), std::string::npos) << out;
  EXPECT_EQ(out.find('\033'), std::string::npos) << "nothing drawn, the screen left as it was: " << out;
  EXPECT_EQ(out.find("\r\n"), out.size() - 2) << "one line: " << out;
  EXPECT_TRUE(run.modesRestored());
}

TEST(HelpviewOnPty, ShowsTheTextTicksOnceASecondAndEscapeRestoresTheTerminal) {
  TempFolder folder;
  std::string file;
  // Line 46 shares no cell with the line above it on screen, so the
  // terminal is sent all of it (only changed cells are sent).
  for (int i = 1; i <= 100; ++i)
    file += platform::utf8ToCp737(i == 46 ? "ΤΕΛΟΣΔΕΥΤΕΡΗΣΣΕΛΙΔΑΣ" : "σελίδα βοήθειας, γραμμή " + std::to_string(i)) +
            "\r\n";
  folder.writeFile("ZBL1.HLP", platform::Bytes(file.begin(), file.end()));  // found in any letter case
  PtyRun run([&] { return runHelpviewIn(folder.path()); });
  ASSERT_TRUE(run.waitFor("Ζ.Β.Λ. - Βοήθεια")) << run.output();
  ASSERT_TRUE(run.waitFor("γραμμή 23"));
  EXPECT_EQ(run.output().find("γραμμή 24"), std::string::npos);
  size_t mark = run.output().size();
  run.type("\033[6~");  // Page Down: lines 24..46
  ASSERT_TRUE(run.waitFor("ΤΕΛΟΣΔΕΥΤΕΡΗΣΣΕΛΙΔΑΣ", mark));
  run.waitTyped();
  // The rest of the Page Down's redraw can trail behind the marker on a busy
  // machine: the idle measure starts once the output has paused.
  for (int i = 0; i < 10 && !run.chunksFor(0.2).empty(); ++i) {
  }

  // Idle: one burst of output a second, each just after the second turns.
  // One update may come in more than one read: reads closer than 0.1 s are
  // one burst.
  std::vector<PtyRun::Chunk> chunks;
  for (auto& c : run.chunksFor(3.4)) {
    if (!chunks.empty() && c.at - chunks.back().at < 0.1)
      chunks.back().bytes += c.bytes;
    else
      chunks.push_back(c);
  }
  ASSERT_GE(chunks.size(), 3u);
  EXPECT_LE(chunks.size(), 4u);
  for (size_t i = 0; i < chunks.size(); ++i) {
    double fraction = chunks[i].at - std::floor(chunks[i].at);
    EXPECT_LT(fraction, 0.3) << "burst " << i << " comes late in its second";
    if (i > 0) {
      EXPECT_NEAR(chunks[i].at - chunks[i - 1].at, 1.0, 0.3) << "burst " << i;
    }
  }

  run.type("\033");
  int status = run.finish();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(run.modesRestored());
  EXPECT_NE(run.output().find("\033[?1049l", mark), std::string::npos) << "the alternate screen is left";
  // A browse loop that polled would have used the processor the whole time.
  EXPECT_LT(run.childCpuSeconds(), 0.5);
}

}  // namespace
}  // namespace zav::test
