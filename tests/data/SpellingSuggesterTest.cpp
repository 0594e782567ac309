#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "data/DictionaryFile.h"
#include "data/SpellingSuggester.h"
#include "data/SuggestionCandidate.h"
#include "script/LanguageCodes.h"
#include "tests/data/DictionaryFixture.h"
#include "tests/data/PlainSuggestions.h"

namespace uydict {
namespace {

using testing::Numbered;
using testing::PlainSuggestSpellings;
using testing::WriteAndOpen;
using testsupport::TempDir;
using WordList = std::vector<std::u16string>;

// A text of `length` units of which the first `edits` are substituted.
std::u16string Edited(std::size_t length, std::size_t edits) {
  std::u16string s(length, u'x');
  for (std::size_t i = 0; i < edits; ++i) s[i] = u'y';
  return s;
}

TEST(SpellingSimilarity, ScoresAndTheLargestDistanceEachThresholdKeeps) {
  struct Case {
    std::size_t longest;
    float scores[3];  // for d = 1, 2, 3
    std::size_t keptAt059;
    std::size_t keptAt05;
  };
  const Case cases[] = {
      {3, {0.66667f, 0.33333f, 0.0f}, 1, 1},
      {4, {0.75f, 0.5f, 0.25f}, 1, 1},
      {5, {0.8f, 0.6f, 0.4f}, 2, 2},
      {6, {0.83333f, 0.66667f, 0.5f}, 2, 2},
      {7, {0.85714f, 0.71429f, 0.57143f}, 2, 3},
      {8, {0.875f, 0.75f, 0.625f}, 3, 3},
      {9, {0.88889f, 0.77778f, 0.66667f}, 3, 4},
      {10, {0.9f, 0.8f, 0.7f}, 4, 4},
      {12, {0.91667f, 0.83333f, 0.75f}, 4, 5},
  };
  for (const auto& c : cases) {
    const auto word = Edited(c.longest, 0);
    for (std::size_t d = 1; d <= 3; ++d) {
      EXPECT_EQ(SpellingSuggester::Similarity(word, Edited(c.longest, d)), c.scores[d - 1])
          << c.longest << " " << d;
    }
    auto largestKept = [&](float threshold) {
      std::size_t d = 0;
      while (SpellingSuggester::Similarity(word, Edited(c.longest, d + 1)) > threshold) ++d;
      return d;
    };
    EXPECT_EQ(largestKept(SpellingSuggester::kThreshold), c.keptAt059) << c.longest;
    EXPECT_EQ(largestKept(SpellingSuggester::kChineseThreshold), c.keptAt05) << c.longest;
  }
  EXPECT_EQ(SpellingSuggester::Similarity(u"xx", u"xy"), 0.5f);
  EXPECT_EQ(SpellingSuggester::Similarity(u"a", u""), 0.0f);
  // Single precision: below 0.59, so that 0.59 itself would pass it.
  EXPECT_NEAR(static_cast<double>(SpellingSuggester::kThreshold), 0.589999973773956, 1e-15);
  EXPECT_EQ(SpellingSuggester::ThresholdFor(kLanguageChinese), 0.5f);
  for (const int language : {0, 1, 3, 4, 5}) {
    EXPECT_EQ(SpellingSuggester::ThresholdFor(language), SpellingSuggester::kThreshold);
  }
}

TEST(SpellingSimilarity, DistanceCountsCodeUnitsCaseSensitively) {
  struct Case {
    std::u16string a;
    std::u16string b;
    std::int32_t distance;
  };
  const Case cases[] = {
      {u"kitten", u"sitting", 3}, {u"flaw", u"lawn", 2},  {u"", u"abc", 3},
      {u"abc", u"", 3},           {u"abc", u"abc", 0},    {u"ABC", u"abc", 3},
      {u"a😀", u"a", 2},           {u"ئالما", u"ئاما", 1}, {u"ab", u"ba", 2},
  };
  for (const auto& c : cases) {
    const auto name = ns::Utf16ToUtf8(c.a) + " / " + ns::Utf16ToUtf8(c.b);
    EXPECT_EQ(SpellingSuggester::Distance::Plain(c.a, c.b), c.distance) << name;
    EXPECT_EQ(SpellingSuggester::Distance(c.a).To(c.b), c.distance) << name;
    EXPECT_EQ(SpellingSuggester::Distance(c.b).To(c.a), c.distance) << name;
  }
}

TEST(SpellingSimilarity, BitParallelDistanceAgreesWithTheTwoRowOne) {
  // Small alphabets make long common stretches; units that share a low byte test the table's
  // probing; lengths run past 64, where the two-row distance takes over.
  const std::u16string alphabets[] = {u"ab", u"abcd", u"\u0626\u06A6\u0026\u0627\u0644\u06D5",
                                      u"xyzXYZ\u4E2D\u6587"};
  std::mt19937 random(7);
  for (const auto& alphabet : alphabets) {
    std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
    for (int n = 0; n < 400; ++n) {
      auto text = [&](std::size_t length) {
        std::u16string s;
        for (std::size_t i = 0; i < length; ++i) s.push_back(alphabet[letter(random)]);
        return s;
      };
      const std::size_t length =
          n < 300 ? static_cast<std::size_t>(n % 20) : static_cast<std::size_t>(60 + n % 10);
      const std::u16string word = text(length);
      const SpellingSuggester::Distance distance(word);
      for (const std::size_t other : {length, length + 3, length / 2, std::size_t{0}}) {
        const std::u16string candidate = text(other);
        const std::int32_t d = SpellingSuggester::Distance::Plain(word, candidate);
        ASSERT_EQ(distance.To(candidate), d)
            << ns::Utf16ToUtf8(word) << " / " << ns::Utf16ToUtf8(candidate);
        // Bounded: exact up to the limit, above it past it.
        for (const std::int32_t limit : {0, 1, 2, 4, d - 1, d}) {
          const std::int32_t within = distance.Within(candidate, limit);
          if (d <= limit) {
            ASSERT_EQ(within, d) << limit;
          } else {
            ASSERT_GT(within, limit) << d;
          }
        }
      }
    }
  }
}

TEST(SpellingSuggest, ThresholdsLengthsAndOrder) {
  struct Case {
    const char* name;
    std::u16string word;
    WordList candidates;
    float threshold;
    std::int32_t maxResults;
    WordList expected;
  };
  const Case cases[] = {
      // Exactly at the threshold is not above it.
      {"0.5 at 0.5", u"abcd", {u"abxy"}, 0.5f, 15, {}},
      {"0.6 at 0.59", u"abcde", {u"abxye"}, 0.59f, 15, {u"abxye"}},
      {"0.58333 at 0.59", u"abcdefghijkl", {u"vwxyzfghijkl"}, 0.59f, 15, {}},
      {"0.58333 at 0.5", u"abcdefghijkl", {u"vwxyzfghijkl"}, 0.5f, 15, {u"vwxyzfghijkl"}},
      // Four units longer or shorter may be kept, five never, however similar.
      {"lengths",
       u"abcdefgh",
       {u"abcdefghvwxyz", u"abcdefghwxyz", u"abc", u"abcd"},
       0.1f,
       15,
       {u"abcdefghwxyz", u"abcd"}},
      {"one-unit candidates", u"ab", {u"a", u"b", u"ab"}, 0.0f, 15, {u"ab"}},
      // Every letter that differs in case is a substitution.
      {"case", u"abc", {u"ABC", u"aBc"}, 0.59f, 15, {u"aBc"}},
      // Best first; equal scores keep their order.
      {"order",
       u"abcdef",
       {u"abcxyf", u"abcdex", u"abcdef", u"xbcdef", u"abcdxf"},
       0.59f,
       15,
       {u"abcdef", u"abcdex", u"xbcdef", u"abcdxf", u"abcxyf"}},
      {"take then drop repeats",
       u"abcdef",
       {u"abcdef", u"abcdef", u"abcdex"},
       0.59f,
       2,
       {u"abcdef"}},
      {"repeats", u"abcdef", {u"abcdex", u"abcdef", u"abcdex"}, 0.59f, 15, {u"abcdef", u"abcdex"}},
      {"no results wanted", u"abc", {u"abc"}, 0.5f, 0, {}},
      {"negative maximum", u"abc", {u"abc"}, 0.5f, -1, {}},
      {"empty word", u"", {u"ab"}, 0.0f, 15, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SpellingSuggester::Suggest(c.word, c.maxResults, c.candidates, c.threshold),
              c.expected)
        << c.name;
  }
}

TEST(SpellingSuggest, ScoringUtf8BytesAgreesWithScoringTexts) {
  // The byte path reads four letters at a time and takes over what it counted for the stretches a
  // candidate shares with the one before. Candidates built from such stretches: the word's own two
  // (a, b), four letters foreign to it (x), with short tails of one, two or three bytes a letter.
  const std::u16string word = u"\u0626\u0627\u0644\u0645\u0627\u0644\u0627\u0631";
  const std::u16string a = word.substr(0, 4);
  const std::u16string b = word.substr(4, 4);
  const std::u16string x = u"\u0628\u062A\u0633\u0634";
  const std::vector<std::vector<std::u16string>> sequences = {
      // What follows a foreign beginning must not take over its count.
      {x + b, a + b},
      {x + b + a, a + b + u"\u0627"},
      // Nor what follows a candidate too short for a second stretch.
      {x + b, a + u"\u0627", a + b},
      {x + b, a + u"z", a + b},
      {x + b, a + u"\u4E2D\u0627\u0644\u0645\u0627", a + b},
      {a + b, a + b, x + b, a + b + b},
  };
  const std::u16string stretches[] = {a, b, x};
  const std::u16string tails[] = {u"", u"\u0627", u"\u0644\u0627", u"\u0645\u0627\u0631", u"a",
                                  u"\u4E2D", u"b\u0627"};
  std::vector<std::u16string> randomOnes;
  std::mt19937 random(3);
  for (int i = 0; i < 20000; ++i) {
    std::u16string candidate;
    for (auto n = random() % 4; n > 0; --n) candidate += stretches[random() % 3];
    randomOnes.push_back(candidate + tails[random() % 7]);
  }
  auto all = sequences;
  all.push_back(randomOnes);
  for (const float threshold : {0.59f, 0.5f}) {
    for (const auto& candidates : all) {
      SpellingSuggester::Ranking texts(word, threshold);
      SpellingSuggester::Ranking bytes(word, threshold);
      for (const auto& candidate : candidates) {
        texts.Consider(candidate);
        if (!bytes.ConsiderUtf8(ns::Utf16ToUtf8(candidate))) bytes.Consider(candidate);
      }
      const auto expected = texts.Best(100000);
      ASSERT_FALSE(expected.empty());
      EXPECT_EQ(bytes.Best(100000), expected) << ns::Utf16ToUtf8(candidates.back());
    }
  }
}

TEST(SpellingSuggest, ShortCandidatesBoundedFromTheirBytesLoseNothing) {
  // Candidates of up to 16 letters that are all one-byte or all two-byte sequences are bounded
  // from their bytes by their units' low bytes: letters that share a low byte (a, U+0161,
  // U+0661), repeated letters, lengths around 16 letters and 32 bytes, mixed widths. Each is read
  // from a block that goes on after it, or from bytes that end with it.
  const std::vector<std::u16string> scripts[] = {
      {u"a", u"b", u"c"},
      {u"\u0161", u"\u0661", u"\u0627", u"\u0644", u"\u0645"},
      {u"a", u"\u0661", u"\u0627", u"\u4E2D"},
  };
  std::mt19937 random(5);
  const auto make = [&random](const std::vector<std::u16string>& letters, std::size_t length) {
    std::u16string text;
    while (text.size() < length) text += letters[random() % letters.size()];
    return text;
  };
  // Lead bytes C0 and C1 are never UTF-8: such a candidate is decoded as it stands.
  const std::string overlong[] = {"\xC1\xA1\xD9\xA1", "\xC0\x80\x61", "\xD9\xA1\xC1"};
  for (int round = 0; round < 60; ++round) {
    const std::u16string word = make(scripts[round % 3], 1 + random() % 18);
    std::vector<std::string> candidates(std::begin(overlong), std::end(overlong));
    // At the length limits, four letters added or dropped: kept from six letters on.
    candidates.push_back(ns::Utf16ToUtf8(word + make(scripts[round % 3], 4)));
    if (word.size() > 4) candidates.push_back(ns::Utf16ToUtf8(word.substr(2, word.size() - 4)));
    for (int i = 0; i < 400; ++i) {
      const std::size_t length = word.size() + random() % 9 - std::min<std::size_t>(word.size(), 4);
      candidates.push_back(ns::Utf16ToUtf8(make(scripts[random() % 3], length)));
    }
    for (const float threshold : {0.59f, 0.5f}) {
      SpellingSuggester::Ranking bytes(word, threshold);
      std::vector<DictEntry> texts;
      for (const auto& candidate : candidates) {
        texts.emplace_back(ns::Utf8ToUtf16(candidate), -1, -1, -1);
        // As in a block: the terminator, then whatever follows.
        const std::string block = candidate + '\0' + ns::Utf16ToUtf8(word + word + word);
        const std::size_t readable = random() % 2 ? block.size() : candidate.size();
        if (!bytes.ConsiderUtf8(std::string_view(block.data(), candidate.size()), readable)) {
          bytes.Consider(texts.back().Word);
        }
      }
      ASSERT_EQ(bytes.Best(100000), testing::PlainSuggest(word, 100000, texts, threshold))
          << ns::Utf16ToUtf8(word) << " " << threshold;
    }
  }
}

TEST(SpellingSuggest, TwentyEqualScoresGiveTheFirstFifteen) {
  WordList candidates;
  for (char16_t c = u'a'; c < u'a' + 20; ++c) candidates.push_back(std::u16string(u"wor") + c);
  const WordList expected(candidates.begin(), candidates.begin() + 15);
  EXPECT_EQ(SpellingSuggester::Suggest(u"worz", 15, candidates, 0.59f), expected);
}

TEST(SpellingSuggest, CandidateComparesByDescendingScore) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float mine;
    float other;
    int expected;
  };
  const Case cases[] = {{0.5f, 0.7f, 1}, {0.7f, 0.5f, -1}, {0.6f, 0.6f, 0},
                        {0.6f, nan, -1}, {nan, 0.6f, 1},   {nan, nan, 0}};
  for (const auto& c : cases) {
    const SuggestionCandidate mine(u"a", c.mine);
    EXPECT_EQ(mine.CompareTo(SuggestionCandidate(u"b", c.other)), c.expected)
        << c.mine << " " << c.other;
  }
  SuggestionCandidate candidate(u"word", 0.75f);
  candidate.SetWord(u"other");
  candidate.SetScore(0.8f);
  EXPECT_EQ(candidate.ToString(), u"other");
  EXPECT_EQ(candidate.Score(), 0.8f);
}

