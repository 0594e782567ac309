#include "data/DictionaryFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <type_traits>

#include "script/Error.h"
#include "tests/data/DictionaryFixture.h"

namespace uydict {
namespace {

using namespace std::string_literals;
using testing::HeadwordRecord;
using testing::IndexRecord;
using testing::Numbered;
using testing::PathText;
using testing::RawDictionary;
using testing::WriteAndOpen;
using testsupport::TempDir;

std::vector<std::u16string> Words(const std::vector<DictEntry>& entries) {
  std::vector<std::u16string> words;
  for (const auto& e : entries) words.push_back(e.Word);
  return words;
}

std::vector<std::u16string> Definitions(const DictionaryFile& file,
                                        const std::vector<DictEntry>& entries) {
  std::vector<std::u16string> texts;
  for (const auto& e : entries) texts.push_back(file.GetDefinition(e));
  return texts;
}

// Blocks chosen so that case variants of a word sit on both sides of block boundaries:
//   0: alpha Bravo bravo charlie KIWI
//   1: KIwi
//   2: Kiwi kiwi kiwis MANGO Mango
//   3: mango mangoes peach
//   4: Pear pear pears zulu
DictionaryWriterOptions BoundaryOptions() {
  DictionaryWriterOptions options;
  options.recordsPerBlock = 1000;
  options.splitCaseRuns = true;
  options.blockStarts = {u"KIwi", u"Kiwi", u"mango", u"Pear"};
  return options;
}

std::vector<WordListEntry> BoundaryWords() {
  // Deliberately unsorted: the writer sorts.
  return Numbered({u"zulu", u"pears", u"pear", u"Pear", u"peach", u"mangoes", u"mango", u"Mango",
                   u"MANGO", u"kiwis", u"kiwi", u"Kiwi", u"KIwi", u"KIWI", u"charlie", u"bravo",
                   u"Bravo", u"alpha"});
}

class BoundaryDictionary : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    DictionaryWriteSummary summary;
    WriteAndOpen(dir_, BoundaryWords(), BoundaryOptions(), &summary);
    ASSERT_EQ(summary.blockFirstWords,
              (std::vector<std::u16string>{u"alpha", u"KIwi", u"Kiwi", u"mango", u"Pear"}));
    // Both ways of reading the index must find the same.
    file_ = DictionaryFile::Create(PathText(dir_ / "dict.dic"), GetParam(),
                                             DictionaryFileDefaults::GetComparer(true),
                                             DictionaryFileDefaults::GetComparer(false));
  }

  TempDir dir_;
  std::shared_ptr<DictionaryFile> file_;
};

TEST_P(BoundaryDictionary, FindReturnsEveryCaseMatchOrAnExactBlockHit) {
  struct Case {
    std::u16string key;
    std::vector<std::u16string> words;
    std::int32_t block;
    std::int32_t indexInBlock;
  };
  const Case cases[] = {
      // Exact hit on a block's first headword: that entry alone, though variants surround it.
      {u"mango", {u"mango"}, 3, 0},
      {u"Kiwi", {u"Kiwi"}, 2, 0},
      {u"Pear", {u"Pear"}, 4, 0},
      // Case-only matches run from the block before the insertion point into the next blocks.
      {u"MANGO", {u"MANGO", u"Mango", u"mango"}, 2, 3},
      {u"mAnGo", {u"MANGO", u"Mango", u"mango"}, 2, 3},
      {u"kiwi", {u"KIWI", u"KIwi", u"Kiwi", u"kiwi"}, 0, 4},
      {u"kIWI", {u"KIWI", u"KIwi", u"Kiwi", u"kiwi"}, 0, 4},
      // Nothing before the insertion point matches, the block at it begins with a case variant.
      {u"pear", {u"Pear", u"pear"}, 4, 0},
      {u"PEAR", {u"Pear", u"pear"}, 4, 0},
      // Matches inside the block before the insertion point.
      {u"bravo", {u"Bravo", u"bravo"}, 0, 1},
      {u"kiwis", {u"kiwis"}, 2, 2},
      {u"ZULU", {u"zulu"}, 4, 3},
      // Absent keys: the first record that sorts after them.
      {u"banana", {}, 0, 1},
      {u"peaches", {}, 4, 0},
      {u"mangoesx", {}, 3, 2},
      {u"", {}, 0, 0},
      {u"a", {}, 0, 0},
      {u"zz", {}, 5, 0},
  };
  for (const auto& c : cases) {
    std::int32_t block = -7;
    std::int32_t indexInBlock = -7;
    const auto found = file_->Find(c.key, block, indexInBlock);
    const auto key = ns::Utf16ToUtf8(c.key);
    EXPECT_EQ(Words(found), c.words) << key;
    EXPECT_EQ(block, c.block) << key;
    EXPECT_EQ(indexInBlock, c.indexInBlock) << key;
    // The definition names the word it was written for, so this proves the numbers are the
    // record's own.
    for (const auto& e : found) {
      EXPECT_EQ(file_->GetDefinition(e).substr(0, e.Word.size() + 2), u"d:" + e.Word) << key;
    }
  }
}

