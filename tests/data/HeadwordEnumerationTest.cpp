#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <thread>

#include "data/DictionaryFile.h"
#include "script/Error.h"
#include "tests/data/DictionaryFixture.h"

namespace uydict {
namespace {

using testing::HeadwordRecord;
using testing::IndexRecord;
using testing::Numbered;
using testing::PathText;
using testing::RawDictionary;
using testing::WriteAndOpen;
using testsupport::TempDir;

template <typename Sequence>
std::vector<std::u16string> Words(const Sequence& sequence) {
  std::vector<std::u16string> words;
  for (const auto& e : sequence) words.push_back(e.Word);
  return words;
}

std::uint64_t HeadwordReads(const DictionaryFile& file) { return file.Reads().headwords; }

// What Find returns for a key (in code-unit order), and the run FindPrefix yields for it.
struct LookupCase {
  std::u16string key;
  std::vector<std::u16string> found;
  std::vector<std::u16string> run;
};

void ExpectLookups(const DictionaryFile& file, const std::vector<LookupCase>& cases) {
  for (const auto& c : cases) {
    auto [found, run] = file.FindPrefix(c.key);
    auto words = Words(found);
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words, c.found) << ns::Utf16ToUtf8(c.key);
    EXPECT_EQ(Words(run), c.run) << ns::Utf16ToUtf8(c.key);
  }
}

// A run of "ab" words that begins in the last record of block 0 and ends inside block 2:
//   0: aa ab   1: Abc ABD   2: abe ac   3: b ba   4: bz c
class EnumerationDictionary : public ::testing::Test {
 protected:
  void SetUp() override {
    DictionaryWriterOptions options;
    options.recordsPerBlock = 1000;
    options.splitCaseRuns = true;
    options.blockStarts = {u"Abc", u"abe", u"b", u"bz"};
    DictionaryWriteSummary summary;
    file_ = WriteAndOpen(
        dir_, Numbered({u"c", u"bz", u"ba", u"b", u"ac", u"abe", u"ABD", u"Abc", u"ab", u"aa"}),
        options, &summary);
    ASSERT_EQ(summary.blockFirstWords,
              (std::vector<std::u16string>{u"aa", u"Abc", u"abe", u"b", u"bz"}));
  }