TEST(SpellingSuggest, ByDistanceKeepsTheFirstCloseCandidatesSortedByDistance) {
  const std::pair<std::size_t, std::int32_t> allowances[] = {
      {0, 0},  {2, 0},  {3, 1},  {4, 1},  {5, 2},  {10, 2}, {11, 3},
      {15, 3}, {16, 4}, {20, 4}, {21, 5}, {25, 5}, {26, 6}};
  for (const auto& [length, allowance] : allowances) {
    EXPECT_EQ(SpellingSuggester::DistanceAllowance(length), allowance) << length;
  }
  // Word of 5 letters, allowance 2; compared upper-cased.
  const WordList candidates = {u"HOUSE", u"hxxse", u"mouse", u"horse", u"hoxxxe", u"houses", u"hose"};
  EXPECT_EQ(SpellingSuggester::SuggestByDistance(u"house", 15, candidates),
            (WordList{u"HOUSE", u"mouse", u"horse", u"houses", u"hose", u"hxxse"}));
  // The first three that pass, then sorted.
  EXPECT_EQ(SpellingSuggester::SuggestByDistance(u"house", 3, candidates),
            (WordList{u"HOUSE", u"mouse", u"hxxse"}));
  EXPECT_TRUE(SpellingSuggester::SuggestByDistance(u"h", 15, WordList{u"h", u"ha"}).empty());
  EXPECT_TRUE(SpellingSuggester::SuggestByDistance(u"house", 0, candidates).empty());
}