TEST_P(BoundaryDictionary, PositionsAreBlockOffsetsOrOffsetsInsideTheBlock) {
  std::int32_t block = 0;
  std::int32_t indexInBlock = 0;
  const auto hit = file_->Find(u"mango", block, indexInBlock);
  ASSERT_EQ(hit.size(), 1u);
  EXPECT_EQ(hit[0].Position, file_->GetIndexEntry(3).Offset);
  EXPECT_GT(hit[0].Position, 0);

  // Block 2 holds Kiwi, kiwi, kiwis, MANGO, Mango: each record is its word's bytes plus 13.
  const auto scanned = file_->Find(u"MANGO", block, indexInBlock);
  ASSERT_EQ(scanned.size(), 3u);
  EXPECT_EQ(scanned[0].Position, 4 + 13 + 4 + 13 + 5 + 13);
  EXPECT_EQ(scanned[1].Position, scanned[0].Position + 5 + 13);
  EXPECT_EQ(scanned[2].Position, 0);  // first record of block 3, met while scanning
}

TEST_P(BoundaryDictionary, IndexEntriesAndFirstRecords) {
  ASSERT_EQ(file_->BlockCount(), 5);
  EXPECT_EQ(file_->GetIndexEntry(0).Offset, 0);
  const char* firsts[] = {"alpha", "KIwi", "Kiwi", "mango", "Pear"};
  for (std::int32_t i = 0; i < 5; ++i) {
    const IndexEntry e = file_->GetIndexEntry(i);
    EXPECT_EQ(e.Length, static_cast<std::int32_t>(std::strlen(firsts[i])));
    const DictEntry first = file_->ReadEntry(i);
    EXPECT_EQ(first.Word, ns::Utf8ToUtf16(firsts[i]));
    EXPECT_EQ(first.Position, e.Offset);
    if (i > 0) {
      EXPECT_GT(e.Offset, file_->GetIndexEntry(i - 1).Offset);
    }
  }
  for (std::int32_t bad : {-1, 5}) {
    EXPECT_THROW(file_->GetIndexEntry(bad), IndexOutOfRangeError);
    EXPECT_THROW(file_->ReadEntry(bad), IndexOutOfRangeError);
  }
}

TEST_P(BoundaryDictionary, BinarySearchRemembersTheLastCaseOnlyBlockHead) {
  std::optional<DictEntry> entry;
  EXPECT_EQ(file_->BinarySearch(5, u"mango", entry), 3);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->Word, u"mango");

  EXPECT_EQ(file_->BinarySearch(5, u"KIWI", entry), ~1);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->Word, u"KIwi");

  EXPECT_EQ(file_->BinarySearch(5, u"peaches", entry), ~4);
  EXPECT_FALSE(entry);
  EXPECT_EQ(file_->BinarySearch(5, u"zz", entry), ~5);
  EXPECT_EQ(file_->BinarySearch(0, u"mango", entry), ~0);
  EXPECT_FALSE(entry);
}

INSTANTIATE_TEST_SUITE_P(PreloadedOrRead, BoundaryDictionary, ::testing::Bool());