  TempDir dir_;
  std::shared_ptr<DictionaryFile> file_;
};

TEST_F(EnumerationDictionary, FindPrefixYieldsTheRunAcrossBlocksAndReadsOnlyItsBlocks) {
  struct Case {
    std::u16string key;
    std::int32_t startBlock;
    std::vector<std::u16string> words;
    std::uint64_t blockReads;
  };
  const Case cases[] = {
      // The run from the end of block 0 through block 1 into block 2, in every letter case.
      {u"ab", 0, {u"ab", u"Abc", u"ABD", u"abe"}, 3},
      {u"AB", 0, {u"ab", u"Abc", u"ABD", u"abe"}, 3},
      {u"aB", 0, {u"ab", u"Abc", u"ABD", u"abe"}, 3},
      // Matches up to the end of block 2: block 3's first record ends the run.
      {u"a", 0, {u"aa", u"ab", u"Abc", u"ABD", u"abe", u"ac"}, 4},
      // A headword equal to the key is yielded; the run ends inside its block.
      {u"abc", 1, {u"Abc"}, 1},
      {u"b", 3, {u"b", u"ba", u"bz"}, 2},
      {u"c", 4, {u"c"}, 1},
      // Block 3 holds no match: nothing, and block 4 is not read.
      {u"az", 3, {}, 1},
      {u"bb", 4, {}, 1},
      // The empty key: every headword from the start block to the end of the file.
      {u"", 0, {u"aa", u"ab", u"Abc", u"ABD", u"abe", u"ac", u"b", u"ba", u"bz", u"c"}, 5},
      // After every headword: the start is the block count, nothing is read.
      {u"zz", 5, {}, 0},
  };
  for (const auto& c : cases) {
    const auto key = ns::Utf16ToUtf8(c.key);
    std::int32_t block = -1;
    std::int32_t indexInBlock = -1;
    const auto expectedFound = file_->Find(c.key, block, indexInBlock);
    ASSERT_EQ(block, c.startBlock) << key;

    auto [found, run] = file_->FindPrefix(c.key);
    EXPECT_EQ(Words(found), Words(expectedFound)) << key;
    EXPECT_EQ(run.StartBlock(), c.startBlock) << key;
    const std::uint64_t before = HeadwordReads(*file_);
    std::vector<DictEntry> items;
    for (const auto& e : run) items.push_back(e);
    EXPECT_EQ(Words(items), c.words) << key;
    EXPECT_EQ(HeadwordReads(*file_) - before, c.blockReads) << key;
    for (const auto& e : items) {
      EXPECT_EQ(e.Position, -1) << key;
      EXPECT_EQ(file_->GetDefinition(e).substr(0, e.Word.size() + 2), u"d:" + e.Word) << key;
    }
  }
}

TEST_F(EnumerationDictionary, EnumerateFromModesAndStarts) {
  struct Case {
    const char* name;
    std::int32_t startBlock;
    std::u16string key;
    bool prefixMode;
    std::vector<std::u16string> words;
  };
  const Case cases[] = {
      // Records of the start block before the run are read and skipped.
      {"prefix from block 0", 0, u"ab", true, {u"ab", u"Abc", u"ABD", u"abe"}},
      // The run must begin in the start block: matches in later blocks are not looked for.
      {"no match in the start block", 0, u"abc", true, {}},
      {"prefix from a later block", 1, u"a", true, {u"Abc", u"ABD", u"abe", u"ac"}},
      {"negative start", -1, u"a", true, {}},
      {"start at the block count", 5, u"", true, {}},
      {"start past the block count", 9, u"", true, {}},
      // Every record from the start block on that sorts at or after the key.
      {"ordered from block 1", 1, u"abd", false, {u"ABD", u"abe", u"ac", u"b", u"ba", u"bz", u"c"}},
      {"ordered past every key", 3, u"zz", false, {}},
  };
  for (const auto& c : cases) {
    for (const bool wordsOnly : {false, true}) {
      std::vector<DictEntry> got;
      for (const auto& e : file_->EnumerateFrom(c.startBlock, c.key, c.prefixMode, wordsOnly)) {
        got.push_back(e);
      }
      EXPECT_EQ(Words(got), c.words) << c.name;
      for (const auto& e : got) {
        EXPECT_EQ(e.Position, -1) << c.name;
        // Words only: the text alone. Otherwise the record's own definition numbers.
        if (wordsOnly) {
          EXPECT_EQ(e.DefinitionOffset, -1) << c.name;
          EXPECT_EQ(e.DefinitionLength, -1) << c.name;
        } else {
          EXPECT_EQ(file_->GetDefinition(e).substr(0, e.Word.size() + 2), u"d:" + e.Word);
        }
      }
    }
  }
}

TEST_F(EnumerationDictionary, SequencesReadNothingUntilIteratedAndStartAgainEachTime) {
  const std::uint64_t before = HeadwordReads(*file_);
  const auto block = file_->EnumerateBlock(1);
  const auto run = file_->EnumerateFrom(0, u"ab", true, false);
  EXPECT_EQ(HeadwordReads(*file_), before);

  const std::vector<std::u16string> expected = {u"ab", u"Abc", u"ABD", u"abe"};
  EXPECT_EQ(Words(run), expected);
  EXPECT_EQ(Words(run), expected);
  // Two passes at once do not share a position.
  auto first = run.begin();
  auto second = run.begin();
  ++first;
  ++first;
  EXPECT_EQ(first->Word, u"ABD");
  EXPECT_EQ(second->Word, u"ab");
  ++second;
  EXPECT_EQ(second->Word, u"Abc");
  EXPECT_EQ(Words(block), (std::vector<std::u16string>{u"Abc", u"ABD"}));
  EXPECT_EQ(Words(block), (std::vector<std::u16string>{u"Abc", u"ABD"}));
}

TEST_F(EnumerationDictionary, EnumerateBlockGivesOffsetsInsideTheBlock) {
  std::vector<DictEntry> records;
  for (const auto& e : file_->EnumerateBlock(2)) records.push_back(e);
  ASSERT_EQ(Words(records), (std::vector<std::u16string>{u"abe", u"ac"}));
  EXPECT_EQ(records[0].Position, 0);
  EXPECT_EQ(records[1].Position, 3 + 13);
  EXPECT_EQ(file_->GetDefinition(records[1]), u"d:ac#4");

  for (const std::int32_t bad : {-1, 5, 6}) {
    const auto sequence = file_->EnumerateBlock(bad);  // nothing read yet
    EXPECT_THROW(sequence.begin(), IndexOutOfRangeError) << bad;
  }
}

TEST_F(EnumerationDictionary, SequencesAndTheirPassesKeepTheFileOpen) {
  std::weak_ptr<DictionaryFile> weak = file_;
  std::optional<PrefixEntryEnumerator> run = file_->FindPrefix(u"ab").second;
  std::optional<BlockEntryEnumerator> block = file_->EnumerateBlock(0);
  file_.reset();
  EXPECT_FALSE(weak.expired());
  block.reset();
  EXPECT_FALSE(weak.expired());
  auto pass = run->begin();
  auto finished = run->begin();
  run.reset();
  EXPECT_FALSE(weak.expired());
  EXPECT_EQ(pass->Word, u"ab");
  ++pass;
  EXPECT_EQ(pass->Word, u"Abc");
  // A pass lets go of the file when it ends, or when it is dropped.
  while (finished != std::default_sentinel) ++finished;
  EXPECT_FALSE(weak.expired());
  pass = {};
  EXPECT_TRUE(weak.expired());
}

TEST(HeadwordEnumeration, AnExactBlockHitStillYieldsTheCaseVariantsBeforeIt) {
  // Blocks the writer makes only when told to:
  //   0: alpha KIWI   1: KIwi   2: Kiwi kiwi kiwis MANGO Mango   3: mango mangoes peach
  DictionaryWriterOptions options;
  options.recordsPerBlock = 1000;
  options.splitCaseRuns = true;
  options.blockStarts = {u"KIwi", u"Kiwi", u"mango"};
  TempDir dir;
  DictionaryWriteSummary summary;
  auto file = WriteAndOpen(dir,
                           Numbered({u"peach", u"mangoes", u"mango", u"Mango", u"MANGO", u"kiwis",
                                     u"kiwi", u"Kiwi", u"KIwi", u"KIWI", u"alpha"}),
                           options, &summary);
  ASSERT_EQ(summary.blockFirstWords,
            (std::vector<std::u16string>{u"alpha", u"KIwi", u"Kiwi", u"mango"}));
  ExpectLookups(*file,
                {
                    // Exact hits on a block's first headword: Find gives that headword alone.
                    {u"mango", {u"mango"}, {u"MANGO", u"Mango", u"mango", u"mangoes"}},
                    // The search meets KIwi first and goes on to the left: no exact hit.
                    {u"Kiwi",
                     {u"KIWI", u"KIwi", u"Kiwi", u"kiwi"},
                     {u"KIWI", u"KIwi", u"Kiwi", u"kiwi", u"kiwis"}},
                    {u"KIwi", {u"KIwi"}, {u"KIWI", u"KIwi", u"Kiwi", u"kiwi", u"kiwis"}},
                    {u"alpha", {u"alpha"}, {u"alpha"}},
                });
}

TEST(HeadwordEnumeration, EveryPrefixRunIsTheFilesHeadwordsThatBeginWithIt) {
  // Runs that begin at every place in a block (first, inside, last record), cross one or more
  // edges, and start after exact hits on a block's first headword with case variants before it.
  const std::vector<std::u16string> words = {
      u"a",    u"ab",   u"Ab",   u"AB",   u"aB",  u"abc",  u"Abd", u"abD",  u"abe", u"abz",
      u"ac",   u"b",    u"ba",   u"bA",   u"Ba",  u"bab",  u"bb",  u"bbb",  u"c",   u"ca",
      u"cab",  u"caB",  u"cAbc", u"cb",   u"d",   u"da",   u"dab", u"DABC", u"e",   u"ea"};
  for (const std::int32_t perBlock : {1, 2, 3, 5}) {
    TempDir dir;
    DictionaryWriterOptions options;
    options.recordsPerBlock = perBlock;
    options.splitCaseRuns = true;
    auto file = WriteAndOpen(dir, Numbered(words), options);
    std::vector<std::u16string> all;
    for (const auto& e : file->EnumerateFrom(0, u"", true, false)) all.push_back(e.Word);
    ASSERT_EQ(all.size(), words.size());
    std::vector<std::u16string> keys = {u"", u"z", u"abf", u"bc", u"aa"};
    for (const auto& w : words) {
      for (std::size_t n = 1; n <= w.size(); ++n) {
        keys.push_back(w.substr(0, n));
        keys.push_back(ns::ToUpperInvariant(w.substr(0, n)));
      }
    }
    for (const auto& key : keys) {
      std::vector<std::u16string> expected;
      for (const auto& w : all) {
        if (ns::ToUpperInvariant(w).starts_with(ns::ToUpperInvariant(key))) expected.push_back(w);
      }
      auto run = file->FindPrefix(key).second;
      EXPECT_EQ(Words(run), expected) << perBlock << " a block, key " << ns::Utf16ToUtf8(key);
      EXPECT_EQ(Words(run), expected) << "second pass";
    }
  }
}

TEST(HeadwordEnumeration, ReadErrorsReachTheAdvanceThatNeedsThemAndEndThePass) {
  // Block 1's first record is sound, its second is cut off by the end of the block.
  const std::string block0 = HeadwordRecord("aa", 0, 3) + HeadwordRecord("ab", 0, 3);
  const std::string block1 = HeadwordRecord("abx", 0, 3) + std::string("aby\0\0\0", 6);
  TempDir dir;
  auto file = DictionaryFile::Create(PathText(
      RawDictionary{IndexRecord(0, 2) + IndexRecord(static_cast<std::int32_t>(block0.size()), 3),
                    block0 + block1, "\x01yx"}
          .Write(dir)));
  auto [found, run] = file->FindPrefix(u"a");
  EXPECT_TRUE(found.empty());
  for (int pass = 0; pass < 2; ++pass) {
    auto it = run.begin();
    std::vector<std::u16string> words;
    try {
      for (; it != run.end(); ++it) words.push_back(it->Word);
      ADD_FAILURE() << "the cut-off record was not reported";
    } catch (const FormatError& e) {
      // Named by its file and block, as the other format errors are.
      EXPECT_EQ(std::string(e.what()),
                "raw.dic: block 1: headword record at block offset 16 is cut off by the end of its block");
    }
    EXPECT_EQ(words, (std::vector<std::u16string>{u"aa", u"ab", u"abx"}));
    EXPECT_TRUE(it == run.end());
  }
  // The dictionary stays usable.
  std::int32_t block = 0;
  std::int32_t indexInBlock = 0;
  EXPECT_EQ(file->Find(u"ab", block, indexInBlock).size(), 1u);
}

TEST(HeadwordEnumeration, AnEmptyIndexEnumeratesNothing) {
  TempDir dir;
  auto file = DictionaryFile::Create(PathText(RawDictionary{"", "", ""}.Write(dir)));
  auto [found, run] = file->FindPrefix(u"");
  EXPECT_TRUE(found.empty());
  EXPECT_TRUE(Words(run).empty());
  EXPECT_THROW(file->EnumerateBlock(0).begin(), IndexOutOfRangeError);
}

TEST(HeadwordEnumeration, HeadwordBytesDecodeAsTheTextDecoderDecodesThem) {
  // Runs of two-byte letters long and short, mixed with every other kind of sequence and with
  // bytes that are no UTF-8 at all, each of which becomes U+FFFD.
  const std::string words[] = {
      "\xD8\xA6\xD8\xA7\xD9\x84\xD9\x85\xD8\xA7\xD9\x84\xD8\xA7\xD8\xB1",
      "\xD8\xA6\xD8\xA7\xD9\x84 \xD9\x85\xD8\xA7\xD9\x84\xD8\xA7\xD8\xB1\xD9\x84",
      "ab\xC3\xA9\xD0\x96\xE4\xB8\xAD\xF0\x9F\x98\x80z",
      "\xD8\xA6\xD8\xA7\xD9\x84\xC0\xAF\xD9\x85\xD8\xA7\xD9\x84\xD8",
      "\xC1\xBF\xD8\xA6\xD8\xA7\xD8\xA6\xED\xA0\x80\xD8\xA6\xD8\xA7\xD8\xA6\xD8\xA7\x80",
      "\xD8\xA6\xC0\x80\xD8\xA6\xD8\xA7\xD8\xA6\xD8\xA7",
      "\xD8\xD8\xA6\xD8\xA7\xD8\xA6\xD8\xA7\xD8\xA6\xD8\xA7\xE4\xB8",
  };
  std::string block;
  for (const auto& w : words) block += HeadwordRecord(w, 0, 3);
  TempDir dir;
  auto file = DictionaryFile::Create(PathText(
      RawDictionary{IndexRecord(0, static_cast<std::int32_t>(words[0].size())), block, "\x01yx"}
          .Write(dir)));
  std::vector<std::u16string> expected;
  for (const auto& w : words) expected.push_back(ns::Utf8ToUtf16(w));
  EXPECT_EQ(Words(file->EnumerateBlock(0)), expected);
  EXPECT_EQ(Words(file->EnumerateFrom(0, u"", true, true)), expected);
}

TEST(HeadwordEnumeration, RecordsOfEveryLengthAcrossTheScannersWindows) {
  // The scan keeps the zero bytes of 64 bytes at a time: records of 1 to 150 bytes end in every
  // place of a window or span several, and their numbers hold zero bytes that are no terminators.
  std::string block;
  std::vector<std::u16string> expected;
  std::vector<std::int64_t> offsets;
  for (int length = 1; length <= 150; length += 1 + length / 16) {
    const std::string word(static_cast<std::size_t>(length), static_cast<char>('a' + length % 26));
    const std::int64_t offset = length % 3 == 0 ? 0 : std::int64_t{length} << 40;
    block += HeadwordRecord(word, offset, 0);
    expected.push_back(ns::Utf8ToUtf16(word));
    offsets.push_back(offset);
  }
  TempDir dir;
  auto file = DictionaryFile::Create(
      PathText(RawDictionary{IndexRecord(0, 1), block, "\x01yx"}.Write(dir)));
  std::vector<std::u16string> words;
  std::vector<std::int64_t> read;
  for (const auto& e : file->EnumerateBlock(0)) {
    words.push_back(e.Word);
    read.push_back(e.DefinitionOffset);
  }
  EXPECT_EQ(words, expected);
  EXPECT_EQ(read, offsets);
  EXPECT_EQ(Words(file->EnumerateFrom(0, u"", true, true)), expected);
}

TEST(HeadwordEnumeration, LookupsInEveryScript) {
  // Chinese takes three bytes a letter, an emoji four; the comparisons read past both.
  const std::vector<std::u16string> words = {u"\u4E2D",        u"\u4E2D\u56FD",
                                             u"\u4E2D\u6587",  u"\u4E2Da",
                                             u"ab\u4E2D",      u"Ab\u4E2Dc",
                                             u"\u00E9t\u00E9", u"\u00C9t\u00C9",
                                             u"\U0001F600x",   u"\u0626\u0627\u0644\u0645\u0627"};
  TempDir dir;
  DictionaryWriterOptions options;
  options.recordsPerBlock = 3;
  auto file = WriteAndOpen(dir, Numbered(words), options);
  ExpectLookups(
      *file,
      {
          {u"\u4E2D", {u"\u4E2D"}, {u"\u4E2D", u"\u4E2Da", u"\u4E2D\u56FD", u"\u4E2D\u6587"}},
          {u"\u4E2D\u6587", {u"\u4E2D\u6587"}, {u"\u4E2D\u6587"}},
          {u"AB\u4E2D", {u"ab\u4E2D"}, {u"ab\u4E2D", u"Ab\u4E2Dc"}},
          {u"\u00C9T\u00C9",
           {u"\u00C9t\u00C9", u"\u00E9t\u00E9"},
           {u"\u00C9t\u00C9", u"\u00E9t\u00E9"}},
          {u"\U0001F600", {}, {u"\U0001F600x"}},
          {u"\u4E2E", {}, {}},
      });
  // One letter of two differs: 0.5, not above the threshold.
  EXPECT_EQ(file->SuggestSpellings(u"\u4E2D\u6587", 15, 2),
            (std::vector<std::u16string>{u"\u4E2D\u6587"}));
  EXPECT_EQ(file->SuggestSpellings(u"Ab\u4E2Dx", 15, 1),
            (std::vector<std::u16string>{u"Ab\u4E2Dc"}));
}

TEST(HeadwordEnumeration, AnotherTextDecoderDecidesWhatMatches) {
  TempDir dir;
  auto file = WriteAndOpen(dir, Numbered({u"abcdef", u"abcdex", u"abzz", u"b"}));
  // Upper case keeps the order; the prefix test and the suggestions see the decoder's texts.
  file->SetEncoding(
      [](std::string_view bytes) { return ns::ToUpperInvariant(ns::Utf8ToUtf16(bytes)); });
  EXPECT_EQ(Words(file->FindPrefix(u"abc").second),
            (std::vector<std::u16string>{u"ABCDEF", u"ABCDEX"}));
  EXPECT_EQ(file->SuggestSpellings(u"ABCDEF", 15, 1),
            (std::vector<std::u16string>{u"ABCDEF", u"ABCDEX"}));
}

// --- The block cache ---------------------------------------------------------------------------

// Twenty blocks of two records each; Find of a block's second word scans that block.
class CacheDictionary : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::u16string> words;
    for (int i = 0; i < 20; ++i) {
      const auto stem = ns::Utf8ToUtf16(std::string(1, static_cast<char>('a' + i)));
      words.push_back(stem);
      words.push_back(stem + u"x");
    }
    DictionaryWriterOptions options;
    options.recordsPerBlock = 2;
    file_ = WriteAndOpen(dir_, Numbered(words), options);
    ASSERT_EQ(file_->BlockCount(), 20);
  }

  void Scan(std::int32_t b) {
    const auto key = ns::Utf8ToUtf16(std::string(1, static_cast<char>('a' + b))) + u"x";
    std::int32_t block = 0;
    std::int32_t indexInBlock = 0;
    ASSERT_EQ(file_->Find(key, block, indexInBlock).size(), 1u);
    ASSERT_EQ(block, b);
    ASSERT_EQ(indexInBlock, 1);
  }

  std::vector<std::int32_t> Cached() const {
    std::vector<std::int32_t> blocks;
    for (const auto& e : file_->CachedBlocks()) blocks.push_back(e.BlockIndex);
    return blocks;
  }

  TempDir dir_;
  std::shared_ptr<DictionaryFile> file_;
};