// --- Suggestions from a dictionary -------------------------------------------------------------

std::shared_ptr<DictionaryFile> Uyghur(const TempDir& dir) {
  DictionaryWriterOptions options;
  options.recordsPerBlock = 3;
  return WriteAndOpen(
      dir, Numbered({u"ئالما", u"ئانا",  u"ئاتا",     u"ئات",    u"ئەل",    u"ئۆي",   u"الما",
                     u"ئوقۇ",  u"بالا",  u"بالىلار",  u"بازار",  u"بار",    u"باش",   u"تاغ",
                     u"تاش",   u"كىتاب", u"كىتابلار", u"abcdef", u"abcdef", u"Abcdex"}),
      options);
}

TEST(SuggestSpellings, CandidatesShareTheFirstLetterAfterThePrefixRule) {
  TempDir dir;
  auto file = Uyghur(dir);
  struct Case {
    const char* name;
    std::u16string word;
    std::int32_t language;
    WordList expected;
  };
  const Case cases[] = {
      // Vowel-initial: scored as ئالما against the ئ words only, so الما itself is not offered.
      {"vowel-initial", u"الما", 0, {u"ئالما", u"ئاتا", u"ئانا"}},
      // Equal scores (ئات, ئانا) in file order.
      {"vowel-initial misspelt", u"اتا", 0, {u"ئاتا", u"ئات", u"ئانا", u"ئالما"}},
      // A headword scores 1 against itself and comes first.
      {"a headword", u"بالا", 0, {u"بالا", u"بازار"}},
      {"a misspelling", u"كىتابلر", 0, {u"كىتابلار", u"كىتاب"}},
      // The Chinese threshold keeps more.
      {"lower threshold", u"بالا", kLanguageChinese, {u"بالا", u"بازار", u"بالىلار"}},
      // One letter not in the letter set scores at most 0.5 against anything.
      {"one letter", u"ب", 0, {}},
      {"one letter, threshold 0.5", u"ت", kLanguageChinese, {}},
      // A word that several records hold is offered once; a capital is a substitution.
      {"repeated headword", u"abcdef", 1, {u"abcdef", u"Abcdex"}},
      {"no word with that letter", u"زور", 0, {}},
      {"empty word", u"", 0, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(file->SuggestSpellings(c.word, 15, c.language), c.expected) << c.name;
    EXPECT_EQ(PlainSuggestSpellings(*file, c.word, 15, c.language), c.expected) << c.name;
  }
  EXPECT_EQ(file->SuggestSpellings(u"بالا", 1, 0), WordList{u"بالا"});
}

TEST(SuggestSpellings, ListsAreThoseOfThePlainRanking) {
  // Many near neighbours over small alphabets, so that many candidates pass and many tie. The
  // second mixes in what is not one- or two-byte UTF-8 (an ideograph, an emoji, a lone surrogate
  // that the writer stores as U+FFFD), and a word longer than 64 units.
  const std::vector<std::vector<std::u16string>> alphabets = {
      {u"ئ", u"ا", u"ب", u"ت", u"ل", u"م", u"ە", u"ۇ"},
      {u"ئ", u"ا", u"a", u"B", u"é", u"中", u"😀", u"Ø00"},
  };
  for (const auto& letters : alphabets) {
    std::mt19937 random(11);
    std::uniform_int_distribution<std::size_t> letter(0, letters.size() - 1);
    std::uniform_int_distribution<std::size_t> length(1, 11);
    std::vector<std::u16string> words;
    for (int i = 0; i < 3000; ++i) {
      std::u16string w;
      for (std::size_t n = length(random); n > 0; --n) w += letters[letter(random)];
      words.push_back(w);
    }
    words.push_back(u"ئ" + std::u16string(70, u'ا'));
    TempDir dir;
    DictionaryWriterOptions options;
    options.recordsPerBlock = 37;
    auto file = WriteAndOpen(dir, Numbered(words), options);
    for (int i = 0; i < 300; ++i) {
      // Read back, so that the query is what the dictionary holds.
      std::int32_t block = 0;
      std::int32_t indexInBlock = 0;
      const auto stored = file->Find(words[static_cast<std::size_t>(i) * 7], block, indexInBlock);
      std::u16string query = i == 0 ? words.back() : stored.at(0).Word;
      // Misspell most of them: a letter changed, dropped or doubled.
      const std::size_t at = query.size() / 2;
      if (i % 4 == 1) query[at] = letters[letter(random)][0];
      if (i % 4 == 2) query.erase(at, 1);
      if (i % 4 == 3) query.insert(at, 1, query[at]);
      for (const std::int32_t language : {0, kLanguageChinese}) {
        for (const std::int32_t maxResults : {15, 3}) {
          ASSERT_EQ(file->SuggestSpellings(query, maxResults, language),
                    PlainSuggestSpellings(*file, query, maxResults, language))
              << ns::Utf16ToUtf8(query) << " " << language << " " << maxResults;
        }
      }
    }
  }
}

}  // namespace
}  // namespace uydict
