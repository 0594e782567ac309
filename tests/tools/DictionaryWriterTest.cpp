/*
 * Tests the dictionary writer from word-list text to its three files: ParseWordList's escapes and
 * line-numbered errors, the exact .def, .dic and .idx bytes for two words, sort order, where
 * blocks begin, key bytes from the seed, and that refused headwords leave nothing. The last test
 * runs the built program as a child process and reads its output through DictionaryFile.
 */
#include "tools/DictionaryWriter.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include "data/BlockRecordScanner.h"
#include "script/Error.h"
#include "tests/data/DictionaryFixture.h"
#include "tools/WordList.h"

extern char** environ;

namespace uydict {
namespace {

using namespace std::string_literals;
using testing::Numbered;
using testing::PathText;
using testsupport::ReadFile;
using testsupport::TempDir;

TEST(ParseWordList, LinesFieldsAndEscapes) {
  // Covers a leading byte-order mark, a CRLF ending, a skipped blank line, the \0, \\, \t and \n
  // escapes, a second tab kept inside the definition, an empty definition and a last line without
  // a newline.
  const auto entries = ParseWordList(
      "\xEF\xBB\xBF"
      "alma\tapple\r\n"
      "\n"
      "split\tfirst\\0second\n"
      "esc\\\\aped\ta\\tb\\nc\\\\0\n"
      "tabs\tone\ttwo\n"
      "empty\t\n"
      "ئالما\tئالما مېۋىسى");
  // The s suffix keeps the embedded NUL; a plain literal would end the string there.
  const std::vector<std::pair<std::u16string, std::u16string>> expected = {
      {u"alma", u"apple"},
      {u"split", u"first\0second"s},
      {u"esc\\aped", u"a\tb\nc\\0"},
      {u"tabs", u"one\ttwo"},
      {u"empty", u""},
      {u"ئالما", u"ئالما مېۋىسى"},
  };
  ASSERT_EQ(entries.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(entries[i].headword, expected[i].first) << i;
    EXPECT_EQ(entries[i].definition, expected[i].second) << i;
  }
}

TEST(ParseWordList, BadLinesNameTheirLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"a\tb\nno tab here\n", "line 2"},
      {"a\tb\\x\n", "line 1"},
      {"a\tb\n\nc\td\\", "line 3"},
  };
  for (const auto& [text, line] : cases) {
    try {
      ParseWordList(text);
      FAIL() << text;
    } catch (const FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(line), std::string::npos) << e.what();
    }
  }
}

// The format's worked example: ab's definition record lies at offset 16 with length 5, so its headword
// record is 61 62 00 10 00 00 00 00 00 00 00 05 00 00 00.
TEST(WriteDictionary, ExactBytesOfAllThreeFiles) {
  TempDir dir;
  DictionaryWriterOptions options;
  options.keyByte = 0x20;
  options.recordsPerBlock = 1;
  // Given out of order, aa is written first. Each .def record is the key byte followed by the
  // definition XORed with it, so aa's record is the 16 bytes at offset 0; each .dic record here is
  // 15 bytes, and the .idx's 0 and 15 match where the two one-record blocks begin.
  WriteDictionary(dir / "d.dic", {{u"ab", u"WXYZ"}, {u"aa", u"fifteen bytes.."}}, options);
  std::string def = "\x20";
  for (char c : std::string("fifteen bytes..")) def.push_back(static_cast<char>(c ^ 0x20));
  def += "\x20wxyz";
  EXPECT_EQ(ReadFile(dir / "d.def"), def);
  EXPECT_EQ(ReadFile(dir / "d.dic"),
            "aa\0\0\0\0\0\0\0\0\0\x10\0\0\0"s
            "ab\0\x10\0\0\0\0\0\0\0\x05\0\0\0"s);
  EXPECT_EQ(ReadFile(dir / "d.idx"), "\0\0\0\0\x02\0\0\0\x0f\0\0\0\x02\0\0\0"s);
  EXPECT_FALSE(std::filesystem::exists(dir / "d.dic.tmp"));
}