std::vector<std::int32_t> Range(std::int32_t from, std::int32_t to) {
  std::vector<std::int32_t> r;
  for (std::int32_t i = from; i <= to; ++i) r.push_back(i);
  return r;
}

TEST_F(CacheDictionary, EachMissOnAFullCacheReplacesPositionZero) {
  for (std::int32_t b = 0; b < 15; ++b) Scan(b);
  EXPECT_EQ(Cached(), Range(0, 14));
  Scan(15);
  std::vector<std::int32_t> expected = Range(0, 14);
  expected[0] = 15;
  EXPECT_EQ(Cached(), expected);
  Scan(16);
  expected[0] = 16;
  EXPECT_EQ(Cached(), expected);

  // Blocks 1 to 14 come from the cache for good; block 0 was pushed out and is read again.
  for (std::int32_t b = 1; b < 15; ++b) {
    const std::uint64_t before = HeadwordReads(*file_);
    EXPECT_EQ(Words(file_->EnumerateBlock(b)).size(), 2u);
    EXPECT_EQ(HeadwordReads(*file_), before) << b;
  }
  const std::uint64_t before = HeadwordReads(*file_);
  EXPECT_EQ(Words(file_->EnumerateBlock(0)), (std::vector<std::u16string>{u"a", u"ax"}));
  EXPECT_EQ(HeadwordReads(*file_), before + 1);
  expected[0] = 0;
  EXPECT_EQ(Cached(), expected);
  // The prefix enumeration neither uses the cache nor fills it.
  EXPECT_EQ(Words(file_->EnumerateFrom(19, u"t", true, false)).size(), 2u);
  EXPECT_EQ(Cached(), expected);
}