TEST(DictionaryFileFind, DuplicatesAcrossBlocks) {
  TempDir dir;
  DictionaryWriterOptions options;
  options.recordsPerBlock = 2;
  options.splitCaseRuns = true;
  DictionaryWriteSummary summary;
  // Blocks: [delta echo] [echo echo] [foxtrot]; the stable sort keeps the list's order of equals.
  auto file = WriteAndOpen(dir, Numbered({u"delta", u"echo", u"echo", u"echo", u"foxtrot"}),
                           options, &summary);
  ASSERT_EQ(summary.blockFirstWords, (std::vector<std::u16string>{u"delta", u"echo", u"foxtrot"}));
  std::int32_t block = 0;
  std::int32_t indexInBlock = 0;

  auto found = file->Find(u"ECHO", block, indexInBlock);
  EXPECT_EQ(Definitions(*file, found),
            (std::vector<std::u16string>{u"d:echo#1", u"d:echo#2", u"d:echo#3"}));
  EXPECT_EQ(block, 0);
  EXPECT_EQ(indexInBlock, 1);

  // An exact hit on a block's first headword stops there.
  found = file->Find(u"echo", block, indexInBlock);
  EXPECT_EQ(Definitions(*file, found), (std::vector<std::u16string>{u"d:echo#2"}));
  EXPECT_EQ(block, 1);
  EXPECT_EQ(indexInBlock, 0);
}

TEST(DictionaryFileFind, WriterDefaultsKeepExactAndCaseOnlyLookupsAlike) {
  TempDir dir;
  DictionaryWriterOptions options;
  options.recordsPerBlock = 1;
  auto file = WriteAndOpen(dir, Numbered({u"a", u"Echo", u"echo", u"ECHO", u"f", u"g"}), options);
  for (const std::u16string_view key : {u"echo", u"Echo", u"ECHO", u"eCHO"}) {
    std::int32_t block = 0;
    std::int32_t indexInBlock = 0;
    EXPECT_EQ(file->Find(key, block, indexInBlock).size(), 3u) << ns::Utf16ToUtf8(key);
  }
}

TEST(DictionaryFileFind, EmptyIndexFindsNothing) {
  for (const std::string& index : {std::string(), std::string(7, '\x01')}) {
    TempDir dir;
    auto file = DictionaryFile::Create(PathText(RawDictionary{index, "", ""}.Write(dir)));
    EXPECT_EQ(file->BlockCount(), 0);
    std::int32_t block = -1;
    std::int32_t indexInBlock = -1;
    EXPECT_TRUE(file->Find(u"anything", block, indexInBlock).empty());
    EXPECT_EQ(block, 0);
    EXPECT_EQ(indexInBlock, 0);
  }
}

TEST(DictionaryFileFind, ConcurrentReadersAgree) {
  TempDir dir;
  std::vector<std::u16string> words;
  for (int i = 0; i < 300; ++i) words.push_back(ns::Utf8ToUtf16("w" + std::to_string(i * 7919 % 1000)));
  DictionaryWriterOptions options;
  options.recordsPerBlock = 7;
  auto file = WriteAndOpen(dir, Numbered(words), options);
  auto lookUpAll = [&] {
    std::vector<std::u16string> out;
    for (const auto& w : words) {
      std::int32_t block = 0;
      std::int32_t indexInBlock = 0;
      for (const auto& text : Definitions(*file, file->Find(w, block, indexInBlock))) {
        out.push_back(text);
      }
    }
    return out;
  };
  const auto expected = lookUpAll();
  ASSERT_EQ(expected.size(), words.size());
  std::vector<std::vector<std::u16string>> results(4);
  std::vector<std::thread> threads;
  for (auto& r : results) threads.emplace_back([&r, &lookUpAll] { r = lookUpAll(); });
  for (auto& t : threads) t.join();
  for (const auto& r : results) EXPECT_EQ(r, expected);
}

// --- Definitions -----------------------------------------------------------------------------