TEST(WriteDictionary, SortsByThePrimaryOrderStablyWithExactTies) {
  TempDir dir;
  DictionaryWriterOptions options;
  options.recordsPerBlock = 1000;
  // Numbered gives word i the definition d:<word>#i, so the list below shows order and origin:
  // letters compare ignoring case with upper case first on a tie, _ sorts after the letters here,
  // and the two identical b keep their input order.
  WriteDictionary(dir / "d.dic", Numbered({u"b", u"B", u"_", u"a", u"A", u"b", u"ab"}), options);
  const auto file = DictionaryFile::Create(PathText(dir / "d.dic"));
  const std::string block = ReadFile(dir / "d.dic");
  const auto path = dir / "d.dic";
  // 1000 records per block keep all seven in the one block at offset 0, so the scan visits them in
  // stored order.
  BlockRecordScanner scanner(block, path, 0);
  BlockRecord r;
  std::vector<std::u16string> definitions;
  while (scanner.Next(r)) {
    definitions.push_back(
        file->GetDefinition(DictEntry(u"", r.Start, r.DefinitionOffset, r.DefinitionLength)));
  }
  EXPECT_EQ(definitions, (std::vector<std::u16string>{u"d:A#4", u"d:a#3", u"d:ab#6", u"d:B#1",
                                                      u"d:b#0", u"d:b#5", u"d:_#2"}));
}

TEST(WriteDictionary, ALoneSurrogateSortsAsTheReplacementCharacterItIsStoredAs) {
  TempDir dir;
  DictionaryWriterOptions options;
  options.recordsPerBlock = 1;
  const std::u16string lone{char16_t(0xD800), u'x'};
  WriteDictionary(dir / "d.dic", Numbered({lone, u"\uE000"}), options);
  const auto file = DictionaryFile::Create(PathText(dir / "d.dic"));
  std::int32_t block = 0;
  std::int32_t index = 0;
  // Stored as U+FFFD x, after U+E000: both are found only when the file is in order.
  EXPECT_EQ(file->Find(u"\uE000", block, index).size(), 1u);
  EXPECT_EQ(file->Find(u"\uFFFDx", block, index).size(), 1u);
  EXPECT_EQ(block, 1);
}