TEST_F(CacheDictionary, CachedBlocksAreTheFilesBytesAndOutliveTheFile) {
  // The cache holds mapped blocks where they lie: a copy of an entry keeps the mapping.
  for (std::int32_t b = 0; b < 3; ++b) Scan(b);
  const std::string headwords = testsupport::ReadFile(dir_ / "dict.dic");
  std::vector<std::string> expected;
  for (std::int32_t b = 0; b < 3; ++b) {
    const IndexEntry start = file_->GetIndexEntry(b);
    const IndexEntry next = file_->GetIndexEntry(b + 1);
    expected.push_back(headwords.substr(static_cast<std::size_t>(start.Offset),
                                        static_cast<std::size_t>(next.Offset - start.Offset)));
  }
  const std::vector<BlockCacheEntry> entries = file_->CachedBlocks();
  file_.reset();
  ASSERT_EQ(entries.size(), 3u);
  for (std::size_t b = 0; b < 3; ++b) EXPECT_EQ(entries[b].Bytes(), expected[b]) << b;
}

TEST_F(CacheDictionary, CapacityAndSwitchingTheCacheOff) {
  struct Case {
    const char* name;
    std::int32_t capacity;
    bool cacheBlocks;
    std::vector<std::int32_t> scans;
    std::vector<std::int32_t> cached;
  };
  const Case cases[] = {
      {"small capacity", 3, true, {0, 1, 2, 3, 1, 4}, {4, 1, 2}},
      {"hits change nothing", 3, true, {5, 6, 5, 6, 5}, {5, 6}},
      {"no capacity", 0, true, {0, 1}, {}},
      {"negative capacity", -2, true, {0, 1}, {}},
      {"cache off", 15, false, {0, 1, 0}, {}},
  };
  for (const auto& c : cases) {
    SetUp();
    file_->SetCacheCapacity(c.capacity);
    file_->SetCacheBlocks(c.cacheBlocks);
    for (const auto b : c.scans) Scan(b);
    EXPECT_EQ(Cached(), c.cached) << c.name;
  }
  // A capacity lowered below what the cache holds leaves it as it is and replaces position 0.
  SetUp();
  for (std::int32_t b = 0; b < 5; ++b) Scan(b);
  file_->SetCacheCapacity(2);
  Scan(7);
  EXPECT_EQ(Cached(), (std::vector<std::int32_t>{7, 1, 2, 3, 4}));
}

TEST_F(CacheDictionary, ConcurrentLookupsAndBlockScansAgree) {
  auto work = [this] {
    std::vector<std::u16string> out;
    for (std::int32_t round = 0; round < 5; ++round) {
      for (std::int32_t b = 0; b < 20; ++b) {
        for (const auto& e : file_->EnumerateBlock((b * 7 + round) % 20)) out.push_back(e.Word);
        const auto key = ns::Utf8ToUtf16(std::string(1, static_cast<char>('a' + b))) + u"x";
        std::int32_t block = 0;
        std::int32_t indexInBlock = 0;
        for (const auto& e : file_->Find(key, block, indexInBlock)) out.push_back(e.Word);
      }
    }
    return out;
  };
  const auto expected = work();
  std::vector<std::vector<std::u16string>> results(4);
  std::vector<std::thread> threads;
  for (auto& r : results) threads.emplace_back([&r, &work] { r = work(); });
  for (auto& t : threads) t.join();
  for (const auto& r : results) EXPECT_EQ(r, expected);
  EXPECT_LE(file_->CachedBlocks().size(), 15u);
}

}  // namespace
}  // namespace uydict
