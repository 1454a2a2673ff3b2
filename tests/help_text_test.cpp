// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped help text zbl1.hlp: exactly what its readable source builds,
// long enough, every line within the viewer's 80 columns and ended by CR LF;
// and the generator refusing a source line it cannot ship, by line number.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "helpview/help_text.h"
#include "tests/support.h"
#include "tools/basedata/sources.h"

namespace zav::basedata {
namespace {

namespace fs = std::filesystem;
using platform::Bytes;

TEST(ShippedHelpText, IsExactlyWhatItsSourceBuildsAndFitsTheViewer) {
  std::ifstream in(fs::path(test::baseDataFolder()) / "zbl1.hlp", std::ios::binary);
  Bytes shipped(std::istreambuf_iterator<char>(in), {});
  BaseDataFiles built = buildFromSources(fs::path(test::baseDataFolder()) / "src");
  ASSERT_FALSE(built.help.empty());
  EXPECT_TRUE(shipped == built.help) << "rerun mkbasedata and commit data/zbl1.hlp";

  // Lines as the file holds them: each ended by CR LF, at most 80 bytes, no
  // control characters; at least 150 and not more than the viewer reads.
  int lines = 0, withText = 0;
  size_t start = 0;
  for (size_t i = 0; i < shipped.size(); ++i) {
    if (shipped[i] != '\n') continue;
    ++lines;
    SCOPED_TRACE("line " + std::to_string(lines));
    ASSERT_GT(i, start);
    EXPECT_EQ(shipped[i - 1], '\r');
    std::string line(shipped.begin() + static_cast<long>(start), shipped.begin() + static_cast<long>(i - 1));
    EXPECT_LE(line.size(), 80u);
    for (char c : line) EXPECT_GE(static_cast<uint8_t>(c), 32) << "control character";
    withText += line.find_first_not_of(' ') != std::string::npos;
    start = i + 1;
  }
  EXPECT_EQ(start, shipped.size()) << "the last line has its CR LF";
  EXPECT_GE(lines, 150);
  EXPECT_LE(lines, helpview::kMaxLines);
  EXPECT_GE(withText, 150) << "150 lines of text, not of blanks";

  // Greek in code page 737, naming the game's menus as they are spelt.
  const std::string text = platform::cp737ToUtf8(std::string(shipped.begin(), shipped.end()));
  for (const char* item : {"Αλλαγή ονόματος", "αΛλαγή ομάδας", "Σώσιμο παιχνιδιού", "Φόρτωμα παιχνιδι.",
                           "Νέο   παιχνίδι", "Εξοδος", "Προ-Πο", "Ιππόδρομος", "πΟντάρισμα", "Βαθμολογία",
                           "Hiscorers", "Iστορία", "Αποτελέσματα", "Καλύτεροι", "Μετοχές", "Γήπεδο", "Δάνειο",
                           "Αγορά Παίκτη", "Εσοδα / Έξοδα", "Αλλαγή Παίκτη", "απΟύσιες", "Συμβόλαια",
                           "Πώληση Παίκτη", "Αγωνιστική", "αΝτίπαλος", "αΓώνας", "Κύπελλο", "ΑΝΟΔΟΣ ΚΑΙ ΥΠΟΒΙΒΑΣΜΟΣ",
                           "ΤΑ ΧΡΗΜΑΤΑ", "ΤΟ ΣΥΜΒΟΛΑΙΟ ΤΟΥ ΠΡΟΠΟΝΗΤΗ", "ΤΑ ΠΛΗΚΤΡΑ"})
    EXPECT_NE(text.find(item), std::string::npos) << item;

  // The viewer reads every line whole.
  helpview::HelpText viewed = helpview::parseHelpText(shipped);
  EXPECT_EQ(static_cast<int>(viewed.lines.size()), lines);
}

TEST(HelpTextGenerator, KeepsBlankLinesAndEndsEveryLineWithCrLf) {
  struct Case {
    std::string source;
    std::vector<std::string> lines;  // UTF-8, each ended by CR LF in the file
  };
  const Case cases[] = {
      {"Βοήθεια\n\n  Πλήκτρα   \n", {"Βοήθεια", "", "  Πλήκτρα"}},
      {"\xEF\xBB\xBFΑ\r\nΒ", {"Α", "Β"}},
      {std::string(80, '-') + "\n", {std::string(80, '-')}},
      {"\n", {""}},
  };
  for (const Case& c : cases) {
    std::string want;
    for (const std::string& line : c.lines) want += platform::utf8ToCp737(line) + "\r\n";
    Bytes out = helpFile(c.source);
    EXPECT_EQ(std::string(out.begin(), out.end()), want) << c.source;
  }
}

TEST(HelpTextGenerator, RefusesALineItCannotShipNamingIt) {
  std::string lines700;
  for (int i = 0; i < 700; ++i) lines700 += "γραμμή\n";
  struct Case {
    std::string source;
    std::string where;
    std::string detail;
  };
  const Case cases[] = {
      {"καλά\n" + std::string(81, 'x') + "\n", "zbl1.hlp.txt line 2:", "at most 80"},
      {"Ο Ρΐος\n", "zbl1.hlp.txt line 1:", "\"ΐ\""},
      {"ένα\nδύο\n\tτρία\n", "zbl1.hlp.txt line 3:", "code page 737"},
      {"χαμόγελο ☺\n", "zbl1.hlp.txt line 1:", "control character"},
      {"«εισαγωγικά»\n", "zbl1.hlp.txt line 1:", "\"«\""},
      {lines700, "zbl1.hlp.txt line 700:", "more than 699"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source.substr(0, 40));
    try {
      helpFile(c.source);
      ADD_FAILURE() << "accepted";
    } catch (const SourceError& e) {
      std::string message = e.what();
      EXPECT_NE(message.find(c.where), std::string::npos) << message;
      EXPECT_NE(message.find(c.detail), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace zav::basedata