TEST(WriteDictionary, BlockBoundaries) {
  struct Case {
    const char* name;
    std::vector<std::u16string> words;  // in sorted order
    DictionaryWriterOptions options;
    std::vector<std::u16string> firsts;
  };
  auto records = [](std::int32_t n, bool split = false) {
    DictionaryWriterOptions o;
    o.recordsPerBlock = n;
    o.splitCaseRuns = split;
    return o;
  };
  auto bytes = [](std::int64_t n) {
    DictionaryWriterOptions o;
    o.bytesPerBlock = n;
    return o;
  };
  auto starts = [](std::vector<std::u16string> words) {
    DictionaryWriterOptions o;
    o.recordsPerBlock = 1000;
    o.blockStarts = std::move(words);
    return o;
  };
  // Two-letter words make 15-byte records, so 30 bytes hold two and 29 one, and a record over the
  // limit still gets its own block. A case run such as C c stays whole unless splitCaseRuns is
  // set, so a block that would end inside or just before one grows over it; forced starts break
  // that and begin at the first of equal words.
  const Case cases[] = {
      {"by records", {u"a", u"b", u"c", u"d", u"e"}, records(2), {u"a", u"c", u"e"}},
      {"never inside a case run", {u"a", u"B", u"b", u"c", u"d"}, records(2), {u"a", u"c"}},
      {"never at the head of a case run", {u"a", u"b", u"C", u"c", u"d"}, records(2), {u"a", u"d"}},
      {"a run to the end", {u"a", u"b", u"C", u"c"}, records(2), {u"a"}},
      {"runs split on request", {u"a", u"b", u"C", u"c", u"d"}, records(2, true),
       {u"a", u"C", u"d"}},
      {"by bytes, two fit", {u"aa", u"bb", u"cc", u"dd"}, bytes(30), {u"aa", u"cc"}},
      {"by bytes, one fits", {u"aa", u"bb", u"cc"}, bytes(29), {u"aa", u"bb", u"cc"}},
      {"by bytes, a record larger than a block", {u"aa", u"bb"}, bytes(1), {u"aa", u"bb"}},
      {"forced starts", {u"a", u"b", u"C", u"c", u"d"}, starts({u"c", u"d"}), {u"a", u"c", u"d"}},
      {"forced start at the first of equal words", {u"a", u"c", u"c", u"d"}, starts({u"c"}),
       {u"a", u"c"}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const auto summary = WriteDictionary(dir / "d.dic", Numbered(c.words), c.options);
    EXPECT_EQ(summary.blockFirstWords, c.firsts) << c.name;
    EXPECT_EQ(summary.records, static_cast<std::int32_t>(c.words.size())) << c.name;
    const auto file = DictionaryFile::Create(PathText(dir / "d.dic"));
    ASSERT_EQ(file->BlockCount(), static_cast<std::int32_t>(c.firsts.size())) << c.name;
    for (std::int32_t i = 0; i < file->BlockCount(); ++i) {
      EXPECT_EQ(file->ReadEntry(i).Word, c.firsts[static_cast<std::size_t>(i)]) << c.name;
    }
  }
}

TEST(WriteDictionary, KeyBytesComeFromTheSeed) {
  auto write = [](std::uint64_t seed) {
    TempDir dir;
    DictionaryWriterOptions options;
    options.seed = seed;
    WriteDictionary(dir / "d.dic", Numbered({u"a", u"b", u"c", u"d"}), options);
    return ReadFile(dir / "d.def");
  };
  // The same seed gives the same .def and, for this list, a different seed a different one.
  EXPECT_EQ(write(7), write(7));
  EXPECT_NE(write(7), write(8));
}

TEST(WriteDictionary, RefusedHeadwordsWriteNothing) {
  // The .dic ends each headword with a zero byte, so an empty headword or one holding a NUL is
  // refused, and nothing, not even a temporary file, is left in the folder.
  for (const std::u16string& bad : {u""s, u"a\0b"s}) {
    TempDir dir;
    EXPECT_THROW(WriteDictionary(dir / "d.dic", {{u"fine", u"x"}, {bad, u"y"}}), FormatError);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  }
}

// Spawns the program at argv[0] by path, without a PATH search, and gives its exit status, or -1
// if it could not be spawned or did not exit normally.
int RunWriter(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DictionaryWriterProgram, WritesADictionaryFromAWordList) {
  TempDir dir;
  // Sorted, the list is a b C c, with c's definition holding an escaped NUL.
  testsupport::WriteFile(dir / "words.txt", "b\tbee\nC\tsea\nc\tsee\\0saw\na\tay\n");
  EXPECT_EQ(RunWriter({UYDICT_DICTWRITER, "--records-per-block", "1", "--block-start", "c", "--seed",
                 "5", (dir / "words.txt").string(), (dir / "out" / "d.dic").string()}),
            0);
  const auto file = DictionaryFile::Create(PathText(dir / "out" / "d.dic"));
  // [a] [b C] [c]: C cannot begin a block, the forced start can.
  EXPECT_EQ(file->BlockCount(), 3);
  std::int32_t block = 0;
  std::int32_t indexInBlock = 0;
  const auto found = file->Find(u"c", block, indexInBlock);
  ASSERT_EQ(found.size(), 1u);
  // GetDefinitionParts splits at that NUL, so the second part is saw.
  EXPECT_EQ(file->GetDefinitionParts(found[0]).second, u"saw");

  // Zero records per block and a missing input both fail, and neither leaves e.dic behind.
  EXPECT_NE(RunWriter({UYDICT_DICTWRITER, "--records-per-block", "0", (dir / "words.txt").string(),
                 (dir / "e.dic").string()}),
            0);
  EXPECT_NE(RunWriter({UYDICT_DICTWRITER, (dir / "missing.txt").string(), (dir / "e.dic").string()}), 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "e.dic"));
}

}  // namespace
}  // namespace uydict