TEST(DictionaryFileDefinitions, TextsAndParts) {
  struct Case {
    std::u16string word;
    std::u16string definition;
    std::u16string first;
    std::u16string second;
    std::u16string body;
  };
  const Case cases[] = {
      {u"plain", u"just text", u"", u"just text", u"just text"},
      {u"split", u"a\0b\0c"s, u"a", u"b", u"b"},
      {u"lead", u"\0tail"s, u"", u"tail", u"tail"},
      {u"trail", u"head\0"s, u"head", u"", u""},
      {u"uyghur", u"ئۇيغۇرچە\0维吾尔语 😀"s, u"ئۇيغۇرچە", u"维吾尔语 😀", u"维吾尔语 😀"},
      {u"empty", u"", u"", u"", u""},
  };
  for (const bool keyOnly : {false, true}) {
    for (const std::uint64_t seed : {1u, 2u, 99u}) {
      TempDir dir;
      std::vector<WordListEntry> entries;
      for (const auto& c : cases) entries.push_back({c.word, c.definition});
      DictionaryWriterOptions options;
      options.seed = seed;
      options.keyOnlyEmptyDefinitions = keyOnly;
      auto file = WriteAndOpen(dir, entries, options);
      for (const auto& c : cases) {
        std::int32_t block = 0;
        std::int32_t indexInBlock = 0;
        const auto found = file->Find(c.word, block, indexInBlock);
        ASSERT_EQ(found.size(), 1u);
        const auto name = ns::Utf16ToUtf8(c.word);
        if (c.definition.empty()) {
          EXPECT_EQ(found[0].DefinitionLength, keyOnly ? 1 : 0) << name;
        }
        EXPECT_EQ(file->GetDefinition(found[0]), c.definition) << name;
        const auto parts = file->GetDefinitionParts(found[0]);
        EXPECT_EQ(parts.first, c.first) << name;
        EXPECT_EQ(parts.second, c.second) << name;
        EXPECT_EQ(file->GetDefinitionBody(found[0]), c.body) << name;
      }
    }
  }
}

TEST(DictionaryFileDefinitions, KeyByteZeroStoresPlainText) {
  TempDir dir;
  DictionaryWriterOptions options;
  options.keyByte = 0;
  auto file = WriteAndOpen(dir, {{u"w", u"plain words"}}, options);
  EXPECT_EQ(testsupport::ReadFile(dir / "dict.def"), std::string("\0plain words", 12));
  std::int32_t block = 0;
  std::int32_t indexInBlock = 0;
  EXPECT_EQ(file->GetDefinition(file->Find(u"w", block, indexInBlock).at(0)), u"plain words");
}

TEST(DictionaryFileDefinitions, RecordPastTheEndReadsZerosAndInvalidBytesBecomeReplacement) {
  TempDir dir;
  // Key 0, then 'A' and a lone continuation byte.
  const std::string definitions("\0A\x80", 3);
  auto file = DictionaryFile::Create(
      PathText(RawDictionary{IndexRecord(0, 1), HeadwordRecord("w", 0, 3), definitions}.Write(dir)));
  EXPECT_EQ(file->GetDefinition(DictEntry(u"w", 0, 0, 3)), u"A\uFFFD");
  // Key 'A'; the missing last byte reads as 0, which unscrambles to the key itself.
  EXPECT_EQ(file->GetDefinition(DictEntry(u"w", 0, 1, 3)), u"\uFFFDA");
}

