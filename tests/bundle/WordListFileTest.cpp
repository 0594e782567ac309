/*
 * Tests the tab-separated word-list line: the headword, a tab, the definition and a newline, in
 * UTF-8. Backslash, tab, newline and NUL are written as backslash escapes, and CRLF becomes a
 * single \n. ParseWordList must undo FormatWordListLine exactly. WriteWordList replaces the file
 * only after every line has been formatted.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "script/Error.h"
#include "tests/support/TempDir.h"
#include "tools/wordlist/WordListFile.h"

namespace uydict::wordlist {
namespace {

TEST(WordListFile, OneLinePerEntryWithBreaksEscaped) {
  struct Case {
    std::u16string head, definition;
    std::string line;
  } cases[] = {
      {u"bank", u"a slope", "bank\ta slope\n"},
      {u"bank", u"1: a slope\n2: a firm", "bank\t1: a slope\\n2: a firm\n"},
      {u"path", u"C:\\dir\tnext", "path\tC:\\\\dir\\tnext\n"},
      {u"a\\b", std::u16string(u"one\0two", 7), "a\\\\b\tone\\0two\n"},
      {u"crlf", u"a\r\nb", "crlf\ta\\nb\n"},
      {u"جۇڭگو", u"China", "\xd8\xac\xdb\x87\xda\xad\xda\xaf\xd9\x88\tChina\n"},
      {u"empty", u"", "empty\t\n"},
  };
  // A lone CR inside a definition is not in these cases; CRLF collapses to one \n.
  for (const auto& c : cases) EXPECT_EQ(FormatWordListLine({c.head, c.definition}), c.line) << c.line;
}

// Whatever a generator writes, the dictionary writer reads back as it was meant.
TEST(WordListFile, WriterReadsBackWhatWasWritten) {
  // The literal backslash-n text must come back as two characters, not as a line break.
  const std::vector<WordListEntry> entries{
      {u"a\\b", std::u16string(u"x\0y\tz\\n\n", 8)},
      {u"جۇڭگو", u"China; 中国"},
      {u"\\", u""},
  };
  std::string text;
  for (const auto& e : entries) text += FormatWordListLine(e);
  const auto parsed = ParseWordList(text);
  ASSERT_EQ(parsed.size(), entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(parsed[i].headword, entries[i].headword) << i;
    EXPECT_EQ(parsed[i].definition, entries[i].definition) << i;
  }
}

// Headwords are refused rather than escaped when they are empty or hold a tab, CR, LF or NUL.
TEST(WordListFile, HeadwordThatWouldBreakTheLineIsRefused) {
  for (std::u16string bad : {std::u16string(), std::u16string(u"a\tb"), std::u16string(u"a\nb"),
                             std::u16string(u"a\rb"), std::u16string(u"a\0b", 3)}) {
    EXPECT_THROW(FormatWordListLine({bad, u"x"}), FormatError);
  }
}

TEST(WordListFile, WriteReplacesTheFileOnlyWhenEveryLineIsGood) {
  testsupport::TempDir dir;
  const auto path = dir / "list.tsv";
  WriteWordList(path, {{u"a", u"1"}, {u"b", u"2\n3"}});
  EXPECT_EQ(testsupport::ReadFile(path), "a\t1\nb\t2\\n3\n");

  // The second entry fails, so the earlier file stays untouched and no temporary file remains.
  EXPECT_THROW(WriteWordList(path, {{u"c", u"1"}, {u"d\te", u"2"}}), FormatError);
  EXPECT_EQ(testsupport::ReadFile(path), "a\t1\nb\t2\\n3\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no leftovers

  // A missing parent folder raises IoError and is not created.
  EXPECT_THROW(WriteWordList(dir / "missing" / "list.tsv", {{u"a", u"1"}}), IoError);
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

}  // namespace
}  // namespace uydict::wordlist