TEST(DictionaryFileDefinitions, EveryMixOfSequencesDecodesAsTheTextDecoderDecodesIt) {
  // Definitions are decoded sixteen bytes at a time where they are ASCII or two-byte letters:
  // runs of each longer and shorter than that, blanks between letters at even and odd offsets
  // (with a blank in front, letters straddle the sixteen-byte edges), and the sequences that end a
  // run (three and four bytes, overlong, cut off, stray bytes) at every place near the first two
  // edges.
  const std::string arabic = "\xD8\xA6\xD8\xA7\xD9\x84\xD9\x85\xD8\xA7\xD9\x84\xD8\xA7\xD8\xB1";
  const std::string letters = arabic + arabic + arabic;
  std::vector<std::string> texts = {
      std::string(40, 'a'),
      letters,
      " " + letters,
      arabic + " " + arabic + "\xD8\x9B " + arabic + ", " + arabic,
      "word " + arabic + " words and more words " + arabic,
  };
  for (const std::string odd :
       {"\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "\xC0\xAF", "\xC1\xBF", "\xD8", "\x80", "\xED\xA0\x80"}) {
    for (const std::string front : {"", " "}) {
      for (std::size_t at = 0; at <= 34; ++at) {
        texts.push_back(front + letters.substr(0, at & ~std::size_t{1}) +
                        std::string(at & 1, ' ') + odd + std::string(at, 'x') + arabic);
      }
    }
  }
  std::string headwords;
  std::string definitions;
  std::vector<std::u16string> expected;
  for (const char key : {'\0', '\x5A'}) {
    for (const auto& t : texts) {
      std::string record(1, key);
      for (const char c : t) record.push_back(static_cast<char>(c ^ key));
      headwords += HeadwordRecord("w", static_cast<std::int64_t>(definitions.size()),
                                  static_cast<std::int32_t>(record.size()));
      definitions += record;
      expected.push_back(ns::Utf8ToUtf16(t));
    }
  }
  TempDir dir;
  auto file = DictionaryFile::Create(
      PathText(RawDictionary{IndexRecord(0, 1), headwords, definitions}.Write(dir)));
  std::vector<std::u16string> decoded;
  for (const auto& e : file->EnumerateBlock(0)) decoded.push_back(file->GetDefinition(e));
  ASSERT_EQ(decoded.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(decoded[i], expected[i]) << "text " << i % texts.size();
  }
}

TEST(DictionaryFileDefinitions, UnscramblingWhileDecodingMatchesUnscramblingFirst) {
  // Definitions are unscrambled as the decoder loads them, sixteen or eight bytes at a time:
  // every length up to past two edges, and every byte value at the places around the edges,
  // among ASCII and among two-byte letters, under keys with and without the top bit, must decode
  // as the text decoder decodes the unscrambled bytes.
  const std::string ascii = "the words of a definition, and more";
  const std::string arabic =
      "\xD8\xA6\xD8\xA7\xD9\x84\xD9\x85\xD8\xA7\xD9\x84\xD8\xA7\xD8\xB1\xD9\x83\xD9\x89"
      "\xDB\x87\xDB\x88\xD8\xA7\xD9\x84\xD9\x85\xD8\xA7\xD9\x84\xD8\xA7";
  std::vector<std::string> texts;
  for (const std::string& background : {ascii, arabic}) {
    for (std::size_t n = 0; n <= 34; ++n) texts.push_back(background.substr(0, n));
    for (int b = 0; b < 256; ++b) {
      for (const std::size_t at :
           std::initializer_list<std::size_t>{0, 1, 7, 8, 9, 14, 15, 16, 17, 30, 31, 32, 33}) {
        std::string t = background.substr(0, 34);
        t[at] = static_cast<char>(b);
        texts.push_back(t);
      }
    }
  }
  std::string definitions;
  std::vector<std::pair<std::int64_t, std::int32_t>> records;
  std::vector<std::u16string> expected;
  for (const int key : {0x00, 0x20, 0x5A, 0x80, 0xD8, 0xFF}) {
    for (const auto& t : texts) {
      records.emplace_back(static_cast<std::int64_t>(definitions.size()),
                           static_cast<std::int32_t>(t.size() + 1));
      definitions.push_back(static_cast<char>(key));
      for (const char c : t) definitions.push_back(static_cast<char>(c ^ key));
      // After each record, a byte that unscrambles to a continuation: the decoder may load it
      // with the record, but a lead at the record's last byte stays cut off.
      definitions.push_back(static_cast<char>(0x80 ^ key));
      expected.push_back(ns::Utf8ToUtf16(t));
    }
  }
  TempDir dir;
  auto file = DictionaryFile::Create(PathText(
      RawDictionary{IndexRecord(0, 1), HeadwordRecord("w", 0, 1), definitions}.Write(dir)));
  for (std::size_t i = 0; i < records.size(); ++i) {
    const auto [offset, length] = records[i];
    ASSERT_EQ(file->GetDefinition(DictEntry(u"w", 0, offset, length)), expected[i])
        << "key " << i / texts.size() << ", text " << i % texts.size();
  }
}

TEST(DictionaryFileDefinitions, NumbersThatCannotBeReadFailTheCall) {
  TempDir dir;
  const std::string definitions("\x01xy", 3);
  auto file = DictionaryFile::Create(
      PathText(RawDictionary{IndexRecord(0, 1), HeadwordRecord("w", 0, 3), definitions}.Write(dir)));
  const DictEntry bad[] = {
      DictEntry(u"request", -1, -1, -1),  // a request carries no numbers
      DictEntry(u"w", 0, 0, -5),
      DictEntry(u"w", 0, -1, 2),
      DictEntry(u"w", 0, 3, 1),           // begins at the end of the file
      DictEntry(u"w", 0, 1000, 1),
      DictEntry(u"w", 0, 0, 4),           // longer than the whole file
      DictEntry(u"w", 0, 0, 0x7FFFFFFF),
  };
  for (const auto& e : bad) {
    EXPECT_THROW(file->GetDefinition(e), FormatError) << e.DefinitionOffset << " " << e.DefinitionLength;
    EXPECT_THROW(file->GetDefinitionParts(e), FormatError);
  }
  // Length 0 is the empty text whatever the offset says.
  EXPECT_EQ(file->GetDefinition(DictEntry(u"w", 0, -99, 0)), u"");
  EXPECT_EQ(file->GetDefinition(DictEntry(u"w", 0, 0, 3)), u"yx");
}

// --- Opening ----------------------------------------------------------------------------------

// The lazy sequences hold the file through shared_from_this: no caller can make one outside a
// shared pointer, where they would throw.
static_assert(!std::is_constructible_v<DictionaryFile, std::u16string_view>);
static_assert(!std::is_constructible_v<DictionaryFile, std::u16string_view, bool, StringComparison,
                                       StringComparison>);

TEST(DictionaryFileOpen, EmptyPathIsAGeneralError) {
  try {
    DictionaryFile::Create(u"");
    FAIL();
  } catch (const FileNotFoundError&) {
    FAIL() << "a missing path is not a file error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), DictionaryFile::kMissingPathMessage);
  }
}

TEST(DictionaryFileOpen, EachMissingFileIsFileNotFound) {
  for (const auto* extension : {".dic", ".def", ".idx"}) {
    TempDir dir;
    WriteDictionary(dir / "dict.dic", Numbered({u"a"}));
    std::filesystem::remove((dir / "dict").replace_extension(extension));
    try {
      DictionaryFile::Create(PathText(dir / "dict.dic"));
      FAIL() << extension;
    } catch (const FileNotFoundError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("dict") + extension), std::string::npos);
    }
  }
}

TEST(DictionaryFileOpen, SiblingsAreNamedAfterTheHeadwordFile) {
  TempDir dir;
  WriteDictionary(dir / "ug.zh.dic", Numbered({u"a"}));
  EXPECT_TRUE(std::filesystem::exists(dir / "ug.zh.def"));
  EXPECT_TRUE(std::filesystem::exists(dir / "ug.zh.idx"));
  EXPECT_EQ(DictionaryFile::Create(PathText(dir / "ug.zh.dic"))->BlockCount(), 1);
}

TEST(DictionaryFileOpen, AFolderInPlaceOfAFileIsAnIoError) {
  TempDir dir;
  WriteDictionary(dir / "dict.dic", Numbered({u"a"}));
  std::filesystem::remove(dir / "dict.idx");
  std::filesystem::create_directory(dir / "dict.idx");
  EXPECT_THROW(DictionaryFile::Create(PathText(dir / "dict.dic")), IoError);
}

std::size_t OpenFileCount() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

TEST(DictionaryFileOpen, FilesCloseWhenTheLastHolderLetsGo) {
  TempDir dir;
  WriteDictionary(dir / "dict.dic", Numbered({u"a"}));
  const std::size_t before = OpenFileCount();
  auto file = DictionaryFile::Create(PathText(dir / "dict.dic"));
  EXPECT_EQ(OpenFileCount(), before + 3);
  std::weak_ptr<DictionaryFile> other = file->shared_from_this();
  auto holder = other.lock();
  file.reset();
  EXPECT_EQ(OpenFileCount(), before + 3);
  holder.reset();
  EXPECT_EQ(OpenFileCount(), before);
}

TEST(DictionaryFileOpen, PropertiesAndReloadingTheIndex) {
  TempDir dir;
  DictionaryWriterOptions options;
  options.recordsPerBlock = 1;
  auto file = WriteAndOpen(dir, Numbered({u"a", u"b", u"c"}), options);
  EXPECT_TRUE(file->PreloadIndex());
  EXPECT_TRUE(file->CacheBlocks());
  EXPECT_EQ(file->CacheCapacity(), 15);
  EXPECT_EQ(file->Encoding()("\xC3\xA9"), u"é");
  file->SetCacheCapacity(3);
  EXPECT_EQ(file->CacheCapacity(), 3);
  file->SetPreloadIndex(false);
  EXPECT_FALSE(file->PreloadIndex());
  EXPECT_EQ(file->GetIndexEntry(2).Offset, 2 * 14);
  file->SetPreloadIndex(true);
  EXPECT_EQ(file->GetIndexEntry(2).Offset, 2 * 14);
}

// --- Malformed files ---------------------------------------------------------------------------

// Blocks 0 to 2 hold the good words aa, ab and ac; each case adds a bad block 3. A search for zz
// meets block 3, a search for ab only blocks 1 and 2.
struct Malformed {
  const char* name;
  std::string indexRecord;
  std::string headwords;
};

TEST(DictionaryFileMalformed, OutsideNumbersFailOnlyTheLookupThatMeetsThem) {
  const std::string good =
      HeadwordRecord("aa", 0, 3) + HeadwordRecord("ab", 0, 3) + HeadwordRecord("ac", 0, 3);
  const std::string goodIndex = IndexRecord(0, 2) + IndexRecord(15, 2) + IndexRecord(30, 2);
  const std::string c = HeadwordRecord("c", 0, 3);
  const Malformed cases[] = {
      {"negative block offset", IndexRecord(-1, 1), c},
      {"block offset beyond the end", IndexRecord(1000, 1), c},
      {"block offset at the end", IndexRecord(45, 1), ""},
      {"block offsets equal", IndexRecord(30, 2), c},
      {"block offsets descending", IndexRecord(20, 2), c},
      {"first headword longer than its block", IndexRecord(45, 100), c},
      {"first headword longer than the file", IndexRecord(45, 0x7FFFFFFF), c},
      {"negative first headword length", IndexRecord(45, -3), c},
      {"numbers cut off in a first record", IndexRecord(45, 1), std::string("c\0\0\0", 4)},
      {"terminator too close to the end", IndexRecord(45, 1), c + std::string("d\0\0\0", 4)},
  };
  for (const auto& m : cases) {
    TempDir dir;
    auto file = DictionaryFile::Create(PathText(
        RawDictionary{goodIndex + m.indexRecord, good + m.headwords, "\x01yx"}.Write(dir)));
    ASSERT_EQ(file->BlockCount(), 4);
    std::int32_t block = 0;
    std::int32_t indexInBlock = 0;
    EXPECT_THROW(file->Find(u"zz", block, indexInBlock), FormatError) << m.name;
    // Still usable for a word whose lookup avoids the bad numbers.
    const auto found = file->Find(u"ab", block, indexInBlock);
    ASSERT_EQ(found.size(), 1u) << m.name;
    EXPECT_EQ(file->GetDefinition(found[0]), u"xy") << m.name;
  }
}

TEST(DictionaryFileMalformed, TrailingBytesWithoutTerminatorAreIgnored) {
  TempDir dir;
  auto file = DictionaryFile::Create(PathText(
      RawDictionary{IndexRecord(0, 2) + "tail", HeadwordRecord("ab", 0, 3) + "abc", "\x01yx"}
          .Write(dir)));
  EXPECT_EQ(file->BlockCount(), 1);
  std::int32_t block = 0;
  std::int32_t indexInBlock = 0;
  EXPECT_TRUE(file->Find(u"abc", block, indexInBlock).empty());
  EXPECT_EQ(block, 1);
  EXPECT_EQ(indexInBlock, 0);
}

}  // namespace
}  // namespace uydict
